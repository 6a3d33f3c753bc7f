/*
 * Goes through the user's languages in order and installs two translations for the first language
 * the program has one for: its own, from the resources, and Qt's standard-dialog translation from
 * the system's translations folder. An English or C entry met before any such language ends the
 * search with nothing installed.
 */
#include "gui/platform/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace vx
{

namespace
{

const QString kPrefix = QStringLiteral("vexillograndiana_");

} // namespace

QString installTranslations(QCoreApplication &app, const QStringList &uiLanguages)
{
    for (const QString &language : uiLanguages) {
        // "de-AT" is looked for as vexillograndiana_de_AT, then vexillograndiana_de.
        QString name = language;
        name.replace(u'-', u'_');
        const QString base = name.section(u'_', 0, 0);
        // The test is on the base language, so "en-GB" or "en_US" also stop the search and return
        // empty.
        if (base.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
            base.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            return {};
        // Parented to the application so it lives as long as the application; a translator that
        // fails to load is deleted at once.
        auto *own = new QTranslator(&app);
        if (!own->load(QStringLiteral(":/i18n/") + kPrefix + name)) {
            delete own;
            continue;
        }
        QCoreApplication::installTranslator(own);
        auto *qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_") + name,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        // Reports the file actually loaded, not the language asked for:
        // ":/i18n/vexillograndiana_de.qm" loaded for "de_AT" gives completeBaseName
        // "vexillograndiana_de", and cutting the prefix leaves "de".
        return QFileInfo(own->filePath()).completeBaseName().mid(kPrefix.size());
    }
    return {};
}

} // namespace vx
