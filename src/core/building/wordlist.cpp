/*
 * Turns the user's own text into grid words. ParseTextWords splits a text on line ends and spaces,
 * keeps only word characters and upper-cases each word. CheckTypedWord judges one typed word
 * against the accepted list, ignoring case and spaces. Both reject words too short or too long for
 * the grid.
 */
#include "wordlist.h"

#include "core/storage/codepage.h"

#include <QSet>

#include <cmath>

namespace vx
{

bool IsWordChar(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        return true;
    // Accented letters are codes 192 and up; codes 215, 216, 247 and 248 are excluded.
    return b >= 192 && b != 215 && b != 216 && b != 247 && b != 248;
}

QByteArray RemoveSpaces(const QByteArray &text)
{
    QByteArray out = text;
    out.replace(' ', QByteArray());
    return out;
}

QList<QByteArray> ParseTextWords(const QByteArray &text, int width, int height)
{
    QList<QByteArray> words;
    QSet<QByteArray> seen;
    QByteArray current;
    auto finish = [&] {
        const QByteArray word = ansiUpper(current.trimmed());
        current.clear();
        // A word is dropped when it is at least as long as both sides: on a 10 x 8 grid, any word
        // of 10 or more characters.
        const bool tooLong = word.size() >= width && word.size() >= height;
        if (word.size() < 3 || tooLong || seen.contains(word))
            return;
        seen.insert(word);
        words.append(word);
    };
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ')
            finish();
        else if (IsWordChar(c))
            current.append(c);
    }
    finish();
    return words;
}

TypedWordVerdict CheckTypedWord(QByteArray &word, const QList<QByteArray> &accepted, int width,
                                int height)
{
    // "new york", "New York" and "NewYork" are one word in the grid.
    word = RemoveSpaces(word.trimmed());
    const QByteArray upper = ansiUpper(word);
    bool duplicate = false;
    for (const QByteArray &w : accepted)
        duplicate = duplicate || ansiUpper(RemoveSpaces(w)) == upper;
    if (word.size() < 3)
        return TypedWordVerdict::TooShort;
    // On a 10 x 8 grid, a typed word of 11 or more characters is TooLarge; a word of 10 passes.
    if (word.size() > height && word.size() > width)
        return TypedWordVerdict::TooLarge;
    if (duplicate)
        return TypedWordVerdict::Duplicate;
    return TypedWordVerdict::Accept;
}

int CrowdedWordCount(int width, int height)
{
    // On a 15 x 15 grid, 225 / 7 = 32.14, which rounds to 32.
    return static_cast<int>(std::lround(width * height / 7.0));
}

} // namespace vx
