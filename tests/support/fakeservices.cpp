#include "fakeservices.h"

namespace vx::test
{

void ScriptedDialogs::ShowMessage(const QString &text, const QString &title, MessageIcon icon)
{
    shown.append({QStringLiteral("message"), text, title, icon});
    if (onMessage)
        onMessage();
}

QString ScriptedDialogs::AskYesNo(const QString &text, const QString &title)
{
    shown.append({QStringLiteral("question"), text, title});
    return yesNoAnswers.isEmpty() ? QString() : yesNoAnswers.takeFirst();
}

QString ScriptedDialogs::InputText(const QString &prompt, const QString &title,
                                   const QString &initial, QString *answer)
{
    shown.append({QStringLiteral("input"), prompt, title});
    inputInitials << initial;
    const QString next =
        inputAnswers.isEmpty() ? QStringLiteral("CANCEL") : inputAnswers.takeFirst();
    const bool cancel = next == QLatin1String("CANCEL");
    if (answer)
        *answer = cancel ? QStringLiteral("CANCEL") : QStringLiteral("OK");
    return cancel ? QString() : next;
}

QString ScriptedDialogs::InputHiddenWord(const QString &prompt, const QString &title,
                                         const QString &tryLine)
{
    shown.append({QStringLiteral("hidden"), prompt + u'|' + tryLine, title});
    const QString next =
        hiddenAnswers.isEmpty() ? QStringLiteral("CANCEL") : hiddenAnswers.takeFirst();
    return next == QLatin1String("CANCEL") ? QStringLiteral("CANCEL") + QChar(255) : next;
}

QString ScriptedDialogs::ChooseFile(int mode)
{
    shown.append({QStringLiteral("file"), QString::number(mode), QString()});
    fileModes.append(mode);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedDialogs::ChoosePuzzle()
{
    shown.append({QStringLiteral("puzzle"), QString(), QString()});
    if (onChoosePuzzle)
        onChoosePuzzle();
    return puzzleAnswers.isEmpty() ? QString() : puzzleAnswers.takeFirst();
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown &s : shown) {
        if (s.kind == QLatin1String("message"))
            out << s.title + QStringLiteral(": ") + s.text;
    }
    return out;
}

} // namespace vx::test
