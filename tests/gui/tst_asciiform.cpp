/*
 * Exercises the ASCII text form that turns a text file into a word list for the puzzle builder.
 * Each test starts a GUI fixture, opens a 15x15 form and drives it through its path box and its
 * Browse, Help, Cancel and Build buttons. It then checks the dialogs the fixture logged, the
 * contents box and the words the form hands back. Answers to questions and choosers are queued on
 * the fixture before the action that asks for them. Data-driven rows cover the size rules for
 * loading and the unique-word rules for building.
 */
#include "bookfixture.h"
#include "gui/building/asciiform.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "guifixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

using namespace vx;

namespace
{

// Per-test setup: the fixture is started before the module is taken from it. The form is shown so
// that Enter in the path box and the visibility checks behave as they do for a user. Help context
// 1002 is what browseLoadsTheChosenFile expects the Help button to request.
struct FormFixture {
    test::GuiFixture f;
    MainModule *m = nullptr;
    std::unique_ptr<AsciiForm> form;

    FormFixture()
    {
        f.start();
        m = &f.module();
        form = std::make_unique<AsciiForm>(*m, 15, 15);
        form->setHelpContext(1002);
        form->show();
    }
    // Formats each logged question as "title: text", the same shape dialogs.messages() gives for
    // messages, so both can be compared with literal strings.
    QStringList questions() const
    {
        QStringList out;
        for (const auto &s : f.dialogs.shown) {
            if (s.kind == QLatin1String("question"))
                out << s.title + QStringLiteral(": ") + s.text;
        }
        return out;
    }
};

// Lines of words until the text is `size` bytes long.
QByteArray textOfSize(int size)
{
    QByteArray text;
    // Each line is 46 bytes, so the text is usually cut mid-line. For 400 bytes, nine lines (414
    // bytes) are built and the last 14 bytes dropped, leaving no final newline. A size of 0
    // returns an empty array.
    while (text.size() < size)
        text += "The quick brown fox jumps over the lazy dog.\r\n";
    return text.left(size);
}

} // namespace

class TestAsciiForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Enter in the path box loads the typed path, after the size rules.
    void loadingFollowsTheSizeRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("loaded");
        // Rows bracket the limits: 32001 bytes is refused outright with no question, 32000 and 600
        // bytes ask before loading, and 400 bytes loads without asking. Answer::Closed marks rows
        // where no question is expected to use the queued answer.
        QTest::newRow("32001 bytes")
            << textOfSize(32001) << Answer::Closed
            << "File Too Big: Choose a file smaller than 32K!" << false << false;
        QTest::newRow("32000 bytes, yes") << textOfSize(32000) << Answer::Yes << "" << true << true;
        QTest::newRow("600 bytes, no") << textOfSize(600) << Answer::No << "" << true << false;
        QTest::newRow("600 bytes, yes") << textOfSize(600) << Answer::Yes << "" << true << true;
        QTest::newRow("400 bytes") << textOfSize(400) << Answer::Closed << "" << false << true;
        // The explicit length keeps the bytes after the first zero, which a plain literal would
        // end at.
        QTest::newRow("binary") << QByteArray("MZ\x90\0\3\0\0\0 some program", 20) << Answer::Closed
                                << "Load ASCII File: The file @ is not a plain text file!\nChoose "
                                   "a text file to build the puzzle from."
                                << false << false;
        // An empty content means no file is written, so the typed path does not exist.
        QTest::newRow("missing") << QByteArray() << Answer::Closed
                                 << "Load ASCII File: The file @ does not exist!" << false << false;
    }
    void loadingFollowsTheSizeRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(Answer, answer);
        QFETCH(QString, message);
        QFETCH(bool, asked);
        QFETCH(bool, loaded);
        FormFixture x;
        // Folders and file keep their case: the path is used as typed.
        QDir(x.f.appDir()).mkdir(QStringLiteral("Mixed.Case"));
        const QString path = x.f.path(QStringLiteral("Mixed.Case/Words.txt"));
        if (!content.isEmpty())
            test::writeAll(path, content);
        x.f.dialogs.yesNoAnswers << answer;
        // Stale contents show whether a refused load leaves the box untouched.
        x.form->contentsEdit->setPlainText(QStringLiteral("left from before"));
        // This panel text must come back once loading ends, whatever the outcome.
        x.m->desktop->setBookPanel(QStringLiteral(" sample.pbk"));
        QString panelWhileLoading;
        // A zero-delay timer fires only when the event loop runs, so it samples the panel while
        // the load is in progress. Its value is checked only for rows that load.
        QTimer::singleShot(0, x.form.get(),
                           [&] { panelWhileLoading = x.m->desktop->bookPanelText(); });

        x.form->fileEdit->setText(path);
        QTest::keyClick(x.form->fileEdit, Qt::Key_Return);

        // "@" in the expected message stands for the typed path, which is inserted into a copy of
        // the row's string.
        QCOMPARE(x.f.dialogs.messages(), message.isEmpty()
                                             ? QStringList()
                                             : QStringList{QString(message).replace(u'@', path)});
        QCOMPARE(x.questions(),
                 asked ? QStringList{"File is Large: This is a rather large text file!  You may "
                                     "need to remove\nsome words before building the puzzle.  "
                                     "Continue?"}
                       : QStringList());
        if (loaded) {
            // Loaded text has each CRLF turned into LF and ends in a newline. The 400-byte row
            // ends mid-line, so a newline is appended to the expectation.
            QCOMPARE(x.form->contentsEdit->toPlainText().toLatin1(),
                     QByteArray(content).replace("\r\n", "\n") +
                         (content.endsWith('\n') ? "" : "\n"));
            QCOMPARE(panelWhileLoading, QStringLiteral(" Loading text file... please wait"));
        } else {
            QCOMPARE(x.form->contentsEdit->toPlainText(), QStringLiteral("left from before"));
        }
        QCOMPARE(x.m->desktop->bookPanelText(), QStringLiteral(" sample.pbk"));
        QVERIFY(x.form->isVisible());
    }

    void fifosAreRefusedAndUtf16IsRead()
    {
        FormFixture x;
        // A FIFO would keep the load waiting for a writer that never comes.
        const QString fifo = x.f.path(QStringLiteral("words.fifo"));
        // mkfifo returns 0 on success; anything else would mean no FIFO exists and the refusal
        // below would test nothing.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        x.form->fileEdit->setText(fifo);
        QTest::keyClick(x.form->fileEdit, Qt::Key_Return);
        QCOMPARE(x.f.dialogs.messages(),
                 QStringList{"Load ASCII File: The file " + fifo +
                             " is not a plain text file!\nChoose a text file to build the "
                             "puzzle from."});

        // UTF-16 holds zero bytes, yet it is text: read in its encoding.
        const QString text = QStringLiteral("Caf\u00e9\r\nau lait");
        // The file is built by hand: a byte order mark, then each character high byte first. "é"
        // gives a zero byte then 0xE9, so the file holds zero bytes that must not make it count as
        // non-text.
        QByteArray utf16("\xfe\xff", 2);
        for (QChar c : text)
            utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        const QString file = x.f.path(QStringLiteral("words16.txt"));
        test::writeAll(file, utf16);
        x.form->fileEdit->setText(file);
        QTest::keyClick(x.form->fileEdit, Qt::Key_Return);
        // Still one message, the FIFO refusal from above; the UTF-16 file adds none.
        QCOMPARE(x.f.dialogs.messages().size(), 1);
        // CRLF becomes LF and a newline is appended, as for 8-bit text.
        QCOMPARE(x.form->contentsEdit->toPlainText(), QStringLiteral("Caf\u00e9\nau lait\n"));
    }

    void browseLoadsTheChosenFile()
    {
        FormFixture x;
        const QString path = x.f.path(QStringLiteral("Chosen.TXT"));
        test::writeAll(path, "caf\xC3\xA9 au lait\n"); // UTF-8, shown as the text it is
        x.f.dialogs.fileAnswers << path;
        x.form->browseButton->click();
        // The chooser was asked exactly once, for text files.
        QCOMPARE(x.f.dialogs.fileModes, QList<FileKind>{FileKind::Text});
        QCOMPARE(x.form->fileEdit->text(), path);
        QCOMPARE(x.form->contentsEdit->toPlainText(), QStringLiteral("caf\u00e9 au lait\n"));
        x.form->helpButton->click();
        // Help goes to the context set in the fixture.
        QCOMPARE(x.f.help.requests, (QList<QPair<int, int>>{{HelpHost::Context, 1002}}));
        x.form->cancelButton->click();
        QCOMPARE(x.form->result(), int(QDialog::Rejected));
    }

    void buildTakesTheUniqueWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("words"); // empty: the form stays open
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("questions");
        // Builds 35 distinct four-letter words: index i gives WO plus the letters for i/26 and
        // i%26, so 0 is WOAA, 26 is WOBA and 34 is WOBI.
        QStringList many;
        for (int i = 0; i < 35; ++i)
            many << QStringLiteral("WO") + QChar(u'A' + i / 26) + QChar(u'A' + i % 26);
        const QString manyText = many.join(u' ');
        // Words are uppercased, stripped of punctuation and kept once each, in order of first
        // appearance.
        QTest::newRow("hello world") << "Hello, world! Hello again." << QList<Answer>()
                                     << QStringList{"HELLO", "WORLD", "AGAIN"} << "" << 0;
        QTest::newRow("35 words, no")
            << manyText << QList<Answer>{Answer::No} << QStringList() << "" << 1;
        QTest::newRow("35 words, yes") << manyText << QList<Answer>{Answer::Yes} << many << "" << 1;
        // 32 words fit a 15x15 grid without a question while 35 ask first, so the threshold lies
        // between them.
        QTest::newRow("32 words") << QStringList(many.mid(0, 32)).join(u'\n') << QList<Answer>()
                                  << many.mid(0, 32) << "" << 0;
        QStringList tooMany;
        // 257 words run up to WOJW (256/26 = 9, 256%26 = 22), one more than the 256 the message
        // names.
        for (int i = 0; i < 257; ++i)
            tooMany << QStringLiteral("WO") + QChar(u'A' + i / 26) + QChar(u'A' + i % 26);
        QTest::newRow("257 words") << tooMany.join(u' ') << QList<Answer>() << QStringList()
                                   << "Build Using ASCII Text File: This text file contains 257 "
                                      "unique words, but a puzzle\nholds at most 256.  Remove "
                                      "some words before building the puzzle."
                                   << 0;
        // "a", "an" and "to" are under three characters and the 17-letter word is longer than the
        // 15-cell grid, so no word is left.
        QTest::newRow("no usable word")
            << "a an to ABCDEFGHIJKLMNOPQ" << QList<Answer>() << QStringList()
            << "Build Using ASCII Text File: The text holds no words to put in the puzzle!\n"
               "Words need three characters or more and must fit in the grid."
            << 0;
    }
    void buildTakesTheUniqueWords()
    {
        QFETCH(QString, text);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        QFETCH(int, questions);
        FormFixture x;
        x.f.dialogs.yesNoAnswers = answers;
        x.form->contentsEdit->setPlainText(text);
        x.form->buildButton->click();

        QCOMPARE(x.f.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(x.questions().size(), questions);
        if (questions > 0)
            QCOMPARE(x.questions().first(),
                     QStringLiteral("Build Using ASCII Text File: This text file contains 35 "
                                    "unique words.  This\nis a lot of words to put in a 15x15 "
                                    "grid!  Continue?"));
        // A successful build hides the form and leaves its words readable. A refusal or a No keeps
        // the form shown with no words.
        QCOMPARE(x.form->isVisible(), words.isEmpty());
        QStringList got;
        for (const QByteArray &w : x.form->words())
            got << QString::fromLatin1(w);
        QCOMPARE(got, words);
    }
};

QTEST_MAIN(TestAsciiForm)
#include "tst_asciiform.moc"
