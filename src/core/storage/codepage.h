#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QString>

// Book and profile files hold one byte per character in the Windows-1252 code page.
// The core keeps file text as bytes and converts at the edge with these two routines.
namespace vx
{

// Decodes Windows-1252 bytes; the five codes the code page leaves undefined map to the
// control characters of the same number, so every byte survives a round trip.
QString fromAnsi(const QByteArray &bytes);

// Encodes to Windows-1252; characters the code page cannot hold become '?'.
QByteArray toAnsi(const QString &text);

// True when every character of the text has a Windows-1252 byte.
bool isAnsiEncodable(const QString &text);

// Upper case of one Windows-1252 byte, as the program's text rules use it
// (a-z, the accented small letters, and the three letters of the 0x80 row).
char ansiUpper(char c);
QByteArray ansiUpper(const QByteArray &bytes);

// Trims spaces (and the zero bytes of a never-assigned field) from both ends.
QByteArray trimField(const QByteArray &bytes);
// The bytes of a text file in Windows-1252. A byte-order mark names the encoding: UTF-8 and
// UTF-16 (either byte order) are converted and must decode cleanly, UTF-32 is refused. A
// file without a mark is converted when it is valid UTF-8 holding characters beyond ASCII,
// and taken as Windows-1252 otherwise. Characters the code page lacks become '?'.
Result<QByteArray> decodeTextFile(const QByteArray &bytes);

// Trims spaces and zero bytes from the right only.
QByteArray trimFieldRight(const QByteArray &bytes);

} // namespace vx
