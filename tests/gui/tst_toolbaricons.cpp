#include "gui/platform/toolbaricons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>

using namespace vx;

namespace
{

const QStringList kKeys = {"new",  "open",   "save",  "print", "jump",  "forward", "back", "one",
                           "many", "hidden", "stats", "font",  "timer", "circle",  "sound"};

// A dark desktop palette: light text on dark grey, as dark themes set it.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(235, 235, 235));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(60, 60, 60));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Button, QColor(62, 62, 66));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

// A light palette whose text is pure black, as the usual light themes have it.
QPalette lightPalette()
{
    QPalette p(QColor(239, 239, 239), QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    return p;
}

int luma(QRgb c)
{
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// The pixels of an icon laid on `background` that stand out from it clearly: what an eye sees
// of the icon there.
QImage visible(const QPixmap &icon, const QColor &background)
{
    QImage onBackground(icon.size(), QImage::Format_RGB32);
    onBackground.fill(background);
    {
        QPainter p(&onBackground);
        p.drawPixmap(0, 0, icon);
    }
    QImage mask(icon.size(), QImage::Format_Grayscale8);
    const int ground = luma(background.rgb());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const bool shows = std::abs(luma(onBackground.pixel(x, y)) - ground) >= 64;
            mask.setPixel(x, y, shows ? 0xffffffff : 0xff000000);
        }
    }
    return mask;
}

int count(const QImage &mask)
{
    int n = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            n += qGray(mask.pixel(x, y)) > 0;
    return n;
}

} // namespace

class TestToolbarIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QApplication::setPalette(QPalette()); }

    // Every picture shows on the toolbar's background and on a pressed button's, light or
    // dark: a good part of its drawing stands out from what is behind it.
    void contrast_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("dark");
        for (const QString &key : kKeys) {
            QTest::newRow(qPrintable(key + " light")) << key << false;
            QTest::newRow(qPrintable(key + " dark")) << key << true;
        }
    }
    void contrast()
    {
        QFETCH(QString, key);
        QFETCH(bool, dark);
        const QPalette palette = dark ? darkPalette() : lightPalette();
        QApplication::setPalette(palette);
        const QPixmap pm = toolbarIcon(key).pixmap(24);
        QCOMPARE(pm.size(), QSize(24, 24));
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
            const int shown = count(visible(pm, palette.color(role)));
            QVERIFY2(
                shown >= 40,
                qPrintable(
                    QStringLiteral("%1 pixels stand out on role %2").arg(shown).arg(int(role))));
        }
    }

    // "Show a Word" and "Circling Method" both ring letters in red: what tells them apart is the
    // letters, which must not vanish into a dark background.
    void showWordAndCirclingDiffer_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void showWordAndCirclingDiffer()
    {
        QFETCH(bool, dark);
        const QPalette palette = dark ? darkPalette() : lightPalette();
        const QColor ground = palette.color(QPalette::Window);
        const QImage one = visible(toolbarPixmap("one", palette, 24), ground);
        const QImage circle = visible(toolbarPixmap("circle", palette, 24), ground);
        int either = 0, onlyOne = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const bool a = qGray(one.pixel(x, y)) > 0, b = qGray(circle.pixel(x, y)) > 0;
                either += a || b;
                onlyOne += a != b;
            }
        }
        QVERIFY(either > 0);
        QVERIFY2(onlyOne * 3 >= either,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(onlyOne).arg(either)));
    }

    // The same icon follows a change of the application's palette, and a button showing it
    // repaints in the new colours.
    void followsPaletteChange()
    {
        QApplication::setPalette(lightPalette());
        const QIcon icon = toolbarIcon("font");
        QToolButton button;
        button.setIcon(icon);
        button.setIconSize(QSize(22, 22));
        button.setAutoRaise(true);
        button.resize(30, 30);
        const QImage lightIcon = icon.pixmap(22).toImage();
        const QImage lightButton = button.grab().toImage();

        QApplication::setPalette(darkPalette());
        const QImage darkIcon = icon.pixmap(22).toImage();
        QCOMPARE(darkIcon, toolbarPixmap("font", darkPalette(), 22).toImage());
        QVERIFY(darkIcon != lightIcon);
        // The letter is drawn in the palette's light text colour now.
        QVERIFY(count(visible(QPixmap::fromImage(darkIcon), QColor(53, 53, 53))) >= 40);
        QVERIFY(button.grab().toImage() != lightButton);

        QApplication::setPalette(lightPalette());
        QCOMPARE(icon.pixmap(22).toImage(), lightIcon);
    }

    // A disabled button's picture is the style's greyed version of the drawing of the moment.
    void disabledFollowsPalette()
    {
        QApplication::setPalette(darkPalette());
        const QIcon icon = toolbarIcon("one");
        const QPixmap normal = icon.pixmap(24);
        const QPixmap disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled);
        QVERIFY(disabled.toImage() != normal.toImage());
        QVERIFY(count(visible(disabled, QColor(53, 53, 53))) > 0);
    }
};

QTEST_MAIN(TestToolbarIcons)
#include "tst_toolbaricons.moc"
