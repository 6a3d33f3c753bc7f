/*
 * Loads a word-list file whole into memory and draws random puzzle words from it by jumping to a
 * random byte and taking the line after the next line feed, expanding a "/" suffix flag when the
 * line has one. `load` checks and reads the file, `fromBytes` refuses data too short to draw from,
 * and `DictionaryWord` repeats `drawCandidate` until a word has the asked length and only word
 * characters. `canYield` scans every drawable line once and caches which lengths can come out, so
 * a length the file cannot give fails after a bounded number of draws.
 */
#include "dictionary.h"

#include "core/building/randomsource.h"
#include "core/building/wordlist.h"
#include "core/storage/bookfile.h"
#include "core/storage/codepage.h"
#include "core/storage/plainfile.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace vx
{
namespace
{

// `fromBytes` demands more than this many bytes, so `below(n - kMargin)` in `drawCandidate` always
// gets a bound of at least 1.
constexpr qint64 kMargin = 20;           // the last bytes of the file are never drawn
constexpr int kDrawsBeforeCheck = 20000; // failed draws before the exact length check

bool isVowel(char c)
{
    return std::strchr("AEIOU", c) != nullptr && c != '\0';
}

// A drawn word goes into the grid letter by letter, so it must be made of word characters
// only, like a word the user types: no apostrophe, space, "|" or control character.
bool isPuzzleWord(const QByteArray &word)
{
    return std::all_of(word.begin(), word.end(), IsWordChar);
}

} // namespace

// The flag picks a suffix, and a final E or Y on the stem is often dropped or changed first: 'N'
// turns CREATE into CREATION, CERTIFY into CERTIFICATION and any other stem into stem + EN. A flag
// not listed leaves the stem unchanged.
QByteArray ApplySuffix(const QByteArray &stem, char flag)
{
    // An empty stem gets '\0' as its last letter, which matches none of the E, Y, vowel or SXZH
    // tests.
    const char last = stem.isEmpty() ? '\0' : stem.back();
    const QByteArray dropped = stem.left(stem.size() - 1);
    switch (flag) {
    case 'V':
        return last == 'E' ? dropped + "IVE" : stem + "IVE";
    case 'N':
        if (last == 'E')
            return dropped + "ION";
        return last == 'Y' ? dropped + "ICATION" : stem + "EN";
    case 'X':
        if (last == 'E')
            return dropped + "IONS";
        return last == 'Y' ? dropped + "ICATIONS" : stem + "ENS";
    case 'H':
        return last == 'Y' ? dropped + "IETH" : stem + "TH";
    case 'Y':
        return stem + "LY";
    case 'G':
        return last == 'E' ? dropped + "ING" : stem + "ING";
    case 'J':
        return last == 'E' ? dropped + "INGS" : stem + "INGS";
    case 'D':
        if (last == 'E')
            return stem + "D";
        return last == 'Y' ? dropped + "IED" : stem + "ED";
    case 'T':
        // A final vowel is replaced, so LATE gives LATEST.
        if (isVowel(last))
            return dropped + "EST";
        return last == 'Y' ? dropped + "IEST" : stem + "EST";
    case 'R':
        if (isVowel(last))
            return dropped + "ER";
        return last == 'Y' ? dropped + "IER" : stem + "ER";
    case 'Z':
        if (isVowel(last))
            return dropped + "ERS";
        return last == 'Y' ? dropped + "IERS" : stem + "ERS";
    case 'S':
        // Y counts as a consonant here, so TOY gives TOIES.
        if (!isVowel(last) && last == 'Y')
            return dropped + "IES";
        // BOX gives BOXES; any other stem, such as CAT, falls through to CATS.
        if (!isVowel(last) && last != '\0' && std::strchr("SXZH", last))
            return stem + "ES";
        return stem + "S";
    case 'P':
        if (isVowel(last))
            return dropped + "NESS";
        return last == 'Y' ? dropped + "INESS" : stem + "NESS";
    case 'M':
        return stem + "'S";
    default:
        return stem;
    }
}

QString Dictionary::missingText()
{
    return QCoreApplication::translate("vx::Dictionary",
                                       "Dictionary file not found. Check to see that it is in "
                                       "the same directory as the KV.EXE file. ");
}

QString Dictionary::missingTitle()
{
    return QCoreApplication::translate("vx::Dictionary", "File Not Found");
}

Result<Dictionary> Dictionary::load(const QString &path)
{
    // A missing file reports the open failure found by `checkPlainFile` when there is one, and
    // otherwise a plain message naming the path.
    if (!FileExists(path)) {
        const Error plain = checkPlainFile(path);
        return Error(ErrorCode::DictionaryMissing,
                     plain.code == ErrorCode::OpenFailed
                         ? plain.detail
                         : path + QStringLiteral(": no dictionary file"));
    }
    // A FIFO or a device is refused before anything waits on it or reads it without end.
    Result<QByteArray> data = readPlainFile(path, kMaxFileSize);
    if (!data.ok())
        return Error(ErrorCode::DictionaryUnusable, data.error().detail);
    return fromBytes(std::move(data).value());
}

Result<Dictionary> Dictionary::fromBytes(QByteArray data)
{
    if (data.size() <= kMargin)
        return Error(ErrorCode::DictionaryUnusable,
                     QStringLiteral("the dictionary holds %1 bytes; it needs more than %2")
                         .arg(data.size())
                         .arg(kMargin));
    return Dictionary(std::move(data));
}

namespace
{

// The line that starts at `begin`, up to its line break, in upper case.
QByteArray lineAt(const QByteArray &data, qsizetype begin)
{
    // The line stops at CR as well as LF, so files with CRLF endings give no trailing '\r'.
    // Upper-casing the whole line also upper-cases the flags the switch in `ApplySuffix` compares
    // against.
    qsizetype end = begin;
    while (end < data.size() && data[end] != '\n' && data[end] != '\r')
        ++end;
    return ansiUpper(data.mid(begin, end - begin));
}

} // namespace

QByteArray Dictionary::drawCandidate(RandomSource &random) const
{
    const qsizetype n = m_data.size();
    // The position lies in 0 .. n-kMargin-1 and the word taken is the line after the next line
    // feed. The file's first line is therefore never drawn, and a line is more likely the longer
    // the line before it.
    const auto position = static_cast<qsizetype>(random.below(static_cast<int>(n - kMargin)));
    const qsizetype lf = m_data.indexOf('\n', position);
    // With no line feed after the position, the empty result fails the length test and the caller
    // simply draws again.
    if (lf < 0)
        return {};
    const QByteArray line = lineAt(m_data, lf + 1);
    const qsizetype slash = line.indexOf('/');
    if (slash < 0)
        return line;
    const QByteArray flags = line.mid(slash + 1);
    const QByteArray stem = line.left(slash);
    if (flags.isEmpty())
        return stem;
    // One of the line's flags is picked uniformly, so the bare stem of a flagged line is never
    // returned.
    return ApplySuffix(stem, flags[random.below(static_cast<int>(flags.size()))]);
}

void Dictionary::computeYield() const
{
    m_yields.fill(false);
    auto note = [&](const QByteArray &word) {
        if (word.size() <= kMaxLength && isPuzzleWord(word))
            m_yields[static_cast<size_t>(word.size())] = true;
    };
    const qsizetype n = m_data.size();
    // A line can be drawn when the line before it starts within the drawable range.
    qsizetype previousStart = 0;
    // A line is reachable only when the line before it starts below n - kMargin, the same bound
    // `drawCandidate` draws from, so lengths found only past that point are not counted.
    for (qsizetype lf = m_data.indexOf('\n'); lf >= 0 && previousStart < n - kMargin;
         lf = m_data.indexOf('\n', lf + 1)) {
        const QByteArray line = lineAt(m_data, lf + 1);
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) {
            note(line);
        } else {
            const QByteArray stem = line.left(slash);
            const QByteArray flags = line.mid(slash + 1);
            // Only a line with an empty flag list can yield its bare stem, matching
            // `drawCandidate`.
            if (flags.isEmpty())
                note(stem);
            for (char flag : flags)
                note(ApplySuffix(stem, flag));
        }
        previousStart = lf + 1;
    }
    m_yieldKnown = true;
}

bool Dictionary::canYield(int length) const
{
    if (length < 1 || length > kMaxLength)
        return false;
    // The scan runs on first use only and fills cached state from a const method.
    if (!m_yieldKnown)
        computeYield();
    return m_yields[static_cast<size_t>(length)];
}

Result<QByteArray> Dictionary::DictionaryWord(int length, RandomSource &random,
                                              const std::function<bool()> &aborted)
{
    if (length < 1 || length > kMaxLength)
        return Error(ErrorCode::InvalidInput,
                     QStringLiteral("no word can be %1 letters long").arg(length));
    for (int draws = 1;; ++draws) {
        if (aborted && aborted())
            return Error(ErrorCode::Aborted, QStringLiteral("aborted"));
        const QByteArray word = drawCandidate(random);
        if (word.size() == length && isPuzzleWord(word))
            return word;
        // The exact check runs just once, at the 20000th draw. If the length is possible, the loop
        // keeps drawing until a word fits or `aborted` returns true.
        if (draws == kDrawsBeforeCheck && !canYield(length))
            return Error(ErrorCode::DictionaryUnusable,
                         QStringLiteral("the dictionary has no words of %1 letters").arg(length));
    }
}

} // namespace vx
