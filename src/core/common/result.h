#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace vx
{

// What went wrong in a core operation. The windows turn the code into the message the user
// sees; the detail says what and where, for `vexbook` and for tests.
enum class ErrorCode {
    None,
    NotFound,      // the file does not exist
    OpenFailed,    // the file exists but cannot be opened (rights, a folder, ...)
    ReadFailed,    // a read failed or came back short
    WriteFailed,   // a write failed (disk full, I/O error); nothing was left half-written
    Damaged,       // the file is not a book, or a record is damaged
    TooLarge,      // a record or picture exceeds the size the program accepts
    InvalidRecord, // a record to be written would break the book format
    StaleIndex,    // the book changed on disk since it was listed
    InvalidInput,  // bad arguments (sizes, words, options)
    PictureFailed, // a picture could not be packed or unpacked
    Aborted,       // the user pressed Escape
    DictionaryMissing,
    DictionaryUnusable, // empty, too small, or cannot yield a wanted length
    PlacementFailed,    // the generator could not place a word in a grid that is too full
    Busy,               // another program kept the book locked for longer than a writer waits
};

struct Error {
    ErrorCode code = ErrorCode::None;
    QString detail;

    Error() = default;
    Error(ErrorCode c, QString d)
        : code(c)
        , detail(std::move(d))
    {
    }

    bool ok() const { return code == ErrorCode::None; }
    explicit operator bool() const { return !ok(); }
};

// A value or the error that prevented it.
template <typename T> class Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(Error error)
        : m_error(std::move(error))
    {
    }

    bool ok() const { return m_value.has_value(); }
    const Error &error() const { return m_error; }
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }

private:
    std::optional<T> m_value;
    Error m_error;
};

} // namespace vx
