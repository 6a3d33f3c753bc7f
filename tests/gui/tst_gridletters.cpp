// A letter drawn on a point has its visible middle there, for every font on the machine and
// every size a puzzle may use: measured from the pixels it leaves.

#include "paint/lettercentre.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace vx;

class TestGridLetters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inkIsCentredOnThePoint_data()
    {
        QTest::addColumn<double>("points");
        QTest::newRow("small") << 8.0;
        QTest::newRow("the grid's size") << 9.75;
        // The grid's font at the zoom steps that give it a fractional size.
        QTest::newRow("the grid at 125 %") << 9.75 * 1.25;
        QTest::newRow("the grid at 150 %") << 9.75 * 1.5;
        QTest::newRow("the grid at 200 %") << 9.75 * 2;
        QTest::newRow("the grid at 250 %") << 9.75 * 2.5;
        QTest::newRow("large") << 14.0;
        QTest::newRow("very large") << 28.0;
    }
    void inkIsCentredOnThePoint()
    {
        QFETCH(double, points);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        const QStringList families = QFontDatabase::families();
        QVERIFY(!families.isEmpty());
        // A point between pixels, as cell centres in twips usually are.
        const QPointF centre(40.4, 39.6);
        double worst = 0;
        QString worstCase;
        for (const QString &family : families) {
            QFont font(family);
            font.setPointSizeF(points);
            for (const QChar letter : letters) {
                QImage image(80, 80, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                p.setRenderHint(QPainter::TextAntialiasing);
                p.setFont(font);
                p.setPen(Qt::black);
                drawTextCentredOn(p, centre, QString(letter));
                p.end();
                QRect ink;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (qGray(image.pixel(x, y)) < 213)
                            ink |= QRect(x, y, 1, 1);
                    }
                }
                if (ink.isEmpty())
                    continue; // a symbol font without this letter
                const QPointF inkCentre(ink.left() + ink.width() / 2.0,
                                        ink.top() + ink.height() / 2.0);
                const QPointF off = inkCentre - centre;
                const double error = std::max(std::abs(off.x()), std::abs(off.y()));
                if (error > worst) {
                    worst = error;
                    worstCase = QStringLiteral("%1 '%2': ink centre (%3, %4)")
                                    .arg(family, letter)
                                    .arg(inkCentre.x())
                                    .arg(inkCentre.y());
                }
            }
        }
        QVERIFY2(
            worst <= 1.0,
            qPrintable(QStringLiteral("%1 px off for %2").arg(worst, 0, 'f', 2).arg(worstCase)));
    }
};

QTEST_MAIN(TestGridLetters)
#include "tst_gridletters.moc"
