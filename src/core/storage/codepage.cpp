/*
 * Converts between Windows-1252 bytes and QString, upper-cases such bytes through a table built at
 * compile time, turns text files into code-page bytes, and trims space and NUL padding from
 * fields. fromAnsi maps 0x80–0x9F through kHighRow and every other byte to the same code point.
 * toAnsi and isAnsiEncodable both go back through encodeChar, so a character the code page lacks
 * becomes '?' in toAnsi and makes isAnsiEncodable false.
 */
#include "codepage.h"

#include <QStringDecoder>

#include <array>

namespace vx
{
namespace
{

// The 32 characters where Windows-1252 differs from Latin-1. Undefined codes stay themselves.
constexpr std::array<char16_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns the code-page byte for one UTF-16 unit, or -1 when there is none. Units below 0x80 and
// from 0xA0 to 0xFF map to themselves; others are found by a linear search of kHighRow, so U+20AC
// gives 0x80 and U+0081 gives 0x81. A surrogate gives -1, so a character outside the BMP becomes
// two '?' in toAnsi.
int encodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHighRow[static_cast<size_t>(i)] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString fromAnsi(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kHighRow[b - 0x80] : char16_t(b)));
    }
    return out;
}

QByteArray toAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const int code = encodeChar(ch.unicode());
        out.append(static_cast<char>(code < 0 ? '?' : code));
    }
    return out;
}

bool isAnsiEncodable(const QString &text)
{
    for (QChar ch : text) {
        if (encodeChar(ch.unicode()) < 0)
            return false;
    }
    return true;
}

namespace
{
// ASCII a–z and 0xE0–0xFE (except 0xF7) move down 32, so 0xE9 becomes 0xC9. The four small letters
// whose capitals lie elsewhere in the code page are listed below, and every other byte is returned
// unchanged.
constexpr char upperOf(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return static_cast<char>(b - 32);
    switch (b) {
    case 0x9A: // s caron
        return static_cast<char>(0x8A);
    case 0x9C: // oe
        return static_cast<char>(0x8C);
    case 0x9E: // z caron
        return static_cast<char>(0x8E);
    case 0xFF: // y diaeresis
        return static_cast<char>(0x9F);
    default:
        return static_cast<char>(b);
    }
}

// Every puzzle's words are put in upper case, many thousands a second in a batch: by table.
constexpr std::array<char, 256> kUpper = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[static_cast<size_t>(b)] = upperOf(static_cast<unsigned char>(b));
    return table;
}();
} // namespace

char ansiUpper(char c)
{
    return kUpper[static_cast<unsigned char>(c)];
}

QByteArray ansiUpper(const QByteArray &bytes)
{
    // Words mostly come in upper case already: then the same bytes serve, shared.
    const char *data = bytes.constData();
    qsizetype first = 0;
    // Finds the first byte the table would change; for "ABc" that is 2, and only from there on is
    // the copy rewritten.
    while (first < bytes.size() && kUpper[static_cast<unsigned char>(data[first])] == data[first])
        ++first;
    // No byte changes: the input itself is returned, so no copy is made.
    if (first == bytes.size())
        return bytes;
    QByteArray out = bytes;
    char *to = out.data();
    for (qsizetype i = first; i < out.size(); ++i)
        to[i] = kUpper[static_cast<unsigned char>(to[i])];
    return out;
}

Result<QByteArray> decodeTextFile(const QByteArray &bytes)
{
    auto decode = [](QStringDecoder::Encoding encoding, QByteArrayView body,
                     const char *name) -> Result<QByteArray> {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(body);
        // The UTF-16 decoder passes half a character and lone surrogates without complaint.
        const bool utf16 = encoding != QStringDecoder::Utf8;
        // Besides decoder errors, a UTF-16 body of odd length is refused, as is one with lone
        // surrogates. Valid text still passes through toAnsi, so characters outside the code page
        // become '?'.
        if (decoder.hasError() || (utf16 && (body.size() % 2 != 0 || !text.isValidUtf16())))
            return Error(ErrorCode::InvalidInput,
                         QStringLiteral("the text is marked as %1 but is not valid %1")
                             .arg(QLatin1String(name)));
        return toAnsi(text);
    };
    const QByteArrayView view(bytes);
    if (view.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) ||
        view.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return Error(ErrorCode::InvalidInput,
                     QStringLiteral("the text is in UTF-32, which the program does not read"));
    if (view.startsWith("\xEF\xBB\xBF"))
        return decode(QStringDecoder::Utf8, view.sliced(3), "UTF-8");
    if (view.startsWith("\xFF\xFE"))
        return decode(QStringDecoder::Utf16LE, view.sliced(2), "UTF-16");
    if (view.startsWith("\xFE\xFF"))
        return decode(QStringDecoder::Utf16BE, view.sliced(2), "UTF-16");
    // Without a byte-order mark, pure ASCII is returned as it is. Text with high bytes is tried as
    // UTF-8, and bytes that are not valid UTF-8 are taken to be Windows-1252 already.
    bool high = false;
    for (char c : bytes)
        high = high || static_cast<unsigned char>(c) >= 0x80;
    if (!high)
        return bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? bytes : toAnsi(text);
}

namespace
{
bool isPad(char c)
{
    return c == ' ' || c == '\0';
}
} // namespace

// Only spaces and NULs count as padding; a field made of nothing else trims to an empty array.
QByteArray trimFieldRight(const QByteArray &bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && isPad(bytes[end - 1]))
        --end;
    return bytes.left(end);
}

QByteArray trimField(const QByteArray &bytes)
{
    qsizetype begin = 0;
    while (begin < bytes.size() && isPad(bytes[begin]))
        ++begin;
    // Strips leading padding first, then reuses trimFieldRight for the end.
    return trimFieldRight(bytes.mid(begin));
}

} // namespace vx
