/*
 * Builds and fills the modal statistics window for one puzzle record, with every place designed in
 * twips and turned into pixels. The constructor makes all the labels and the button, and records
 * each control whose place never changes in m_fixed along with its rectangle. It sets no geometry
 * itself: fill() sets the texts, places the fixed controls, gets the clue, description and OK
 * places from layoutFor and fixes the window size. ShowStatsWindow runs that order: construct,
 * fill, reset the pointer, then exec.
 */
#include "stats.h"

#include "core/storage/codepage.h"
#include "gui/dialogs/dialoglayout.h"
#include "gui/platform/twips.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vx
{

namespace
{

// The window's design, in twips of its client area.
constexpr int kClientWidth = Stats::kFormWidth - kFrameWidthTwips;
constexpr int kMargin = 240;
constexpr int kTextWidth = kClientWidth - 2 * kMargin;
constexpr int kRowTop = 720;
constexpr int kRowPitch = 300;
constexpr int kRowHeight = 255;
constexpr int kCaptionLeft = 360;
constexpr int kCaptionWidth = 2880;
constexpr int kValueLeft = 3360;
constexpr int kValueWidth = 1680;
constexpr int kBelowRows = 2400; // top of the clue, or of the description without one
constexpr int kClueHeight = 600; // two lines; the growth leaves a gap below it
constexpr int kButtonWidth = 1155;
constexpr int kButtonHeight = 465;
constexpr int kButtonGap = 250;   // description bottom to button top
constexpr int kBelowButton = 650; // button bottom to the window's outer bottom

// Plain text, so markup characters in a record's title or description show as typed.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void place(QWidget *w, const QRect &twipsRect)
{
    w->setGeometry(
        twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
}

} // namespace

Stats::Layout Stats::layoutFor(bool hiddenWord, int descriptionHeight)
{
    Layout l;
    l.clue = QRect(kMargin, kBelowRows, kTextWidth, kClueHeight);
    // A hidden word pushes the description down by kClueGrowth (700) past the 600-high clue. With
    // a hidden word and a 300-twip description, the description top is 2400 + 700 = 3100, the
    // button top is 3100 + 300 + 250 = 3650 and the form height is 3650 + 465 + 650 = 4765.
    // Without a hidden word the form height is 4065.
    const int descriptionTop = kBelowRows + (hiddenWord ? kClueGrowth : 0);
    l.description = QRect(kMargin, descriptionTop, kTextWidth, descriptionHeight);
    const int buttonTop = descriptionTop + descriptionHeight + kButtonGap;
    // Centred across the client width, not the outer form width.
    l.ok = QRect((kClientWidth - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
    // This is the outer size; fill() subtracts the frame twips before fixing the client size.
    l.form = QSize(kFormWidth, buttonTop + kButtonHeight + kBelowButton);
    return l;
}

Stats::Stats(MainModule &module, QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre})
    , m(module)
{
    setObjectName(QStringLiteral("Stats"));
    setWindowTitle(tr("Puzzle Stats"));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    // The box encloses the five rows: from 120 down to 720 + 4 * 300 + 255 = 2175 twips high, so
    // it ends at 2295, above kBelowRows at 2400.
    m_fixed.append(
        {frame, QRect(120, 120, kClientWidth - 240, kRowTop + 4 * kRowPitch + kRowHeight)});

    TitleLabel = makeLabel(this, QStringLiteral("TitleLabel"));
    TitleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    m_fixed.append({TitleLabel, QRect(kMargin, kMargin, kTextWidth, 285)});

    const QStringList captions = {tr("Puzzle Width in Chars:"), tr("Puzzle Height in Chars:"),
                                  tr("Number of words:"), tr("Is there a hidden word/phrase?"),
                                  tr("Number of times solved:")};
    // Pointers to the members let the loop create each value label in turn. captions, values and
    // names must stay in the same order, because fill() pairs m_captions[i] with the i-th value
    // label.
    QLabel **values[] = {&WidthValue, &HeightValue, &WordsValue, &HiddenValue, &SolvedValue};
    const char *names[] = {"WidthValue", "HeightValue", "WordsValue", "HiddenValue", "SolvedValue"};
    for (int i = 0; i < captions.size(); ++i) {
        const int top = kRowTop + i * kRowPitch;
        QLabel *caption = makeLabel(this, QStringLiteral("Caption%1").arg(i + 1), captions[i]);
        m_fixed.append({caption, QRect(kCaptionLeft, top, kCaptionWidth, kRowHeight)});
        *values[i] = makeLabel(this, QLatin1String(names[i]));
        (*values[i])->setFont(bold);
        m_fixed.append({*values[i], QRect(kValueLeft, top, kValueWidth, kRowHeight)});
        caption->setBuddy(*values[i]);
        m_captions.append(caption);
    }

    ClueLabel = makeLabel(this, QStringLiteral("ClueLabel"));
    ClueLabel->setWordWrap(true);
    ClueLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DescriptionLabel = makeLabel(this, QStringLiteral("DescriptionLabel"));
    DescriptionLabel->setWordWrap(true);
    DescriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void Stats::fill(const PuzzleRecord &record)
{
    // A blank title becomes "UNTITLED". A title longer than 30 characters is cut to 27 characters
    // plus "...", so it never shows more than 30.
    QString title = fromAnsi(fieldText(record.Title));
    if (title.trimmed().isEmpty())
        title = QStringLiteral("UNTITLED");
    else if (title.size() > 30)
        title = title.left(27) + QStringLiteral("...");
    TitleLabel->setText(title);

    WidthValue->setText(QString::number(record.Width));
    HeightValue->setText(QString::number(record.Height));
    WordsValue->setText(QString::number(record.WordCount));

    // Whether there is a hidden word is decided from the raw field text, before any code page
    // conversion.
    const bool hidden = !fieldText(record.HiddenWord).trimmed().isEmpty();
    HiddenValue->setText(hidden ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (hidden) {
        const QString clue = fromAnsi(fieldText(record.HiddenClue));
        ClueLabel->setText(clue.trimmed().isEmpty()
                               ? tr("No clue is available for the hidden word")
                               : tr("The Hidden Word Clue is: '%1'").arg(clue));
    } else {
        ClueLabel->clear();
    }
    // Without a hidden word the clue is hidden, and layoutFor leaves out its growth, so the
    // description moves up into its place.
    ClueLabel->setVisible(hidden);

    SolvedValue->setText(record.TimesSolved == 0 ? QStringLiteral("NONE")
                                                 : QString::number(record.TimesSolved));
    // A value read alone says nothing: assistive technology hears its caption with it.
    const QList<QLabel *> valueLabels{WidthValue, HeightValue, WordsValue, HiddenValue,
                                      SolvedValue};
    // The accessible name joins the caption and the value, for example "Number of words: 12".
    for (int i = 0; i < valueLabels.size(); ++i)
        valueLabels[i]->setAccessibleName(m_captions[i]->text() + u' ' + valueLabels[i]->text());

    QString description = fromAnsi(fieldText(record.Description));
    if (description.trimmed().isEmpty())
        description = tr("No puzzle description");
    DescriptionLabel->setText(description);

    // The description label grows with its text; the button and the window follow it.
    const QFontMetrics fm(DescriptionLabel->font());
    const int widthPx = twips::toPixels(kTextWidth);
    // The very large height lets only the width limit the wrapping. Taking the max with one line
    // height keeps the label at least one line high.
    const QRect text = fm.boundingRect(QRect(0, 0, widthPx, 100000), Qt::TextWordWrap, description);
    const int heightTwips = twips::fromPixels(std::max(text.height(), fm.height()));
    m_layout = layoutFor(hidden, heightTwips);
    // The fixed controls are placed again on every fill, using their designed rectangles.
    for (const auto &[widget, twipsRect] : m_fixed)
        place(widget, twipsRect);
    place(ClueLabel, m_layout.clue);
    place(DescriptionLabel, m_layout.description);
    place(OKButton, m_layout.ok);
    setFixedSize(twips::toPixels(m_layout.form.width() - kFrameWidthTwips),
                 twips::toPixels(m_layout.form.height() - kFrameHeightTwips));
    // A larger system font needs more room than the design gives: the rows and the window grow.
    growToText(this);
}

void ShowStatsWindow(MainModule &m, const PuzzleRecord &record)
{
    // The window lives on the stack; exec blocks until OK, and the window is destroyed on return.
    Stats stats(m, m.dialogParent());
    stats.fill(record);
    MainModule::setDefaultPointer();
    stats.exec();
}

} // namespace vx
