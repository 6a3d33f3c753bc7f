/*
 * Runs one puzzle build on a worker thread behind a frameless progress window. run() shows the
 * window and seeds a RandomSource for the worker from the main thread's generator. It then starts
 * GeneratePuzzle through QThread::create and runs a local event loop until the thread finishes, so
 * the window keeps painting and receiving keys. Progress reaches the bar through queued calls.
 * Escape sets the module's AbortFlag, which the generator reads through its hooks. m_worker is set
 * only while run() has a build going, and closeEvent, reject() and the destructor use that to keep
 * the window up during a build.
 */
#include "progresswindow.h"

#include "core/building/randomsource.h"
#include "gui/dialogs/dialoglayout.h"
#include "gui/platform/screencentre.h"
#include "gui/platform/twips.h"
#include "gui/state/mainmodule.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace vx
{

namespace
{
// The frame is 13 rectangles, each 5 twips inside the one before.
constexpr int kRectangles = 13;
constexpr int kRectangleStep = 5; // twips between two rectangles
constexpr int kFormWidth = 6300;  // twips
constexpr int kFormHeight = 2100;
} // namespace

RandomBuild::RandomBuild(MainModule &module, QWidget *parent, Work work)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m(module)
    , m_work(work)
{
    setObjectName(QStringLiteral("RandomBuild"));
    setFocusPolicy(Qt::StrongFocus);

    messageLabel = new QLabel(tr("The puzzle is now being built.  Please be patient, as it "
                                 "might take a while.  Press ESC to abort."),
                              this);
    messageLabel->setObjectName(QStringLiteral("Label1"));
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignCenter);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);

    progressScale = new QWidget(this);
    progressScale->setObjectName(QStringLiteral("Label2"));
    auto *scale = new QHBoxLayout(progressScale);
    scale->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char *text;
        Qt::Alignment align;
    } marks[] = {{"0%", Qt::AlignLeft}, {"50%", Qt::AlignHCenter}, {"100%", Qt::AlignRight}};
    for (const auto &mark : marks) {
        auto *label = new QLabel(QLatin1String(mark.text), progressScale);
        label->setAlignment(mark.align | Qt::AlignTop);
        scale->addWidget(label, 1);
    }

    auto *layout = new QVBoxLayout(this);
    // The margin clears all the rectangles (13 times 5 = 65 twips) plus 14 pixels, so the text and
    // the bar never overlap the frame.
    const int margin = twips::toPixels(kRectangles * kRectangleStep) + 14;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(messageLabel);
    layout->addWidget(progressBar);
    layout->addWidget(progressScale);
    setFixedSize(
        sizeForContents(this, QSize(twips::toPixels(kFormWidth), twips::toPixels(kFormHeight))));
}

RandomBuild::~RandomBuild()
{
    // AbortFlag is set before wait(), so the generator leaves at its next check instead of
    // finishing the whole build.
    if (m_worker) {
        // Only reached when the window goes away in the middle of a build.
        m.AbortFlag = true;
        m_worker->wait();
        delete m_worker;
    }
}

void RandomBuild::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The hourglass set here is cleared in run() after hide(), or in Form_KeyPress when it reports
    // an abort.
    MainModule::setHourglass();
    centreOnScreen(this);
}

void RandomBuild::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
    for (int i = 0; i < kRectangles; ++i) {
        const int inset = twips::toPixels(i * kRectangleStep);
        // Rectangle i is inset by i times 5 twips on each side. The extra -1 on the right and
        // bottom keeps the one-pixel outline inside the widget.
        painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

void RandomBuild::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is handled here rather than by QDialog, whose default would call reject().
        Form_KeyPress(Qt::Key_Escape);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RandomBuild::Form_KeyPress(int key)
{
    // The font list borrows this window while it loads; Esc does not stop that.
    if (key != Qt::Key_Escape || m_work == Work::LoadingFonts)
        return;
    // The flag is set even when the worker has already finished or none is running; run() does not
    // clear it.
    m.AbortFlag = true;
    if (m_worker) {
        // A finished worker means the build ended on its own, and its result, not an abort
        // message, is what the caller gets.
        if (m_worker->isFinished())
            return;
        // The generator stops before its next attempt. Waiting for it settles whether the
        // puzzle was stored after all (Escape came during the write), so the message never
        // claims an abort that did not happen.
        m_worker->wait();
        // The message appears only when the outcome is an Aborted error. A success or any other
        // error means Escape came too late, and run() returns that result unchanged.
        if (!m_outcome || m_outcome->ok() || m_outcome->error().code != ErrorCode::Aborted)
            return;
    }
    // With no worker running, the abort is reported at once.
    m.PlayEventSound(8);
    MainModule::setDefaultPointer();
    m.ShowMessage(tr("Puzzle Building has been aborted."), tr("ESC was pressed"));
}

void RandomBuild::closeEvent(QCloseEvent *event)
{
    // While a build runs, Escape is the way out.
    if (m_worker) {
        // Ignoring the event keeps the window up; run() hides it once the worker is done.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void RandomBuild::reject()
{
    // While a worker runs, reject() does nothing, so the dialog cannot be dismissed mid-build.
    if (!m_worker)
        QDialog::reject();
}

Result<PlacedPuzzle> RandomBuild::run(const GenerateRequest &request, const QString &bookPath,
                                      const QByteArray &title, const QByteArray &description,
                                      const QString &pictureArchive)
{
    // Clearing the previous result keeps Form_KeyPress from reading a stale outcome during this
    // build.
    m_outcome.reset();
    progressBar->setValue(0);
    // Application-modal, so the rest of the program takes no input during the build, while the
    // local loop below still delivers this window's events.
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    setFocus();
    // repaint() draws the window at once rather than waiting for the event loop.
    repaint();

    // The worker draws from its own source, seeded from the program's one on this thread.
    const auto seed = static_cast<quint64>(m.random.Rnd() * 9007199254740992.0);
    GenerateHooks hooks;
    hooks.abort = &m.AbortFlag;
    // The bar is updated through a queued call, so the widget is touched only on the GUI thread.
    // workerHook runs directly on the worker thread.
    hooks.progress = [this, bar = progressBar](int percent) {
        QMetaObject::invokeMethod(
            bar, [bar, percent] { bar->setValue(percent); }, Qt::QueuedConnection);
        if (workerHook)
            workerHook(percent);
    };
    // The lambda captures the arguments by copy. m_outcome is written on the worker thread and
    // read on this one only after wait().
    m_worker = QThread::create([=, this] {
        RandomSource random(seed);
        m_outcome =
            GeneratePuzzle(request, bookPath, title, description, pictureArchive, random, hooks);
    });
    QEventLoop loop;
    connect(m_worker, &QThread::finished, &loop, &QEventLoop::quit);
    m_worker->start();
    // The loop ends when the thread finishes. Until then, key events still arrive, so Escape
    // reaches Form_KeyPress during the build.
    loop.exec();
    // The finished signal can come before the thread has fully returned; wait() makes deleting it
    // safe.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;

    hide();
    MainModule::setDefaultPointer();
    // The worker always assigns m_outcome before finishing, so it holds a value here, and the
    // result is moved out.
    return std::move(*m_outcome);
}

} // namespace vx
