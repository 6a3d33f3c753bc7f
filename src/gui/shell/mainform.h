#pragma once

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include "gui/state/desktop.h"

#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace vx
{

class Announcer;
class BuildCommands;
class EditCommands;
class MainModule;
class OutputCommands;
class SettingsCommands;
class SolveCommands;

// The status bar: three panels laid out by Mainform::ResizeStatusBar, in twips.
class StatusPanel : public QWidget
{
    Q_OBJECT
public:
    explicit StatusPanel(QWidget *parent = nullptr);
    QLabel *timerPanel; // Panel3D3
    QLabel *datePanel;  // SSPanel1: the date and time
    QLabel *bookPanel;  // SSPanel2
    QSize sizeHint() const override;
};

// The program's frame window: menus, toolbar, the puzzle windows and the status bar. It
// puts the subsystems together: their commands are objects whose slots its menu entries
// run, and they see it only as the Desktop.
class Mainform : public QMainWindow, public Desktop
{
    Q_OBJECT

public:
    explicit Mainform(MainModule &m, QWidget *parent = nullptr);
    ~Mainform() override;

    // Widths of the two right-hand status panels, in twips.
    static constexpr int kTimerPanelWidth = 1800;
    static constexpr int kDatePanelWidth = 2850;

    QWidget *frame() override { return this; }
    QMdiArea *mdiArea() const override { return m_mdi; }
    // Every window inside the main window goes through here: the menu's shortcut keys work
    // wherever the focus is, so a child window's own keys (its frame's Ctrl+W for Close) give
    // way to them.
    QMdiSubWindow *addChildWindow(QWidget *window) override;
    QToolBar *toolbar() const { return m_toolbar; }
    StatusPanel *statusPanel() const { return m_status; }
    // Where assistive technology hears of what happens away from the focus.
    Announcer *announcer() const override { return m_announcer; }
    QTimer *tickTimer() const { return m_timer; }
    // A command by its menu entry's name ("PuzzleNew"); its toolbar button, where it has
    // one, is the same action.
    QAction *action(const QString &name) const override;
    // Every command with a shortcut key, for windows of their own (the clock) that keep the
    // menu's keys working while they have the focus.
    QList<QAction *> shortcutActions() const override;
    // The help context number F1 opens for a menu entry.
    static int helpContext(const QAction *action);

    // Start-up: sets menus, toolbar and status bar from the settings, shows the window, runs
    // Open when asked to, restores the saved window state and closes the splash once it
    // has been up for two seconds.
    void MDIForm_Load(QWidget *splash = nullptr, double splashStart = 0);
    void restoreDesktop();
    void MDIForm_Resize();
    // Saves the window state and ends the program's sounds and help.
    void Shutdown();

    // The window with the window manager's frame, as its saved size and position count it.
    QRect outerGeometry() const;

    void DisablePuzzleCommands() override;
    void EnablePuzzleCommands() override;
    void repaintToolbar() override;
    void ResizeStatusBar();
    // The text of the book panel: " No Book Loaded" or the book and puzzle number.
    void setBookPanel(const QString &text) override;
    QString bookPanelText() const override;
    void setTimerPanel(const QString &text) override;

    // The commands of the subsystems, as the menu and the toolbar run them.
    SolveCommands &solveCommands() const { return *m_solveCommands; }
    BuildCommands &buildCommands() const { return *m_buildCommands; }
    EditCommands &editCommands() const { return *m_editCommands; }
    OutputCommands &outputCommands() const { return *m_outputCommands; }
    SettingsCommands &settingsCommands() const { return *m_settingsCommands; }

    // ---- commands (File)
    void PuzzleNew_Click();
    void PuzzleOpen_Click(int index);
    void PuzzleClose_Click();
    void JumptoPuzzle_Click();
    void PuzzleMove_Click(int index);
    void PuzzleEnd_Click();
    // Opens each file as Open does with that file chosen (dropped books, a recent book).
    void openBookFiles(const QStringList &paths);
    // The books of File's numbered entries, newest first, as the profile lists them.
    QStringList recentBooks() const { return m_recentBooks; }
    // Reopens the numbered entry's book; one that is gone is taken off the list.
    void openRecentBook(int index);
    // ---- (Show)
    void PuzzleArrange_Click();
    void Getpuzzleatstart_Click();
    void ShowToolbar_Click();
    void ShowStatusBar_Click();
    // ---- (Help)
    void Contents_Click();
    void Search_Click();
    void TechSupport_Click();

    // The one-second tick.
    void onTick();

Q_SIGNALS:
    // Emitted when Shutdown has run, so the application can end.
    void shutDown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Shows the list of recent books as File's numbered entries.
    void showRecentBooks(const QStringList &books);
    // Puts a book that was opened at the top of the list of recent books.
    void rememberBook(const QString &path);
    void buildMenus();
    void buildToolbar();
    // An entry that runs `handler` of `commands`: the main window's own, or a subsystem's.
    template <class Commands>
    QAction *addEntry(QMenu *menu, const QString &name, const QString &caption,
                      const QKeySequence &shortcut, int help, Commands *commands,
                      void (Commands::*handler)())
    {
        return addEntry(menu, name, caption, shortcut, help,
                        std::function<void()>([commands, handler] { (commands->*handler)(); }));
    }
    QAction *addEntry(QMenu *menu, const QString &name, const QString &caption,
                      const QKeySequence &shortcut, int help, std::function<void()> run);
    // Every command runs through here, whether from the menu, its key or the toolbar.
    static void runCommand(const QAction *action, const std::function<void()> &run);
    // The one place that enables and disables the commands that need an open puzzle.
    void setPuzzleCommandsEnabled(bool enabled);

    MainModule &m;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolbar = nullptr;
    StatusPanel *m_status = nullptr;
    Announcer *m_announcer = nullptr;
    QTimer *m_timer = nullptr;
    SolveCommands *m_solveCommands = nullptr;
    BuildCommands *m_buildCommands = nullptr;
    EditCommands *m_editCommands = nullptr;
    OutputCommands *m_outputCommands = nullptr;
    SettingsCommands *m_settingsCommands = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_recentEntries;
    QAction *m_recentSeparator = nullptr;
    QStringList m_recentBooks;
    QString m_lastDateText;
    bool m_shutDown = false;
};

} // namespace vx
