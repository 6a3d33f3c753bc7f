/*
 * Writes printed sheets to a PDF file. open prepares the file and a PDF writer with the document
 * title and the page size and margins in inches. Painting goes to the writer, and commit closes
 * the writer before committing the file.
 */
#include "paint/pdfsheets.h"

#include <QPageLayout>

namespace vx
{

PdfSheets::PdfSheets(const QString &path)
    : m_file(path)
{
}

PdfSheets::~PdfSheets() = default;

bool PdfSheets::open(const QString &title, const QPageSize &paper, const QMarginsF &margins)
{
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setCreator(QStringLiteral("Vexillograndiana!"));
    m_writer->setTitle(title);
    m_writer->setPageLayout(QPageLayout(paper, QPageLayout::Portrait, margins, QPageLayout::Inch));
    return true;
}

bool PdfSheets::commit()
{
    // The writer is destroyed before the commit, since it writes its output through the file.
    m_writer.reset();
    return m_file.commit();
}

} // namespace vx
