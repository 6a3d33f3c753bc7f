#include "printerform.h"

#include "core/output/pagelayout.h"
#include "core/solve/countdown.h"
#include "core/storage/codepage.h"
#include "core/storage/settings.h"
#include "gui/dialogs/dialogbuttons.h"
#include "gui/platform/screencentre.h"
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

constexpr int kHelpContext = 1027;
constexpr int kPdfRole = Qt::UserRole;

// Selects the entry equal to `name` without regard to case; false when there is none.
bool selectNoCase(QComboBox *box, const QString &name)
{
    for (int i = 0; i < box->count(); ++i) {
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
    if (!printer.begin())
        return false;
    const QList<PageItems> pages = LayoutSheet(puzzle, options, printer.fonts());
    for (int copy = 0; copy < copies; ++copy) {
        for (const PageItems &page : pages) {
            if (!printer.printPage(page))
                return false;
        }
    }
    return printer.end();
}

} // namespace

const QString PrinterForm::kPdfEntry = QStringLiteral("Save as PDF");

PrinterForm::PrinterForm(MainModule &module, QWidget *parent)
    : QDialog(parent)
    , m(module)
    , m_slot(module.CurrentSlot)
{
    setObjectName(QStringLiteral("PrinterForm"));
    setWindowTitle(tr("Print a Puzzle"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    askPdfName = [this](const QString &suggested) {
        return askWithFileDialog(this, suggested);
    };

    Label1 = new QLabel(tr("Puzzle to Print:"), this);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setTextFormat(Qt::PlainText);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Label3 = new QLabel(tr("Current Printer:"), this);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Label2 = new QLabel(tr("Printer Font:"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(16);
    Label4 = new QLabel(tr("Number of Copies:"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumWidth(80);
    for (auto [label, buddy] :
         {std::pair<QLabel *, QWidget *>{Label3, Combo2}, {Label2, Combo1}, {Label4, Text1}})
        label->setBuddy(buddy);

    Frame1 = new QGroupBox(this);
    Option3D1 = new QRadioButton(tr("Print without answers"), Frame1);
    Option3D1->setObjectName(QStringLiteral("Option3D1"));
    Option3D2 = new QRadioButton(tr("Print with answers"), Frame1);
    Option3D2->setObjectName(QStringLiteral("Option3D2"));
    auto *options = new QVBoxLayout(Frame1);
    options->addWidget(Option3D1);
    options->addWidget(Option3D2);

    Command3D1 = dialogButton(this, QStyle::SP_DialogOkButton, tr("&Print"), "Command3D1", true);
    Command3D2 = dialogButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), "Command3D2");
    Command3D3 = dialogButton(this, QStyle::SP_DialogHelpButton, tr("&Help"), "Command3D3");

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label5, 0, 1, 1, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Combo2, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Combo1, 2, 1, 1, 2);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Text1, 3, 1);
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command3D1, Command3D2, Command3D3}));
    setMinimumWidth(420);

    Form_Load();

    connect(Combo2, &QComboBox::activated, this, &PrinterForm::Combo2_Click);
    connect(Combo1, &QComboBox::activated, this, &PrinterForm::Combo1_Click);
    connect(Command3D1, &QPushButton::clicked, this, &PrinterForm::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &PrinterForm::reject);
    connect(Command3D3, &QPushButton::clicked, this, &PrinterForm::Command3D3_Click);
    Text1->installEventFilter(this);
}

PrinterForm::~PrinterForm() = default;

void PrinterForm::Form_Load()
{
    // The puzzle's clock stands still while the dialog is up, and its time (the dialog, the
    // file chooser, the printing) is given back to the puzzle when it closes.
    m.CompletionPause = true;
    m.DialogOpen = 1;
    m_openedAt = m.TimerSeconds();
    Option3D1->setChecked(true);
    Text1->setText(QStringLiteral("1"));
    Text1->setSelection(0, 1);
    Text1->setFocus();

    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const QString title = trimBlanks(fromAnsi(fieldText(s.SlotSession->record().Title)));
    Label5->setText(title.isEmpty() ? tr("[No Title]") : title);

    // Printers: the installed ones, then our PDF entry, so printing works without any.
    const QString savedPrinter = ReadText(m.profile, "Printing", "Default Printer", {});
    Combo2->addItems(QPrinterInfo::availablePrinterNames());
    Combo2->addItem(tr("Save as PDF"), true);
    if (!selectNoCase(Combo2, trimBlanks(savedPrinter)))
        Combo2->setCurrentIndex(0);
    WriteText(m.profile, "Printing", "Default Printer", Combo2->currentText());

    // Fonts. A saved font the machine lacks stays chosen: it prints in Qt's nearest match.
    const QString savedFont =
        trimBlanks(ReadText(m.profile, "Printing", "Printer Font", QStringLiteral("Arial")));
    Combo1->addItems(QFontDatabase::families());
    if (!selectNoCase(Combo1, savedFont)) {
        if (!savedFont.isEmpty())
            Combo1->insertItem(0, savedFont);
        Combo1->setCurrentIndex(0);
    }
    ChangeSetting(m.profile, m.settings, &Settings::PrinterFontName, Combo1->currentText());
    MainModule::setDefaultPointer();
}

void PrinterForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void PrinterForm::Combo2_Click()
{
    WriteText(m.profile, "Printing", "Default Printer", Combo2->currentText());
}

void PrinterForm::Combo1_Click()
{
    const QString chosen = Combo1->currentText();
    if (chosen.compare(trimBlanks(m.settings.PrinterFontName), Qt::CaseInsensitive) == 0)
        return;
    ChangeSetting(m.profile, m.settings, &Settings::PrinterFontName, chosen);
}

int PrinterForm::copiesValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), 32767);
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

bool PrinterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter prints only a number of copies that would print something.
            if (copiesValue(Text1->text()) > 0)
                Command3D1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrinterForm::Command3D1_Click()
{
    const int copies = copiesValue(Text1->text());
    PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const PrintPuzzle puzzle = puzzleOf(s);

    QString pdfPath;
    if (Combo2->currentData(kPdfRole).toBool() && copies > 0) {
        QString book = trimBlanks(m.settings.BookDir);
        if (book.isEmpty())
            book = m.AppDir;
        const QString title = trimBlanks(puzzle.title).left(50);
        const QString suggested = QDir(book).filePath(
            fileNameOf(title.isEmpty() ? tr("Untitled") : title) +
            (Option3D2->isChecked() ? tr(" answers") : QString()) + QStringLiteral(".pdf"));
        pdfPath = askPdfName(suggested);
        m.DialogOpen = 1;
        if (pdfPath.isEmpty())
            return; // no file chosen: the dialog stays for another try
    }

    MainModule::setHourglass();
    hide();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    PrintOptions options;
    options.answers = Option3D2->isChecked();
    options.printerFont = Combo1->currentText();
    options.puzzleFont = m.settings.PuzzleFontName;
    options.fontFlag = m.settings.FontFlag;
    options.circlingMethod = m.settings.CirclingMethod;
    bool ok = true;
    if (copies > 0 && !pdfPath.isEmpty()) {
        PdfSheets pdf(pdfPath);
        ok = pdf.open(puzzle.title);
        if (ok) {
            SheetPrinter printer(pdf.writer());
            ok = printSheets(printer, copies, puzzle, options);
        }
        ok = ok && pdf.commit();
    } else if (copies > 0) {
        QPrinter device(QPrinterInfo::printerInfo(Combo2->currentText()), QPrinter::HighResolution);
        device.setDocName(trimBlanks(puzzle.title));
        SheetPrinter printer(device);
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
    reject();
}

void PrinterForm::Command3D3_Click()
{
    m.help().showHelp(HelpHost::Context, kHelpContext);
}

void PrinterForm::done(int result)
{
    // Printing is no solving time, however the dialog ends (printed, cancelled, failed).
    PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    if (s.used())
        s.SlotSession->pauseCount(m_openedAt, m.TimerSeconds());
    m.DialogOpen = 0;
    m.CompletionPause = false;
    QDialog::done(result);
}

} // namespace vx
