#include "safefile.h"

#include <QSaveFile>

namespace vx
{

Error WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {ErrorCode::OpenFailed, path + QStringLiteral(": ") + out.errorString()};
    if (out.write(bytes) != bytes.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return {ErrorCode::WriteFailed, path + QStringLiteral(": ") + why};
    }
    if (!out.commit())
        return {ErrorCode::WriteFailed, path + QStringLiteral(": ") + out.errorString()};
    return {};
}

} // namespace vx
