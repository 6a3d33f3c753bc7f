/*
 * The puzzle window of one slot: a grid box, the list of words still to find, drop shadows, an
 * optional picture panel and a rubber-band line drawn over everything. All layout and hit testing
 * is done in twips and turned into pixels through the zoom factor, so setZoom only has to lay out
 * and render again. The grid box keeps a pixmap that renderGrid paints; its mouse and key events
 * are converted to twips and passed to the form, which hands them to the PuzzleSession and turns
 * each SelectionOutcome into repainting, sounds, messages or finishing the puzzle. The marks of
 * found words are kept as primitives in m_marks, and each list item holds its word's entry index.
 */
#include "puzzleform.h"

#include "core/solve/zoom.h"
#include "core/storage/codepage.h"
#include "gui/platform/announcer.h"
#include "gui/platform/twips.h"
#include "gui/solve/gridaccessible.h"
#include "gui/solve/solving.h"
#include "gui/solve/stats.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"
#include "paint/lettercentre.h"
#include "paint/primitivepainter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace vx
{

namespace
{

constexpr int kPanelWidth = 2200; // twips the picture panel adds to the window
constexpr int kGridOffset = 100;  // the grid box's place in the window
constexpr double kPuzzleFontSize = 9.75;
// 36 characters: DrawGrid divides their total width by 36 to get the average letter width.
const QString kMeasure = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}
QColor windowColour()
{
    return QApplication::palette().color(QPalette::Base);
}
QColor highlight()
{
    return QApplication::palette().color(QPalette::Highlight);
}

// Only trailing spaces are removed; leading spaces and other whitespace stay.
QString trimRight(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

} // namespace

// ---- grid box ---------------------------------------------------------------------------

GridBox::GridBox(PuzzleForm *form)
    : QWidget(form)
    , m_form(form)
{
    // Installs the accessibility factory the first time a grid box is made; later calls do
    // nothing.
    InstallGridAccessibility();
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(tr("Puzzle grid"));
    setFocusPolicy(Qt::StrongFocus);
    // The pixmap covers the whole box, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive with no button held too; onGridMouseMove lets the session decide whether a drag
    // is under way.
    setMouseTracking(true);
}

void GridBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, image);
    const Cell cursor = m_form->session().cursor();
    // A cursor column of 0 means no cell has had the keyboard yet.
    if (hasFocus() && cursor.col > 0) {
        // The keyboard's cell: a dotted box round the letter.
        const QPointF c = PuzzleForm::cellCentre(cursor.col, cursor.row);
        const PuzzleForm *f = m_form;
        QPen pen(highlight(), f->zoomFactor(), Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A 280-twip square centred on the cell, 20 twips inside the 300-twip cell.
        p.drawRect(QRectF(f->toPixels(c.x() - 140), f->toPixels(c.y() - 140), f->toPixels(280),
                          f->toPixels(280)));
    }
}

void GridBox::mousePressEvent(QMouseEvent *e)
{
    // Positions are turned into twips here, so the form's handling never depends on the zoom.
    m_form->onGridMouseDown(e->button(), m_form->toTwips(e->position().x()),
                            m_form->toTwips(e->position().y()));
}

void GridBox::mouseMoveEvent(QMouseEvent *e)
{
    m_form->onGridMouseMove(m_form->toTwips(e->position().x()), m_form->toTwips(e->position().y()));
}

void GridBox::mouseReleaseEvent(QMouseEvent *e)
{
    m_form->onGridMouseUp(e->button(), m_form->toTwips(e->position().x()),
                          m_form->toTwips(e->position().y()));
}

void GridBox::keyPressEvent(QKeyEvent *e)
{
    // Only these keys go to the form; all others go on to QWidget and so to the parent widgets.
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_form->onGridKeyDown(e->key());
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void GridBox::focusInEvent(QFocusEvent *e)
{
    // The first time the grid gets the focus, the keyboard cell starts at the top-left letter.
    if (m_form->session().cursor().col == 0)
        m_form->session().setCursor({1, 1});
    update();
    QWidget::focusInEvent(e);
    // The table has the focus: the keyboard's cell is the focused one inside it.
    NotifyGridFocus(this);
}

void GridBox::focusOutEvent(QFocusEvent *e)
{
    update();
    QWidget::focusOutEvent(e);
}

// ---- rubber band ------------------------------------------------------------------------

RubberLine::RubberLine(PuzzleForm *form)
    : QWidget(form)
    , m_form(form)
{
    setObjectName(QStringLiteral("Line1"));
    // Clicks go through the line to the grid box beneath it, since the line covers the whole
    // window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void RubberLine::setLine(QPointF a, QPointF b)
{
    from = a;
    to = b;
    update();
}

void RubberLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2 * m_form->zoomFactor()));
    p.drawLine(QPointF(m_form->toPixels(from.x()), m_form->toPixels(from.y())),
               QPointF(m_form->toPixels(to.x()), m_form->toPixels(to.y())));
}

// ---- the window -------------------------------------------------------------------------

PuzzleForm::PuzzleForm(MainModule &module, int slot, QWidget *parent)
    : QWidget(parent)
    , m(module)
    , m_slot(slot)
    , m_session(module.Slots[static_cast<size_t>(slot)].SlotSession)
    , m_zoom(ClampZoom(module.settings.Zoom))
{
    setObjectName(QStringLiteral("PuzzleForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    // The window is registered in its slot before anything else, so code that finds a puzzle
    // through its slot, such as ClosePuzzleWindow, reaches it.
    s.SlotWindow = this;
    const PuzzleRecord &rec = m_session->record();

    wordListShadow = new QFrame(this);
    gridShadow = new QFrame(this);
    // Both shadows are dark grey frames; layoutWindow places them 150 twips below and to the right
    // of the grid and the list, and lowers them behind.
    for (QFrame *shape : {wordListShadow, gridShadow}) {
        shape->setAutoFillBackground(true);
        QPalette pal = shape->palette();
        pal.setColor(QPalette::Window, QColor(96, 96, 96));
        shape->setPalette(pal);
    }
    wordListShadow->setObjectName(QStringLiteral("Shape1"));
    gridShadow->setObjectName(QStringLiteral("Shape2"));
    gridBox = new GridBox(this);
    wordList = new QListWidget(this);
    wordList->setObjectName(QStringLiteral("List1"));
    wordList->setAccessibleName(tr("Words to find"));
    // No word is ever shortened: one wider than the list's inside (less the vertical scroll
    // bar, when the list has one) brings a horizontal scroll bar that reaches its end.
    wordList->setTextElideMode(Qt::ElideNone);
    wordList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter watches for the focus entering the list or the grid to update the status bar.
    wordList->installEventFilter(this);
    gridBox->installEventFilter(this);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("Label1"));
    descriptionLabel = new QLabel(this);
    descriptionLabel->setObjectName(QStringLiteral("Label2"));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("Image1"));
    pictureLabel->setAlignment(Qt::AlignCenter);
    for (QWidget *w : {static_cast<QWidget *>(titleLabel), static_cast<QWidget *>(descriptionLabel),
                       static_cast<QWidget *>(pictureLabel)})
        w->hide();
    rubberLine = new RubberLine(this);

    const QString title = trimRight(fromAnsi(fieldText(rec.Title)));
    setWindowTitle(title.isEmpty() ? tr("Untitled") : title);
    // The tag is the slot number with one leading space, for example " 3".
    setProperty("tag", QStringLiteral(" %1").arg(slot));

    // The list shows the words still to find, each item knowing its word.
    for (int i : m_session->remaining()) {
        auto *item = new QListWidgetItem(m_session->word(i), wordList);
        // The entry index is kept on the item, so a found word is removed by index, whatever its
        // text.
        item->setData(Qt::UserRole, i);
    }
    SetWordListFont();
    if (wordList->count() > 0)
        wordList->setCurrentRow(0);
    // Connected to wordFound before announceFound, so a found word is circled and removed from the
    // list before it is announced.
    connect(m_session.get(), &PuzzleSession::wordFound, this, &PuzzleForm::CircleWord);
    connect(m_session.get(), &PuzzleSession::selectingChanged, this,
            &PuzzleForm::onSelectingChanged);
    connect(m_session.get(), &PuzzleSession::cursorMoved, gridBox, qOverload<>(&QWidget::update));
    connect(m_session.get(), &PuzzleSession::cursorMoved, gridBox,
            [this] { NotifyGridFocus(gridBox); });
    connect(m_session.get(), &PuzzleSession::wordFound, this, &PuzzleForm::announceFound);

    layoutWindow();
    DrawGrid();
    ShowPicturePanel();

    if (m.settings.ShowStatsOnLoad) {
        MainModule::setDefaultPointer();
        ShowStatsWindow(m, rec);
        MainModule::setHourglass(); // the rest of the load is work again
        // Only here does loading with the statistics shown make this slot the current one.
        m.CurrentSlot = slot;
    }
    if (m.desktop)
        m.desktop->EnablePuzzleCommands();
    m_session->startCount(m.TimerSeconds());
    if (!m.settings.TimerOn && m.desktop)
        m.desktop->setTimerPanel(tr("Timer is OFF"));
    rubberLine->colour = highlight();
    m.PlayEventSound(5);
}

PuzzleForm::~PuzzleForm()
{
    // The grid box goes first, while the session it reads (for assistive technology too) is
    // still there.
    delete gridBox;
    gridBox = nullptr;
}

void PuzzleForm::SetWordListFont()
{
    // The grid box gets the puzzle font from DrawGrid; the list uses it too unless the font
    // flag says otherwise. A font the machine lacks is replaced by the nearest one.
    QFont listFont(m.settings.FontFlag ? trimRight(m.settings.PuzzleFontName)
                                       : QStringLiteral("MS Sans Serif"));
    // The size follows the zoom: 9.75 points at a factor of 1, 19.5 at a factor of 2.
    listFont.setPointSizeF(kPuzzleFontSize * zoomFactor());
    wordList->setFont(listFont);
}

QMdiSubWindow *PuzzleForm::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QPointF PuzzleForm::cellCentre(int col, int row)
{
    // Each cell is 300 twips square: column 1, row 1 is centred at (200, 300), column 2 of the
    // same row at (500, 300).
    return {(col - 1) * 300.0 + 200, row * 300.0};
}

double PuzzleForm::toPixels(double tw) const
{
    // At 100 % this is exactly the designed conversion: the factor is 1.
    return tw / twips::kPerPixel * zoomFactor();
}

double PuzzleForm::toTwips(double px) const
{
    // The inverse of toPixels: a pixel position is divided by the zoom factor after converting to
    // twips.
    return px * twips::kPerPixel / zoomFactor();
}

QRect PuzzleForm::pixelRect(double x, double y, double width, double height) const
{
    // Each value is rounded on its own, so width and height come from the twip sizes and not from
    // the difference of two rounded edges.
    auto round = [this](double tw) {
        return static_cast<int>(std::lround(toPixels(tw)));
    };
    return {round(x), round(y), round(width), round(height)};
}

void PuzzleForm::setZoom(int percent)
{
    // An unchanged zoom after clamping returns early without laying out or drawing again.
    percent = ClampZoom(percent);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    // Everything is laid out and drawn from twips again; the marks of found words are kept
    // as primitives in twips, so they are painted anew on their letters.
    gridBox->setFont(puzzleFont(gridBox->font().family()));
    SetWordListFont();
    layoutWindow();
    if (m_picturePanel)
        layoutPicturePanel();
    // renderGrid and not DrawGrid: DrawGrid would clear m_marks and lose the circles of found
    // words.
    renderGrid();
}

void PuzzleForm::layoutWindow()
{
    const int w = m_session->width(), h = m_session->height();
    // The picture panel takes 2200 twips on the left and pushes everything right.
    const int offset = m_picturePanel ? kPanelWidth : 0;
    auto place = [this](QWidget *widget, double x, double y, double width, double height) {
        widget->setGeometry(pixelRect(x, y, width, height));
    };
    // A grid of 10 by 12 cells gets a box of 3120 by 3900 twips at (100, 100); the extra row and
    // the 120 twips leave room round the letters.
    place(gridBox, kGridOffset + offset, kGridOffset, w * 300.0 + 300 / 2.5, (h + 1) * 300.0);
    // The list sits 550 twips past the cells, at 3550 twips for 10 columns, and has 320 twips per
    // row of the grid.
    place(wordList, w * 300.0 + 550 + offset, kGridOffset, 2000, h * 320.0);
    place(gridShadow, kGridOffset + offset + 150, kGridOffset + 150, w * 300.0 + 300 / 2.5,
          (h + 1) * 300.0);
    place(wordListShadow, w * 300.0 + 550 + offset + 150, kGridOffset + 150, 2000, h * 320.0);
    // The shadows go under every other child and the rubber line over all of them.
    wordListShadow->lower();
    gridShadow->lower();
    rubberLine->setGeometry(rect());
    rubberLine->raise();
    // The designed outer size: for 10 by 12 cells without the panel, 6000 by 4700 twips.
    const QSize outer(static_cast<int>(std::lround(toPixels(w * 300.0 + 3000 + offset))),
                      static_cast<int>(std::lround(toPixels(h * 300.0 + 1100))));
    m_designedSize = outer;
    QMdiSubWindow *sub = subWindow();
    // Outside an MDI area the form itself is the window and takes the size directly.
    if (!sub) {
        resize(outer);
        return;
    }
    // A maximized or minimized sub-window is not resized; sizeHint still reports the new designed
    // size.
    if (sub->isMaximized() || sub->isMinimized()) {
        updateGeometry(); // the new size is taken when the window is restored
        return;
    }
    // The designed size is applied to the sub-window, frame included.
    sub->resize(outer);
    updateGeometry();
}

void PuzzleForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The rubber band may run anywhere over the window, whatever size it has grown to.
    rubberLine->setGeometry(rect());
    // The designed size counts the sub-window's frame; learn what the frame takes whenever
    // the frame holds the window in its normal state.
    const QMdiSubWindow *sub = subWindow();
    if (sub && sub->isVisible() && !sub->isMaximized() && !sub->isMinimized())
        m_frameSize = sub->size() - size();
}

QSize PuzzleForm::sizeHint() const
{
    // The size the window is laid out for; arranging the windows asks for it.
    return m_designedSize.isValid() ? m_designedSize - m_frameSize : QWidget::sizeHint();
}

QFont PuzzleForm::puzzleFont(const QString &family) const
{
    QFont font(family);
    font.setPointSizeF(kPuzzleFontSize * zoomFactor());
    font.setItalic(false);
    return font;
}

void PuzzleForm::DrawGrid()
{
    // The average letter is measured at the designed size: it is twips of the layout.
    QFont font(trimRight(m.settings.PuzzleFontName));
    font.setPointSizeF(kPuzzleFontSize);
    font.setItalic(false);
    const QFontMetrics fm(font);
    // The average width is the advance of all 36 measuring characters, in twips, divided by 36.
    CharWidth =
        static_cast<int>(std::lround(twips::fromPixels(fm.horizontalAdvance(kMeasure)) / 36.0));
    CharHeight = static_cast<int>(std::lround(twips::fromPixels(fm.height())));
    gridBox->setFont(puzzleFont(font.family()));
    // All marks are dropped; RedrawFoundWords circles the found words again after calling this.
    m_marks.clear();
    renderGrid();
}

void PuzzleForm::renderGrid()
{
    const int w = m_session->width(), h = m_session->height();
    // The pixmap takes the grid box's current size, so the box must already be laid out for the
    // present zoom.
    QPixmap image(gridBox->size());
    image.fill(windowColour());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(gridBox->font());
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            const QString letter = m_session->cellText({c, r});
            // The letter's ink goes on the cell centre, where the hit test, the keyboard
            // cursor and the marks of found words aim, whatever the font's proportions.
            const QPointF centre = cellCentre(c, r);
            // Each cell gets the highlight colour while it is the selection's start or a shown
            // end, the window text colour otherwise.
            p.setPen(letterColour({c, r}));
            drawTextCentredOn(p, QPointF(toPixels(centre.x()), toPixels(centre.y())), letter);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QApplication::palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    // The border stops 10 twips short of the right and bottom edges.
    const int inset = static_cast<int>(std::lround(toPixels(10)));
    p.drawRect(QRect(0, 0, image.width() - 1 - inset, image.height() - 1 - inset));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(windowText(), zoomFactor()));
    // toPixels(1) is the number of pixels per twip, which scales the twip primitives to the
    // current zoom.
    paintPrimitives(p, m_marks, toPixels(1));
    p.end();
    gridBox->image = image;
    gridBox->update();
}

void PuzzleForm::ShowPicturePanel()
{
    // Nothing to do while no puzzle is open, or for a slot that is unused or a puzzle without a
    // picture.
    if (m.OpenPuzzleCount() == 0)
        return;
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const PuzzleRecord &rec = m_session->record();
    if (!s.used() || !rec.hasPicture())
        return;
    // With the setting off, a panel already shown is hidden and the window shrinks back; otherwise
    // nothing changes.
    if (!m.settings.ShowPictureOn) {
        if (m_picturePanel) {
            m_picturePanel = false;
            titleLabel->hide();
            descriptionLabel->hide();
            pictureLabel->hide();
            layoutWindow();
        }
        return;
    }
    if (m_picturePanel)
        return; // already shown: never widen twice
    m_picturePanel = true;
    layoutWindow();
    layoutPicturePanel();
    titleLabel->show();
    pictureLabel->show();
    descriptionLabel->show();
}

void PuzzleForm::layoutPicturePanel()
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const PuzzleRecord &rec = m_session->record();
    QFont titleFont(QStringLiteral("MS Sans Serif"), 12);
    titleFont.setPointSizeF(12.0 * zoomFactor());
    titleLabel->setFont(titleFont);
    titleLabel->setGeometry(pixelRect(90, kGridOffset, 2000, 300));
    const QFontMetrics fm(titleFont);
    QString title = fromAnsi(fieldText(rec.Title)).trimmed();
    // A title wider than 2000 twips is shortened until it fits in 1800 twips, and "..." is added
    // in the room left.
    if (toTwips(fm.horizontalAdvance(title)) > 2000) {
        while (!title.isEmpty() && toTwips(fm.horizontalAdvance(title)) > 1800)
            title.chop(1);
        title += QStringLiteral("...");
    }
    titleLabel->setText(title.isEmpty() ? tr("{No Title}") : title);
    pictureLabel->setGeometry(pixelRect(120, kGridOffset + 450, 2000, 2000));
    // The picture is scaled to fit the label with its proportions kept; with no picture the label
    // keeps its pixmap.
    if (!s.SlotPicture.isNull())
        pictureLabel->setPixmap(QPixmap::fromImage(s.SlotPicture.scaled(
            pictureLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    descriptionLabel->setText(fromAnsi(fieldText(rec.Description)).trimmed());
    QFont descriptionFont = font();
    // A font set in pixels reports a point size of -1 and is left at its size.
    if (descriptionFont.pointSizeF() > 0)
        descriptionFont.setPointSizeF(descriptionFont.pointSizeF() * zoomFactor());
    descriptionLabel->setFont(descriptionFont);
    descriptionLabel->setGeometry(
        pixelRect(90, kGridOffset + 450 + 2200, 2000, std::max(300.0, toTwips(height()) - 2900.0)));
}

QColor PuzzleForm::letterColour(Cell cell) const
{
    // The first letter of an open selection is marked, and both ends of one that ended while
    // the user is told of it.
    const bool marked = cell == m_session->selectionStart() || m_shownEnds.contains(cell);
    return marked ? highlight() : windowText();
}

QStringList PuzzleForm::remainingWords() const
{
    QStringList out;
    for (int i = 0; i < wordList->count(); ++i)
        out << wordList->item(i)->text();
    return out;
}

int PuzzleForm::currentListEntry() const
{
    const QListWidgetItem *item = wordList->currentItem();
    // No current item, or one with empty text, gives -1.
    if (!item || item->text().isEmpty())
        return -1;
    return item->data(Qt::UserRole).toInt();
}

void PuzzleForm::CircleWord(int entry)
{
    // An entry out of range draws nothing, but the sound still plays and the list is still
    // searched.
    if (entry >= 0 && entry < m_session->wordCount()) {
        const WordCells c = m_session->cells(entry);
        const QList<DrawPrimitive> mark = CircleWordPrimitives(
            m.settings.CirclingMethod, c.startRow, c.startCol, c.endRow, c.endCol);
        // Kept in m_marks so later renders repaint it, and drawn straight onto the pixmap now so
        // the grid need not be rendered again.
        m_marks += mark;
        QPainter p(&gridBox->image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(windowText(), zoomFactor()));
        paintPrimitives(p, mark, toPixels(1));
        p.end();
        gridBox->update();
    }
    m.PlayEventSound(3);
    // While the circles are being redrawn, the list is left as it is.
    if (m.RedrawingCircles)
        return;
    for (int i = 0; i < wordList->count(); ++i) {
        if (wordList->item(i)->data(Qt::UserRole).toInt() == entry) {
            delete wordList->takeItem(i);
            break;
        }
    }
    if (wordList->count() > 0)
        wordList->setCurrentRow(0);
}

void PuzzleForm::RedrawFoundWords()
{
    DrawGrid();
    // The previous flag is restored afterwards, so a caller that had already set it keeps it set.
    const bool redrawing = m.RedrawingCircles;
    m.RedrawingCircles = true;
    for (int i = 0; i < m_session->wordCount(); ++i) {
        if (m_session->isFound(i))
            CircleWord(i);
    }
    m.RedrawingCircles = redrawing;
}

// ---- selecting --------------------------------------------------------------------------

void PuzzleForm::setDragCommandEnabled(bool enabled)
{
    if (m.desktop)
        m.desktop->action(QStringLiteral("DragandDrop"))->setEnabled(enabled);
}

void PuzzleForm::refusal(const QString &text)
{
    if (m.desktop)
        m.desktop->announcer()->announce(text);
    // A refusal is both announced through the desktop's announcer, when there is a desktop, and
    // reported through reportError.
    m.reportError(text, tr("Solving a Puzzle"));
}

void PuzzleForm::onSelectingChanged(bool selecting)
{
    // The selection mode cannot change in the middle of a selection, whichever mode it is.
    setDragCommandEnabled(!selecting);
    if (!selecting)
        rubberLine->hide();
}

Cell PuzzleForm::cellAt(double x, double y) const
{
    return HitTest(x, y, m_session->width(), m_session->height());
}

void PuzzleForm::showOutcome(const SelectionOutcome &o)
{
    // A start is drawn to highlight its first letter, and a cancel to remove that highlight;
    // Ignored changes nothing.
    switch (o.kind) {
    case SelectionOutcome::Ignored:
        return;
    case SelectionOutcome::Started:
        renderGrid();
        if (o.byMarks)
            m.PlayEventSound(7);
        return;
    case SelectionOutcome::Cancelled:
        renderGrid();
        return;
    default:
        break;
    }
    // The ends of a finished selection stay highlighted while the sound plays or the refusal is
    // reported, then the grid is drawn again without them.
    for (const Cell cell : {o.start, o.end}) {
        if (cell.col > 0)
            m_shownEnds << cell;
    }
    renderGrid();
    if (o.kind == SelectionOutcome::Found) {
        if (o.byMarks && trimRight(m.settings.EventWave[2]).isEmpty())
            m.PlayEventSound(7);
    } else {
        refusal(o.message());
    }
    m_shownEnds.clear();
    renderGrid();
    // Only an evaluated outcome can have solved the puzzle; the others stop here.
    if (!o.evaluated())
        return;
    // A solved puzzle is finished; otherwise the list's first remaining word is selected again.
    if (m_session->isSolved())
        finishPuzzle();
    else
        wordList->setCurrentRow(0);
}

void PuzzleForm::onGridMouseDown(Qt::MouseButton button, double x, double y)
{
    // Any click on the grid makes this slot the current one.
    m.CurrentSlot = m_slot;
    // The drag mode is taken from the settings at each press, so a setting changed meanwhile
    // applies to the next selection.
    m_session->setDragMode(m.settings.DragDropOn);
    const PointerButton which = button == Qt::LeftButton    ? PointerButton::Left
                                : button == Qt::RightButton ? PointerButton::Right
                                                            : PointerButton::Other;
    const SelectionOutcome o = m_session->press(cellAt(x, y), which);
    // Only a started selection records the point, in grid twips, where the rubber line begins.
    if (o.kind == SelectionOutcome::Started)
        m_dragFrom = QPointF(x, y);
    showOutcome(o);
}

void PuzzleForm::onGridMouseMove(double x, double y)
{
    // Only a drag follows the pointer; a selection made from the keyboard does not.
    if (!m_session->move(cellAt(x, y)))
        return;
    // The line runs in window coordinates, from near the start point to the pointer.
    const double left = toTwips(gridBox->x());
    // The box's position in twips turns grid twips into window twips for the line, which covers
    // the whole window.
    const double top = toTwips(gridBox->y());
    rubberLine->setLine(QPointF(m_dragFrom.x() + left - 80, m_dragFrom.y() + top - 85),
                        QPointF(x + left - 70, y + top - 85));
    rubberLine->show();
    rubberLine->raise();
}

void PuzzleForm::onGridMouseUp(Qt::MouseButton, double x, double y)
{
    // A release without a drag under way is ignored.
    if (!m_session->dragging())
        return;
    m.CurrentSlot = m_slot;
    showOutcome(m_session->release(cellAt(x, y)));
}

void PuzzleForm::onGridKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Left:
        m_session->key(GridKey::Left);
        break;
    case Qt::Key_Right:
        m_session->key(GridKey::Right);
        break;
    case Qt::Key_Up:
        m_session->key(GridKey::Up);
        break;
    case Qt::Key_Down:
        m_session->key(GridKey::Down);
        break;
    case Qt::Key_Escape:
        // Escape takes back a started selection, as the right button does.
        if (m_session->selecting())
            m.CurrentSlot = m_slot;
        showOutcome(m_session->key(GridKey::Escape));
        break;
    default: {
        // Space or Enter marks the cell: first the start letter, then the end letter, just
        // like two clicks, whatever the drag setting says; not while a drag is under way.
        m.CurrentSlot = m_slot;
        m_session->setDragMode(m.settings.DragDropOn);
        // If the form was destroyed while the outcome was shown, it returns before touching
        // gridBox.
        QPointer<PuzzleForm> self(this);
        showOutcome(m_session->key(GridKey::Mark));
        if (!self)
            return;
        break;
    }
    }
    gridBox->update();
}

void PuzzleForm::announceFound(int entry)
{
    if (entry < 0 || entry >= m_session->wordCount())
        return;
    // The names of the found word's cells change to include ", found".
    NotifyGridNames(gridBox, CellsOf(m_session->cells(entry)));
    if (!m.desktop)
        return;
    const int left = m_session->remainingCount();
    const QString word = trimRight(m_session->word(entry));
    // The singular message is used for exactly one word left; any other count uses the plural.
    m.desktop->announcer()->announce(left == 1 ? tr("%1 found, 1 word left").arg(word)
                                               : tr("%1 found, %2 words left").arg(word).arg(left));
}

void PuzzleForm::finishPuzzle()
{
    FinishSolvedPuzzle(m, m_slot, tr("Solving a Puzzle"));
}

// ---- focus, status bar and closing ------------------------------------------------------

void PuzzleForm::updateStatusText()
{
    m.CurrentSlot = m_slot;
    // The current record follows the window; the status bar shows it 1-based, out of the book's
    // record count.
    m.CurrentRecord = m.Slots[static_cast<size_t>(m_slot)].SlotRecord;
    if (m.desktop && !m.BookPath.isEmpty())
        m.desktop->setBookPanel(tr(" %1 - Puzzle #%2 of %3")
                                    .arg(m.BookPath.toUpper())
                                    .arg(m.CurrentRecord + 1)
                                    .arg(m.book.RecordCount()));
}

bool PuzzleForm::eventFilter(QObject *watched, QEvent *event)
{
    // Moving the focus into the list or the grid makes this window's slot and record the current
    // ones.
    if (event->type() == QEvent::FocusIn && (watched == wordList || watched == gridBox))
        updateStatusText();
    return QWidget::eventFilter(watched, event);
}

void PuzzleForm::closeEvent(QCloseEvent *event)
{
    // m_closing makes sure UnloadPuzzleWindow runs once, even if the close comes again while the
    // slot is unloaded.
    if (!m_closing) {
        m_closing = true;
        UnloadPuzzleWindow(m, m_slot);
    }
    event->accept();
}

void ClosePuzzleWindow(MainModule &m, int slot)
{
    // A slot out of range, or one without a window, is ignored.
    if (slot < 0 || slot >= kSlotCount)
        return;
    PuzzleForm *form = m.Slots[static_cast<size_t>(slot)].SlotWindow;
    if (!form)
        return;
    // In an MDI area the sub-window is closed so its frame goes with the form.
    if (QMdiSubWindow *sub = form->subWindow())
        sub->close();
    else
        form->close();
}

} // namespace vx
