#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

// Facts about the computer for the about box: the operating system, the processor and the
// physical memory. The text each fact shows is made by a pure function, so that it can be
// checked for any machine; the live readers only gather the raw facts.
namespace vx::sysinfo
{

// "Version 2.01 - 32 bit version" from "Vexillograndiana! v2.01": what follows the first
// lower-case "v" (the whole string when there is none).
QString versionLabel(const QString &version);

// Whole kilobytes of `bytes`, digits grouped by threes with the locale's group separator and
// followed by "K": 32 MB gives "32,768K". Sizes of any width are exact.
QString memoryText(quint64 bytes, const QLocale &locale = QLocale());

// The classic processor type codes: 386, 486, 586, 4000 and 21064 have names, anything
// else is "Unknown".
QString processorTypeName(int type);

struct ProcessorFacts {
    QString model;        // the maker's model name, when the system tells it
    int type = 0;         // a classic type code (386, 486, 586), 0 when none applies
    QString architecture; // the instruction set, such as "x86_64"
};

// What the processor label shows: the model name, else the name of a known type code, else
// the architecture, else "Unknown".
QString processorText(const ProcessorFacts &facts);

// The processor as a Linux-style /proc/cpuinfo describes it (model and x86 type code; the
// architecture is left empty).
ProcessorFacts processorFromCpuinfo(const QByteArray &cpuinfo);

// ---- the running machine
QString operatingSystem(); // the system's own name, never empty
ProcessorFacts currentProcessor();
quint64 physicalMemoryBytes(); // 0 when the system does not say

} // namespace vx::sysinfo
