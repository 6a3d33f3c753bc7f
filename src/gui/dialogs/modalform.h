#pragma once

#include "gui/dialogs/dialogframe.h"
#include "gui/platform/services.h"

#include <QDialog>

namespace vx
{

// How a form takes its place on the screen when it is shown.
enum class Placement {
    Settle, // kept at the size it is shown with and centred on the screen
    Centre, // centred on the screen; the form keeps its own size rules
    Kept,   // left where the form or its caller put it
};

// The window frame a form gets.
enum class Frame {
    Dialog,    // a title bar with a close box and no minimize or maximize button
    Plain,     // what the window manager gives a dialog, without a context-help button
    Frameless, // none: the form draws its own title bar
};

// Whether an open form keeps the clock window away. Every dialog does but the message,
// under which the clock may come and go.
enum class HoldsClock { Yes, No };

struct FormStyle {
    Placement placement = Placement::Settle;
    Frame frame = Frame::Dialog;
    HoldsClock holdsClock = HoldsClock::Yes;
};

// The base of the program's modal forms: modal from the start, framed and placed as its
// style says, with the help page its Help button opens, and the one home of the rule "a
// dialog is open".
//
// A form is open from when it is built (or shown again) until it is done or destroyed; a
// form that hides itself for a while (the print run, the build form behind the grid editor)
// stays open. Messages do not count, so a message over a dialog leaves that dialog open.
class ModalForm : public QDialog
{
public:
    ~ModalForm() override;

    // True while a form that holds the clock is open: the countdown does not bring the
    // clock window up then.
    static bool anyOpen();

    void done(int result) override;

    // Opens the form's help page (the Help button's handler).
    void onHelp();

protected:
    explicit ModalForm(QWidget *parent, FormStyle style = {});

    // The page onHelp opens; a form that names none opens nothing.
    void setHelpPage(HelpHost &help, HelpHost::Command command, int context = 0);

    void showEvent(QShowEvent *event) override;

private:
    void setOpen(bool open);
    FormStyle m_style;
    HelpHost *m_help = nullptr;
    HelpHost::Command m_helpCommand = HelpHost::Contents;
    int m_helpContext = 0;
};

} // namespace vx
