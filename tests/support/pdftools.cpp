/*
 * Runs the poppler command-line tools as child processes and reads their standard output back as a
 * page count, page text or sorted font names. Each call starts a fresh process and waits up to 30
 * seconds for it to finish.
 */
#include "pdftools.h"

#include <QProcess>
#include <QStandardPaths>

namespace vx::test
{

namespace
{
QString output(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

int pdfPageCount(const QString &pdf)
{
    for (const QString &line : output(QStringLiteral("pdfinfo"), {pdf}).split(u'\n')) {
        // A line such as "Pages:   12" gives 12 after the six-character prefix is cut and the rest
        // trimmed; without such a line the result is -1.
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QString pdfText(const QString &pdf, int first, int last)
{
    QStringList args{QStringLiteral("-layout")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    return output(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

QStringList pdfFonts(const QString &pdf)
{
    QStringList names;
    const QStringList lines = output(QStringLiteral("pdffonts"), {pdf}).split(u'\n');
    // Starting at 2 skips the header row and its dash underline; the first space-separated field
    // of each later row is a font name.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(u' ', 0, 0);
        if (!name.isEmpty())
            names << name;
    }
    names.sort();
    return names;
}

} // namespace vx::test
