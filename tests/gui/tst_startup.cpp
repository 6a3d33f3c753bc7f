#include "bookfixture.h"
#include "guifixture.h"
#include "platform/twips.h"
#include "shell/mainform.h"
#include "shell/program.h"
#include "storage/settings.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolBar>

using namespace vx;

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesTheDefaults()
    {
        test::GuiFixture f(false);
        Program &program = f.start();
        MainModule &m = program.module();
        QVERIFY(m.profile.exists());
        QCOMPARE(m.settings.BookDir, f.appDir());
        QCOMPARE(m.settings.WaveDir, f.appDir());
        QCOMPARE(m.profile.ReadInt("Desktop", "Form State", 0), qint16(2));
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(int(m.profile.ReadInt("Desktop", "Form Width", 0)),
                 twips::fromPixels(screen.width()));
        QCOMPARE(int(m.profile.ReadInt("Desktop", "Form Height", 0)),
                 twips::fromPixels(screen.height()));
        // No "INI file missing" at start-up, and the welcome sound played.
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.sound.played.size(), 1);
        QCOMPARE(f.sound.played[0].file, f.appDir() + "/WELCOME.WAV");
        QCOMPARE(f.sound.played[0].synchronous, false);
        QCOMPARE(program.mainform()->windowTitle(), QStringLiteral("Vexillograndiana! v2.01"));
        QCOMPARE(program.mainform()->bookPanelText(), QStringLiteral(" No Book Loaded"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
