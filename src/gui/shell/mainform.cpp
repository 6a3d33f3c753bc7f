/*
 * Builds the main window: an MDI area of puzzle windows above a status bar of three panels, plus
 * menus and a toolbar. Toolbar buttons reuse the menu actions, so each button and its menu entry
 * share one command and one enabled state. Commands go to five command objects that share the
 * MainModule m. Call MDIForm_Load after construction: it applies the settings, shows the window,
 * may open a book and restores the saved geometry. Shutdown saves the geometry in twips, and only
 * once. Dropped files, recent books and handed-over books all set m.PendingBookPath and then call
 * PuzzleOpen_Click.
 */
#include "mainform.h"

#include "core/solve/timetext.h"
#include "core/storage/recentbooks.h"
#include "core/storage/settings.h"
#include "gui/building/buildcommands.h"
#include "gui/building/editcommands.h"
#include "gui/output/outputcommands.h"
#include "gui/platform/announcer.h"
#include "gui/platform/screencentre.h"
#include "gui/platform/toolbaricons.h"
#include "gui/platform/twips.h"
#include "gui/settings/settingscommands.h"
#include "gui/solve/clock2.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solvecommands.h"
#include "gui/solve/timing.h"
#include "gui/state/mainmodule.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace vx
{

namespace
{

// Properties stored on actions. The help context is an integer read by helpContext and
// eventFilter. The hourglass flag is set only by buildToolbar and read by runCommand.
constexpr char kHelpProperty[] = "helpContext";
constexpr char kHourglassProperty[] = "hourglass";

// Panels sit in the status bar with no layout. Their size and position come from StatusPanel and
// ResizeStatusBar.
QLabel *panel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    label->setIndent(2);
    return label;
}

} // namespace

// ---- status bar -------------------------------------------------------------------------

StatusPanel::StatusPanel(QWidget *parent)
    : QWidget(parent)
    , timerPanel(panel(this, QStringLiteral("Panel3D3")))
    , datePanel(panel(this, QStringLiteral("SSPanel1")))
    , bookPanel(panel(this, QStringLiteral("SSPanel2")))
{
    setObjectName(QStringLiteral("Panel3D2"));
    timerPanel->setAlignment(Qt::AlignCenter);
    // The countdown changes every second; assistive technology hears it from the announcer
    // at its minute marks instead of a new name each second.
    timerPanel->setAccessibleName(tr("Time Left"));
    datePanel->setAlignment(Qt::AlignCenter);
    // These sizes apply until the first ResizeStatusBar; the widths are kept in twips and
    // converted here.
    timerPanel->resize(twips::toPixels(Mainform::kTimerPanelWidth), 20);
    datePanel->resize(twips::toPixels(Mainform::kDatePanelWidth), 20);
    // The bar's height is fixed to its hint: the date font's height plus 10 pixels.
    setFixedHeight(sizeHint().height());
}

QSize StatusPanel::sizeHint() const
{
    // Only the height matters; the bar's width comes from the main window's layout.
    return {200, QFontMetrics(datePanel->font()).height() + 10};
}

// ---- the window -------------------------------------------------------------------------

Mainform::Mainform(MainModule &module, QWidget *parent)
    : QMainWindow(parent)
    , m(module)
{
    setObjectName(QStringLiteral("Mainform"));
    // The module reaches the window through m.desktop until the destructor clears it.
    m.desktop = this;
    m_announcer = new Announcer(this);
    setAcceptDrops(true);
    setMinimumSize(480, 320);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().dark());
    // When a puzzle closes, the window that was active before it (the one beneath) takes
    // over, not the one opened first.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_status = new StatusPanel(central);
    layout->addWidget(m_mdi, 1);
    layout->addWidget(m_status);
    setCentralWidget(central);

    // All five command objects are made before buildMenus, which connects entries to their
    // methods.
    m_solveCommands = new SolveCommands(m, *this, this);
    m_buildCommands = new BuildCommands(m, *this, this);
    m_editCommands = new EditCommands(m, *this, this);
    m_outputCommands = new OutputCommands(m, *this, this);
    m_settingsCommands = new SettingsCommands(m, *this, this);
    // buildToolbar looks up actions by name, so it must run after buildMenus.
    buildMenus();
    buildToolbar();
    // The puzzle whose window becomes active is the one the commands work on.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // sub is null when no window is active, and a widget that is not a PuzzleForm is ignored.
        if (auto *form = sub ? qobject_cast<PuzzleForm *>(sub->widget()) : nullptr) {
            // A form whose slot is no longer used changes nothing, so CurrentSlot and
            // CurrentRecord keep their values.
            if (m.Slots[static_cast<size_t>(form->slot())].used()) {
                m.CurrentSlot = form->slot();
                m.CurrentRecord = m.Slots[static_cast<size_t>(form->slot())].SlotRecord;
                ClockFollowsCurrentPuzzle(m);
            }
        }
    });

    // F1 anywhere else in the window opens the manual's contents.
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, &Mainform::Contents_Click);
    addAction(help);

    // Started by MDIForm_Load and stopped by Shutdown; each tick runs onTick.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &Mainform::onTick);
}

Mainform::~Mainform()
{
    // The pointer is cleared only if it still names this window, so a newer window set in
    // m.desktop keeps its place.
    if (m.desktop == this)
        m.desktop = nullptr;
}

QAction *Mainform::action(const QString &name) const
{
    // Null for a name that no entry, menu or separator was registered under.
    return m_actions.value(name);
}

// Adds the widget as an MDI child. Any shortcut that the child window's own actions share with the
// main window is taken from the child, so the main window keeps its key. Ctrl+F4 is then supplied
// if the child lost its own.
QMdiSubWindow *Mainform::addChildWindow(QWidget *window)
{
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    QSet<QKeySequence> menuKeys;
    // Keys of every registered menu entry and of actions added straight to the window, such as F1.
    for (const QAction *a : m_actions.values() + actions()) {
        for (const QKeySequence &key : a->shortcuts())
            menuKeys.insert(key);
    }
    // A key bound twice in one window triggers neither: Qt reports an ambiguous shortcut.
    const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
    bool hasCloseKey = false;
    // findChildren searches recursively, so actions in the child frame's own menus are included.
    QList<QAction *> own = sub->actions() + sub->findChildren<QAction *>();
    for (QAction *a : own) {
        QList<QKeySequence> keys = a->shortcuts();
        // removeIf returns the number of keys dropped, so an action's shortcuts are rewritten only
        // when one was taken.
        if (keys.removeIf([&](const QKeySequence &k) { return menuKeys.contains(k); }) > 0)
            a->setShortcuts(keys);
        // The check runs on the keys that remain, so a Ctrl+F4 that was just removed does not
        // count.
        hasCloseKey = hasCloseKey || keys.contains(closeKey);
    }
    // Where the frame's Close key was the one given up, the child window closes with the
    // desktop's usual key for it.
    if (!hasCloseKey && !menuKeys.contains(closeKey)) {
        auto *close = new QAction(sub);
        close->setShortcut(closeKey);
        // Fires only while focus is inside this child window, so each child closes only itself.
        close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(close, &QAction::triggered, sub, &QWidget::close);
        sub->addAction(close);
    }
    return sub;
}

QList<QAction *> Mainform::shortcutActions() const
{
    QList<QAction *> list;
    // Lists every action with at least one shortcut, from the menus and from the window itself.
    for (QAction *a : m_actions.values() + actions()) {
        if (!a->shortcuts().isEmpty())
            list << a;
    }
    return list;
}

int Mainform::helpContext(const QAction *action)
{
    // A null action, or an action that never got the property, gives 0.
    return action ? action->property(kHelpProperty).toInt() : 0;
}

QAction *Mainform::addEntry(QMenu *menu, const QString &name, const QString &caption,
                            const QKeySequence &shortcut, int help, std::function<void()> run)
{
    // Each entry's shortcut works anywhere in the main window, child windows included. The entry
    // is registered by name, and a later entry with the same name would replace it in the lookup.
    auto *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setProperty(kHelpProperty, help);
    // A null run leaves the entry unconnected. Commands go through runCommand so the hourglass
    // rule applies to them.
    if (run)
        connect(a, &QAction::triggered, this, [a, run = std::move(run)] { runCommand(a, run); });
    m_actions.insert(name, a);
    return a;
}

void Mainform::runCommand(const QAction *action, const std::function<void()> &run)
{
    // A command that takes a moment to make its window shows the hourglass meanwhile.
    if (action->property(kHourglassProperty).toBool())
        MainModule::setHourglass();
    run();
    // The command or its window restores the pointer; make sure nothing is left over.
    if (action->property(kHourglassProperty).isValid())
        MainModule::setDefaultPointer();
}

void Mainform::buildMenus()
{
    auto menu = [this](const QString &name, const QString &caption, int help,
                       QMenu *parent = nullptr) {
        // With a parent, the menu becomes a submenu; without one, it goes on the menu bar.
        QMenu *mm = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
        mm->setObjectName(name);
        // Menus are registered by their menu action, so action("Clipboard") enables or disables
        // the whole submenu.
        mm->menuAction()->setObjectName(name);
        mm->menuAction()->setProperty(kHelpProperty, help);
        // Lets eventFilter catch F1 while this menu is open.
        mm->installEventFilter(this);
        m_actions.insert(name, mm->menuAction());
        return mm;
    };
    auto separator = [this](QMenu *mm, const QString &name) {
        QAction *a = mm->addSeparator();
        a->setObjectName(name);
        m_actions.insert(name, a);
    };
    using K = QKeySequence;
    const auto ctrl = [](Qt::Key key) {
        return K(Qt::CTRL | key);
    };

    QMenu *file = menu(QStringLiteral("File"), tr("&File"), 1015);
    addEntry(file, QStringLiteral("PuzzleNew"), tr("&New (Clear All Puzzles)"), ctrl(Qt::Key_N),
             1016, this, &Mainform::PuzzleNew_Click);
    addEntry(file, QStringLiteral("PuzzleOpen"), tr("&Open (Load a New Puzzle Book)"),
             ctrl(Qt::Key_O), 1017, [this] { PuzzleOpen_Click(1); });
    addEntry(file, QStringLiteral("PuzzleSave"), tr("&Save (Work On Puzzle Later)"),
             ctrl(Qt::Key_S), 1018, m_solveCommands, &SolveCommands::PuzzleSave_Click);
    addEntry(file, QStringLiteral("PuzzleClose"), tr("&Close (a Particular Puzzle)"),
             ctrl(Qt::Key_C), 1014, this, &Mainform::PuzzleClose_Click);
    separator(file, QStringLiteral("Dash1"));
    addEntry(file, QStringLiteral("JumptoPuzzle"), tr("&Get a Puzzle..."), ctrl(Qt::Key_J), 1022,
             this, &Mainform::JumptoPuzzle_Click);
    // F2 calls PuzzleMove_Click(0) and F3 calls PuzzleMove_Click(1).
    addEntry(file, QStringLiteral("PuzzleMove0"), tr("&Forward One Puzzle"), K(Qt::Key_F2), 1019,
             [this] { PuzzleMove_Click(0); });
    addEntry(file, QStringLiteral("PuzzleMove1"), tr("&Backward One Puzzle"), K(Qt::Key_F3), 1001,
             [this] { PuzzleMove_Click(1); });
    separator(file, QStringLiteral("Dash5"));
    addEntry(file, QStringLiteral("PuzzlePrint"), tr("&Print (a Loaded Puzzle)..."),
             ctrl(Qt::Key_P), 1027, m_outputCommands, &OutputCommands::PuzzlePrint_Click);
    separator(file, QStringLiteral("Dash2"));
    // The books opened last, shown once there are any.
    for (int i = 0; i < recentbooks::kCount; ++i) {
        // Recent-book entries start hidden and without captions; showRecentBooks gives them text
        // and shows as many as there are books.
        QAction *entry = addEntry(file, QStringLiteral("RecentBook%1").arg(i + 1), QString(), K(),
                                  1015, [this, i] { openRecentBook(i); });
        entry->setVisible(false);
        m_recentEntries << entry;
    }
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("DashRecent"));
    // Hidden with the entries; showRecentBooks shows it once there is at least one book.
    m_recentSeparator->setVisible(false);
    addEntry(file, QStringLiteral("PuzzleEnd"), tr("E&xit Vexillograndiana!"), ctrl(Qt::Key_Q), 0,
             this, &Mainform::PuzzleEnd_Click);

    QMenu *show = menu(QStringLiteral("SHow"), tr("&Show"), 1041);
    addEntry(show, QStringLiteral("Showaword"), tr("Show a &Word"), ctrl(Qt::Key_W), 1038,
             m_solveCommands, &SolveCommands::Showaword_Click);
    addEntry(show, QStringLiteral("ShowEntire"), tr("Show &Entire Puzzle"), ctrl(Qt::Key_E), 1039,
             m_solveCommands, &SolveCommands::ShowEntire_Click);
    addEntry(show, QStringLiteral("ShowHidden"), tr("Show &Hidden Word/Phrase"), ctrl(Qt::Key_H),
             1040, m_solveCommands, &SolveCommands::ShowHidden_Click);
    separator(show, QStringLiteral("Dash9"));
    addEntry(show, QStringLiteral("PuzzleStats"), tr("Pu&zzle Stats..."), ctrl(Qt::Key_Z), 1030,
             m_solveCommands, &SolveCommands::PuzzleStats_Click);
    separator(show, QStringLiteral("Dash8"));
    addEntry(show, QStringLiteral("PuzzleArrange"), tr("&Arrange Puzzles"), K(), 1000, this,
             &Mainform::PuzzleArrange_Click);
    QMenu *configure = menu(QStringLiteral("Configure"), tr("Configure"), 1009, show);
    addEntry(configure, QStringLiteral("Getpuzzleatstart"), tr("&Get Puzzle At Program Start"), K(),
             1009, this, &Mainform::Getpuzzleatstart_Click);
    addEntry(configure, QStringLiteral("Showstats"), tr("&Show Stats When Loading Puzzle"), K(),
             1009, m_solveCommands, &SolveCommands::Showstats_Click);
    addEntry(configure, QStringLiteral("ShowPicture"), tr("Show &Picture"), K(), 1009,
             m_solveCommands, &SolveCommands::ShowPicture_Click);
    addEntry(configure, QStringLiteral("ShowToolbar"), tr("Show &Toolbar"), K(), 1009, this,
             &Mainform::ShowToolbar_Click);
    addEntry(configure, QStringLiteral("ShowStatusBar"), tr("Show Status &Bar"), K(), 1009, this,
             &Mainform::ShowStatusBar_Click);
    // These entries are made checkable here; MDIForm_Load and the click handlers set their checks
    // from the settings and the profile.
    for (const char *name :
         {"Getpuzzleatstart", "Showstats", "ShowPicture", "ShowToolbar", "ShowStatusBar"})
        action(QLatin1String(name))->setCheckable(true);
    // The size of the puzzle windows, with the desktop's usual keys: Ctrl+= and Ctrl++ (the
    // same key with and without Shift on most keyboards), Ctrl+- and Ctrl+0.
    separator(show, QStringLiteral("DashZoom"));
    addEntry(show, QStringLiteral("ZoomIn"), tr("Zoom &In"), K(Qt::CTRL | Qt::Key_Equal), 1044,
             m_solveCommands, &SolveCommands::ZoomIn_Click)
        ->setShortcuts({K(Qt::CTRL | Qt::Key_Equal), K(K::ZoomIn)});
    addEntry(show, QStringLiteral("ZoomOut"), tr("Zoom &Out"), K(K::ZoomOut), 1044, m_solveCommands,
             &SolveCommands::ZoomOut_Click);
    addEntry(show, QStringLiteral("ActualSize"), tr("A&ctual Size"), ctrl(Qt::Key_0), 1044,
             m_solveCommands, &SolveCommands::ActualSize_Click);

    QMenu *options = menu(QStringLiteral("Options"), tr("&Options"), 1025);
    addEntry(options, QStringLiteral("PuzzleFont"), tr("Puzzle &Font..."), ctrl(Qt::Key_F), 1029,
             m_settingsCommands, &SettingsCommands::PuzzleFont_Click);
    addEntry(options, QStringLiteral("Setthetimer"), tr("Set the &Timer..."), ctrl(Qt::Key_T), 1037,
             m_solveCommands, &SolveCommands::Setthetimer_Click);
    addEntry(options, QStringLiteral("Circlingmethod"), tr("C&ircling Method..."), ctrl(Qt::Key_I),
             1007, m_solveCommands, &SolveCommands::Circlingmethod_Click);
    addEntry(options, QStringLiteral("Setpaths"), tr("Set &Paths..."), K(), 1036,
             m_settingsCommands, &SettingsCommands::Setpaths_Click);
    addEntry(options, QStringLiteral("Sound"), tr("&Sound..."), ctrl(Qt::Key_U), 1042,
             m_settingsCommands, &SettingsCommands::Sound_Click);
    separator(options, QStringLiteral("Dash6"));
    addEntry(options, QStringLiteral("DragandDrop"), tr("&Drag and Drop"), ctrl(Qt::Key_A), 1012,
             m_solveCommands, &SolveCommands::DragandDrop_Click)
        ->setCheckable(true);
    separator(options, QStringLiteral("Dash7"));
    QMenu *clipboard = menu(QStringLiteral("Clipboard"), tr("Copy to Clipboard"), 1011, options);
    addEntry(clipboard, QStringLiteral("CopyGridasBitmap"), tr("Copy Puzzle Grid as Bit&map"),
             ctrl(Qt::Key_M), 1011, m_outputCommands, &OutputCommands::CopyGridasBitmap_Click);
    addEntry(clipboard, QStringLiteral("CopyGridasText"), tr("Copy Puzzle Grid as Te&xt"),
             ctrl(Qt::Key_X), 1011, m_outputCommands, &OutputCommands::CopyGridasText_Click);
    addEntry(clipboard, QStringLiteral("CopyWordlist"), tr("Copy Word&list"), ctrl(Qt::Key_L), 1011,
             m_outputCommands, &OutputCommands::CopyWordlist_Click);

    QMenu *build = menu(QStringLiteral("Build"), tr("&Build"), 8);
    QMenu *buildA = menu(QStringLiteral("BuildaPuzzle"), tr("Build A Puzzle..."), 1006, build);
    addEntry(buildA, QStringLiteral("PuzzleBuild"), tr("From &Scratch..."), ctrl(Qt::Key_B), 1003,
             m_editCommands, &EditCommands::PuzzleBuild_Click);
    addEntry(buildA, QStringLiteral("BuildTextFile"), tr("From an &ASCII text file..."),
             ctrl(Qt::Key_K), 1002, m_buildCommands, &BuildCommands::BuildTextFile_Click);
    addEntry(buildA, QStringLiteral("PuzzleWordList"), tr("Typing a &Wordlist..."), ctrl(Qt::Key_G),
             1004, m_buildCommands, &BuildCommands::PuzzleWordList_Click);
    addEntry(buildA, QStringLiteral("RandomPuzzle"), tr("Using a &Dictionary..."), ctrl(Qt::Key_D),
             1005, m_buildCommands, &BuildCommands::RandomPuzzle_Click);
    addEntry(build, QStringLiteral("EditExisting"), tr("&Edit Puzzle..."), K(), 1013,
             m_editCommands, &EditCommands::EditExisting_Click);
    addEntry(build, QStringLiteral("DeletePuzzle"), tr("De&lete Puzzle..."), K(), 2001,
             m_editCommands, &EditCommands::DeletePuzzle_Click);

    QMenu *help = menu(QStringLiteral("Help"), tr("&Help"), 0);
    addEntry(help, QStringLiteral("Contents"), tr("&Contents"), K(), 0, this,
             &Mainform::Contents_Click);
    addEntry(help, QStringLiteral("Search"), tr("&Search For Help On..."), K(), 0, this,
             &Mainform::Search_Click);
    addEntry(help, QStringLiteral("TechSupport"), tr("&Obtaining Technical Support..."), K(), 0,
             this, &Mainform::TechSupport_Click);
    separator(help, QStringLiteral("Dash3"));
    addEntry(help, QStringLiteral("About"), tr("&About Vexillograndiana!"), K(), 0,
             m_settingsCommands, &SettingsCommands::About_Click);

    // Created disabled; the load disables every puzzle command anyway.
    for (const char *name : {"PuzzleNew", "PuzzleSave", "PuzzleClose", "PuzzlePrint", "Showaword",
                             "ShowEntire", "ShowHidden", "PuzzleStats", "PuzzleArrange"})
        action(QLatin1String(name))->setEnabled(false);
}

void Mainform::buildToolbar()
{
    m_toolbar = addToolBar(tr("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(22, 22));
    // Each button is its menu entry: the same action, so the same command and the same
    // enabled state.
    struct Button {
        const char *key;
        const char *command;
        const char *tip;
        bool hourglass;
    };
    // Each inner list is one group of buttons; the name in command must already be registered by
    // buildMenus.
    const QList<QList<Button>> groups = {
        {{"new", "PuzzleNew", QT_TR_NOOP("Clear All Puzzles"), false},
         {"open", "PuzzleOpen", QT_TR_NOOP("Open Puzzle Book"), false},
         {"save", "PuzzleSave", QT_TR_NOOP("Save For Later"), false},
         {"print", "PuzzlePrint", QT_TR_NOOP("Print a Puzzle"), true}},
        {{"jump", "JumptoPuzzle", QT_TR_NOOP("Get a Puzzle"), true},
         {"forward", "PuzzleMove0", QT_TR_NOOP("Forward One Puzzle"), true},
         {"back", "PuzzleMove1", QT_TR_NOOP("Back One Puzzle"), true}},
        {{"one", "Showaword", QT_TR_NOOP("Show a Word"), false},
         {"many", "ShowEntire", QT_TR_NOOP("Show Entire Puzzle"), false},
         {"hidden", "ShowHidden", QT_TR_NOOP("Show Hidden Word"), false},
         {"stats", "PuzzleStats", QT_TR_NOOP("Puzzle Stats"), true}},
        {{"font", "PuzzleFont", QT_TR_NOOP("Puzzle Font"), true},
         {"timer", "Setthetimer", QT_TR_NOOP("Set the Timer"), true},
         {"circle", "Circlingmethod", QT_TR_NOOP("Circling Method"), true},
         {"sound", "Sound", QT_TR_NOOP("Define Sounds"), true}},
    };
    for (const QList<Button> &group : groups) {
        // A separator goes before every group except the first.
        if (!m_toolbar->actions().isEmpty())
            m_toolbar->addSeparator();
        for (const Button &b : group) {
            const QString key = QLatin1String(b.key);
            // Adding an action that is already a menu entry shares its command and enabled state;
            // this also gives the entry an icon, which stays hidden in the menu.
            QAction *a = action(QLatin1String(b.command));
            a->setIcon(toolbarIcon(key));
            a->setIconVisibleInMenu(false);
            // QT_TR_NOOP only marks the text for translation; tr translates it here, at run time.
            a->setIconText(tr(b.tip));
            a->setToolTip(tr(b.tip));
            a->setProperty(kHourglassProperty, b.hourglass);
            m_toolbar->addAction(a);
            // Each button widget is named "toolbar:" plus its icon key.
            m_toolbar->widgetForAction(a)->setObjectName(QStringLiteral("toolbar:") + key);
        }
    }
}

// ---- start and end ----------------------------------------------------------------------

void Mainform::MDIForm_Load(QWidget *splash, double splashStart)
{
    setWindowTitle(MainModule::kTitle);
    action(QStringLiteral("Getpuzzleatstart"))->setChecked(m.settings.OpenAtStart);
    action(QStringLiteral("Showstats"))->setChecked(m.settings.ShowStatsOnLoad);
    action(QStringLiteral("DragandDrop"))->setChecked(m.settings.DragDropOn);
    setTimerPanel(m.settings.TimerOn ? tr("Timer is ON") : tr("Timer is OFF"));
    setBookPanel(tr(" No Book Loaded"));

    // Missing means shown. Any stored value other than "true", in any case, hides the toolbar.
    const bool toolbar = m.profile.ReadString("Desktop", "Toolbar", "True").toUpper() == "TRUE";
    m_toolbar->setVisible(toolbar);
    action(QStringLiteral("ShowToolbar"))->setChecked(toolbar);
    const bool statusBar =
        m.profile.ReadString("Desktop", "Status Bar", "True").toUpper() == "TRUE";
    m_status->setVisible(statusBar);
    action(QStringLiteral("ShowStatusBar"))->setChecked(statusBar);

    showRecentBooks(recentbooks::read(m.profile));
    // Every puzzle command stays off until a puzzle is loaded.
    DisablePuzzleCommands();
    // A first, centred position on the primary screen, used until restoreDesktop applies the saved
    // geometry.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - rect().center());
    }
    // Called once straight away, so the timer and date panels are filled before the first second
    // passes.
    onTick();
    m_timer->start();
    show();

    // Opens a book at start when the setting asks for it or when a path is already waiting in
    // PendingBookPath.
    if (m.settings.OpenAtStart || !m.PendingBookPath.isEmpty())
        PuzzleOpen_Click(1);
    action(QStringLiteral("ShowPicture"))->setChecked(m.settings.ShowPictureOn);
    // Runs after show, because it needs the platform window and its frame.
    restoreDesktop();

    if (splash) {
        const double shown = m.clock().secondsSinceMidnight() - splashStart;
        // The splash stays for 2 seconds from splashStart in all. Example: after 0.5 s shown, it
        // waits 1500 ms; after 2 s or more it waits 0. A negative time, when the clock passed
        // midnight, is capped at 2000 ms.
        const int wait = std::clamp(static_cast<int>((2.0 - shown) * 1000), 0, 2000);
        // The splash may be closed and deleted before the timer fires; the guard then becomes
        // null.
        QPointer<QWidget> guard(splash);
        QTimer::singleShot(wait, this, [guard] {
            if (guard)
                guard->close();
        });
    }
}

void Mainform::restoreDesktop()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 pixel screen is assumed for the default position.
    const QSize screenTwips(twips::fromPixels(primary ? primary->size().width() : 1024),
                            twips::fromPixels(primary ? primary->size().height() : 768));
    const int state = m.profile.ReadInt("Desktop", "Form State", 0);
    const int w = m.profile.ReadInt("Desktop", "Form Width", 640);
    const int h = m.profile.ReadInt("Desktop", "Form Height", 480);
    // The defaults centre a window of the saved size. The qint16 cast wraps any value outside
    // -32768 to 32767.
    const int top =
        m.profile.ReadInt("Desktop", "Form Top", static_cast<qint16>(screenTwips.height() / 2 - h));
    const int left =
        m.profile.ReadInt("Desktop", "Form Left", static_cast<qint16>(screenTwips.width() / 2 - w));

    // While this is set, ResizeStatusBar does nothing and Shutdown saves no geometry, so the
    // geometry changes below are not taken as the user's.
    m.RestoringDesktop = true;
    // The saved values are the outer window, frame included. What the window manager's
    // frame takes is known once it has framed the window, so wait for that (briefly: with
    // no window manager there is no frame).
    QElapsedTimer waited;
    waited.start();
    // Events are processed in 20 ms slices, with user input excluded, for at most one second.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // No platform window gives zero margins, so outer and inner rectangles are then the same.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();

    // The screen the window was on, or the main one when that screen is gone; the window
    // comes back wholly on it, its title bar within reach.
    const QRect saved(twips::toPixels(left), twips::toPixels(top), twips::toPixels(w),
                      twips::toPixels(h));
    const QScreen *screen = QGuiApplication::screenAt(saved.center());
    if (!screen)
        screen = primary;
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The minimum outer size is the widget's minimum size plus the frame.
    const QRect outer = FitWindowOnScreen(saved, desk, minimumSize() + frameSize);
    // setGeometry takes the inner rectangle, so the frame is taken off the fitted outer one.
    const QRect inside = outer.marginsRemoved(frame);
    if (state == 2) {
        setGeometry(inside); // the size it returns to from maximized
        showMaximized();
    } else {
        // Showing the window as normal first makes the geometry apply to the normal window and not
        // to a maximized one.
        showNormal();
        setGeometry(inside);
    }
    m.RestoringDesktop = false;
    // Run now because it was skipped while the flag was set.
    ResizeStatusBar();
    // A puzzle opened at start-up got its clock before the window took its place.
    if (m.ClockWindow)
        m.ClockWindow->PlaceBesideCurrentPuzzle();
}

QRect Mainform::outerGeometry() const
{
    // The platform window knows the frame as soon as the window manager tells it, the
    // widget its own size as soon as it changes; each lags behind in the other's matter.
    const QWindow *window = windowHandle();
    // With no platform window, Qt's own frame geometry is used.
    return window ? geometry().marginsAdded(window->frameMargins()) : frameGeometry();
}

void Mainform::MDIForm_Resize()
{
    ResizeStatusBar();
}

void Mainform::Shutdown()
{
    // Runs once; a close event after Exit, or a second Exit, returns here.
    if (m_shutDown)
        return;
    m_shutDown = true;
    // A build under way (the end can come from outside, while one runs) stops as Escape stops
    // it: nothing is written into the book.
    m.AbortFlag = true;
    m.PlayEventSound(2);
    m.help().showHelp(HelpHost::Quit);
    // Nothing is saved while restoreDesktop is still placing the window, so a half-placed geometry
    // is never stored.
    if (!m.RestoringDesktop) {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize screenSize = screen ? screen->size() : QSize(640, 480);
        // A minimized window counts as not maximized, whatever it will restore to.
        const int state = !isMinimized() && isMaximized() ? 2 : 0;
        QRect saved = outerGeometry();
        // A minimized window's geometry is replaced by the whole screen size, placed at the
        // origin.
        if (isMinimized())
            saved = QRect(QPoint(0, 0), screenSize);
        m.profile.WriteInt("Desktop", "Form State", state);
        // Each value is converted to twips and clamped to 16 bits, the range restoreDesktop reads
        // back.
        m.profile.WriteInt("Desktop", "Form Width",
                           twips::clamp16(twips::fromPixels(saved.width())));
        m.profile.WriteInt("Desktop", "Form Height",
                           twips::clamp16(twips::fromPixels(saved.height())));
        m.profile.WriteInt("Desktop", "Form Top", twips::clamp16(twips::fromPixels(saved.top())));
        m.profile.WriteInt("Desktop", "Form Left", twips::clamp16(twips::fromPixels(saved.left())));
    }
    // Stops the countdown and the date updates before the clock window goes.
    m_timer->stop();
    // The clock goes without a word to the settings: it is the user's close box that turns
    // it off, not the end of the program.
    if (m.ClockWindow)
        m.ClockWindow->Unload();
    // The build and puzzle dialogs are modal children: they go with the window.
    Q_EMIT shutDown();
}

void Mainform::closeEvent(QCloseEvent *event)
{
    // Closing the window closes each puzzle as its own close box would (asking to save the
    // ones with found words); Exit ends at once instead.
    if (!m_shutDown) {
        // Every slot is passed, used or not.
        for (int slot = 0; slot < kSlotCount; ++slot)
            ClosePuzzleWindow(m, slot);
    }
    // Shutdown runs after the puzzles have closed, and only once, whichever way the end came.
    Shutdown();
    event->accept();
}

void Mainform::PuzzleEnd_Click()
{
    Shutdown();
    // Ends the event loop with status 0 after saving.
    QApplication::exit(0);
}

// ---- books dropped and reopened ---------------------------------------------------------

namespace
{
// Collects only local files: other URLs are dropped, and null data or data without URLs gives an
// empty list.
QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (data && data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile())
                files << url.toLocalFile();
        }
    }
    return files;
}
} // namespace

void Mainform::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted only if it brings at least one local file.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Mainform::dropEvent(QDropEvent *event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The questions of Open come after the drop has ended, so the program the files came
    // from is not kept waiting while they are answered.
    QTimer::singleShot(0, this, [this, files] { openBookFiles(files); });
}

void Mainform::openBookFiles(const QStringList &paths)
{
    // Each file gets its own Open, in the order dropped, with its own questions.
    for (const QString &path : paths) {
        m.PendingBookPath = path;
        PuzzleOpen_Click(1);
        // A book the user declined to load must not answer the next Open command.
        m.PendingBookPath.clear();
    }
}

void Mainform::openRecentBook(int index)
{
    // An index with no book behind it, such as a hidden entry, does nothing.
    if (index < 0 || index >= m_recentBooks.size())
        return;
    // A copy, because showRecentBooks replaces m_recentBooks before path is used in the report.
    const QString path = m_recentBooks[index];
    if (!QFileInfo(path).isFile()) {
        // recentbooks::remove returns the new list, and the menu is rebuilt from it at once.
        showRecentBooks(recentbooks::remove(m.profile, path));
        m.reportError(tr("The book %1 is no longer there; it was removed from the list of "
                         "recent books.")
                          .arg(QDir::toNativeSeparators(path)),
                      tr("Open Puzzle Book"));
        return;
    }
    // A book that is still there opens the same way a dropped book does.
    openBookFiles({path});
}

void Mainform::rememberBook(const QString &path)
{
    // recentbooks::add returns the updated list, and the menu shows it.
    showRecentBooks(recentbooks::add(m.profile, path));
}

void Mainform::showRecentBooks(const QStringList &books)
{
    m_recentBooks = books;
    // Books beyond the number of entries are not shown; entries beyond the number of books are
    // hidden.
    for (int i = 0; i < m_recentEntries.size(); ++i) {
        QAction *entry = m_recentEntries[i];
        const bool shown = i < books.size();
        entry->setVisible(shown);
        if (!shown)
            continue;
        QString name = QFileInfo(books[i]).fileName();
        // A literal & is doubled so it is not taken as a mnemonic. Example: "A&B.vx" in third
        // place becomes "&3 A&&B.vx", with 3 as the key.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        entry->setText(tr("&%1 %2").arg(i + 1).arg(name));
        entry->setStatusTip(QDir::toNativeSeparators(books[i]));
        entry->setToolTip(QDir::toNativeSeparators(books[i]));
    }
    m_recentSeparator->setVisible(!books.isEmpty());
}

// ---- commands of this window ------------------------------------------------------------

namespace
{
// The commands that need an open puzzle. Their toolbar buttons are the same actions.
constexpr const char *kPuzzleCommands[] = {
    "PuzzleNew",   "PuzzleSave",  "PuzzleClose", "Showaword",     "ShowEntire",
    "ShowHidden",  "PuzzleStats", "PuzzlePrint", "PuzzleArrange", "JumptoPuzzle",
    "PuzzleMove0", "PuzzleMove1", "Clipboard"};
} // namespace

void Mainform::setPuzzleCommandsEnabled(bool enabled)
{
    for (const char *name : kPuzzleCommands)
        action(QLatin1String(name))->setEnabled(enabled);
}

void Mainform::DisablePuzzleCommands()
{
    setPuzzleCommandsEnabled(false);
}

void Mainform::EnablePuzzleCommands()
{
    setPuzzleCommandsEnabled(true);
}

void Mainform::ResizeStatusBar()
{
    if (m.RestoringDesktop)
        return;
    // The window's width counts its frame, as the saved width does.
    const int windowWidth = twips::fromPixels(outerGeometry().width());
    const int dateLeft = windowWidth - kDatePanelWidth - 210;
    const int timerLeft = dateLeft - kTimerPanelWidth;
    // The book panel fills the space left of the timer, less 105 twips. Example: a window 6000
    // twips wide with a date panel of 1500 and a timer panel of 1200 gives a date left edge of
    // 4290, a timer left edge of 3090 and a book width of 2985.
    const int bookWidth = std::max(0, twips::clamp16(timerLeft - 105));
    // Each panel is 4 pixels shorter than the bar and starts 2 pixels down.
    const int h = m_status->height() - 4;
    m_status->datePanel->setGeometry(twips::toPixels(dateLeft), 2, twips::toPixels(kDatePanelWidth),
                                     h);
    m_status->timerPanel->setGeometry(twips::toPixels(timerLeft), 2,
                                      twips::toPixels(kTimerPanelWidth), h);
    m_status->bookPanel->setGeometry(0, 2, twips::toPixels(bookWidth), h);
    // In a window too narrow for it, the book panel's width clamps to 0 and the panel is hidden.
    m_status->bookPanel->setVisible(bookWidth > 0);
}

void Mainform::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Every size change, restoring included, goes through MDIForm_Resize.
    MDIForm_Resize();
}

void Mainform::setBookPanel(const QString &text)
{
    m_status->bookPanel->setText(text);
}
QString Mainform::bookPanelText() const
{
    return m_status->bookPanel->text();
}

void Mainform::repaintToolbar()
{
    // repaint draws at once, not at the next event-loop pass.
    m_toolbar->repaint();
}

void Mainform::setTimerPanel(const QString &text)
{
    m_status->timerPanel->setText(text);
}

void Mainform::PuzzleArrange_Click()
{
    // With no puzzle open, there is nothing to cascade.
    if (m.OpenPuzzleCount() > 0)
        m_mdi->cascadeSubWindows();
}

void Mainform::Getpuzzleatstart_Click()
{
    // The setting decides, not the menu's own toggling, so a call from code acts the same.
    m.settings.OpenAtStart = !m.settings.OpenAtStart;
    action(QStringLiteral("Getpuzzleatstart"))->setChecked(m.settings.OpenAtStart);
    // Only this one field is written to the profile.
    StoreSetting(m.profile, m.settings, &Settings::OpenAtStart);
}

void Mainform::ShowToolbar_Click()
{
    // The new state is the opposite of what is shown now. It is stored under the Desktop section
    // that MDIForm_Load reads.
    const bool show = m_toolbar->isHidden();
    m_toolbar->setVisible(show);
    m.profile.WriteString("Desktop", "Toolbar", show ? "True" : "False");
    action(QStringLiteral("ShowToolbar"))->setChecked(show);
}

void Mainform::ShowStatusBar_Click()
{
    // Toggles the same way as the toolbar and is stored under its own Desktop key.
    const bool show = m_status->isHidden();
    m_status->setVisible(show);
    m.profile.WriteString("Desktop", "Status Bar", show ? "True" : "False");
    action(QStringLiteral("ShowStatusBar"))->setChecked(show);
}

void Mainform::onTick()
{
    // The countdown advances on every tick, even when the date text is unchanged.
    CountdownTick(m);
    const QString text = DateTimeText(m.clock().now());
    // The date label is set only when its text changes, not every second.
    if (text != m_lastDateText) {
        m_lastDateText = text;
        m_status->datePanel->setText(text);
    }
}

// ---- help -------------------------------------------------------------------------------

void Mainform::Contents_Click()
{
    m.help().showHelp(HelpHost::Contents);
}
void Mainform::Search_Click()
{
    m.help().showHelp(HelpHost::Search);
}
void Mainform::TechSupport_Click()
{
    // Technical support opens help context 1043.
    m.help().showHelp(HelpHost::Context, 1043);
}

bool Mainform::eventFilter(QObject *watched, QEvent *event)
{
    // F1 on a highlighted menu entry opens that entry's help.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            // Uses the highlighted entry's context, or the menu's own when no entry is
            // highlighted.
            const int context =
                helpContext(menu->activeAction() ? menu->activeAction() : menu->menuAction());
            // The menu closes before the help is shown.
            menu->close();
            // A context of 0, such as on the Help menu's entries, opens the contents.
            m.help().showHelp(context ? HelpHost::Context : HelpHost::Contents, context);
            // Consumes the F1 key, so the window-wide F1 action does not also open the contents.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vx
