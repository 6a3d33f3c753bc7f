/*
 * Checks that installTranslations picks German from a list of user languages, and that the menus,
 * toolbar tips, messages, timer panel and dialogs then read German. Each test installs
 * translations into qApp before it builds a GuiFixture, so the widgets take their texts when they
 * are constructed. cleanup removes and deletes the translators parented directly to qApp, so the
 * next test starts in English. The helpers collect the shown texts in a fixed order, which lets a
 * test compare an English run with a German run position by position.
 */
#include "bookfixture.h"
#include "core/storage/profile.h"
#include "gui/building/asciiform.h"
#include "gui/building/buildform.h"
#include "gui/building/gridrandom.h"
#include "gui/building/randomform.h"
#include "gui/dialogs/inputforms.h"
#include "gui/dialogs/progresswindow.h"
#include "gui/platform/translations.h"
#include "gui/settings/aboutform.h"
#include "gui/settings/directoryform.h"
#include "gui/settings/fonts.h"
#include "gui/settings/paths.h"
#include "gui/settings/soundform.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/openform.h"
#include "gui/solve/circlingform.h"
#include "gui/solve/showit.h"
#include "gui/solve/timerform.h"
#include "gui/state/bookrefusals.h"
#include "guifixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

using namespace vx;

namespace
{

// The letter after the single "&" of a caption, lower-cased; empty when it has none.
QString accelerator(const QString &caption)
{
    // Escaped "&&" pairs are dropped first, so "Fish && &Chips" gives "c" and not "&". A caption
    // ending in a lone "&" gives an empty string because no letter follows it.
    QString text = caption;
    text.replace(QStringLiteral("&&"), QString());
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

// Every entry of a menu (and of its submenus) whose accelerator letter is taken twice there.
QStringList clashingAccelerators(const QMenu *menu)
{
    // Letters are compared only within one menu's own entries; a submenu is checked against a
    // fresh map in the recursive call.
    QStringList clashes;
    QHash<QString, QString> taken;
    for (QAction *a : menu->actions()) {
        const QString key = accelerator(a->text());
        if (!key.isEmpty()) {
            if (taken.contains(key))
                clashes << taken[key] + QStringLiteral(" / ") + a->text();
            // The insert overwrites the earlier caption, so a third entry with the same letter is
            // reported against the second one, not the first.
            taken.insert(key, a->text());
        }
        if (a->menu())
            clashes << clashingAccelerators(a->menu());
    }
    return clashes;
}

// The captions of every menu entry (submenus included, in menu order) and the toolbar's tips.
QStringList menuTexts(const Mainform &w)
{
    QStringList texts;
    // The walk is held in a std::function so that the lambda can call itself. Each submenu's
    // captions come right after its parent entry, depth first.
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            // Separators are skipped in both runs alike, so the English and German lists stay
            // aligned.
            if (a->isSeparator())
                continue;
            texts << a->text();
            if (a->menu())
                walk(a->menu()->actions());
        }
    };
    walk(w.menuBar()->actions());
    // Toolbar tips follow all the menu captions in the list.
    for (QAction *a : w.toolbar()->actions()) {
        if (!a->isSeparator())
            texts << a->toolTip();
    }
    return texts;
}

// The texts a dialog shows (its title, labels, buttons, group titles, tips), in widget order.
QStringList dialogTexts(QWidget &dialog)
{
    // The window title comes first; germanDialogs uses index 0 as the dialog's name when it
    // reports a miss.
    QStringList texts{dialog.windowTitle()};
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        // The about box's facts of the machine are data, not texts of the program.
        if (auto *l = qobject_cast<QLabel *>(w))
            texts << (l->objectName().endsWith(QLatin1String("Value")) ? QString() : l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            texts << b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            texts << g->title();
        // Every child widget adds its tooltip, even an empty one, and labels ending in "Value" add
        // an empty string rather than being skipped. This keeps the same widget at the same index
        // in both languages.
        texts << w->toolTip();
    }
    return texts;
}

// The texts of the dialogs that open without a puzzle, by dialog.
QList<QStringList> allDialogTexts(MainModule &m, const QString &folder)
{
    QList<QStringList> out;
    // Each dialog is a temporary that is built, read and destroyed within one statement, so the
    // dialogs never exist at the same time.
    auto add = [&out](QWidget &&dialog) {
        out << dialogTexts(dialog);
    };
    add(AboutForm());
    add(Paths(m));
    add(Soundform(m));
    add(TimerForm(m));
    add(CirclingForm(m));
    add(OpenForm(m));
    add(DirectoryForm(m, folder));
    add(BuildForm(m, nullptr));
    add(Randomform(m));
    add(GridRandom());
    add(AsciiForm(m, 12, 12));
    add(RandomBuild(m));
    add(ShowIt());
    add(InputForm());
    return out;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Only direct children are taken, so these are the translators installed on the
        // application itself.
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
        // The returned code is empty when no translation is chosen. The row "de-AT", "en-US" gives
        // "de", while "en-US", "de-DE" gives empty because English ends the search first.
        QCOMPARE(installTranslations(*qApp, uiLanguages), german ? "de" : "");
        test::GuiFixture f;
        f.start();
        Mainform &w = f.mainform();
        QCOMPARE(w.action(QStringLiteral("File"))->text(), german ? "&Datei" : "&File");
        QAction *open = w.action(QStringLiteral("PuzzleOpen"));
        QCOMPARE(open->toolTip(), german ? "Rätselbuch öffnen" : "Open Puzzle Book");
        QCOMPARE(w.bookPanelText(), german ? " Kein Buch geladen" : " No Book Loaded");
        // "Strg+O" can only appear if Qt's own translation was loaded along with the program's.
        QCOMPARE(open->shortcut().toString(QKeySequence::NativeText), german ? "Strg+O" : "Ctrl+O");
    }

    // Messages read in German, and an error keeps the error's icon.
    void messages_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The icon is stored as a plain int, so the data column needs no registered enum type.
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
        // "xx" has no translation, so these rows expect the English texts.
        installTranslations(*qApp, uiLanguages);
        test::GuiFixture f;
        f.start();
        // The file is never written, so "missing.pbk" leads to the not-found error, while the
        // ".PZF" extension leads to the old-format warning.
        QVERIFY(RefuseBookFile(f.module(), f.path(file)));
        QCOMPARE(f.dialogs.messages(), QStringList{message});
        // The icon is checked on the last dialog shown, which is the one the refusal produced.
        QCOMPARE(static_cast<int>(f.dialogs.shown.constLast().icon), icon);
    }

    // Every menu entry and toolbar tip reads German, and each menu opens its entries with
    // letters of their own.
    void germanMenus()
    {
        // The English run lives in its own scope, so its fixture is gone before any translator is
        // installed.
        QStringList english;
        {
            test::GuiFixture f;
            f.start();
            english = menuTexts(f.mainform());
        }
        QCOMPARE(installTranslations(*qApp, {QStringLiteral("de")}), QStringLiteral("de"));
        test::GuiFixture f;
        f.start();
        const QStringList german = menuTexts(f.mainform());
        QCOMPARE(german.size(), english.size());
        QStringList untranslated;
        for (qsizetype i = 0; i < german.size(); ++i) {
            // Empty English entries, such as missing tips, are ignored because they cannot show
            // whether a text was translated.
            if (!english[i].isEmpty() && german[i] == english[i])
                untranslated << english[i];
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));

        QStringList titles;
        QStringList clashes;
        for (QAction *a : f.mainform().menuBar()->actions()) {
            titles << a->text();
            // Each top-level menu is checked on its own, together with its submenus.
            clashes << clashingAccelerators(a->menu());
        }
        QCOMPARE(titles.join(u','), QStringLiteral("&Datei,&Anzeigen,&Optionen,&Erstellen,&Hilfe"));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
        QStringList keys;
        for (const QString &t : titles)
            keys << accelerator(t);
        // After duplicates are removed, the count still equals the number of titles only if all
        // five letters, here d, a, o, e and h, are distinct.
        keys.removeDuplicates();
        QCOMPARE(keys.size(), titles.size());
    }

    // The status bar's timer panel has a fixed width: the countdown must fit in it in German
    // too, whatever the time shows ("Verbleibende Zeit: 5:25" was cut at both ends).
    void germanCountdownFits_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::newRow("minutes") << 5;
        QTest::newRow("tens of minutes") << 59;
        QTest::newRow("off") << 0;
    }
    void germanCountdownFits()
    {
        QFETCH(int, minutes);
        QCOMPARE(installTranslations(*qApp, {QStringLiteral("de")}), QStringLiteral("de"));
        test::GuiFixture f;
        const QString book = f.path("book.pbk");
        test::writeBook(book, {test::animals()});
        // The profile is written before start(), so the main form reads these timer settings when
        // it opens; an amount of 0 is the "off" row.
        Profile(f.appDir()).WriteString("Timer", "Timer Amount", QByteArray::number(minutes));
        Profile(f.appDir()).WriteString("Timer", "Timer Method", "1");
        Profile(f.appDir()).WriteBool("Options", "Show Stats", false);
        f.start();
        // The tick timer is stopped so that the single manual onTick sets the panel text and
        // nothing changes it during the checks.
        f.mainform().tickTimer()->stop();
        QVERIFY(f.openPuzzle(book, 0));
        f.mainform().onTick();
        QLabel *panel = f.mainform().statusPanel()->timerPanel;
        // A text starting with "Time" would still be English, so the width check would prove
        // nothing.
        QVERIFY(!panel->text().startsWith(QLatin1String("Time")));
        // The indent is counted on both sides of the text, so a label whose text only just fits
        // still passes.
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->indent() <=
                     panel->contentsRect().width(),
                 qPrintable(panel->text()));
    }

    // The dialogs read German: no caption, label, button or tip stays as it is in English,
    // apart from words German shares (and what they show of the user's data).
    void germanDialogs()
    {
        // These texts are the same in both languages and do not count as untranslated.
        const QStringList same = {"OK", "Vexillograndiana!", "MS Sans Serif"};
        QList<QStringList> english;
        {
            test::GuiFixture f;
            f.start();
            english = allDialogTexts(f.module(), f.appDir());
        }
        QCOMPARE(installTranslations(*qApp, {QStringLiteral("de")}), QStringLiteral("de"));
        test::GuiFixture f;
        f.start();
        const QList<QStringList> german = allDialogTexts(f.module(), f.appDir());
        QCOMPARE(german.size(), english.size());
        QStringList untranslated;
        for (qsizetype d = 0; d < german.size(); ++d) {
            QCOMPARE(german[d].size(), english[d].size());
            for (qsizetype i = 0; i < german[d].size(); ++i) {
                const QString &text = english[d][i];
                // Only texts with two Latin letters in a row count, so empty strings, numbers and
                // punctuation pass. Texts containing the app folder are the user's paths, not
                // program texts.
                if (german[d][i] == text && text.contains(QRegularExpression("[A-Za-z]{2}")) &&
                    !same.contains(text) && !text.contains(f.appDir()))
                    untranslated << english[d][0] + QStringLiteral(": ") + text;
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
