/*
 * Tests the built help folder and the help window that shows it. The first group reads
 * contexts.txt and the HTML pages straight from disk, parsing pages with QTextDocument as the help
 * browser would. It checks that every context number used by menus and dialogs reaches an existing
 * page and anchor, and that no link leads out of the folder. The second group drives
 * HelpWindowHost::showHelp with the Contents, Context, Search and Quit commands and inspects the
 * single HelpWindow the host owns: the page shown, search box and results, focus, placement on
 * screen, not-found pages for missing files, and refusal to load anything outside the folder. Each
 * test builds its own host, and the missing-file tests work in temporary folders.
 */
#include "gui/platform/helpwindow.h"
#include "gui/shell/mainform.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

using namespace vx;

namespace
{

// The folder built next to the test binaries; every manual test and most window tests read from
// it.
QString builtHelp()
{
    return test::binPath(QStringLiteral("help"));
}

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, so a missing contexts.txt yields an
    // empty map rather than an error.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    // QVERIFY returns only from this helper, so a failed open is reported but the calling test
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// contexts.txt as number -> "page.html#anchor".
QHash<int, QString> contextMap(const QString &dir)
{
    // Each line is simplified and split on single spaces; only lines with exactly two fields and a
    // numeric first field are kept. For example, "1043  gone.html#top" gives 1043 ->
    // "gone.html#top". A later duplicate number replaces the earlier one.
    QHash<int, QString> map;
    const QStringList lines = readText(QDir(dir).filePath("contexts.txt")).split('\n');
    for (const QString &line : lines) {
        const QStringList parts = line.simplified().split(' ');
        bool ok = false;
        const int number = parts.size() == 2 ? parts[0].toInt(&ok) : 0;
        if (ok)
            map.insert(number, parts[1]);
    }
    return map;
}

// Every anchor name and every link target of a page, as the help window's text engine sees
// them.
struct PageAnchors {
    // A set, because callers only ask whether an anchor exists; links keep every occurrence in
    // page order.
    QSet<QString> names;
    QStringList links;
};

PageAnchors anchorsOf(const QString &path)
{
    QTextDocument doc;
    // Going through Qt's rich-text engine counts only the anchors and hrefs the browser will
    // actually recognise.
    doc.setHtml(readText(path));
    PageAnchors out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // One fragment can carry several anchor names, so all of them are collected.
            for (const QString &name : format.anchorNames())
                out.names.insert(name);
            if (!format.anchorHref().isEmpty())
                out.links.append(format.anchorHref());
        }
    }
    return out;
}

// The page a "page.html#anchor" target names exists and holds the anchor.
QString checkTarget(const QString &dir, const QString &target)
{
    // The page is the text before the first '#' and the anchor is everything after it.
    // "hints.html" with no '#' gives an empty anchor, so only the page's existence is checked.
    const QString page = target.section('#', 0, 0);
    const QString anchor = target.section('#', 1);
    const QString path = QDir(dir).filePath(page);
    // isFile also rejects a directory that has the page's name.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("no page %1").arg(page);
    if (!anchor.isEmpty() && !anchorsOf(path).names.contains(anchor))
        return QStringLiteral("no anchor %1 in %2").arg(anchor, page);
    // An empty string means the target is fine; any other text describes the problem.
    return {};
}

QString shownText(HelpWindowHost &host)
{
    // Gives empty text when no window exists, so later contains() checks fail instead of
    // dereferencing null.
    return host.window() ? host.window()->browser()->toPlainText() : QString();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- the manual ------------------------------------------------------------------------

    void contextResolvesToPageAndAnchor_data()
    {
        QTest::addColumn<int>("context");
        // The numbers the menus (F1) and the dialogs' Help buttons pass.
        const int numbers[] = {8,    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,
                               1009, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018,
                               1019, 1022, 1025, 1027, 1029, 1030, 1036, 1037, 1038,
                               1039, 1040, 1041, 1042, 1043, 1044, 2001};
        // Each number becomes its own data row, named after the number, so a failure points at one
        // context.
        for (int n : numbers)
            QTest::addRow("%d", n) << n;
    }
    void contextResolvesToPageAndAnchor()
    {
        QFETCH(int, context);
        const QHash<int, QString> map = contextMap(builtHelp());
        QVERIFY2(map.contains(context), "not in contexts.txt");
        const QString problem = checkTarget(builtHelp(), map.value(context));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void everyMenuContextIsMapped()
    {
        test::GuiFixture f;
        f.start();
        const QHash<int, QString> map = contextMap(builtHelp());
        QStringList missing;
        int seen = 0;
        for (const QAction *action : f.mainform().findChildren<QAction *>()) {
            // Actions with no help context report 0 and are skipped.
            const int context = Mainform::helpContext(action);
            if (context == 0)
                continue;
            ++seen;
            if (!map.contains(context))
                missing.append(QStringLiteral("%1 (%2)").arg(context).arg(action->objectName()));
        }
        // Guards against a vacuous pass if helpContext stopped returning numbers for the menus.
        QVERIFY(seen > 30);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Every link of the manual opens a help page and lands on an anchor that exists; nothing
    // points outside the help.
    void everyLinkStaysInsideTheHelp()
    {
        const QDir dir(builtHelp());
        const QStringList pages = dir.entryList({"*.html"}, QDir::Files);
        QVERIFY(pages.contains("index.html"));
        QStringList broken;
        for (const QString &page : pages) {
            const PageAnchors anchors = anchorsOf(dir.filePath(page));
            // Every page must have a "top" anchor.
            QVERIFY2(anchors.names.contains("top"), qPrintable(page));
            for (const QString &link : anchors.links) {
                // Links with a scheme, absolute paths and any ".." are counted as broken outright,
                // without looking for the file.
                if (!QUrl(link).scheme().isEmpty() || link.startsWith('/') || link.contains("..")) {
                    broken.append(page + ": " + link);
                    continue;
                }
                // A bare "#anchor" refers to the same page, so "#top" on hints.html is checked as
                // "hints.html#top".
                const QString target = link.startsWith('#') ? page + link : link;
                const QString problem = checkTarget(dir.path(), target);
                if (!problem.isEmpty())
                    broken.append(page + ": " + problem);
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join("\n")));
    }

    // ---- the window ------------------------------------------------------------------------

    void opensThePageAskedFor_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("context");
        // Expected page and optional fragment, in "page.html#anchor" form.
        QTest::addColumn<QString>("target"); // empty: the one contexts.txt gives

        QTest::newRow("contents") << int(HelpHost::Contents) << 0 << "index.html";
        QTest::newRow("technical support") << int(HelpHost::Context) << 1043 << "";
        QTest::newRow("timer dialog") << int(HelpHost::Context) << 1037 << "";
        QTest::newRow("build menu") << int(HelpHost::Context) << 8 << "";
        // A number missing from contexts.txt falls back to the contents page.
        QTest::newRow("unknown number") << int(HelpHost::Context) << 4711 << "index.html";
    }
    void opensThePageAskedFor()
    {
        QFETCH(int, command);
        QFETCH(int, context);
        QFETCH(QString, target);
        if (target.isEmpty())
            target = contextMap(builtHelp()).value(context);
        QVERIFY(!target.isEmpty());

        HelpWindowHost host(builtHelp());
        host.showHelp(HelpHost::Command(command), context);
        QVERIFY(host.window());
        QVERIFY(host.window()->isVisible());
        const QUrl source = host.window()->browser()->source();
        // File name and fragment are compared separately; "index.html" expects an empty fragment.
        QCOMPARE(source.fileName(), target.section('#', 0, 0));
        QCOMPARE(source.fragment(), target.section('#', 1));
        // The page itself is shown, not an empty or not-found page.
        const QString title = host.window()->browser()->documentTitle();
        QVERIFY(!title.isEmpty());
        QVERIFY2(!title.contains("Not Found"), qPrintable(title));
    }

    void oneWindowIsRaisedAgain()
    {
        HelpWindowHost host(builtHelp());
        host.showHelp(HelpHost::Contents);
        // QPointer becomes null if this window is deleted, so a replaced window would fail the
        // comparison below.
        QPointer<HelpWindow> first = host.window();
        host.showHelp(HelpHost::Context, 1043);
        QCOMPARE(host.window(), first.data());
        QCOMPARE(host.window()->browser()->source().fileName(), QStringLiteral("support.html"));
        // Counts top-level HelpWindows, in case a second, hidden one was created.
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += qobject_cast<HelpWindow *>(w) ? 1 : 0;
        QCOMPARE(windows, 1);
        // Back returns to the contents page.
        host.window()->browser()->backward();
        QCOMPARE(host.window()->browser()->source().fileName(), QStringLiteral("index.html"));
    }

    void searchFindsThePagesOfAWord()
    {
        // "sunflower" is the hidden-word example of the hints page and appears nowhere else.
        const QDir dir(builtHelp());
        QStringList holders;
        for (const QString &page : dir.entryList({"*.html"}, QDir::Files))
            if (readText(dir.filePath(page)).contains("sunflower", Qt::CaseInsensitive))
                holders.append(page);
        // Confirms that the word occurs on exactly one page before searching for it.
        QCOMPARE(holders, QStringList{"hints.html"});

        HelpWindowHost host(builtHelp());
        host.showHelp(HelpHost::Search);
        HelpWindow *window = host.window();
        QVERIFY(window);
        QCOMPARE(window->focusWidget(), window->searchBox());
        QVERIFY(!window->browser()->source().isEmpty()); // never a blank window

        // Mixed case checks that matching ignores case; results follow the typing without any
        // Enter key.
        QTest::keyClicks(window->searchBox(), "SunFlower");
        QCOMPARE(window->results()->count(), 1);
        QListWidget *list = window->results();
        QCOMPARE(list->item(0)->text(), QStringLiteral("Hints, the Hidden Word and Statistics"));
        // Clicks the centre of the first result inside the viewport, where item rectangles are
        // measured.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(window->browser()->source().fileName(), QStringLiteral("hints.html"));
        // The matched word is left selected on the opened page.
        QVERIFY(window->browser()->textCursor().selectedText().compare("sunflower",
                                                                       Qt::CaseInsensitive) == 0);

        // Every word must be on the page; a word found nowhere finds nothing.
        window->searchBox()->setText("sunflower printer");
        QCOMPARE(window->results()->count(), 0);
        // search() is called directly and returns the titles of the matching pages.
        QVERIFY(window->search("timer clock").contains("The Timer and the Clock"));

        // Asking for the search again keeps the page and focuses the box once more.
        window->browser()->setFocus();
        host.showHelp(HelpHost::Search);
        QCOMPARE(host.window(), window);
        QCOMPARE(window->browser()->source().fileName(), QStringLiteral("hints.html"));
        QCOMPARE(window->focusWidget(), window->searchBox());
    }

    // ---- the window --------------------------------------------------------------------------

    // A dialog's Help button: the help window takes keys while the modal dialog is open, and
    // goes on taking them after it has closed.
    void helpFromAModalDialogIsUsable()
    {
        HelpWindowHost host(builtHelp());
        QDialog dialog;
        QString typed;
        int found = -1;
        // The callback runs once a QDialog is modal, while exec() below blocks. QVERIFY inside it
        // returns only from the lambda, so the results are copied out and checked after exec
        // returns.
        test::whenModal("QDialog", [&](QWidget *w) {
            host.showHelp(HelpHost::Search);
            HelpWindow *window = host.window();
            QVERIFY(window && window->isVisible());
            for (char c : QByteArray("sunflower"))
                QTest::keyClick(window->windowHandle(), c);
            typed = window->searchBox()->text();
            found = int(window->results()->count());
            // Rejecting ends exec() and lets the test continue.
            static_cast<QDialog *>(w)->reject();
        });
        dialog.exec();
        QCOMPARE(typed, QStringLiteral("sunflower"));
        QCOMPARE(found, 1);
        QVERIFY(host.window() && host.window()->isVisible());
        // Keys sent after the dialog has closed must still reach the box.
        QTest::keyClick(host.window()->windowHandle(), Qt::Key_Backspace);
        QCOMPARE(host.window()->searchBox()->text(), QStringLiteral("sunflowe"));
        // Asked for from the main window again, it is the same window, still taking keys.
        HelpWindow *window = host.window();
        host.showHelp(HelpHost::Search);
        QCOMPARE(host.window(), window);
        for (char c : QByteArray("clock"))
            QTest::keyClick(window->windowHandle(), c);
        // Only "clock" is expected, so "sunflowe" must not survive the new typing after
        // showHelp(Search).
        QCOMPARE(window->searchBox()->text(), QStringLiteral("clock"));
    }

    // The window comes up wholly on the screen, also a screen smaller than the size it
    // wants, and comes back onto it when asked for again after it was moved off.
    void windowFitsTheScreen()
    {
        HelpWindowHost host(builtHelp());
        host.showHelp(HelpHost::Contents);
        HelpWindow *window = host.window();
        QVERIFY(window);
        // The screen area is taken once and both checks compare against it.
        const QRect area = window->screen()->availableGeometry();
        const auto onScreen = [&] {
            return QStringLiteral("%1,%2 %3x%4 on %5x%6")
                .arg(window->frameGeometry().x())
                .arg(window->frameGeometry().y())
                .arg(window->frameGeometry().width())
                .arg(window->frameGeometry().height())
                .arg(area.width())
                .arg(area.height());
        };
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(onScreen()));
        // Leaves the frame overhanging the bottom-right corner, 50 px in from the right edge and
        // 30 px up from the bottom, so showHelp must bring it back.
        window->move(area.right() - 50, area.bottom() - 30);
        host.showHelp(HelpHost::Context, 1043);
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(onScreen()));
    }

    void quitClosesTheWindow()
    {
        HelpWindowHost host(builtHelp());
        host.showHelp(HelpHost::Quit); // nothing open: nothing happens
        QVERIFY(!host.window());
        host.showHelp(HelpHost::Contents);
        QPointer<HelpWindow> window = host.window();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        host.showHelp(HelpHost::Quit);
        // The window may be deleted only after events are processed, so QTRY_VERIFY keeps the
        // event loop running until the pointer clears.
        QTRY_VERIFY(window.isNull());
        QVERIFY(!host.window());
        host.showHelp(HelpHost::Contents); // a new window after a quit
        QVERIFY(host.window());
        QVERIFY(host.window()->isVisible());
    }

    void missingFilesShowANotFoundPage_data()
    {
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<bool>("withContexts");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("context");
        // The path the not-found page must name; "help" stands for the folder itself.
        QTest::addColumn<QString>("named");

        QTest::newRow("no folder, contents")
            << false << false << int(HelpHost::Contents) << 0 << "help";
        QTest::newRow("no folder, context")
            << false << false << int(HelpHost::Context) << 1043 << "help";
        QTest::newRow("no folder, search")
            << false << false << int(HelpHost::Search) << 0 << "help";
        QTest::newRow("no contexts.txt")
            << true << false << int(HelpHost::Context) << 1043 << "contexts.txt";
        QTest::newRow("missing page")
            << true << true << int(HelpHost::Context) << 1043 << "gone.html";
        // Context 99 is not in contexts.txt, so the host falls back to index.html, which this row
        // leaves unwritten.
        QTest::newRow("missing contents page")
            << true << true << int(HelpHost::Context) << 99 << "index.html";
    }
    void missingFilesShowANotFoundPage()
    {
        QFETCH(bool, withFolder);
        QFETCH(bool, withContexts);
        QFETCH(int, command);
        QFETCH(int, context);
        QFETCH(QString, named);

        QTemporaryDir tmp;
        // Only a path inside the temporary folder; the directory exists only when withFolder is
        // set.
        const QString dir = tmp.filePath("help");
        if (withFolder) {
            QVERIFY(QDir().mkpath(dir));
            // index.html is written except in the row where it is the missing file.
            if (named != "index.html")
                writeText(dir + "/index.html", "<html><head><title>Contents</title></head>"
                                               "<body><h1><a name=\"top\">Contents</a></h1>"
                                               "</body></html>");
            if (withContexts)
                writeText(dir + "/contexts.txt", "1043 gone.html#top\n");
        }

        HelpWindowHost host(dir);
        host.showHelp(HelpHost::Command(command), context);
        QVERIFY(host.window());
        QVERIFY(host.window()->isVisible());
        QCOMPARE(host.window()->browser()->documentTitle(), QStringLiteral("Help Page Not Found"));
        const QString text = shownText(host);
        const QString missing = named == "help" ? dir : dir + "/" + named;
        // The page names the path with native separators, so the expected path is converted before
        // comparing.
        QVERIFY2(text.contains(QDir::toNativeSeparators(missing)), qPrintable(text));
        QVERIFY2(text.contains("could not be found"), qPrintable(text));
    }

    void nothingOutsideTheHelpIsOpened()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath("help");
        QVERIFY(QDir().mkpath(dir));
        // Written one level above the help folder, outside it.
        writeText(tmp.filePath("secret.html"), "<html><body>SECRET TEXT</body></html>");
        writeText(dir + "/index.html",
                  "<html><head><title>Contents</title></head><body>"
                  "<a href=\"../secret.html\">out</a> <a href=\"http://example.invalid/\">web</a>"
                  "</body></html>");
        // A link inside the help folder that leads to the file outside it.
        QVERIFY(QFile::link(tmp.filePath("secret.html"), dir + "/link.html"));

        HelpWindowHost host(dir);
        host.showHelp(HelpHost::Contents);
        HelpBrowser *browser = host.window()->browser();
        const QUrl index = browser->source();
        for (const QUrl &url :
             {QUrl::fromLocalFile(tmp.filePath("secret.html")), QUrl("http://example.invalid/"),
              QUrl::fromLocalFile(dir + "/link.html")}) {
            // Stands in for a user clicking each link; the browser must stay on the contents page.
            Q_EMIT browser->anchorClicked(url);
            QCOMPARE(browser->source(), index);
            // Even asked directly, the browser does not read the file.
            browser->setSource(url);
            QVERIFY2(!browser->toPlainText().contains("SECRET"), qPrintable(url.toString()));
        }
    }
};

// Creates the application object that the widgets under test need, then runs every private slot as
// a test.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
