/*
 * Writes a file through QSaveFile, so the bytes go into a temporary file that replaces the target
 * only on commit.
 */
#include "safefile.h"

#include "plainfile.h"

#include <QSaveFile>

namespace vx
{

Error WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {ErrorCode::OpenFailed, path + QStringLiteral(": ") + out.errorString()};
    if (Error e = writeFully(out, bytes, path)) {
        // Discards the temporary file, leaving the target untouched.
        out.cancelWriting();
        return e;
    }
    if (!out.commit())
        return {ErrorCode::WriteFailed, path + QStringLiteral(": ") + out.errorString()};
    return {};
}

} // namespace vx
