#pragma once

#include "fakeservices.h"
#include "shell/mainmodule.h"
#include "shell/programdir.h"

#include <QPoint>
#include <QTemporaryDir>

#include <memory>

namespace vx
{
class Mainform;
class Program;
class PuzzleForm;
} // namespace vx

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
    // The folders start() runs on; with no path set, everything is in `dir`.
    ProgramDir folders;

    QString appDir() const { return dir.path(); }
    QString path(const QString &name) const { return dir.filePath(name); }
    MainModule::Services services() { return {&dialogs, &sound, &clock, &help}; }

    // Runs the start routine as the program does (splash, main window, settings).
    Program &start(const QString &book = {});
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

// Runs `action` as soon as a modal dialog of the given class is up (for driving real
// dialogs from a test); gives up after `timeoutMs`.
void whenModal(const char *className, std::function<void(QWidget *)> action, int timeoutMs = 5000);

} // namespace vx::test
