/*
 * Gathers the about box's facts about the machine and turns them into text. The formatters take
 * plain values, so any machine's facts can be checked; operatingSystem, currentProcessor and
 * physicalMemoryBytes read the running system through a branch per platform. currentProcessor
 * fills a ProcessorFacts, which processorText reduces to one label: model, else type name, else
 * architecture.
 */
#include "systeminfo.h"

#include <iterator>

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#if defined(Q_OS_WIN)
#include <QSettings>
#include <windows.h>
#else
#include <unistd.h>
#endif
#if defined(Q_OS_MACOS)
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

namespace vx::sysinfo
{

QString versionLabel(const QString &version)
{
    // With no 'v', indexOf gives -1 and mid(0) keeps the whole string.
    return QCoreApplication::translate("vx::SystemInfo", "Version %1 - 32 bit version")
        .arg(version.mid(version.indexOf(u'v') + 1));
}

QString memoryText(quint64 bytes, const QLocale &locale)
{
    // Grouped by threes whatever the locale's own grouping: the pattern fixes the groups,
    // the locale only the separator.
    const QString digits = QString::number(bytes / 1024);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it:
        // 33554432 bytes give "32768", and at i = 2 three digits remain, so "32,768".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += locale.groupSeparator();
        out += digits[i];
    }
    return out + u'K';
}

QString processorTypeName(int type)
{
    switch (type) {
    case 386:
        return QStringLiteral("Intel 386");
    case 486:
        return QStringLiteral("Intel 486");
    case 586:
        return QCoreApplication::translate("vx::SystemInfo", "Intel Pentium or Higher");
    case 4000:
        return QStringLiteral("MIPS R4000");
    case 21064:
        return QStringLiteral("DEC Alpha 21064");
    default:
        return QStringLiteral("Unknown");
    }
}

QString processorText(const ProcessorFacts &facts)
{
    const QString model = facts.model.simplified();
    if (!model.isEmpty())
        return model;
    const QString typeName = processorTypeName(facts.type);
    // A code without a name yields exactly "Unknown", which then falls through to the
    // architecture.
    if (typeName != QLatin1String("Unknown"))
        return typeName;
    const QString architecture = facts.architecture.simplified();
    return architecture.isEmpty() ? QStringLiteral("Unknown") : architecture;
}

ProcessorFacts processorFromCpuinfo(const QByteArray &cpuinfo)
{
    // Each architecture names its model under a key of its own; the first is the best.
    static const QByteArray modelKeys[] = {"model name", "Processor", "cpu model", "cpu", "uarch"};
    ProcessorFacts facts;
    // Starting past the last key lets any key set the model; afterwards only a key ranked earlier
    // replaces it, and a repeated key (one block per core) keeps its first value.
    int modelRank = static_cast<int>(std::size(modelKeys));
    bool x86 = false;
    int family = 0;
    for (const QByteArray &line : cpuinfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (key == "vendor_id") {
            x86 = true;
        } else if (key == "cpu family" && family == 0) {
            family = value.toInt();
        } else {
            for (int rank = 0; rank < modelRank; ++rank) {
                if (key == modelKeys[rank] && !value.isEmpty()) {
                    facts.model = QString::fromUtf8(value).simplified();
                    modelRank = rank;
                    break;
                }
            }
        }
    }
    // The classic codes follow the x86 family: 3 and 4 by name, anything later "586".
    if (x86 && family >= 3)
        facts.type = family == 3 ? 386 : family == 4 ? 486 : 586;
    // Without a vendor_id line, or with a family below 3, type stays 0, so only the model or the
    // architecture can name the processor.
    return facts;
}

QString operatingSystem()
{
    QString name = QSysInfo::prettyProductName().simplified();
    // An empty or "Unknown" product name gives way to kernel type and version; simplified() drops
    // the lone space when both are empty, so "Unknown" can still follow.
    if (name.isEmpty() || name == QLatin1String("Unknown"))
        name = (QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion()).simplified();
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

ProcessorFacts currentProcessor()
{
    ProcessorFacts facts;
#if defined(Q_OS_WIN)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    facts.type = static_cast<int>(info.dwProcessorType);
    const QSettings cpu(
        QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"),
        QSettings::NativeFormat);
    facts.model = cpu.value(QStringLiteral("ProcessorNameString")).toString();
#elif defined(Q_OS_MACOS)
    char brand[256] = {};
    // One byte less than the buffer, so the zero-filled last byte always ends the string.
    size_t size = sizeof brand - 1;
    if (sysctlbyname("machdep.cpu.brand_string", brand, &size, nullptr, 0) == 0)
        facts.model = QString::fromUtf8(brand).simplified();
#else
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (cpuinfo.open(QIODevice::ReadOnly))
        facts = processorFromCpuinfo(cpuinfo.readAll());
#endif
    facts.architecture = QSysInfo::currentCpuArchitecture();
    return facts;
}

quint64 physicalMemoryBytes()
{
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    // dwLength must be set before the call; a failing call reports 0, as the header promises.
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
#elif defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Multiplied as 64-bit values, so memory above 4 GB does not overflow a 32-bit long.
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
#else
    return 0;
#endif
}

} // namespace vx::sysinfo
