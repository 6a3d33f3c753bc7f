/*
 * Tests the metafile renderer against byte streams built with the Wmf writer. Sound pictures must
 * come out at the expected size, with the expected colour at chosen pixels. Damaged streams must
 * yield a null image, and damaged bitmaps inside otherwise sound files are dropped while the rest
 * still draws. Random records must never hang the renderer or exceed the size limit. Each data
 * function pairs bytes with expectations, and the matching test function renders once per row and
 * checks them.
 */
#include "paint/wmfrenderer.h"
#include "wmfwriter.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <iterator>

using namespace vx;
using namespace vx::test;

// The metafile renderer on its own: pictures drawn, damage refused, noise survived.
class TestWmfRenderer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives bytes, the expected image size, and probe points with the colour each must
    // show; a probe colour of 0 means the pixel must stay fully transparent, so no background may
    // be painted there.
    void wmfPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<QRgb>>("colours"); // 0: left transparent

        QTest::newRow("placeable rectangle")
            << blueSquare() << QSize(100, 100) << QList<QPoint>{{50, 50}, {3, 3}, {96, 50}}
            << QList<QRgb>{qRgb(0, 0, 255), 0, 0};
        {
            // 1440 units per inch are twips: 1440 x 720 units make 96 x 48 pixels.
            Wmf w;
            w.solidBrush(255, 0, 0).select(0).rectangle(0, 0, 720, 720);
            // The red square spans units 0 to 720, so pixels 0 to 47 across: the probe at x 20 is
            // red and the one at x 70 is untouched.
            QTest::newRow("placeable in twips")
                << w.bytes(QRect(0, 0, 1440, 720), 1440) << QSize(96, 48)
                << QList<QPoint>{{20, 24}, {70, 24}} << QList<QRgb>{qRgb(255, 0, 0), 0};
        }
        {
            Wmf w;
            w.window(100, 100, 200, 100).solidBrush(0, 255, 0).select(0);
            w.rec(0x0418, {200, 300, 100, 100}); // ellipse over the whole window
            QTest::newRow("window only, ellipse")
                << w.bytes() << QSize(200, 100) << QList<QPoint>{{100, 50}, {2, 2}}
                << QList<QRgb>{qRgb(0, 255, 0), 0};
        }
        {
            Wmf w;
            w.window(0, 0, 30000, 15000).solidBrush(0, 0, 0).select(0);
            w.rectangle(0, 0, 15000, 15000);
            // The picture keeps the window's 2:1 ratio at 2048 x 1024, so the square ending at
            // 15000 units covers x below 1024: x 500 is black and x 1500 transparent.
            QTest::newRow("large window scaled down")
                << w.bytes() << QSize(2048, 1024) << QList<QPoint>{{500, 500}, {1500, 500}}
                << QList<QRgb>{qRgb(0, 0, 0), 0};
        }
        {
            // y counts upwards: the rectangle at the bottom of the logical window is drawn
            // at the top of the picture.
            Wmf w;
            w.window(0, 100, 100, -100).solidBrush(255, 0, 0).select(0);
            w.rectangle(0, 100, 100, 50);
            // Origin y 100 with extent -100 maps logical 100 to the top row, so the rectangle from
            // 100 down to 50 fills rows 0 to 49: y 25 is red, y 75 transparent.
            QTest::newRow("flipped window")
                << w.bytes() << QSize(100, 100) << QList<QPoint>{{50, 25}, {50, 75}}
                << QList<QRgb>{qRgb(255, 0, 0), 0};
        }
        {
            // The second brush is deleted and a new one takes its place in the table.
            Wmf w;
            w.window(0, 0, 100, 100)
                .solidBrush(255, 0, 0)
                .solidBrush(0, 255, 0)
                .rec(0x01F0, {1})
                .solidBrush(0, 0, 255)
                .select(1);
            w.rec(0x0324, words({4, 0, 0, 100, 0, 100, 100, 0, 100})); // polygon
            // The polygon must come out blue: the third brush fills the freed slot 1, so selecting
            // 1 picks it and not the deleted green one.
            QTest::newRow("object table") << w.bytes() << QSize(100, 100) << QList<QPoint>{{50, 50}}
                                          << QList<QRgb>{qRgb(0, 0, 255)};
        }
        {
            Wmf w;
            w.window(0, 0, 100, 100).rec(0x0F43, stretchDib(0, 0, 100, 100, dib2x2()));
            QTest::newRow("24-bit bitmap, bottom-up")
                << w.bytes() << QSize(100, 100)
                << QList<QPoint>{{25, 25}, {75, 25}, {25, 75}, {75, 75}}
                << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                               qRgb(255, 255, 255)};
        }
        {
            // 1-bit, 8 x 1: pixels alternate between the two table colours.
            QByteArray dib;
            put32(dib, 40);
            put32(dib, 8);
            put32(dib, 1);
            put16(dib, 1);
            put16(dib, 1);
            for (int i = 0; i < 6; ++i)
                put32(dib, 0);
            dib += QByteArray("\x00\x00\x00\x00"
                              "\x00\x00\xFF\x00",
                              8);                     // black, red
            dib += QByteArray("\x55\x00\x00\x00", 4); // 01010101
            QByteArray p;
            put32(p, 0x00CC0020);
            p += words({1, 8, 0, 0, 10, 80, 0, 0}); // DIBSTRETCHBLT: src 8x1 to 80x10
            Wmf w;
            w.window(0, 0, 80, 10).rec(0x0B41, p + dib);
            // Stretching 8 source pixels to 80 makes each one 10 wide: x 5 reads source pixel 0,
            // bit 0, black; x 15 reads pixel 1, red; x 75 reads pixel 7, red.
            QTest::newRow("1-bit bitmap")
                << w.bytes() << QSize(80, 10) << QList<QPoint>{{5, 5}, {15, 5}, {75, 5}}
                << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)};
        }
        {
            // Records the renderer does not draw are passed over.
            Wmf w;
            w.window(0, 0, 100, 100)
                .rec(0x0626, {1, 2, 3, 4})
                .rec(0x7777, {})
                .solidBrush(0, 0, 255);
            w.select(0).rectangle(0, 0, 100, 100);
            QTest::newRow("unknown records")
                << w.bytes() << QSize(100, 100) << QList<QPoint>{{50, 50}}
                << QList<QRgb>{qRgb(0, 0, 255)};
        }
    }
    void wmfPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<QRgb>, colours);
        // Rendering happens once per row, and a null image fails the row before any probe is read.
        const QImage image = WmfRenderer::render(bytes);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        for (int i = 0; i < points.size(); ++i) {
            const QRgb px = image.pixel(points[i]);
            if (colours[i] == 0)
                QVERIFY2(qAlpha(px) == 0, qPrintable(QString::number(i)));
            else
                QCOMPARE(px | 0xFF000000u, colours[i]);
        }
    }

    void wmfText()
    {
        Wmf w;
        w.window(0, 0, 200, 50).rec(0x0209, colourRef(0, 0, 0)).rec(0x0102, {1});
        // The count of 5 is followed by the text padded with a zero byte to whole 16-bit words,
        // then two more words.
        w.rec(0x0521, words({5}) + QByteArray("Hello\0", 6) + words({10, 10}));
        const QImage image = WmfRenderer::render(w.bytes());
        QVERIFY(!image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        // Only some ink is required, not glyph shapes, since the test does not fix the font that
        // draws the text.
        QVERIFY(inked > 10);
    }

    void wmfDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = blueSquare();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("placeable key only") << good.left(4);
        QTest::newRow("header cut") << good.left(30);
        QTest::newRow("record cut") << good.left(good.size() - 10);
        // The standard end record is 6 bytes, so this drops exactly that record, while the row
        // above cuts 10 bytes and so reaches into the last drawing record.
        QTest::newRow("end record missing") << good.left(good.size() - 6);
        // Byte 24 is the standard header's own size field, normally 9 words; a value of 8 must be
        // refused.
        QTest::newRow("bad header size") << QByteArray(good).replace(24, 2, words({8}));
        {
            Wmf w;
            w.window(0, 0, 10, 10);
            QByteArray b = w.bytes();
            // Every record starts with its size in words; a size of zero would never advance a
            // reader, so the renderer must refuse it rather than loop.
            b.insert(18 + 20, QByteArray("\x00\x00\x00\x00\x13\x02", 6)); // a record of size 0
            QTest::newRow("record of no length") << b;
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10);
            QByteArray b = w.bytes();
            // The size field here is far beyond the bytes that remain, so following it would read
            // past the end of the stream.
            b.insert(18 + 20, QByteArray("\xFF\xFF\xFF\x7F\x13\x02", 6)); // huge record
            QTest::newRow("record longer than the file") << b;
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0324, {30000, 1, 1});
            QTest::newRow("polygon count beyond its record") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0324, {-5, 1, 1});
            QTest::newRow("negative polygon count") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0538, {3, 2, 2});
            QTest::newRow("polypolygon counts beyond its record") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x0521, words({200}) + "Hi");
            QTest::newRow("text longer than its record") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 10, 10).rec(0x02FA, {0});
            QTest::newRow("pen record cut") << w.bytes();
        }
        {
            Wmf w;
            w.rec(0x041B, {10, 10, 0, 0});
            QTest::newRow("no window to size the picture") << w.bytes();
        }
        {
            Wmf w;
            w.window(0, 0, 0, 10);
            QTest::newRow("window of no width") << w.bytes();
        }
    }
    void wmfDamage()
    {
        QFETCH(QByteArray, bytes);
        // Every row must give a null image, never a partial picture.
        QVERIFY(WmfRenderer::render(bytes).isNull());
    }

    // Damaged bitmaps in an otherwise sound metafile are left out; the rest of it is drawn.
    void wmfDamagedBitmaps_data()
    {
        QTest::addColumn<QByteArray>("dib");
        QByteArray huge = dib2x2();
        // Bytes 4 to 11 of the bitmap header hold width and height; the offsets 14, 16 and 32
        // below are the bit count, compression and colours-used fields.
        huge.replace(4, 8, QByteArray("\x10\x27\x00\x00\x10\x27\x00\x00", 8)); // 10000 x 10000
        QTest::newRow("10000 pixels square") << huge;
        QTest::newRow("bits cut") << dib2x2().left(50);
        QByteArray colours = dib2x2();
        colours.replace(14, 2, words({8}));
        colours.replace(32, 4, QByteArray("\x00\x10\x00\x00", 4)); // 4096 colours
        QTest::newRow("too many colours") << colours;
        QByteArray header = dib2x2();
        header.replace(0, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
        QTest::newRow("header size beyond the record") << header;
        QByteArray rle = dib2x2();
        rle.replace(16, 4, QByteArray("\x01\x00\x00\x00", 4));
        QTest::newRow("compressed") << rle;
    }
    // The bitmap is drawn first and the blue square after it, so the square shows whether drawing
    // continued past the damaged bitmap.
    void wmfDamagedBitmaps()
    {
        QFETCH(QByteArray, dib);
        Wmf w;
        w.window(0, 0, 100, 100).rec(0x0F43, stretchDib(0, 0, 100, 100, dib));
        w.solidBrush(0, 0, 255).select(0).rectangle(40, 40, 60, 60);
        const QImage image = WmfRenderer::render(w.bytes());
        QVERIFY(!image.isNull());
        // The corner at (10,10) lies outside the square, so it stays transparent only if the
        // bitmap was skipped.
        QCOMPARE(image.pixel(10, 10), 0u);
        QCOMPARE(image.pixel(50, 50) | 0xFF000000u, qRgb(0, 0, 255));
    }

    // Random records behind a valid header: whatever comes out, the renderer must return.
    void wmfNoise()
    {
        // A fixed seed makes every run replay the same 300 streams, so any failure can be
        // reproduced.
        QRandomGenerator rng(2024);
        for (int round = 0; round < 300; ++round) {
            Wmf w;
            // A sound window comes first, so any failure comes from the random records and not
            // from a picture with no size.
            w.window(0, 0, 64, 64);
            static constexpr quint16 functions[] = {
                0x001E, 0x0127, 0x0102, 0x0103, 0x0201, 0x0209, 0x020B, 0x020C,
                0x0410, 0x0213, 0x0214, 0x041B, 0x061C, 0x0418, 0x0324, 0x0325,
                0x0538, 0x02FA, 0x02FC, 0x02FB, 0x012D, 0x01F0, 0x0521, 0x0A32,
                0x0F43, 0x0B41, 0x0940, 0x0817, 0x081A, 0x0830, 0x041F};
            for (int r = 0; r < 12; ++r) {
                // Each of the 12 records gets 0 to 79 random parameter bytes and a function code
                // picked from the list above.
                QByteArray params(static_cast<int>(rng.bounded(0, 80)), '\0');
                for (char &c : params)
                    c = static_cast<char>(rng.bounded(256));
                w.rec(functions[rng.bounded(static_cast<int>(std::size(functions)))], params);
            }
            QByteArray bytes = w.bytes();
            // Every third stream is also cut at a random byte, mixing truncation with garbage
            // parameters.
            if (round % 3 == 0)
                bytes.truncate(static_cast<int>(rng.bounded(bytes.size())));
            const QImage image = WmfRenderer::render(bytes, 256);
            // The second argument bounds the image: whatever is drawn, neither side may exceed 256
            // pixels, and a null result is accepted.
            QVERIFY(image.isNull() || (image.width() <= 256 && image.height() <= 256));
        }
    }
};

QTEST_MAIN(TestWmfRenderer)
#include "tst_wmfrenderer.moc"
