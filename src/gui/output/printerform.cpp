/*
 * Prints the current puzzle to an installed printer or to a PDF file. Form_Load fills the printer
 * and font lists from the machine and the profile, writes the choices straight back, pauses the
 * puzzle's clock and notes the time. onPrint builds a PrintPuzzle from the slot's session and, if
 * the PDF entry is chosen, asks for a file. It then lays out the sheet and prints it the requested
 * number of times through SheetPrinter. done() gives the dialog's time back to the puzzle and
 * lifts the pause however the dialog ends. The slot is fixed at construction, so a later change of
 * current slot does not change what is printed.
 */
#include "printerform.h"

#include "core/output/pagelayout.h"
#include "core/solve/countdown.h"
#include "core/storage/codepage.h"
#include "core/storage/settings.h"
#include "gui/dialogs/dialogbuttons.h"
#include "gui/state/mainmodule.h"
#include "paint/pagepainter.h"
#include "paint/pdfsheets.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vx
{

namespace
{

// The help context that setHelpPage records for the Help button.
constexpr int kHelpContext = 1027;
// Only the PDF entry carries true in this role. Installed printers carry no data, which toBool()
// reads as false.
constexpr int kPdfRole = Qt::UserRole;

// Selects the entry equal to `name` without regard to case; false when there is none.
bool selectNoCase(QComboBox *box, const QString &name)
{
    for (int i = 0; i < box->count(); ++i) {
        // The first case-insensitive match wins; for example, "arial" selects "Arial".
        if (box->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// A file name made of a title: characters that folders or other systems refuse become "_".
QString fileNameOf(const QString &title)
{
    QString name = title;
    for (QChar &c : name) {
        // Control characters below 32 are replaced too. For example, "A/B: C?" becomes "A_B_ C_".
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    }
    return name;
}

QString askWithFileDialog(QWidget *parent, const QString &suggested)
{
    QString path = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("vx::PrinterForm", "Save as PDF"), suggested,
        QCoreApplication::translate("vx::PrinterForm", "PDF files (*.pdf)"));
    // An empty path means the chooser was cancelled and stays empty. Any other name gets ".pdf"
    // unless it already ends in it in any case, so "Grid.PDF" is kept as is.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

PrintPuzzle puzzleOf(const PuzzleSlot &s)
{
    const PuzzleSession &session = *s.SlotSession;
    const PuzzleRecord &r = session.record();
    // The answers are marked where the screen marks them.
    QList<int> startRow, startCol, endRow, endCol;
    // The cell ends are gathered word by word, so the four lists line up by index with
    // session.words().
    for (int i = 0; i < session.wordCount(); ++i) {
        const WordCells c = session.cells(i);
        startRow << c.startRow;
        startCol << c.startCol;
        endRow << c.endRow;
        endCol << c.endCol;
    }
    return PrintPuzzle::from(r.Width, r.Height, fieldText(r.Title), fieldText(r.Description),
                             fieldText(r.HiddenClue), fieldText(r.HiddenWord), session.grid(),
                             session.words(), startRow, startCol, endRow, endCol);
}

// Prints the pages of the sheet `copies` times over.
bool printSheets(SheetPrinter &printer, int copies, const PrintPuzzle &puzzle,
                 const PrintOptions &options)
{
    // If begin() fails, nothing is printed and end() is not called.
    if (!printer.begin())
        return false;
    // The layout is computed once with the printer's fonts. Every copy repeats all the pages in
    // order: copy 1's pages, then copy 2's.
    const QList<PageItems> pages = LayoutSheet(puzzle, options, printer.fonts());
    for (int copy = 0; copy < copies; ++copy) {
        for (const PageItems &page : pages) {
            // The first page that fails ends the run with false, without calling end().
            if (!printer.printPage(page))
                return false;
        }
    }
    return printer.end();
}

} // namespace

const QString PrinterForm::kPdfEntry = QStringLiteral("Save as PDF");

// Centred, with a plain frame. holdsClock keeps its default of Yes, so the form counts as open and
// the clock window stays away.
PrinterForm::PrinterForm(MainModule &module, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
    , m_slot(module.CurrentSlot)
{
    setObjectName(QStringLiteral("PrinterForm"));
    setWindowTitle(tr("Print a Puzzle"));
    // askPdfName can be replaced. By default it opens the save-file chooser with this form as
    // parent.
    askPdfName = [this](const QString &suggested) {
        return askWithFileDialog(this, suggested);
    };

    puzzleLabel = new QLabel(tr("Puzzle to Print:"), this);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("Label5"));
    titleLabel->setTextFormat(Qt::PlainText);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    printerLabel = new QLabel(tr("Current Printer:"), this);
    printerCombo = new QComboBox(this);
    printerCombo->setObjectName(QStringLiteral("Combo2"));
    fontLabel = new QLabel(tr("Printer Font:"), this);
    fontCombo = new QComboBox(this);
    fontCombo->setObjectName(QStringLiteral("Combo1"));
    fontCombo->setMaxVisibleItems(16);
    copiesLabel = new QLabel(tr("Number of Copies:"), this);
    copiesEdit = new QLineEdit(this);
    copiesEdit->setObjectName(QStringLiteral("Text1"));
    copiesEdit->setMaximumWidth(80);
    for (auto [label, buddy] : {std::pair<QLabel *, QWidget *>{printerLabel, printerCombo},
                                {fontLabel, fontCombo},
                                {copiesLabel, copiesEdit}})
        label->setBuddy(buddy);

    answersGroup = new QGroupBox(this);
    withoutAnswersOption = new QRadioButton(tr("Print without answers"), answersGroup);
    withoutAnswersOption->setObjectName(QStringLiteral("Option3D1"));
    withAnswersOption = new QRadioButton(tr("Print with answers"), answersGroup);
    withAnswersOption->setObjectName(QStringLiteral("Option3D2"));
    auto *options = new QVBoxLayout(answersGroup);
    options->addWidget(withoutAnswersOption);
    options->addWidget(withAnswersOption);

    printButton = dialogButton(this, QStyle::SP_DialogOkButton, tr("&Print"), "Command3D1", true);
    cancelButton = dialogButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), "Command3D2");
    helpButton = dialogButton(this, QStyle::SP_DialogHelpButton, tr("&Help"), "Command3D3");

    auto *grid = new QGridLayout;
    grid->addWidget(puzzleLabel, 0, 0);
    grid->addWidget(titleLabel, 0, 1, 1, 2);
    grid->addWidget(printerLabel, 1, 0);
    grid->addWidget(printerCombo, 1, 1, 1, 2);
    grid->addWidget(fontLabel, 2, 0);
    grid->addWidget(fontCombo, 2, 1, 1, 2);
    grid->addWidget(copiesLabel, 3, 0);
    grid->addWidget(copiesEdit, 3, 1);
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(answersGroup);
    layout->addLayout(buttonRow({printButton, cancelButton, helpButton}));
    setMinimumWidth(420);

    // Form_Load runs in the constructor, so the clock pause and the start time begin when the form
    // is built, not when it is shown.
    Form_Load();

    connect(printerCombo, &QComboBox::activated, this, &PrinterForm::onPrinterChosen);
    connect(fontCombo, &QComboBox::activated, this, &PrinterForm::onFontChosen);
    connect(printButton, &QPushButton::clicked, this, &PrinterForm::onPrint);
    connect(cancelButton, &QPushButton::clicked, this, &PrinterForm::reject);
    setHelpPage(m.help(), HelpHost::Context, kHelpContext);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    // The filter sees Enter in the copies box before the line edit and the default Print button
    // do.
    copiesEdit->installEventFilter(this);
}

PrinterForm::~PrinterForm() = default;

void PrinterForm::Form_Load()
{
    // The puzzle's clock stands still while the dialog is up, and its time (the dialog, the
    // file chooser, the printing) is given back to the puzzle when it closes.
    m.CompletionPause = true;
    // The start of the span that done() hands back to the puzzle.
    m_openedAt = m.TimerSeconds();
    withoutAnswersOption->setChecked(true);
    copiesEdit->setText(QStringLiteral("1"));
    // Selecting the "1" lets the first key typed replace it.
    copiesEdit->setSelection(0, 1);
    copiesEdit->setFocus();

    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const QString title = trimBlanks(fromAnsi(fieldText(s.SlotSession->record().Title)));
    titleLabel->setText(title.isEmpty() ? tr("[No Title]") : title);

    // Printers: the installed ones, then our PDF entry, so printing works without any.
    const QString savedPrinter = ReadText(m.profile, "Printing", "Default Printer", {});
    printerCombo->addItems(QPrinterInfo::availablePrinterNames());
    // onPrint recognises the PDF entry by its data, not by its translated text.
    printerCombo->addItem(tr("Save as PDF"), true);
    // A saved printer that is missing or blank falls back to the first entry. That is the first
    // installed printer or, when there is none, the PDF entry.
    if (!selectNoCase(printerCombo, trimBlanks(savedPrinter)))
        printerCombo->setCurrentIndex(0);
    // The choice is saved at once, so a fallback replaces the saved name even if the dialog is
    // cancelled.
    WriteText(m.profile, "Printing", "Default Printer", printerCombo->currentText());

    // Fonts. A saved font the machine lacks stays chosen: it prints in Qt's nearest match.
    const QString savedFont =
        trimBlanks(ReadText(m.profile, "Printing", "Printer Font", QStringLiteral("Arial")));
    fontCombo->addItems(QFontDatabase::families());
    // A saved font the machine lacks is inserted at the top and chosen. A blank saved name leaves
    // the first installed family chosen.
    if (!selectNoCase(fontCombo, savedFont)) {
        if (!savedFont.isEmpty())
            fontCombo->insertItem(0, savedFont);
        fontCombo->setCurrentIndex(0);
    }
    ChangeSetting(m.profile, m.settings, &Settings::PrinterFontName, fontCombo->currentText());
    MainModule::setDefaultPointer();
}

void PrinterForm::onPrinterChosen()
{
    WriteText(m.profile, "Printing", "Default Printer", printerCombo->currentText());
}

void PrinterForm::onFontChosen()
{
    const QString chosen = fontCombo->currentText();
    // Re-choosing the font already in the settings, in any case, changes nothing.
    if (chosen.compare(trimBlanks(m.settings.PrinterFontName), Qt::CaseInsensitive) == 0)
        return;
    ChangeSetting(m.profile, m.settings, &Settings::PrinterFontName, chosen);
}

// Reads a leading whole number. It skips spaces and tabs, accepts one optional sign, then reads
// ASCII digits until any other character, ignoring the rest. The magnitude is capped at 32767
// while reading. So "  -12abc" gives -12, "99999" gives 32767, and "", "x" or "+" give 0.
int PrinterForm::copiesValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    // The under-128 test keeps out digits from other scripts, which isDigit() also accepts.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        // Capping inside the loop keeps value from overflowing on a long run of digits.
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), 32767);
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

bool PrinterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == copiesEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter prints only a number of copies that would print something.
            if (copiesValue(copiesEdit->text()) > 0)
                onPrint();
            // Enter is consumed either way. With 0 or fewer copies it neither prints nor reaches
            // the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrinterForm::onPrint()
{
    // With 0 or fewer copies, both the file question and the printing are skipped, and the dialog
    // simply accepts.
    const int copies = copiesValue(copiesEdit->text());
    PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const PrintPuzzle puzzle = puzzleOf(s);

    QString pdfPath;
    // Only the PDF entry asks for a file, and only when something would be printed.
    if (printerCombo->currentData(kPdfRole).toBool() && copies > 0) {
        // The suggestion goes in the book folder, or in the program folder when none is set. The
        // title is cut to 50 characters. For example, "Fruit" printed with answers suggests "Fruit
        // answers.pdf".
        QString book = trimBlanks(m.settings.BookDir);
        if (book.isEmpty())
            book = m.AppDir;
        const QString title = trimBlanks(puzzle.title).left(50);
        const QString suggested = QDir(book).filePath(
            fileNameOf(title.isEmpty() ? tr("Untitled") : title) +
            (withAnswersOption->isChecked() ? tr(" answers") : QString()) + QStringLiteral(".pdf"));
        pdfPath = askPdfName(suggested);
        if (pdfPath.isEmpty())
            return; // no file chosen: the dialog stays for another try
    }

    MainModule::setHourglass();
    // The form hides and pending non-input events run, so it leaves the screen before the print
    // starts. In ModalForm's terms it stays open.
    hide();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    PrintOptions options;
    options.answers = withAnswersOption->isChecked();
    options.printerFont = fontCombo->currentText();
    options.puzzleFont = m.settings.PuzzleFontName;
    options.fontFlag = m.settings.FontFlag;
    options.circlingMethod = m.settings.CirclingMethod;
    bool ok = true;
    // For a PDF, commit() runs only if opening and every page succeeded, because the && skips it
    // otherwise.
    if (copies > 0 && !pdfPath.isEmpty()) {
        PdfSheets pdf(pdfPath);
        ok = pdf.open(puzzle.title);
        if (ok) {
            SheetPrinter printer(pdf.writer());
            ok = printSheets(printer, copies, puzzle, options);
        }
        ok = ok && pdf.commit();
    } else if (copies > 0) {
        // The printer is looked up by the name shown in the combo.
        QPrinter device(QPrinterInfo::printerInfo(printerCombo->currentText()),
                        QPrinter::HighResolution);
        device.setDocName(trimBlanks(puzzle.title));
        SheetPrinter printer(device);
        // A run whose every step reports success still counts as failed if the device ends in the
        // Error state.
        ok = printSheets(printer, copies, puzzle, options) &&
             device.printerState() != QPrinter::Error;
    }
    if (!ok) {
        printerError();
        return;
    }
    MainModule::setDefaultPointer();
    accept();
}

void PrinterForm::printerError()
{
    MainModule::setDefaultPointer();
    m.reportError(tr("An error has occured during the printing process.\n"
                     "Make sure your printer is connected and turned on."),
                  tr("Printer Error"));
    // reject() ends in done(), so a failed print also gives the time back and lifts the pause.
    reject();
}

void PrinterForm::done(int result)
{
    // Printing is no solving time, however the dialog ends (printed, cancelled, failed).
    PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    // The slot may have been emptied while the dialog was up; only a used slot's session gets the
    // seconds from opening to now back.
    if (s.used())
        s.SlotSession->pauseCount(m_openedAt, m.TimerSeconds());
    // This lifts the pause set in Form_Load; it happens once per dialog, on whichever path ends
    // it.
    m.CompletionPause = false;
    ModalForm::done(result);
}

} // namespace vx
