#pragma once

#include "core/storage/programdir.h"
#include "fakeservices.h"
#include "gui/state/mainmodule.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace vx
{
class Mainform;
class Program;
class PuzzleForm;
} // namespace vx

class QImage;
class QWidget;

// A program directory in a temporary folder with a module wired to the test doubles: the
// starting point of flow tests.
namespace vx::test
{

class GuiFixture
{
public:
    // Creates the program directory with a default profile (unless `withProfile` is false),
    // the shipped dictionary and the sample book.
    explicit GuiFixture(bool withProfile = true);
    ~GuiFixture();

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingSound sound;
    FakeClock clock;
    RecordingHelp help;
    // The help the program is given: the recording one, or the real help window.
    HelpHost *helpHost = &help;
    // The folders start() runs on; with no path set, everything is in `dir`.
    ProgramDir folders;

    QString appDir() const { return dir.path(); }
    QString path(const QString &name) const { return dir.filePath(name); }
    MainModule::Services services() { return {&dialogs, &sound, &clock, helpHost}; }

    // Runs the start routine as the program does (splash, main window, settings).
    Program &start(const QString &book = {});
    Program &program() { return *m_program; }
    MainModule &module();
    Mainform &mainform();
    // Opens a record of a book as the user does: Open while no book is loaded, Get a Puzzle
    // afterwards, the choosers answered from the script. The window of the current slot.
    PuzzleForm *openPuzzle(const QString &book, int record);

private:
    std::unique_ptr<Program> m_program;
};

// Where a click aims at the centre of a grid cell (1-based column and row) of a puzzle window.
QPoint cellPoint(int col, int row);

// Where one letter's ink lies in a picture of the grid, in its pixels.
struct Ink {
    QRect box; // pixel rows and columns touched by ink
    QPointF centre() const
    {
        return {box.left() + box.width() / 2.0, box.top() + box.height() / 2.0};
    }
};

// A pixel dark enough to count as ink on the window's light background.
bool isInk(unsigned int rgb);

// The ink of the letter nearest to a cell centre, in a grid whose cells are `pitch` pixels
// apart. Letters of one column are separated by blank pixel rows, so the run of inked rows in
// the column's band that lies closest to the centre is that cell's letter, wherever it was
// drawn.
std::optional<Ink> letterInk(const QImage &grid, QPointF centre, int pitch);

// The smallest rectangle holding every pixel that differs between two pictures of one size.
QRect changedPixels(const QImage &before, const QImage &after);

// Saves a screenshot of the whole screen under `name` in the screenshot folder, for a person
// to look at, after the screen has had a moment to settle.
void shootScreen(const QString &name);

// Runs xdotool with these arguments (real pointer moves, clicks and keys through the X server)
// while the program goes on handling its events, as it does under a user's hand; returns
// when xdotool has finished. For real-window checks.
void xdotoolMeanwhile(const QStringList &args);

// The share (0 to 1) of a widget's pixels that the screen shows otherwise than the widget
// renders them: near 0 when it is on view and nothing covers it.
double shareNotOnScreen(QWidget *widget);

// Runs `action` as soon as a modal dialog of the given class is up (for driving real
// dialogs from a test); gives up after `timeoutMs`.
void whenModal(const char *className, std::function<void(QWidget *)> action, int timeoutMs = 5000);

} // namespace vx::test
