#pragma once

#include <QList>
#include <QString>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vx
{

class Announcer;

// The main window as the subsystems see it: its status panels, its commands, its child
// windows and where assistive technology hears the news. The solving, building, output and
// settings windows reach the main window only through here, so they need not know the shell
// that puts them together.
class Desktop
{
public:
    // The main window itself: the parent of dialogs and of windows of their own.
    virtual QWidget *frame() = 0;

    // Puts a window on the desktop as a child window; the menu's keys work wherever the
    // focus is.
    virtual QMdiSubWindow *addChildWindow(QWidget *window) = 0;
    virtual QMdiArea *mdiArea() const = 0;

    // A command by its menu entry's name ("PuzzleNew"); its toolbar button is the same action.
    virtual QAction *action(const QString &name) const = 0;
    // Every command with a shortcut key, for windows of their own that keep the menu's keys.
    virtual QList<QAction *> shortcutActions() const = 0;
    // The commands that need an open puzzle, all at once.
    virtual void EnablePuzzleCommands() = 0;
    virtual void DisablePuzzleCommands() = 0;
    // Paints the toolbar now, before long work keeps the event loop away from it.
    virtual void repaintToolbar() = 0;

    // The book panel (" No Book Loaded", or the book and puzzle number) and the timer panel.
    virtual void setBookPanel(const QString &text) = 0;
    virtual QString bookPanelText() const = 0;
    virtual void setTimerPanel(const QString &text) = 0;

    // Where assistive technology hears of what happens away from the focus.
    virtual Announcer *announcer() const = 0;

protected:
    ~Desktop() = default;
};

} // namespace vx
