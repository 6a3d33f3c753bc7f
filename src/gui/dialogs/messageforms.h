#pragma once

#include "gui/dialogs/dialoglayout.h"
#include "gui/dialogs/modalform.h"
#include "gui/platform/services.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;

namespace vx
{

// The message dialog (OKForm) and the question dialog (YesNoForm): a picture at the left,
// the text, and one or two buttons, sized to the text when shown.
class MessageForm : public ModalForm
{
    Q_OBJECT
public:
    // Fills in the text and title and lays the dialog out for them.
    void present(const QString &text, const QString &title);
    const DialogLayout &layout() const { return m_layout; }

    QLabel *iconLabel = nullptr;          // Image1
    QLabel *textLabel = nullptr;          // Label1
    QPushButton *defaultButton = nullptr; // Command3D1: OK, or Yes
    QPushButton *noButton = nullptr;      // Command3D2: No (YesNoForm only)

protected:
    MessageForm(const DialogDesign &design, HoldsClock holdsClock, QWidget *parent);

private:
    DialogDesign m_design;
    DialogLayout m_layout;
};

class OKForm : public MessageForm
{
    Q_OBJECT
public:
    // The colours of the pictures: blue for a notice, amber for a warning, red for a failure.
    static constexpr QColor kInformationColour{40, 86, 170};
    static constexpr QColor kWarningColour{224, 150, 20};
    static constexpr QColor kCriticalColour{196, 36, 36};

    explicit OKForm(QWidget *parent = nullptr);
    // The picture at the left; a notice's unless set.
    void setIcon(MessageIcon icon);
};

class YesNoForm : public MessageForm
{
    Q_OBJECT
public:
    explicit YesNoForm(QWidget *parent = nullptr);
    // Yes or No as pressed or typed; Closed until then, and when the window went another way.
    Answer answer() const { return m_answer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool answerKey(QKeyEvent *event);
    void answerWith(Answer answer);
    Answer m_answer = Answer::Closed;
};

} // namespace vx
