// Printing and the clipboard.

#include "outputcommands.h"

#include "core/output/clipboardtext.h"
#include "gui/output/clipboardexport.h"
#include "gui/output/printerform.h"
#include "gui/solve/puzzleform.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

namespace vx
{

namespace
{

// The clipboard takes what it is given without saying whether it could; reading it back
// is how a failure shows (another program holding it, no clipboard at all).
bool holdsText(const QString &text)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && data->text() == text;
}

bool holdsImage()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

// The first steps of both commands: a puzzle must be open; the clipboard is emptied, so it
// offers nothing but what comes next.
bool startCopy(MainModule &m)
{
    if (m.OpenPuzzleCount() == 0) {
        m.reportError(
            QCoreApplication::translate("vx::OutputCommands", "Load a puzzle onto the desktop!"),
            QCoreApplication::translate("vx::OutputCommands", "No Puzzles Loaded"));
        return false;
    }
    QGuiApplication::clipboard()->clear();
    return true;
}

void reportCopyError(MainModule &m, const QString &description)
{
    m.reportError(QCoreApplication::translate("vx::OutputCommands",
                                              "An error has occured copying the puzzle grid to the "
                                              "clipboard!\nThe error reported is: %1")
                      .arg(description.toUpper()),
                  QCoreApplication::translate("vx::OutputCommands", "Clipboard Error"));
}

QString notTaken()
{
    return QCoreApplication::translate("vx::OutputCommands", "The clipboard did not take the data");
}

// Puts the data on the clipboard and, where the system has one (X11), on the selection too,
// so the middle button pastes it as well.
void offer(const std::function<QMimeData *()> &make)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(make(), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setMimeData(make(), QClipboard::Selection);
}

void offerText(const QString &text)
{
    offer([&text] {
        auto *data = new QMimeData;
        data->setText(text);
        return data;
    });
}

} // namespace

void CopyGridToClipboard(MainModule &m, int mode)
{
    if (!startCopy(m))
        return;
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m.CurrentSlot)];
    if (mode == 1) {
        const PuzzleForm *form = s.SlotWindow;
        if (!form || form->gridBox->image.isNull()) {
            reportCopyError(m, QCoreApplication::translate("vx::OutputCommands",
                                                           "The puzzle has no grid picture"));
            return;
        }
        const QImage image = form->gridBox->image.toImage();
        offer([&image] {
            auto *data = new QMimeData;
            data->setImageData(image);
            return data;
        });
        if (!holdsImage())
            reportCopyError(m, notTaken());
        return;
    }
    const PuzzleSession &session = *s.SlotSession;
    const QString text = GridText(session.grid(), session.width(), session.height());
    offerText(text);
    if (!holdsText(text))
        reportCopyError(m, notTaken());
}

void CopyWordListToClipboard(MainModule &m)
{
    if (!startCopy(m))
        return;
    const QString text =
        WordListText(m.Slots[static_cast<size_t>(m.CurrentSlot)].SlotSession->words());
    offerText(text);
    if (!holdsText(text))
        reportCopyError(m, notTaken());
}

void OutputCommands::PuzzlePrint_Click()
{
    if (m.OpenPuzzleCount() == 0 || !m.Slots[static_cast<size_t>(m.CurrentSlot)].used())
        return;
    MainModule::setHourglass();
    PrinterForm form(m, m_desktop.frame());
    form.exec();
}

void OutputCommands::CopyGridasBitmap_Click()
{
    CopyGridToClipboard(m, 1);
}

void OutputCommands::CopyGridasText_Click()
{
    CopyGridToClipboard(m, 2);
}

void OutputCommands::CopyWordlist_Click()
{
    CopyWordListToClipboard(m);
}

} // namespace vx
