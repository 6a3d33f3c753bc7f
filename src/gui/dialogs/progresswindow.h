#pragma once

#include "core/building/generator.h"
#include "core/common/result.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QThread;

namespace vx
{

class MainModule;

// The progress window of the automatic builds: a line of text, a progress bar with its
// scale, and a frame of nested rectangles. Escape aborts the build. The font dialog borrows
// it as its "please wait" window, and Escape leaves that alone.
class RandomBuild : public QDialog
{
    Q_OBJECT

public:
    // What the window shows the progress of: only a build is stopped by Escape.
    enum class Work { Building, LoadingFonts };

    explicit RandomBuild(MainModule &m, QWidget *parent = nullptr, Work work = Work::Building);
    ~RandomBuild() override;

    // Shows the window and builds one puzzle into the book on a worker thread while the
    // window stays responsive; returns when the generator has returned. Aborted means the
    // user pressed Escape and has been told; nothing was written then.
    Result<PlacedPuzzle> run(const GenerateRequest &request, const QString &bookPath,
                             const QByteArray &title, const QByteArray &description,
                             const QString &pictureArchive);

    // Runs on the worker thread before each word, once its progress has been sent to the bar.
    // Tests hold the worker here to make a build slow; nothing else sets it.
    std::function<void(int percent)> workerHook;

    QLabel *messageLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QWidget *progressScale = nullptr; // the scale under the bar: "0%", "50%", "100%"

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void Form_KeyPress(int key);

    MainModule &m;
    const Work m_work;
    QThread *m_worker = nullptr;
    std::optional<Result<PlacedPuzzle>> m_outcome;
};

} // namespace vx
