#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace vx
{

class RandomSource;

// The form of an upper-case stem that one suffix flag gives (the stem itself for a letter
// without a rule).
QByteArray ApplySuffix(const QByteArray &stem, char flag);

// The dictionary file dictiona.ry: one stem per line, optionally followed by "/" and suffix
// flags. A draw picks a byte position uniformly, takes the line after the next line feed,
// and applies one of its flags chosen uniformly. The file is read once per build.
class Dictionary
{
public:
    static constexpr int kMaxLength = 63;
    // Dictionaries are held in memory while a build runs; a larger file is refused.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

    // Errors: DictionaryMissing when there is no file, DictionaryUnusable when it holds 20
    // bytes or fewer (the draw needs a margin of 20 bytes after the drawn position).
    static Result<Dictionary> load(const QString &path);
    // For tests: a dictionary from bytes.
    static Result<Dictionary> fromBytes(QByteArray data);

    // An upper-case word of exactly `length` word characters (IsWordChar). Errors:
    // Aborted when `aborted` says so, DictionaryUnusable when the file cannot yield the
    // length at all (checked exactly once draws keep failing).
    Result<QByteArray> DictionaryWord(int length, RandomSource &random,
                                      const std::function<bool()> &aborted = {});

    // The bytes of the dictionary file, shared: a batch reads the file once and makes each
    // puzzle's dictionary from them (fromBytes).
    const QByteArray &data() const { return m_data; }

    // One draw: the candidate word a random position gives, before the length test.
    QByteArray drawCandidate(RandomSource &random) const;

    // Whether any drawable line and flag gives a word of the length (an exact pass).
    bool canYield(int length) const;

    static QString missingText();
    static QString missingTitle();

private:
    explicit Dictionary(QByteArray data)
        : m_data(std::move(data))
    {
    }
    void computeYield() const;

    QByteArray m_data;
    mutable bool m_yieldKnown = false;
    mutable std::array<bool, kMaxLength + 1> m_yields{};
};

} // namespace vx
