#include "puzzleform.h"

#include "paint/lettercentre.h"
#include "paint/primitivepainter.h"
#include "platform/twips.h"
#include "shell/mainform.h"
#include "shell/mainmodule.h"
#include "solve/solving.h"
#include "solve/stats.h"
#include "storage/codepage.h"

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

double toTwips(double px)
{
    return px * twips::kPerPixel;
}
double toPx(double tw)
{
    return tw / twips::kPerPixel;
}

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
    setObjectName(QStringLiteral("Picture1"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void GridBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, image);
    if (hasFocus() && keyCursor.x() > 0) {
        // The keyboard's cell: a dotted box round the letter.
        const QPointF c = PuzzleForm::cellCentre(keyCursor.x(), keyCursor.y());
        QPen pen(highlight(), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(toPx(c.x() - 140), toPx(c.y() - 140), toPx(280), toPx(280)));
    }
}

void GridBox::mousePressEvent(QMouseEvent *e)
{
    m_form->Picture1_MouseDown(e->button(), toTwips(e->position().x()), toTwips(e->position().y()));
}

void GridBox::mouseMoveEvent(QMouseEvent *e)
{
    m_form->Picture1_MouseMove(toTwips(e->position().x()), toTwips(e->position().y()));
}

void GridBox::mouseReleaseEvent(QMouseEvent *e)
{
    m_form->Picture1_MouseUp(e->button(), toTwips(e->position().x()), toTwips(e->position().y()));
}

void GridBox::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_form->Picture1_KeyDown(e->key());
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void GridBox::focusInEvent(QFocusEvent *e)
{
    if (keyCursor.x() < 0)
        keyCursor = QPoint(1, 1);
    update();
    QWidget::focusInEvent(e);
}

void GridBox::focusOutEvent(QFocusEvent *e)
{
    update();
    QWidget::focusOutEvent(e);
}

// ---- rubber band ------------------------------------------------------------------------

RubberLine::RubberLine(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Line1"));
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
    p.setPen(QPen(colour, 2));
    p.drawLine(QPointF(toPx(from.x()), toPx(from.y())), QPointF(toPx(to.x()), toPx(to.y())));
}

// ---- the window -------------------------------------------------------------------------

PuzzleForm::PuzzleForm(MainModule &module, int slot, QWidget *parent)
    : QWidget(parent)
    , m(module)
    , m_slot(slot)
{
    setObjectName(QStringLiteral("PuzzleForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    s.SlotWindow = this;
    const PuzzleRecord &rec = s.SlotPuzzle;

    Shape1 = new QFrame(this);
    Shape2 = new QFrame(this);
    for (QFrame *shape : {Shape1, Shape2}) {
        shape->setAutoFillBackground(true);
        QPalette pal = shape->palette();
        pal.setColor(QPalette::Window, QColor(96, 96, 96));
        shape->setPalette(pal);
    }
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Picture1 = new GridBox(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // No word is ever shortened: one wider than the list's inside (less the vertical scroll
    // bar, when the list has one) brings a horizontal scroll bar that reaches its end.
    List1->setTextElideMode(Qt::ElideNone);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    List1->installEventFilter(this);
    Picture1->installEventFilter(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Image1)})
        w->hide();
    Line1 = new RubberLine(this);

    const QString title = trimRight(fromAnsi(fieldText(rec.Title)));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Untitled") : title);
    setProperty("tag", QStringLiteral(" %1").arg(slot));

    for (const QByteArray &word : s.SlotWords)
        List1->addItem(fromAnsi(word));
    SetWordListFont();
    if (List1->count() > 0)
        List1->setCurrentRow(0);

    layoutWindow();
    DrawGrid();
    ShowPicturePanel();

    if (m.settings.ShowStatsOnLoad) {
        MainModule::setDefaultPointer();
        ShowStatsWindow(m, rec);
        MainModule::setHourglass(); // the rest of the load is work again
        m.CurrentSlot = slot;
    }
    if (m.mainform)
        m.mainform->EnablePuzzleCommands();
    s.SlotStartTime = m.TimerSeconds();
    if (!m.settings.TimerOn && m.mainform)
        m.mainform->setTimerPanel(QStringLiteral("Timer is OFF"));
    Line1->colour = highlight();
    m.PlayEventSound(5);
}

PuzzleForm::~PuzzleForm() = default;

void PuzzleForm::SetWordListFont()
{
    // The grid box gets the puzzle font from DrawGrid; the list uses it too unless the font
    // flag says otherwise. A font the machine lacks is replaced by the nearest one.
    QFont listFont(m.settings.FontFlag ? trimRight(m.settings.PuzzleFontName)
                                       : QStringLiteral("MS Sans Serif"));
    listFont.setPointSizeF(kPuzzleFontSize);
    List1->setFont(listFont);
}

QMdiSubWindow *PuzzleForm::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QPointF PuzzleForm::cellCentre(int col, int row)
{
    return {(col - 1) * 300.0 + 200, row * 300.0};
}

void PuzzleForm::layoutWindow()
{
    const PuzzleRecord &rec = m.Slots[static_cast<size_t>(m_slot)].SlotPuzzle;
    const int w = rec.Width, h = rec.Height;
    const int offset = m_picturePanel ? kPanelWidth : 0;
    auto place = [](QWidget *widget, double x, double y, double width, double height) {
        widget->setGeometry(twips::toPixels(x, y, width, height));
    };
    place(Picture1, kGridOffset + offset, kGridOffset, w * 300.0 + 300 / 2.5, (h + 1) * 300.0);
    place(List1, w * 300.0 + 550 + offset, kGridOffset, 2000, h * 320.0);
    place(Shape2, kGridOffset + offset + 150, kGridOffset + 150, w * 300.0 + 300 / 2.5,
          (h + 1) * 300.0);
    place(Shape1, w * 300.0 + 550 + offset + 150, kGridOffset + 150, 2000, h * 320.0);
    Shape1->lower();
    Shape2->lower();
    Line1->setGeometry(rect());
    Line1->raise();
    const QSize outer(twips::toPixels(w * 300.0 + 3000 + offset),
                      twips::toPixels(h * 300.0 + 1100));
    m_designedSize = outer;
    QMdiSubWindow *sub = subWindow();
    if (!sub) {
        resize(outer);
        return;
    }
    if (sub->isMaximized() || sub->isMinimized()) {
        updateGeometry(); // the new size is taken when the window is restored
        return;
    }
    sub->resize(outer);
    updateGeometry();
}

void PuzzleForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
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

void PuzzleForm::DrawGrid()
{
    QFont font(trimRight(m.settings.PuzzleFontName));
    font.setPointSizeF(kPuzzleFontSize);
    font.setItalic(false);
    Picture1->setFont(font);
    const QFontMetrics fm(font);
    CharWidth =
        static_cast<int>(std::lround(twips::fromPixels(fm.horizontalAdvance(kMeasure)) / 36.0));
    CharHeight = static_cast<int>(std::lround(twips::fromPixels(fm.height())));
    m_cellColour.clear();
    m_marks.clear();
    renderGrid();
}

void PuzzleForm::renderGrid()
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const int w = s.SlotPuzzle.Width, h = s.SlotPuzzle.Height;
    QPixmap image(Picture1->size());
    image.fill(windowColour());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Picture1->font());
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            const char byte = LetterAt(s.SlotGrid, w, h, {c, r});
            const QString letter = fromAnsi(QByteArray(1, byte));
            // The letter's ink goes on the cell centre, where the hit test, the keyboard
            // cursor and the marks of found words aim, whatever the font's proportions.
            const QPointF centre = cellCentre(c, r);
            p.setPen(m_cellColour.value((r - 1) * w + (c - 1), windowText()));
            drawTextCentredOn(p, QPointF(toPx(centre.x()), toPx(centre.y())), letter);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QApplication::palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, image.width() - 1 - twips::toPixels(10),
                     image.height() - 1 - twips::toPixels(10)));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(windowText(), 1));
    paintPrimitives(p, m_marks, 1.0 / twips::kPerPixel);
    p.end();
    Picture1->image = image;
    Picture1->update();
}

void PuzzleForm::ShowPicturePanel()
{
    if (m.OpenPuzzleCount() == 0)
        return;
    PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    if (!s.used() || !s.SlotPuzzle.hasPicture())
        return;
    if (!m.settings.ShowPictureOn) {
        if (m_picturePanel) {
            m_picturePanel = false;
            Label1->hide();
            Label2->hide();
            Image1->hide();
            layoutWindow();
        }
        return;
    }
    if (m_picturePanel)
        return; // already shown: never widen twice
    m_picturePanel = true;
    layoutWindow();

    QFont titleFont(QStringLiteral("MS Sans Serif"), 12);
    Label1->setFont(titleFont);
    Label1->setGeometry(twips::toPixels(90, kGridOffset, 2000, 300));
    const QFontMetrics fm(titleFont);
    QString title = fromAnsi(fieldText(s.SlotPuzzle.Title)).trimmed();
    if (twips::fromPixels(fm.horizontalAdvance(title)) > 2000) {
        while (!title.isEmpty() && twips::fromPixels(fm.horizontalAdvance(title)) > 1800)
            title.chop(1);
        title += QStringLiteral("...");
    }
    Label1->setText(title.isEmpty() ? QStringLiteral("{No Title}") : title);
    Image1->setGeometry(twips::toPixels(120, kGridOffset + 450, 2000, 2000));
    if (!s.SlotPicture.isNull())
        Image1->setPixmap(QPixmap::fromImage(
            s.SlotPicture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    Label2->setText(fromAnsi(fieldText(s.SlotPuzzle.Description)).trimmed());
    Label2->setGeometry(twips::toPixels(90, kGridOffset + 450 + 2200, 2000,
                                        std::max(300.0, twips::fromPixels(height()) - 2900.0)));
    Label1->show();
    Image1->show();
    Label2->show();
}

void PuzzleForm::MarkLetter(double x, double y, const QColor &colour)
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const int w = s.SlotPuzzle.Width, h = s.SlotPuzzle.Height;
    const Cell c = HitTest(x, y, w, h);
    CurCol = c.col;
    CurRow = c.row;
    const int key = (c.row - 1) * w + (c.col - 1);
    if (colour == windowText())
        m_cellColour.remove(key);
    else
        m_cellColour.insert(key, colour);
    renderGrid();
}

QColor PuzzleForm::letterColour(Cell cell) const
{
    const int width = m.Slots[static_cast<size_t>(m_slot)].SlotPuzzle.Width;
    return m_cellColour.value((cell.row - 1) * width + (cell.col - 1), windowText());
}

QStringList PuzzleForm::remainingWords() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    return out;
}

QString PuzzleForm::FindWordAt(int &startCol, int &startRow, int &endCol, int &endRow)
{
    PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    QStringList words;
    QList<WordCells> cells;
    for (int i = 0; i < s.SlotWords.size(); ++i) {
        words << fromAnsi(s.SlotWords[i]);
        cells.append({s.SlotStartRow.value(i), s.SlotStartCol.value(i), s.SlotEndRow.value(i),
                      s.SlotEndCol.value(i)});
    }
    const QString word =
        FindWordInGrid(words, cells, remainingWords(), s.SlotGrid, s.SlotPuzzle.Width,
                       s.SlotPuzzle.Height, startCol, startRow, endCol, endRow);
    // A word found at another copy than the stored one is marked where it was found.
    for (int i = 0; i < cells.size() && i < s.SlotStartRow.size(); ++i) {
        s.SlotStartRow[i] = cells[i].startRow;
        s.SlotStartCol[i] = cells[i].startCol;
        s.SlotEndRow[i] = cells[i].endRow;
        s.SlotEndCol[i] = cells[i].endCol;
    }
    return word;
}

void PuzzleForm::CircleWord(const QString &word)
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const QString key = word.toUpper();
    qsizetype index = -1;
    for (qsizetype i = 0; i < s.SlotWords.size(); ++i) {
        if (fromAnsi(s.SlotWords[i]).toUpper() == key) {
            index = i;
            break;
        }
    }
    if (index >= 0) {
        const QList<DrawPrimitive> mark =
            CircleWordPrimitives(m.settings.CirclingMethod, s.SlotStartRow[index],
                                 s.SlotStartCol[index], s.SlotEndRow[index], s.SlotEndCol[index]);
        m_marks += mark;
        QPainter p(&Picture1->image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(windowText(), 1));
        paintPrimitives(p, mark, 1.0 / twips::kPerPixel);
        p.end();
        Picture1->update();
    }
    m.PlayEventSound(3);
    if (m.RedrawingCircles)
        return;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text().toUpper() == key) {
            delete List1->takeItem(i);
            break;
        }
    }
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void PuzzleForm::RedrawFoundWords()
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    DrawGrid();
    const QStringList remaining = remainingWords();
    const bool redrawing = m.RedrawingCircles;
    m.RedrawingCircles = true;
    for (const QByteArray &word : s.SlotWords) {
        const QString text = fromAnsi(word);
        bool stillThere = false;
        for (const QString &r : remaining)
            stillThere = stillThere || r.trimmed().toUpper() == text.trimmed().toUpper();
        if (!stillThere)
            CircleWord(text);
    }
    m.RedrawingCircles = redrawing;
}

// ---- selecting --------------------------------------------------------------------------

void PuzzleForm::setDragCommandEnabled(bool enabled)
{
    if (m.mainform)
        m.mainform->action(QStringLiteral("DragandDrop"))->setEnabled(enabled);
}

void PuzzleForm::refusal(const QString &text)
{
    m.reportError(text, QStringLiteral("Solving a Puzzle"));
}

void PuzzleForm::setSelecting(bool on, bool byKeyboard)
{
    Selecting = on;
    m_keySelection = on && byKeyboard;
    // The selection mode cannot change in the middle of a selection, whichever mode it is.
    setDragCommandEnabled(!on);
    if (!on)
        Line1->hide();
}

void PuzzleForm::cancelSelection()
{
    if (!Selecting)
        return;
    m.CurrentSlot = m_slot;
    MarkLetter(StartX, StartY, windowText());
    setSelecting(false);
}

bool PuzzleForm::refuseEmptyCell(Cell cell)
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    if (LetterAt(s.SlotGrid, s.SlotPuzzle.Width, s.SlotPuzzle.Height, cell) != ' ')
        return false;
    setSelecting(false);
    refusal(QStringLiteral("Click on a letter, not empty space!"));
    MarkLetter(StartX, StartY, windowText());
    return true;
}

void PuzzleForm::markCell(double x, double y, bool byKeyboard)
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const Cell cell = HitTest(x, y, s.SlotPuzzle.Width, s.SlotPuzzle.Height);
    const bool first = !Selecting;
    setSelecting(first, byKeyboard);
    m_twoMarks = true;
    if (refuseEmptyCell(cell))
        return;
    MarkLetter(x, y, highlight());
    if (first) {
        m.PlayEventSound(7);
        StartCol = cell.col;
        StartRow = cell.row;
        StartX = x;
        StartY = y;
        return;
    }
    EndCol = cell.col;
    EndRow = cell.row;
    evaluateSelection(x, y);
}

void PuzzleForm::Picture1_MouseDown(Qt::MouseButton button, double x, double y)
{
    m.CurrentSlot = m_slot;
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    const Cell cell = HitTest(x, y, s.SlotPuzzle.Width, s.SlotPuzzle.Height);
    if (m.settings.DragDropOn) {
        // A selection started from the keyboard ends at a press of the mouse, which starts
        // a drag of its own (the right button only ends it).
        if (Selecting && m_keySelection)
            cancelSelection();
        if (button != Qt::LeftButton)
            return;
        setSelecting(true);
        m_twoMarks = false;
        if (refuseEmptyCell(cell))
            return;
        MarkLetter(x, y, highlight());
        StartCol = cell.col;
        StartRow = cell.row;
        StartX = x;
        StartY = y;
        return;
    }

    if (button == Qt::RightButton && Selecting) {
        cancelSelection();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    markCell(x, y, false);
}

void PuzzleForm::Picture1_MouseMove(double x, double y)
{
    // Only a drag follows the pointer; a selection made from the keyboard does not.
    if (!Selecting || !m.settings.DragDropOn || m_keySelection)
        return;
    // The line runs in window coordinates, from near the start point to the pointer.
    const double left = twips::fromPixels(Picture1->x());
    const double top = twips::fromPixels(Picture1->y());
    Line1->setLine(QPointF(StartX + left - 80, StartY + top - 85),
                   QPointF(x + left - 70, y + top - 85));
    Line1->show();
    Line1->raise();
}

void PuzzleForm::Picture1_MouseUp(Qt::MouseButton, double x, double y)
{
    if (!Selecting || !m.settings.DragDropOn || m_keySelection)
        return;
    m.CurrentSlot = m_slot;
    setSelecting(false);
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    MarkLetter(x, y, highlight());
    const Cell cell = HitTest(x, y, s.SlotPuzzle.Width, s.SlotPuzzle.Height);
    EndCol = cell.col;
    EndRow = cell.row;
    evaluateSelection(x, y);
}

void PuzzleForm::Picture1_KeyDown(int key)
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m_slot)];
    QPoint &cur = Picture1->keyCursor;
    if (cur.x() < 0)
        cur = QPoint(1, 1);
    switch (key) {
    case Qt::Key_Left:
        cur.rx() = std::max(1, cur.x() - 1);
        break;
    case Qt::Key_Right:
        cur.rx() = std::min<int>(s.SlotPuzzle.Width, cur.x() + 1);
        break;
    case Qt::Key_Up:
        cur.ry() = std::max(1, cur.y() - 1);
        break;
    case Qt::Key_Down:
        cur.ry() = std::min<int>(s.SlotPuzzle.Height, cur.y() + 1);
        break;
    case Qt::Key_Escape:
        // Escape takes back a started selection, as the right button does.
        cancelSelection();
        break;
    default: {
        // Space or Enter marks the cell: first the start letter, then the end letter, just
        // like two clicks, whatever the drag setting says; not while a drag is under way.
        if (Selecting && !m_keySelection && m.settings.DragDropOn)
            break;
        m.CurrentSlot = m_slot;
        const QPointF c = cellCentre(cur.x(), cur.y());
        QPointer<PuzzleForm> self(this);
        markCell(c.x(), c.y(), true);
        if (!self)
            return;
        break;
    }
    }
    Picture1->update();
}

void PuzzleForm::evaluateSelection(double endX, double endY)
{
    const bool twoClicks = m_twoMarks;
    const QString word = FindWordAt(StartCol, StartRow, EndCol, EndRow);
    if (word.isEmpty()) {
        refusal(QStringLiteral("There is no word at the coordinates you selected!"));
    } else if (word == QLatin1String("-1")) {
        refusal(QStringLiteral("You have already found that word!"));
    } else {
        CircleWord(word);
        if (twoClicks && trimRight(m.settings.EventWave[2]).isEmpty())
            m.PlayEventSound(7);
        m.Slots[static_cast<size_t>(m_slot)].SlotChanged = true;
    }
    MarkLetter(StartX, StartY, windowText());
    MarkLetter(endX, endY, windowText());
    CurCol = 0;
    CurRow = 0;
    if (List1->count() == 0)
        finishPuzzle();
    else
        List1->setCurrentRow(0);
}

void PuzzleForm::finishPuzzle()
{
    FinishSolvedPuzzle(m, m_slot, QStringLiteral("Solving a Puzzle"));
}

// ---- focus, status bar and closing ------------------------------------------------------

void PuzzleForm::updateStatusText()
{
    m.CurrentSlot = m_slot;
    m.CurrentRecord = m.Slots[static_cast<size_t>(m_slot)].SlotRecord;
    if (m.mainform && !m.BookPath.isEmpty())
        m.mainform->setBookPanel(QStringLiteral(" %1 - Puzzle #%2 of %3")
                                     .arg(m.BookPath.toUpper())
                                     .arg(m.CurrentRecord + 1)
                                     .arg(m.book.RecordCount()));
}

bool PuzzleForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == List1 || watched == Picture1))
        updateStatusText();
    return QWidget::eventFilter(watched, event);
}

void PuzzleForm::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        m_closing = true;
        UnloadPuzzleWindow(m, m_slot);
    }
    event->accept();
}

void ClosePuzzleWindow(MainModule &m, int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    PuzzleForm *form = m.Slots[static_cast<size_t>(slot)].SlotWindow;
    if (!form)
        return;
    if (QMdiSubWindow *sub = form->subWindow())
        sub->close();
    else
        form->close();
}

} // namespace vx
