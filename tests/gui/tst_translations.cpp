#include "guifixture.h"
#include "platform/translations.h"
#include "shell/bookcommands.h"
#include "shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

using namespace vx;

namespace
{

// The letter after the single "&" of a caption, lower-cased; empty when it has none.
QString accelerator(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("&&"), QString());
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

// Every entry of a menu (and of its submenus) whose accelerator letter is taken twice there.
QStringList clashingAccelerators(const QMenu *menu)
{
    QStringList clashes;
    QHash<QString, QString> taken;
    for (QAction *a : menu->actions()) {
        const QString key = accelerator(a->text());
        if (!key.isEmpty()) {
            if (taken.contains(key))
                clashes << taken[key] + QStringLiteral(" / ") + a->text();
            taken.insert(key, a->text());
        }
        if (a->menu())
            clashes << clashingAccelerators(a->menu());
    }
    return clashes;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        for (QTranslator *t : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // The language is the first of the user's languages that has a translation; English, the
    // language the texts are written in, stops the search. Qt's own texts (the names of keys)
    // follow the same language.
    void language_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("german");
        QTest::newRow("German") << QStringList{"de-DE", "de"} << true;
        QTest::newRow("German of Austria, then English") << QStringList{"de-AT", "en-US"} << true;
        QTest::newRow("no translation, then German") << QStringList{"xx", "de"} << true;
        QTest::newRow("English before German") << QStringList{"en-US", "de-DE"} << false;
        QTest::newRow("unknown language") << QStringList{"xx"} << false;
        QTest::newRow("C locale") << QStringList{"C"} << false;
        QTest::newRow("none") << QStringList{} << false;
    }
    void language()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, german);
        QCOMPARE(installTranslations(*qApp, uiLanguages), german ? "de" : "");
        test::GuiFixture f;
        f.start();
        Mainform &w = f.mainform();
        QCOMPARE(w.action(QStringLiteral("File"))->text(), german ? "&Datei" : "&File");
        QAction *open = w.action(QStringLiteral("PuzzleOpen"));
        QCOMPARE(open->toolTip(), german ? "Rätselbuch öffnen" : "Open Puzzle Book");
        QCOMPARE(w.bookPanelText(), german ? " Kein Buch geladen" : " No Book Loaded");
        QCOMPARE(open->shortcut().toString(QKeySequence::NativeText), german ? "Strg+O" : "Ctrl+O");
    }

    // Messages read in German, and an error keeps the error's icon.
    void messages_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        const int critical = static_cast<int>(MessageIcon::Critical);
        const int warning = static_cast<int>(MessageIcon::Warning);
        QTest::newRow("German, an old format")
            << QStringList{"de"} << "old.PZF"
            << "Altes Rätselformat wird nicht unterstützt: Vexillograndiana! v2.01 unterstützt "
               "das Rätselformat .PZF nicht mehr.\nAlle einzelnen .PZF-Dateien müssen im neuen "
               ".PBK-Format\nzu einem Rätselbuch zusammengefasst werden.  Verwenden Sie dazu das "
               "Programm Folioweld."
            << warning;
        QTest::newRow("German, a missing book")
            << QStringList{"de"} << "missing.pbk"
            << "Öffnungsfehler: Das Rätselbuch konnte nicht gelesen werden!\nGemeldeter "
               "Fehler: DATEI NICHT GEFUNDEN"
            << critical;
        QTest::newRow("English, an old format")
            << QStringList{"xx"} << "old.PZF"
            << "Old puzzle format not supported: Vexillograndiana! v2.01 no longer supports "
               "the .PZF puzzle format.\nAll individual .PZF files must be combined into the "
               "new .PBK\npuzzle book format.  Use the Folioweld program to do this."
            << warning;
        QTest::newRow("English, a missing book")
            << QStringList{"xx"} << "missing.pbk"
            << "File Open Error: The puzzle book could not be read!\nThe error reported is: "
               "FILE NOT FOUND"
            << critical;
    }
    void messages()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(int, icon);
        installTranslations(*qApp, uiLanguages);
        test::GuiFixture f;
        f.start();
        QVERIFY(RefuseBookFile(f.module(), f.path(file)));
        QCOMPARE(f.dialogs.messages(), QStringList{message});
        QCOMPARE(static_cast<int>(f.dialogs.shown.constLast().icon), icon);
    }

    // Each menu of the German program opens its entries with letters of their own.
    void germanAccelerators()
    {
        QCOMPARE(installTranslations(*qApp, {QStringLiteral("de")}), QStringLiteral("de"));
        test::GuiFixture f;
        f.start();
        QStringList titles;
        QStringList clashes;
        const QList<QAction *> menus = f.mainform().menuBar()->actions();
        for (QAction *a : menus) {
            titles << a->text();
            clashes << clashingAccelerators(a->menu());
        }
        QCOMPARE(titles.join(u','), QStringLiteral("&Datei,&Anzeigen,&Optionen,&Erstellen,&Hilfe"));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
        QStringList keys;
        for (const QString &t : titles)
            keys << accelerator(t);
        keys.removeDuplicates();
        QCOMPARE(keys.size(), titles.size());
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
