/*
 * Edits the sound switch and the sound file of each sound event. The constructor builds one row
 * per event with a caption, an edit box and a browse button, fills the boxes from
 * m.settings.EventWave, shows the sound folder and applies the switch's state. onBrowse fills a
 * box from the file chooser, dropping the sound folder from a file that lies inside it. onOk
 * normalises every box with normaliseName, looks for each named file without regard to case, and
 * writes the names and the switch only when all of them are found. fileNameStart and holdsFolder
 * split a name into its folder and its file for normaliseName, fullPath and onOk.
 */
#include "soundform.h"

#include "core/storage/filenames.h"
#include "gui/dialogs/dialogbuttons.h"
#include "gui/state/mainmodule.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vx
{

namespace
{

// The context number handed to setHelpPage, so that Help opens this dialog's page.
constexpr int kHelpContext = 1042;

// Captions in event order: entry i labels the row whose box holds EventWave[i] and is saved as
// SoundEvent{i}. QT_TRANSLATE_NOOP only marks the text, and tr() translates it when the label is
// built.
const char *const kEventCaptions[kSoundEvents] = {
    QT_TRANSLATE_NOOP("vx::Soundform", "Program Loading:"),
    QT_TRANSLATE_NOOP("vx::Soundform", "Program Unloading:"),
    QT_TRANSLATE_NOOP("vx::Soundform", "Finding a Word:"),
    QT_TRANSLATE_NOOP("vx::Soundform", "Finishing a Puzzle:"),
    QT_TRANSLATE_NOOP("vx::Soundform", "Starting a Puzzle:"),
    QT_TRANSLATE_NOOP("vx::Soundform", "Puzzle Built:"),
    QT_TRANSLATE_NOOP("vx::Soundform", "Letter Clicking:"),
    QT_TRANSLATE_NOOP("vx::Soundform", "Errors:")};

// Where the file-name part of a name starts: after its last "/" or "\".
qsizetype fileNameStart(const QString &name)
{
    // Example: for "C:\snd/a.wav" the last "/" is at 6 and the last "\" at 2, so the file name
    // starts at 7. With neither separator both searches give -1, so the start is 0 and the whole
    // name is the file.
    return std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1;
}

bool holdsFolder(const QString &name)
{
    // Either separator counts, so a name such as "sub\x.wav" is looked up as given rather than in
    // the sound folder.
    return name.contains(u'/') || name.contains(u'\\');
}

} // namespace

Soundform::Soundform(MainModule &module, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
{
    setObjectName(QStringLiteral("Soundform"));
    setWindowTitle(tr("Define Sounds"));

    soundSwitchCaption = new QLabel(tr("Sound Switch:"), this);
    soundOnCheck = new QCheckBox(tr("ON/OFF"), this);
    soundOnCheck->setObjectName(QStringLiteral("SSCheck1"));
    auto *grid = new QGridLayout;
    grid->addWidget(soundSwitchCaption, 0, 0);
    grid->addWidget(soundOnCheck, 0, 1);
    // Event i goes on grid row i+1 because row 0 holds the sound switch.
    for (int i = 0; i < kSoundEvents; ++i) {
        const auto at = static_cast<size_t>(i);
        soundFileEdits[at] = new QLineEdit(this);
        soundFileEdits[at]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        soundFileEdits[at]->installEventFilter(this);
        eventCaptions[at] = new QLabel(tr(kEventCaptions[i]), this);
        eventCaptions[at]->setBuddy(soundFileEdits[at]);
        browseButtons[at] =
            new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), this);
        browseButtons[at]->setObjectName(QStringLiteral("GroupPush3D1_%1").arg(i));
        browseButtons[at]->setToolTip(tr("Select a WAV File"));
        browseButtons[at]->setAutoDefault(false);
        connect(browseButtons[at], &QPushButton::clicked, this, [this, i] { onBrowse(i); });
        grid->addWidget(eventCaptions[at], i + 1, 0);
        grid->addWidget(soundFileEdits[at], i + 1, 1);
        grid->addWidget(browseButtons[at], i + 1, 2);
    }
    soundFolderCaption = new QLabel(tr("Current WAV Path:"), this);
    soundFolderLabel = new QLabel(this);
    soundFolderLabel->setObjectName(QStringLiteral("Label13"));
    // Plain text keeps a folder path from being read as rich text.
    soundFolderLabel->setTextFormat(Qt::PlainText);
    grid->addWidget(soundFolderCaption, kSoundEvents + 1, 0);
    grid->addWidget(soundFolderLabel, kSoundEvents + 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    okButton = dialogButton(this, QStyle::SP_DialogOkButton, tr("OK"), "Command3D1", true);
    cancelButton = dialogButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), "Command3D2");
    helpButton = dialogButton(this, QStyle::SP_DialogHelpButton, tr("&Help"), "Command3D3");
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({okButton, cancelButton, helpButton}));
    setMinimumWidth(440);

    soundOnCheck->setChecked(m.settings.SoundOn);
    for (size_t i = 0; i < kSoundEvents; ++i)
        soundFileEdits[i]->setText(fixedText(m.settings.EventWave[i]));
    soundFolderLabel->setText(waveDir());
    // setChecked runs before the toggled signal is connected, so the dimming for the loaded state
    // is applied by this direct call.
    onSoundOnToggled();

    connect(soundOnCheck, &QCheckBox::toggled, this, &Soundform::onSoundOnToggled);
    connect(okButton, &QPushButton::clicked, this, &Soundform::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &Soundform::reject);
    setHelpPage(m.help(), HelpHost::Context, kHelpContext);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    // Sound_Click shows the hourglass before building the form, and the normal pointer comes back
    // here.
    MainModule::setDefaultPointer();
}

QString Soundform::waveDir() const
{
    // The same trimmed folder is shown in the dialog, stripped from browsed files and joined to
    // bare names in onOk.
    return fixedText(m.settings.WaveDir).trimmed();
}

bool Soundform::eventFilter(QObject *watched, QEvent *event)
{
    // Only the event boxes have this filter installed, so any QLineEdit here is one of them.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onOk();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Soundform::onSoundOnToggled()
{
    // The switch greys the events; it is kept only by OK.
    // The captions are the window's text colour when on and halfway to its background when
    // off: black and grey on a light desktop, and still readable on a dark one.
    const bool on = soundOnCheck->isChecked();
    const QColor text = palette().color(QPalette::WindowText);
    const QColor ground = palette().color(QPalette::Window);
    // Example: black text (0,0,0) on a (240,240,240) window gives (120,120,120); white on
    // (30,30,30) gives (142,142,142).
    const QColor dimmed((text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2,
                        (text.blue() + ground.blue()) / 2);
    for (size_t i = 0; i < kSoundEvents; ++i) {
        QPalette pal = eventCaptions[i]->palette();
        pal.setColor(QPalette::WindowText, on ? text : dimmed);
        eventCaptions[i]->setPalette(pal);
        soundFileEdits[i]->setEnabled(on);
    }
}

void Soundform::onBrowse(int index)
{
    // No value means the chooser was cancelled, and the box keeps its text.
    const std::optional<QString> chosen = m.dialogs().ChooseFile(FileKind::Sound);
    if (!chosen)
        return;
    const QString &answer = *chosen;
    // A file in the sound folder is kept by its bare name, so the folder can move.
    const QString prefix = waveDir() + u'/';
    QLineEdit *box = soundFileEdits[static_cast<size_t>(index)];
    // The match ignores case: with the folder "C:/Sounds", the answer "c:/sounds/ding.wav" becomes
    // "ding.wav". A file anywhere else keeps its full path.
    if (answer.toUpper().startsWith(prefix.toUpper()))
        box->setText(answer.mid(prefix.size()));
    else
        box->setText(answer);
}

QString Soundform::normaliseName(const QString &typed)
{
    QString name = typed.trimmed();
    // An empty name stays empty, so the event has no sound.
    if (name.isEmpty())
        return name;
    const qsizetype start = fileNameStart(name);
    QString file = name.mid(start).toUpper();
    // Examples: "bells.mp3" becomes "BELLS.WAV", "ding" becomes "DING.WAV", "a.b.c" becomes
    // "A.WAV" (the first dot counts), and "x.y.wav" stays "X.Y.WAV" because it already ends in
    // ".WAV".
    if (!file.endsWith(QLatin1String(".WAV"))) {
        const qsizetype dot = file.indexOf(u'.');
        file =
            dot >= 0 ? file.left(dot + 1) + QStringLiteral("WAV") : file + QStringLiteral(".WAV");
    }
    // The folder part keeps the spelling it was typed with.
    return name.left(start) + file;
}

QString Soundform::fullPath(const QString &name, const QString &waveDir)
{
    // A name with a folder is used as it stands, with its backslashes turned into slashes.
    if (holdsFolder(name))
        return QString(name).replace(u'\\', u'/');
    return waveDir + u'/' + name;
}

void Soundform::onOk()
{
    // These normalised names are both the ones checked and the ones saved.
    std::array<QString, kSoundEvents> names;
    for (size_t i = 0; i < kSoundEvents; ++i)
        names[i] = normaliseName(soundFileEdits[i]->text());
    for (const QString &name : names) {
        // Empty names are skipped: an event may have no sound.
        if (name.isEmpty())
            continue;
        // Sound files are found without regard to case, as they are when played.
        const QString path = fullPath(name, waveDir());
        const qsizetype start = fileNameStart(path);
        // path.left(start) is the folder, closing "/" included, and path.mid(start) the file. An
        // empty result reports the normalised name and leaves the dialog open with nothing saved.
        if (FindFileNoCase(path.left(start), path.mid(start)).isEmpty()) {
            m.reportError(tr("The file %1 does not exist!  Try again!").arg(name),
                          tr("Define Sounds"));
            return;
        }
    }
    // Every event is written, changed or not, and the switch is written last.
    for (int i = 0; i < kSoundEvents; ++i)
        ChangeSetting(m.profile, m.settings, SoundEvent{i}, names[static_cast<size_t>(i)]);
    ChangeSetting(m.profile, m.settings, &Settings::SoundOn, soundOnCheck->isChecked());
    accept();
}

} // namespace vx
