#pragma once

#include <QByteArray>
#include <QRect>
#include <QtEndian>

#include <initializer_list>
#include <optional>

// A small writer of Windows metafiles for the renderer's tests and the picture previews.
namespace vx::test
{

inline void put16(QByteArray &b, int v)
{
    char c[2];
    qToLittleEndian<quint16>(static_cast<quint16>(v), c);
    b.append(c, 2);
}
inline void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian<quint32>(v, c);
    b.append(c, 4);
}
inline QByteArray colourRef(int r, int g, int b)
{
    QByteArray out;
    for (int v : {r, g, b, 0})
        out.append(static_cast<char>(v));
    return out;
}
inline QByteArray words(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        put16(b, v);
    return b;
}

// Records are appended as raw parameter bytes; `bytes()` adds the headers and the end record.
struct Wmf {
    QByteArray records;
    int objects = 8;

    Wmf &rec(quint16 function, const QByteArray &params)
    {
        QByteArray p = params;
        if (p.size() % 2)
            p.append('\0');
        put32(records, static_cast<quint32>(3 + p.size() / 2));
        put16(records, function);
        records += p;
        return *this;
    }
    Wmf &rec(quint16 function, std::initializer_list<int> params)
    {
        return rec(function, words(params));
    }
    Wmf &window(int x, int y, int w, int h) { return rec(0x020B, {y, x}).rec(0x020C, {h, w}); }
    Wmf &solidBrush(int r, int g, int b)
    {
        return rec(0x02FC, words({0}) + colourRef(r, g, b) + words({0}));
    }
    Wmf &select(int index) { return rec(0x012D, {index}); }
    Wmf &rectangle(int l, int t, int r, int b) { return rec(0x041B, {b, r, t, l}); }

    QByteArray bytes(std::optional<QRect> placeable = std::nullopt, int inch = 96) const
    {
        QByteArray out;
        if (placeable) {
            put32(out, 0x9AC6CDD7);
            put16(out, 0);
            put16(out, placeable->left());
            put16(out, placeable->top());
            put16(out, placeable->left() + placeable->width());
            put16(out, placeable->top() + placeable->height());
            put16(out, inch);
            put32(out, 0);
            put16(out, 0);
        }
        put16(out, 1);
        put16(out, 9);
        put16(out, 0x0300);
        put32(out, static_cast<quint32>((18 + records.size() + 6) / 2));
        put16(out, objects);
        put32(out, 0);
        put16(out, 0);
        out += records;
        put32(out, 3);
        put16(out, 0);
        return out;
    }
};

// A 24-bit DIB of 2 x 2 pixels stored bottom-up: red, green on top; blue, white below.
inline QByteArray dib2x2()
{
    QByteArray d;
    put32(d, 40);
    put32(d, 2);
    put32(d, 2);
    put16(d, 1);
    put16(d, 24);
    for (int i = 0; i < 6; ++i)
        put32(d, 0);
    // rows are padded to four bytes; the bottom row comes first, blue-green-red per pixel
    d += QByteArray("\xFF\x00\x00"
                    "\xFF\xFF\xFF"
                    "\x00\x00",
                    8);
    d += QByteArray("\x00\x00\xFF"
                    "\x00\xFF\x00"
                    "\x00\x00",
                    8);
    return d;
}

inline QByteArray stretchDib(int x, int y, int w, int h, const QByteArray &dib)
{
    QByteArray p;
    put32(p, 0x00CC0020);
    p += words({0, 2, 2, 0, 0, h, w, y, x});
    return p + dib;
}

// A picture of a blue square filling the middle of a 100 x 100 frame.
inline QByteArray blueSquare()
{
    Wmf w;
    w.window(0, 0, 100, 100).solidBrush(0, 0, 255).select(0).rectangle(10, 10, 90, 90);
    return w.bytes(QRect(0, 0, 100, 100));
}

} // namespace vx::test
