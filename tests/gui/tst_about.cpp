/*
 * Tests the About box and the system-information texts it shows. The sysinfo formatting functions
 * are checked row by row without a window: the version label, the memory text, the processor text
 * and type name, and the parsing of cpuinfo text. The last slot opens the real box through the
 * settings command on a started GUI fixture. A callback reads the box while it is modal and closes
 * it with OK, and the results are checked only after that.
 */
#include "gui/dialogs/modalform.h"
#include "gui/platform/systeminfo.h"
#include "gui/settings/aboutform.h"
#include "gui/settings/settingscommands.h"
#include "gui/shell/mainform.h"
#include "guifixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace vx;

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionLabel_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("label");
        // The label is whatever follows the first lower-case 'v', up to the end, with "Version "
        // before it and " - 32 bit version" after it. The capital V of the name is passed over,
        // and with no 'v' the whole text is used.
        QTest::newRow("the program's") << "Vexillograndiana! v2.01"
                                       << "Version 2.01 - 32 bit version";
        QTest::newRow("first lower-case v") << "Vexillo v3.1 vNext"
                                            << "Version 3.1 vNext - 32 bit version";
        QTest::newRow("no v") << "Build 7"
                              << "Version Build 7 - 32 bit version";
    }

    void versionLabel()
    {
        QFETCH(QString, version);
        QTEST(sysinfo::versionLabel(version), "label");
    }

    void memoryText_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // MB is a quint64, so products such as 1024 * 1024 * MB are done in 64 bits and the 1 TB
        // row does not overflow int.
        const quint64 MB = 1024 * 1024;
        // The bytes are divided by 1024 and rounded down, then grouped by threes with the locale's
        // separator, with K at the end: 16 MB is 16,777,216 bytes, giving 16,384K.
        QTest::newRow("16 MB") << 16 * MB << english << "16,384K";
        QTest::newRow("32 MB") << 32 * MB << english << "32,768K";
        QTest::newRow("2 GB") << 2048 * MB << english << "2,097,152K";
        QTest::newRow("8 GB") << 8192 * MB << english << "8,388,608K";
        QTest::newRow("1 TB, past nine digits") << 1024 * 1024 * MB << english << "1,073,741,824K";
        QTest::newRow("part of a kilobyte") << quint64(1023) << english << "0K";
        QTest::newRow("nothing known") << quint64(0) << english << "0K";
        // 999 * 1024 + 1023 bytes rounds down to 999, which takes no separator.
        QTest::newRow("under a thousand") << quint64(999 * 1024 + 1023) << english << "999K";
        QTest::newRow("German separator")
            << 32 * MB << QLocale(QLocale::German, QLocale::Germany) << "32.768K";
        // The pattern groups by threes even where the locale itself groups otherwise.
        QTest::newRow("Indian grouping ignored")
            << 8192 * MB << QLocale(QLocale::Hindi, QLocale::India) << "8,388,608K";
    }

    void memoryText()
    {
        QFETCH(quint64, bytes);
        QFETCH(QLocale, locale);
        QTEST(sysinfo::memoryText(bytes, locale), "text");
    }

    void processor_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("architecture");
        QTest::addColumn<QString>("text");
        // A model wins once its ends are trimmed and each inner run of spaces is cut to one.
        QTest::newRow("model wins") << "  Intel(R)  Xeon(R) Processor " << 586 << "x86_64"
                                    << "Intel(R) Xeon(R) Processor";
        // With no model, a known type is named even when an architecture is given, so i386 goes
        // unused here.
        QTest::newRow("386") << "" << 386 << "i386"
                             << "Intel 386";
        QTest::newRow("486") << "" << 486 << ""
                             << "Intel 486";
        QTest::newRow("586") << "" << 586 << ""
                             << "Intel Pentium or Higher";
        QTest::newRow("MIPS") << "" << 4000 << ""
                              << "MIPS R4000";
        QTest::newRow("Alpha") << "" << 21064 << ""
                               << "DEC Alpha 21064";
        // 8664 has no type name (see processorTypeName below), so the architecture is used
        // instead.
        QTest::newRow("unknown type, architecture") << "" << 8664 << "arm64"
                                                    << "arm64";
        QTest::newRow("nothing known") << "" << 0 << ""
                                       << "Unknown";
        // A model and an architecture that hold only spaces count as empty, so an unknown type
        // ends in Unknown.
        QTest::newRow("unknown type, nothing else") << " " << 12345 << " "
                                                    << "Unknown";
    }

    void processor()
    {
        QFETCH(QString, model);
        QFETCH(int, type);
        QFETCH(QString, architecture);
        QTEST(sysinfo::processorText({model, type, architecture}), "text");
    }

    void processorTypeName()
    {
        QCOMPARE(sysinfo::processorTypeName(586), QStringLiteral("Intel Pentium or Higher"));
        QCOMPARE(sysinfo::processorTypeName(8664), QStringLiteral("Unknown"));
        QCOMPARE(sysinfo::processorTypeName(0), QStringLiteral("Unknown"));
    }

    void cpuinfo_data()
    {
        QTest::addColumn<QByteArray>("cpuinfo");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("type");
        // The model comes from the model name line with its double space cut to one, and cpu
        // family 6 gives type 586. The second processor's lines leave the result unchanged.
        QTest::newRow("x86")
            << QByteArray("processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\n"
                          "model\t\t: 85\nmodel name\t: Intel(R)  Xeon(R) Gold 6148 CPU\n\n"
                          "processor\t: 1\nvendor_id\t: GenuineIntel\ncpu family\t: 6\n")
            << "Intel(R) Xeon(R) Gold 6148 CPU" << 586;
        QTest::newRow("old x86 without a name")
            << QByteArray("processor : 0\nvendor_id : GenuineIntel\ncpu family : 4\n") << "" << 486;
        // In this layout the capitalised Processor line gives the model, and with no family line
        // the type stays 0.
        QTest::newRow("32-bit ARM")
            << QByteArray("Processor\t: ARMv7 Processor rev 10 (v7l)\nprocessor\t: 0\n"
                          "BogoMIPS\t: 38.40\nHardware\t: BCM2709\n")
            << "ARMv7 Processor rev 10 (v7l)" << 0;
        QTest::newRow("model name beats cpu")
            << QByteArray("cpu\t\t: POWER9\nmodel name\t: Better\n") << "Better" << 0;
        QTest::newRow("64-bit ARM names nothing")
            << QByteArray("processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n") << ""
            << 0;
        QTest::newRow("empty") << QByteArray() << "" << 0;
    }

    void cpuinfo()
    {
        QFETCH(QByteArray, cpuinfo);
        const sysinfo::ProcessorFacts facts = sysinfo::processorFromCpuinfo(cpuinfo);
        QTEST(facts.model, "model");
        QTEST(facts.type, "type");
    }

    // The real box on this machine: the fixed texts, facts that are filled in, the flag
    // while it is up, and OK closes it. What the box shows is noted while it is up and
    // checked once it is closed, so that a failure cannot leave it open.
    void aboutBox()
    {
        test::GuiFixture f;
        f.start();
        // Starting with no modal form open means the open state read inside the callback can only
        // come from the About box.
        QVERIFY(!ModalForm::anyOpen());
        // hourglass starts true and openWhileUp starts at -1, so their checks below fail if the
        // callback never runs.
        bool seen = false, hourglass = true;
        int openWhileUp = -1;
        QString title, name, version, system, cpu, memory;
        QStringList captions;
        QFont nameFont, formFont;
        QPoint centreOffset;
        bool picture = false;
        // The callback runs while the box is modal. It only notes what it sees and then clicks OK,
        // so the box is closed before any check can fail.
        test::whenModal("vx::AboutForm", [&](QWidget *w) {
            seen = true;
            auto *form = static_cast<AboutForm *>(w);
            title = form->windowTitle();
            name = form->nameLabel->text();
            nameFont = form->nameLabel->font();
            formFont = form->font();
            version = form->versionLabel->text();
            picture = !form->pictureLabel->pixmap().isNull();
            // Every label's text is collected, values included, so each caption only has to be
            // found among them.
            for (const QLabel *label : form->findChildren<QLabel *>())
                captions << label->text();
            system = form->systemValue->text();
            cpu = form->cpuValue->text();
            memory = form->memoryValue->text();
            centreOffset = form->frameGeometry().center() -
                           QGuiApplication::primaryScreen()->geometry().center();
            openWhileUp = ModalForm::anyOpen();
            // No override cursor may still be set while the box is up.
            hourglass = QApplication::overrideCursor() != nullptr;
            QTest::mouseClick(form->okButton, Qt::LeftButton);
        });
        // By the time this returns, the callback must have run and the box must be closed, as the
        // next three checks require.
        f.mainform().settingsCommands().About_Click();
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ModalForm::anyOpen());

        QCOMPARE(openWhileUp, 1);
        QVERIFY(!hourglass);
        QCOMPARE(title, QStringLiteral("About Vexillograndiana!"));
        QCOMPARE(name, QStringLiteral("Vexillograndiana!"));
        QCOMPARE(nameFont.family(), QStringLiteral("Arial"));
        QVERIFY(nameFont.pointSizeF() > formFont.pointSizeF() * 1.5);
        QCOMPARE(version, QStringLiteral("Version 2.01 - 32 bit version"));
        QVERIFY(picture);
        for (const char *caption : {"Operating System:", "CPU:", "Physical Memory:"})
            QVERIFY2(captions.contains(QLatin1String(caption)), caption);
        QVERIFY(!system.isEmpty());
        QVERIFY(!cpu.isEmpty());
        // The memory value must be a real reading of this machine: it keeps the K format but is
        // not the 0K given when nothing is known.
        QVERIFY2(memory.endsWith(u'K') && memory != QStringLiteral("0K"), qPrintable(memory));
        // Centred on the screen (the frame is only estimated before the window is shown).
        QVERIFY2(std::abs(centreOffset.x()) <= 8 && std::abs(centreOffset.y()) <= 20,
                 qPrintable(QStringLiteral("%1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
