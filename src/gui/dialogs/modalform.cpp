/*
 * Keeps one list, shared by the whole process, of the modal forms that hold the clock; anyOpen()
 * reports whether it is empty. A form joins the list when built or shown again, and leaves it in
 * done() or in its destructor. Forms that do not hold the clock never enter it. showEvent places
 * the form as its style says, and onHelp opens the page recorded by setHelpPage.
 */
#include "modalform.h"

#include <QList>

namespace vx
{

namespace
{

QList<const ModalForm *> &openForms()
{
    static QList<const ModalForm *> forms;
    return forms;
}

} // namespace

ModalForm::ModalForm(QWidget *parent, FormStyle style)
    : QDialog(parent)
    , m_style(style)
{
    setModal(true);
    switch (style.frame) {
    case Frame::Dialog:
        setDialogFrame(this);
        break;
    case Frame::Plain:
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        break;
    case Frame::Frameless:
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        break;
    }
    // A form counts as open as soon as it is built, before it is shown.
    setOpen(true);
}

ModalForm::~ModalForm()
{
    setOpen(false);
}

bool ModalForm::anyOpen()
{
    return !openForms().isEmpty();
}

void ModalForm::done(int result)
{
    setOpen(false);
    QDialog::done(result);
}

void ModalForm::onHelp()
{
    if (m_help)
        m_help->showHelp(m_helpCommand, m_helpContext);
}

void ModalForm::setHelpPage(HelpHost &help, HelpHost::Command command, int context)
{
    m_help = &help;
    m_helpCommand = command;
    m_helpContext = context;
}

void ModalForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A form shown again after done() joins the list again; the contains() check keeps it listed
    // only once.
    setOpen(true);
    switch (m_style.placement) {
    case Placement::Settle:
        settleDialog(this);
        break;
    case Placement::Centre:
        centreOnScreen(this);
        break;
    case Placement::Kept:
        break;
    }
}

void ModalForm::setOpen(bool open)
{
    if (m_style.holdsClock == HoldsClock::No)
        return;
    QList<const ModalForm *> &forms = openForms();
    if (!open)
        forms.removeAll(this);
    else if (!forms.contains(this))
        forms.append(this);
}

} // namespace vx
