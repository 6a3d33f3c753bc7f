/*
 * Tests the message, question and input windows. layout checks the twip arithmetic of layoutDialog
 * against fixed tables. windowsFollowTheLayout checks that the real forms measure their text with
 * their label's font and place their widgets at those twip positions, converted to pixels. The
 * remaining tests run real modal windows through a RealDialogs module: a whenModal callback acts
 * on the window once it is up, and the test checks what AskYesNo, ShowMessage, InputText,
 * reportError or InputHiddenWord returns. They also cover the rule for which windows count in
 * ModalForm::anyOpen and the icon colour chosen from title and error kind.
 */
#include "gui/dialogs/dialoglayout.h"
#include "gui/dialogs/inputforms.h"
#include "gui/dialogs/messageforms.h"
#include "gui/platform/twips.h"
#include "gui/shell/windowdialogs.h"
#include "guifixture.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace vx;

namespace
{

// A module whose dialogs are the real windows.
struct RealDialogs {
    // m is declared after f and windows because it takes their addresses. The WindowDialogs stands
    // in the dialog place, next to the fixture's sound, clock and help.
    test::GuiFixture f;
    WindowDialogs windows;
    MainModule m{f.appDir(), {&windows, &f.sound, &f.clock, &f.help}};
    // The link back to the module can only be made in the body, once m exists.
    RealDialogs() { windows.setModule(&m); }
};

// Converts all four twip values of a rectangle, so rectangles from the layout tables can be
// compared with widget geometry.
QRect pixels(const QRect &twipsRect)
{
    return twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
}

} // namespace

class TestMessageForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QRect>("button2");
        QTest::addColumn<QSize>("form");
        QTest::addColumn<QPoint>("pos");

        // Lines 195 twips high; the designed forms are 2880 x 2265 and 4305 x 2280 outside.
        const QSize screen(15360, 11520);
        // One line of 1000 is narrower than the label, so the design is kept; the form is 2880 by
        // 1840 and centred on the screen: (15360 - 2880) / 2 = 6240 and (11520 - 1840) / 2 = 4840.
        QTest::newRow("one short line keeps the design")
            << false << QList<int>{1000} << screen << QRect(870, 335, 1695, 210)
            << QRect(862, 815, 1155, 465) << QRect() << QSize(2880, 1840) << QPoint(6240, 4840);
        // The label is the widest line plus 15 whenever that exceeds the designed 1695: 1695 + 15
        // = 1710 still fits the designed form width.
        QTest::newRow("a line that just fits")
            << false << QList<int>{1695} << screen << QRect(870, 335, 1710, 210)
            << QRect(862, 815, 1155, 465) << QRect() << QSize(2880, 1840) << QPoint(6240, 4840);
        // 1696 + 15 = 1711 is one twip past 1710, so the form grows by 1 to 2881. The button moves
        // one twip to stay centred, and the position becomes (15360 - 2881) / 2 = 6239.5, taken as
        // 6239.
        QTest::newRow("one twip more widens the form")
            << false << QList<int>{1696} << screen << QRect(870, 335, 1711, 210)
            << QRect(863, 815, 1155, 465) << QRect() << QSize(2881, 1840) << QPoint(6239, 4840);
        // The label is 210 tall per line and moves up as it grows. The button stays 270 below the
        // label's bottom, and the form is the button's top plus 1025: 920 + 1025 = 1945.
        QTest::newRow("two lines")
            << false << QList<int>{100, 100} << screen << QRect(870, 230, 1695, 420)
            << QRect(862, 920, 1155, 465) << QRect() << QSize(2880, 1945) << QPoint(6240, 4787);
        // With three lines the label starts at 185 rather than 125, the 60 of the row's name; 2000
        // + 15 = 2015 widens the form by 2015 - 1710 = 305, to 3185.
        QTest::newRow("three lines sit 60 lower")
            << false << QList<int>{1000, 2000, 500} << screen << QRect(870, 185, 2015, 630)
            << QRect(1015, 1085, 1155, 465) << QRect() << QSize(3185, 2110) << QPoint(6087, 4705);
        // The 5000-wide fourth line leaves the label at its designed 1695; only the first three
        // lines set the width.
        QTest::newRow("four lines, the fourth never widens")
            << false << QList<int>{100, 100, 100, 5000} << screen << QRect(870, 20, 1695, 840)
            << QRect(862, 1130, 1155, 465) << QRect() << QSize(2880, 2155) << QPoint(6240, 4682);
        // Centring is not clamped to the screen: (1999 - 2880) / 2 = -440.5 gives -440 and (999 -
        // 1840) / 2 = -420.5 gives -420.
        QTest::newRow("screen smaller than the form")
            << false << QList<int>{1000} << QSize(1999, 999) << QRect(870, 335, 1695, 210)
            << QRect(862, 815, 1155, 465) << QRect() << QSize(2880, 1840) << QPoint(-440, -420);
        // The question form's three lines start at 125, with none of the 60 that the message form
        // adds.
        QTest::newRow("question: three lines, no extra")
            << true << QList<int>{1000, 1000, 1000} << screen << QRect(960, 125, 3015, 630)
            << QRect(787, 1025, 1155, 465) << QRect(2361, 1025, 1155, 465) << QSize(4305, 2050)
            << QPoint(5527, 4735);
        QTest::newRow("question: wide line, buttons at the quarters")
            << true << QList<int>{4000} << screen << QRect(960, 335, 4015, 210)
            << QRect(1007, 815, 1155, 465) << QRect(3021, 815, 1155, 465) << QSize(5185, 1840)
            << QPoint(5087, 4840);
    }

    // QTEST compares each value with the column of the same name in the current row.
    void layout()
    {
        QFETCH(bool, question);
        QFETCH(QList<int>, widths);
        QFETCH(QSize, screen);
        const DialogLayout out =
            layoutDialog(question ? yesNoFormDesign() : okFormDesign(), widths, 195, screen);
        QTEST(out.label, "label");
        QTEST(out.button, "button");
        QTEST(out.button2, "button2");
        QTEST(out.form, "form");
        QTEST(out.formPos, "pos");
    }

    void windowsFollowTheLayout_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << false
                                 << "Short\nA much longer second line, wider than "
                                    "the label was designed\nthird";
        QTest::newRow("question") << true << "Do you want to save this puzzle to work on later?";
    }

    // The windows measure their text with their own font and place everything where the
    // layout says, in pixels.
    void windowsFollowTheLayout()
    {
        QFETCH(bool, question);
        QFETCH(QString, text);
        RealDialogs d;
        std::unique_ptr<MessageForm> form;
        if (question)
            form = std::make_unique<YesNoForm>();
        else
            form = std::make_unique<OKForm>();
        form->present(text, QStringLiteral("Title"));

        // The expected layout is worked out with the same function from the form's own pixel
        // measurements, converted to twips, so only the placement is under test, not the
        // arithmetic.
        const QFontMetrics fm(form->textLabel->font());
        QList<int> widths;
        for (const QString &line : text.split(u'\n'))
            widths << twips::fromPixels(fm.horizontalAdvance(line));
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const DialogLayout expected = layoutDialog(
            question ? yesNoFormDesign() : okFormDesign(), widths, twips::fromPixels(fm.height()),
            QSize(twips::fromPixels(screen.width()), twips::fromPixels(screen.height())));
        // Checks that the sample texts really widen the form, so that the widened case is the one
        // being tested.
        QVERIFY(expected.form.width() > (question ? 4305 : 2880)); // the text widened it

        QCOMPARE(form->windowTitle(), QStringLiteral("Title"));
        QCOMPARE(form->textLabel->text(), text);
        QCOMPARE(form->textLabel->geometry(), pixels(expected.label));
        QCOMPARE(form->defaultButton->geometry(), pixels(expected.button));
        if (question)
            QCOMPARE(form->noButton->geometry(), pixels(expected.button2));
        // The widget's size is the laid-out form minus the frame allowance, in pixels.
        QCOMPARE(form->size(), QSize(twips::toPixels(expected.form.width() - kFrameWidthTwips),
                                     twips::toPixels(expected.form.height() - kFrameHeightTwips)));
        QCOMPARE(form->pos(), twips::toPixels(expected.formPos.x(), expected.formPos.y()));
    }

    void questionKeys_data()
    {
        QTest::addColumn<bool>("focusNo");
        QTest::addColumn<QString>("keys"); // "\x1b" is Escape; "!" closes the window
        QTest::addColumn<Answer>("answer");
        QTest::newRow("y, Yes focused") << false << "y" << Answer::Yes;
        QTest::newRow("Y, No focused") << true << "Y" << Answer::Yes;
        QTest::newRow("n, Yes focused") << false << "n" << Answer::No;
        QTest::newRow("N, No focused") << true << "N" << Answer::No;
        QTest::newRow("other keys are ignored") << false << "xq1n" << Answer::No;
        QTest::newRow("Escape") << true << "\x1b" << Answer::Closed;
        QTest::newRow("close box") << false << "!" << Answer::Closed;
    }

    void questionKeys()
    {
        QFETCH(bool, focusNo);
        QFETCH(QString, keys);
        RealDialogs d;
        bool seen = false;
        test::whenModal("vx::YesNoForm", [&](QWidget *w) {
            seen = true;
            auto *form = static_cast<YesNoForm *>(w);
            QPushButton *button = focusNo ? form->noButton : form->defaultButton;
            button->setFocus();
            // Y and N answer in either case, whichever button has focus; the loop stops once the
            // window has gone, so no later keys go to a closed form.
            for (const QChar key : keys) {
                if (!form->isVisible())
                    break;
                if (key == u'!')
                    form->close();
                else if (key == u'\x1b')
                    QTest::keyClick(button, Qt::Key_Escape);
                else
                    QTest::keyClick(button, key.toLatin1());
            }
            // Rejecting an unanswered window keeps the test from hanging; the answer then comes
            // back as Closed and fails the rows that expect Yes or No.
            if (form->isVisible()) // a key that should have answered did not
                form->reject();
        });
        const Answer answer = d.m.AskYesNo(QStringLiteral("Sure?"), QStringLiteral("Title"));
        QVERIFY(seen);
        QTEST(answer, "answer");
    }

    // The input prompts hand back the text OK took, or nothing when cancelled however the
    // window went. An empty text OK'd is an answer: it ends the typing of a word list.
    void inputAnswers_data()
    {
        QTest::addColumn<bool>("hidden"); // the hidden-word prompt, else the build prompt
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how"); // "enter", "ok", "cancel", "escape" or "close"
        QTest::addColumn<bool>("staysUp");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::newRow("build: Enter") << false << "cat"
                                      << "enter" << false << true << "cat";
        QTest::newRow("build: OK") << false << "Red Fox"
                                   << "ok" << false << true << "Red Fox";
        QTest::newRow("build: Enter on an empty box") << false << ""
                                                      << "enter" << false << true << "";
        QTest::newRow("build: Cancel") << false << "cat"
                                       << "cancel" << false << false << "";
        QTest::newRow("build: Escape") << false << "cat"
                                       << "escape" << false << false << "";
        QTest::newRow("build: close box") << false << "cat"
                                          << "close" << false << false << "";
        QTest::newRow("hidden: Enter") << true << "sun flower"
                                       << "enter" << false << true << "sun flower";
        QTest::newRow("hidden: OK on a blank box stays") << true << "  "
                                                         << "ok" << true << false << "";
        QTest::newRow("hidden: Cancel") << true << "sun"
                                        << "cancel" << false << false << "";
        QTest::newRow("hidden: Escape") << true << "sun"
                                        << "escape" << false << false << "";
        QTest::newRow("hidden: close box") << true << "sun"
                                           << "close" << false << false << "";
    }
    void inputAnswers()
    {
        QFETCH(bool, hidden);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(bool, staysUp);
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        RealDialogs d;
        bool seen = false;
        bool stillUp = false;
        // The hidden prompt is InputForm and the build prompt InputForm2; both are driven through
        // their common base class.
        test::whenModal(hidden ? "vx::InputForm" : "vx::InputForm2", [&](QWidget *w) {
            seen = true;
            auto *form = static_cast<InputFormBase *>(w);
            form->inputEdit->setText(typed);
            if (how == QLatin1String("enter"))
                QTest::keyClick(form->inputEdit, Qt::Key_Return);
            else if (how == QLatin1String("ok"))
                QTest::mouseClick(form->okButton, Qt::LeftButton);
            else if (how == QLatin1String("cancel"))
                QTest::mouseClick(form->cancelButton, Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(form->inputEdit, Qt::Key_Escape);
            else
                form->close();
            // The blank hidden answer leaves the window up; it is recorded here and then rejected,
            // which is why that row returns no answer.
            stillUp = form->isVisible();
            if (stillUp)
                form->reject();
        });
        // The hidden-word prompt is called on the dialog object directly, while the build prompt
        // goes through the module.
        const std::optional<QString> got =
            hidden ? d.windows.InputHiddenWord(QStringLiteral("Type the hidden word."),
                                               QStringLiteral("T"), QStringLiteral("Try 1"))
                   : d.m.InputText(QStringLiteral("Type a word."), QStringLiteral("T"));
        QVERIFY(seen);
        QCOMPARE(stillUp, staysUp);
        QCOMPARE(got.has_value(), answered);
        if (answered)
            QCOMPARE(*got, answer);
    }

    void dialogOpenRule_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("underneath"); // another dialog is up beneath it
        QTest::addColumn<bool>("during");
        QTest::addColumn<bool>("after");
        QTest::newRow("question holds the clock") << true << false << true << false;
        QTest::newRow("message does not") << false << false << false << false;
        QTest::newRow("message over another dialog") << false << true << true << true;
        QTest::newRow("question over another dialog") << true << true << true << true;
    }

    // A question counts as an open dialog, a message does not; neither closes the dialog
    // beneath it when it goes, so the clock window stays away until that one is closed too.
    void dialogOpenRule()
    {
        QFETCH(bool, question);
        QFETCH(bool, underneath);
        QFETCH(bool, during);
        QFETCH(bool, after);
        RealDialogs d;
        std::optional<InputForm2> other;
        // Merely building an InputForm2, without showing it, makes anyOpen true, as the next check
        // confirms for the rows with a dialog underneath.
        if (underneath)
            other.emplace();
        QCOMPARE(ModalForm::anyOpen(), underneath);
        // Starts as the opposite of the expected value, so a callback that never runs fails the
        // comparison below.
        bool seen = !during;
        test::whenModal(question ? "vx::YesNoForm" : "vx::OKForm", [&](QWidget *w) {
            seen = ModalForm::anyOpen();
            QTest::mouseClick(static_cast<MessageForm *>(w)->defaultButton, Qt::LeftButton);
        });
        if (question)
            QCOMPARE(d.m.AskYesNo(QStringLiteral("Sure?"), QStringLiteral("T")), Answer::Yes);
        else
            d.m.ShowMessage(QStringLiteral("Done."), QStringLiteral("T"));
        QCOMPARE(seen, during);
        QCOMPARE(ModalForm::anyOpen(), after);
        // Destroying the dialog underneath is what finally clears the open state.
        other.reset();
        QVERIFY(!ModalForm::anyOpen());
    }

    // Notices show the blue "i"; refusals the amber warning; failed operations, under a
    // title that names an error, the red one. Seen in the dialog's picture.
    void pictures_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("error"); // reported as an error
        QTest::addColumn<QColor>("colour");
        QTest::newRow("notice") << "Done" << false << OKForm::kInformationColour;
        QTest::newRow("refusal") << "Set Paths" << true << OKForm::kWarningColour;
        QTest::newRow("failure") << "Disk Error" << true << OKForm::kCriticalColour;
        // The title "Errors in the Book" contains "Error" yet gets the warning colour, so the red
        // icon is not chosen by a plain substring match.
        QTest::newRow("a title that only mentions errors")
            << "Errors in the Book" << true << OKForm::kWarningColour;
    }
    void pictures()
    {
        QFETCH(QString, title);
        QFETCH(bool, error);
        QFETCH(QColor, colour);
        RealDialogs d;
        QColor seen;
        test::whenModal("vx::OKForm", [&](QWidget *w) {
            const QImage picture = static_cast<MessageForm *>(w)->iconLabel->pixmap().toImage();
            // The pixel is read inside the badge but away from its sign, so it shows the badge's
            // own colour.
            seen = picture.pixelColor(9, 24); // inside the badge, off its sign
            static_cast<QDialog *>(w)->accept();
        });
        if (error)
            d.m.reportError(QStringLiteral("Something."), title);
        else
            d.m.ShowMessage(QStringLiteral("Something."), title);
        QCOMPARE(seen, colour);
    }

    void emptyMessageShowsNothing()
    {
        RealDialogs d;
        QStringList shown;
        test::whenModal("vx::OKForm", [&](QWidget *w) {
            shown << static_cast<MessageForm *>(w)->textLabel->text();
            static_cast<QDialog *>(w)->accept();
        });
        // Should the empty text show a window after all, the second message must not hang.
        QObject guard;
        // The timer belongs to guard, so it is cancelled when the test returns; it only closes a
        // modal window that is still up after three seconds.
        QTimer::singleShot(3000, &guard, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        d.m.ShowMessage(QString(), QStringLiteral("Title"));
        d.m.ShowMessage(QStringLiteral("Hello"), QStringLiteral("Title"));
        // Only the second message may reach a window; the empty text shows none.
        QCOMPARE(shown, QStringList{QStringLiteral("Hello")});
    }
};

QTEST_MAIN(TestMessageForms)
#include "tst_messageforms.moc"
