#include "guifixture.h"
#include "testpaths.h"

#include "platform/twips.h"
#include "shell/mainform.h"
#include "shell/program.h"
#include "solve/puzzleform.h"
#include "storage/bookfile.h"
#include "storage/settings.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace vx::test
{

GuiFixture::GuiFixture(bool withProfile)
{
    // A key bound twice in the main window does nothing at all for the user.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut overload")));
    for (const char *name : {"dictiona.ry", "sample.pbk"})
        QFile::copy(binPath(QLatin1String(name)), dir.filePath(QLatin1String(name)));
    if (withProfile) {
        Profile profile(dir.path());
        WriteDefaultSettings(profile, 15360, 11520);
    }
}

GuiFixture::~GuiFixture() = default;

Program &GuiFixture::start(const QString &book)
{
    m_program = std::make_unique<Program>(
        folders.path.isEmpty() ? ProgramDir::oneFolder(dir.path()) : folders, services());
    m_program->plainMessage = [this](const QString &text) {
        dialogs.shown.append({QStringLiteral("plain"), text, QString()});
    };
    // The puzzle chooser lists the book when it loads; the scripted one does the same.
    dialogs.onChoosePuzzle = [this] {
        Result<BookScan> scan = ScanBook(module().BookPath);
        module().book = scan.ok() ? scan.value() : BookScan();
    };
    m_program->start(book);
    return *m_program;
}

MainModule &GuiFixture::module()
{
    return m_program->module();
}
Mainform &GuiFixture::mainform()
{
    return *m_program->mainform();
}

PuzzleForm *GuiFixture::openPuzzle(const QString &book, int record)
{
    dialogs.puzzleAnswers << QString::number(record);
    if (module().BookPath.isEmpty()) {
        dialogs.fileAnswers << book;
        mainform().PuzzleOpen_Click(1);
    } else {
        mainform().JumptoPuzzle_Click();
    }
    return module().Slots[static_cast<size_t>(module().CurrentSlot)].SlotWindow;
}

void whenModal(const char *className, std::function<void(QWidget *)> action, int timeoutMs)
{
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 20;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->inherits(className) && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

QPoint cellPoint(int col, int row)
{
    const QPointF c = PuzzleForm::cellCentre(col, row);
    return {twips::toPixels(c.x()), twips::toPixels(c.y())};
}

} // namespace vx::test
