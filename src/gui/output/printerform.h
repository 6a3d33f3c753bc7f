#pragma once

#include <QDialog>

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
class PrinterForm : public QDialog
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

    QLabel *Label1 = nullptr, *Label5 = nullptr; // "Puzzle to Print:" and the title
    QLabel *Label3 = nullptr;
    QComboBox *Combo2 = nullptr; // printers
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr; // fonts
    QLabel *Label4 = nullptr;
    QLineEdit *Text1 = nullptr; // copies
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option3D1 = nullptr; // without answers
    QRadioButton *Option3D2 = nullptr; // with answers
    QPushButton *Command3D1 = nullptr; // Print
    QPushButton *Command3D2 = nullptr; // Cancel
    QPushButton *Command3D3 = nullptr; // Help

    void Combo2_Click();
    void Combo1_Click();
    void Command3D1_Click();
    void Command3D3_Click();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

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
