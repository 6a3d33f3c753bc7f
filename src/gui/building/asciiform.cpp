/*
 * Loads a plain text file into an editable box and, when Build is pressed, parses the edited text
 * into words for a grid of the size given to the constructor. Text reaches the box in two ways:
 * typing a path and pressing Enter, which the event filter on fileEdit catches, or browsing. Both
 * end in LoadFile, which refuses missing, oversized, unreadable and non-text files and fills the
 * box line by line. onBuild parses whatever the box holds at that moment, checks the word count
 * against the entry limit and the grid's crowded count, and only then stores the words and
 * accepts.
 */
#include "asciiform.h"

#include "core/building/wordlist.h"
#include "core/storage/bookfile.h"
#include "core/storage/codepage.h"
#include "core/storage/plainfile.h"
#include "gui/platform/services.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{

// Translated under the AsciiForm context, the same context the class's own tr() calls use, so
// these titles share their translations.
QString loadTitle()
{
    return QCoreApplication::translate("vx::AsciiForm", "Load ASCII File");
}

QString buildTitle()
{
    return QCoreApplication::translate("vx::AsciiForm", "Build Using ASCII Text File");
}

// The lines of a text as line input reads them: CR, LF or CR LF ends a line; a last line
// without an ending counts too.
QList<QByteArray> textLines(const QByteArray &text)
{
    // For example, "a\r\nb\n\nc" gives the lines "a", "b", "" and "c".
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            // CR LF counts as one ending: the LF is skipped so it does not add an empty line,
            // while a lone CR or a lone LF each end one line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    // A trailing ending adds no extra empty line: "a\n" yields only "a", while "a\n\n" yields "a"
    // and "".
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

// The grid size is kept for ParseTextWords and the crowding question in onBuild.
AsciiForm::AsciiForm(MainModule &module, int gridWidth, int gridHeight, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
    , m_width(gridWidth)
    , m_height(gridHeight)
{
    setObjectName(QStringLiteral("AsciiForm"));
    setWindowTitle(buildTitle());

    fileEdit = new QLineEdit(this);
    fileEdit->setObjectName(QStringLiteral("Text2"));
    fileLabel = new QLabel(tr("Choose an ASCII Text File:"), this);
    fileLabel->setObjectName(QStringLiteral("FileLabel"));
    fileLabel->setBuddy(fileEdit);
    browseButton = new QToolButton(this);
    browseButton->setObjectName(QStringLiteral("SSRibbon1"));
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseButton->setToolTip(tr("Choose a text file"));
    contentsEdit = new QPlainTextEdit(this);
    contentsEdit->setObjectName(QStringLiteral("Text1"));
    contentsEdit->setMinimumSize(480, 260);
    contentsLabel = new QLabel(tr("Edit File Contents:"), this);
    contentsLabel->setObjectName(QStringLiteral("ContentsLabel"));
    contentsLabel->setBuddy(contentsEdit);
    buildButton = new QPushButton(tr("Build"), this);
    buildButton->setObjectName(QStringLiteral("SSCommand2"));
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("SSCommand3"));
    helpButton = new QPushButton(tr("Help"), this);
    helpButton->setObjectName(QStringLiteral("SSCommand4"));
    // With autoDefault off on every button, Enter does not click Build; in the path box Enter is
    // handled by the event filter instead.
    for (QPushButton *b : {buildButton, cancelButton, helpButton})
        b->setAutoDefault(false);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit);
    fileRow->addWidget(browseButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buildButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(fileRow);
    layout->addWidget(contentsLabel);
    layout->addWidget(contentsEdit, 1);
    layout->addLayout(buttons);

    fileEdit->installEventFilter(this);
    connect(browseButton, &QToolButton::clicked, this, &AsciiForm::onBrowse);
    connect(buildButton, &QPushButton::clicked, this, &AsciiForm::onBuild);
    connect(cancelButton, &QPushButton::clicked, this, &AsciiForm::onCancel);
    // Help starts at context 0 until the caller calls setHelpContext.
    setHelpPage(m.help(), HelpHost::Context, 0);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
}

AsciiForm::~AsciiForm() = default;

bool AsciiForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fileEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The path is used as typed: folders and files keep their case.
            LoadFile(fileEdit->text().trimmed());
            // Returning true consumes the key, so neither the line edit nor the dialog sees this
            // Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AsciiForm::onBrowse()
{
    // A cancelled chooser gives no value and leaves both the path box and the contents untouched.
    const std::optional<QString> chosen = m.dialogs().ChooseFile(FileKind::Text);
    if (!chosen)
        return;
    // The path is shown before loading, so it stays in the box even when the load is refused.
    fileEdit->setText(*chosen);
    LoadFile(*chosen);
}

bool AsciiForm::LoadFile(const QString &path)
{
    // Every refusal reports its own message and returns false before contentsEdit is cleared, so
    // the text of an earlier load stays in the box.
    if (!FileExists(path)) {
        m.reportError(tr("The file %1 does not exist!").arg(path), loadTitle());
        return false;
    }
    auto notText = [&] {
        m.reportError(tr("The file %1 is not a plain text file!\nChoose a text file to build "
                         "the puzzle from.")
                          .arg(path),
                      loadTitle());
        return false;
    };
    // A FIFO or a device is refused before anything waits on it or reads it without end.
    const Result<QByteArray> read = readPlainFile(path, kMaxFileSize);
    if (!read.ok()) {
        if (read.error().code == ErrorCode::TooLarge) {
            m.reportError(tr("Choose a file smaller than 32K!"), tr("File Too Big"));
            return false;
        }
        // An open failure is reported as "not a plain text file" only when checkPlainFile returns
        // true for the path; every other read failure is reported as unreadable.
        if (read.error().code == ErrorCode::OpenFailed && checkPlainFile(path))
            return notText();
        m.reportError(tr("The file %1 cannot be read!").arg(path), loadTitle());
        return false;
    }
    const QByteArray &raw = read.value();
    // A file marked as UTF-16 holds zero bytes and is read in its encoding; otherwise a zero
    // byte means a program, picture or word-processor file, never a text.
    const Result<QByteArray> text = decodeTextFile(raw);
    if (!text.ok() || text->contains('\0'))
        return notText();
    // The question uses the raw byte count before decoding: a file over kLargeFileSize bytes asks
    // first, and any answer but Yes loads nothing.
    if (raw.size() > kLargeFileSize &&
        m.AskYesNo(tr("This is a rather large text file!  You may need to remove\n"
                      "some words before building the puzzle.  Continue?"),
                   tr("File is Large")) != Answer::Yes)
        return false;

    // The panel text is saved here and put back after loading; with no desktop, both steps are
    // skipped.
    const QString panel = m.desktop ? m.desktop->bookPanelText() : QString();
    if (m.desktop)
        m.desktop->setBookPanel(tr(" Loading text file... please wait"));
    contentsEdit->clear();
    const QList<QByteArray> lines = textLines(text.value());
    for (const QByteArray &line : lines) {
        contentsEdit->moveCursor(QTextCursor::End);
        // Each line gets a newline, so a file without a final line ending gains one in the box.
        contentsEdit->insertPlainText(fromAnsi(line) + u'\n');
        // Let the status text show, but take no clicks on a half-loaded text.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    contentsEdit->moveCursor(QTextCursor::Start);
    if (m.desktop)
        m.desktop->setBookPanel(panel);
    return true;
}

void AsciiForm::onBuild()
{
    // The words come from the box, not from the file, so edits made after loading count; the text
    // is converted with toAnsi before parsing.
    const QString panel = m.desktop ? m.desktop->bookPanelText() : QString();
    if (m.desktop)
        m.desktop->setBookPanel(tr(" Parsing text file into words... please wait"));
    MainModule::setHourglass();
    QList<QByteArray> words =
        ParseTextWords(toAnsi(contentsEdit->toPlainText()), m_width, m_height);
    if (m.desktop)
        m.desktop->setBookPanel(panel);
    MainModule::setDefaultPointer();

    // An empty list would make the generator pick its own words, which nobody asked for here.
    if (words.isEmpty()) {
        m.reportError(tr("The text holds no words to put in the puzzle!\nWords need "
                         "three characters or more and must fit in the grid."),
                      buildTitle());
        return;
    }
    // kMaxWordEntries is a hard limit, while CrowdedWordCount only raises a question, so a count
    // between the two is built only on Yes.
    if (words.size() > kMaxWordEntries) {
        m.reportError(tr("This text file contains %1 unique words, but a puzzle\n"
                         "holds at most %2.  Remove some words before building "
                         "the puzzle.")
                          .arg(words.size())
                          .arg(kMaxWordEntries),
                      buildTitle());
        return;
    }
    if (words.size() > CrowdedWordCount(m_width, m_height) &&
        m.AskYesNo(tr("This text file contains %1 unique words.  This\nis a lot of "
                      "words to put in a %2x%3 grid!  Continue?")
                       .arg(words.size())
                       .arg(m_width)
                       .arg(m_height),
                   buildTitle()) != Answer::Yes)
        return;
    // m_words is set only on this accepting path; every earlier return leaves the dialog open and
    // the previous words unchanged.
    m_words = std::move(words);
    accept();
}

void AsciiForm::onCancel()
{
    reject();
}

void AsciiForm::setHelpContext(int context)
{
    setHelpPage(m.help(), HelpHost::Context, context);
}

} // namespace vx
