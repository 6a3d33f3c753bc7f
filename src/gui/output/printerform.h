#pragma once

#include "gui/dialogs/modalform.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx
{

class MainModule;
struct PrintOptions;

// "Print a Puzzle": prints the puzzle of the current puzzle window on an installed printer,
// or into a PDF file through the list's "Save as PDF" entry, as a puzzle sheet or as a
// solution sheet, in a chosen font and number of copies. Loaded for one print run.
class PrinterForm : public ModalForm
{
    Q_OBJECT

public:
    explicit PrinterForm(MainModule &m, QWidget *parent = nullptr);
    ~PrinterForm() override;

    // The printer list's own entry, after the installed printers.
    static const QString kPdfEntry;

    // Asks where the PDF goes; an empty answer cancels the print run. Tests replace it.
    std::function<QString(const QString &suggested)> askPdfName;

    // The whole-number value at the start of the copies box, as the print run takes it
    // ("3 copies" is 3, "x" is 0).
    static int copiesValue(const QString &text);

    // Label1 to Label4 and Frame1 carry no objectName: their design names are noted here.
    QLabel *puzzleLabel = nullptr;  // Label1: "Puzzle to Print:"
    QLabel *titleLabel = nullptr;   // the puzzle's title
    QLabel *printerLabel = nullptr; // Label3
    QComboBox *printerCombo = nullptr;
    QLabel *fontLabel = nullptr; // Label2
    QComboBox *fontCombo = nullptr;
    QLabel *copiesLabel = nullptr; // Label4
    QLineEdit *copiesEdit = nullptr;
    QGroupBox *answersGroup = nullptr; // Frame1
    QRadioButton *withoutAnswersOption = nullptr;
    QRadioButton *withAnswersOption = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;

    void onPrinterChosen();
    void onFontChosen();
    void onPrint();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    // Prints `copies` copies of the sheet; false when the printer failed.
    bool printCopies(int copies, const PrintOptions &options, const QString &pdfPath);
    void printerError();

    MainModule &m;
    int m_slot;
    double m_openedAt = 0; // the timer when the dialog came up
};

} // namespace vx
