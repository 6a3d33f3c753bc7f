#pragma once

#include <QStringList>

class QCoreApplication;

namespace vx
{

// Installs the translation of the program's texts for the first of `uiLanguages` (in the
// order of QLocale::uiLanguages(), such as "de-DE") that has one, and Qt's own translation of
// its standard dialogs for that language where the system has it installed. English, the
// language the texts are written in, needs none: an English entry before any translated
// language leaves the program English. Returns the language installed ("de"), or empty.
QString installTranslations(QCoreApplication &app, const QStringList &uiLanguages);

} // namespace vx
