#pragma once

#include <QByteArray>
#include <QList>

// Turning the user's own words into a word list, for the typed list and the text file.
namespace vx
{

// Digits, the letters A to Z and a to z, and the accented letters of Windows-1252
// (codes 192 to 255 except 215, 216, 247 and 248).
bool IsWordChar(char c);

// The text with every space removed.
QByteArray RemoveSpaces(const QByteArray &text);

// The words of a text: code 10, 13 or 32 ends a word, word characters are kept and every
// other character is skipped without ending the word ("don't" gives DONT). A word is kept,
// upper-cased, when it has at least 3 characters and is not at the same time at least as
// long as the width and as the height; repeats are dropped, the first one stays.
QList<QByteArray> ParseTextWords(const QByteArray &text, int width, int height);

// What the typed-list input says about one typed word.
enum class TypedWordVerdict { Accept, TooShort, TooLarge, Duplicate };

// Judges a typed word against the words accepted so far, which it repeats when the two are
// equal without regard to case and spaces; `word` comes back trimmed and without spaces, as
// it goes into the list.
TypedWordVerdict CheckTypedWord(QByteArray &word, const QList<QByteArray> &accepted, int width,
                                int height);

// The number of words above which a grid counts as crowded: width x height / 7, rounded.
int CrowdedWordCount(int width, int height);

} // namespace vx
