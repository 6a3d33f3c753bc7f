#pragma once

#include <QString>
#include <QStringList>

// Reading PDF files back with the poppler tools (pdfinfo, pdftotext, pdffonts).
namespace vx::test
{

// Whether the tools are installed.
bool havePdfTools();
int pdfPageCount(const QString &pdf);
// The text of the pages from `first` to `last` (all when 0), laid out as printed.
QString pdfText(const QString &pdf, int first = 0, int last = 0);
// The names of the fonts the file embeds, sorted.
QStringList pdfFonts(const QString &pdf);

} // namespace vx::test
