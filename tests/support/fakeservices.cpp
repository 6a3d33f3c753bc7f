/*
 * Answers dialogs from a script: each call appends a Shown entry first, then takes the next answer
 * from its own list, falling back to a cancel or Closed once the list runs out. The onMessage and
 * onChoosePuzzle hooks run inside the calls, so a test can act just when a dialog would appear.
 */
#include "fakeservices.h"

namespace vx::test
{

TypedAnswers typedAll(const QStringList &texts)
{
    return TypedAnswers(texts.begin(), texts.end());
}

void ScriptedDialogs::ShowMessage(const QString &text, const QString &title, MessageIcon icon)
{
    shown.append({QStringLiteral("message"), text, title, icon});
    if (onMessage)
        onMessage();
}

Answer ScriptedDialogs::AskYesNo(const QString &text, const QString &title)
{
    shown.append({QStringLiteral("question"), text, title});
    // takeFirst consumes the answer, so with two Yes queued a third question gets Closed.
    return yesNoAnswers.isEmpty() ? Answer::Closed : yesNoAnswers.takeFirst();
}

std::optional<QString> ScriptedDialogs::InputText(const QString &prompt, const QString &title,
                                                  const QString &initial)
{
    shown.append({QStringLiteral("input"), prompt, title});
    inputInitials << initial;
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.takeFirst();
}

std::optional<QString> ScriptedDialogs::InputHiddenWord(const QString &prompt, const QString &title,
                                                        const QString &tryLine)
{
    // The try line is joined to the prompt with "|" so one text field records both.
    shown.append({QStringLiteral("hidden"), prompt + u'|' + tryLine, title});
    return hiddenAnswers.isEmpty() ? std::nullopt : hiddenAnswers.takeFirst();
}

std::optional<QString> ScriptedDialogs::ChooseFile(FileKind kind)
{
    shown.append({QStringLiteral("file"), QString::number(static_cast<int>(kind)), QString()});
    fileModes.append(kind);
    // An empty answer in the script is a cancel, as no answer at all.
    const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

std::optional<int> ScriptedDialogs::ChoosePuzzle()
{
    shown.append({QStringLiteral("puzzle"), QString(), QString()});
    // The hook runs before the index is taken, so a listing it loads is in place when the choice
    // returns.
    if (onChoosePuzzle)
        onChoosePuzzle();
    if (puzzleAnswers.isEmpty())
        return std::nullopt;
    return puzzleAnswers.takeFirst();
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown &s : shown) {
        // Other kinds, such as "question" or the fixture's "plain", are left out.
        if (s.kind == QLatin1String("message"))
            out << s.title + QStringLiteral(": ") + s.text;
    }
    return out;
}

} // namespace vx::test
