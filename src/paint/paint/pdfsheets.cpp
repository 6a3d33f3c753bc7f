#include "paint/pdfsheets.h"

#include <QPageLayout>
#include <QPageSize>

namespace vx
{

PdfSheets::PdfSheets(const QString &path)
    : m_file(path)
{
}

PdfSheets::~PdfSheets() = default;

bool PdfSheets::open(const QString &title)
{
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setCreator(QStringLiteral("Vexillograndiana!"));
    m_writer->setTitle(title);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    return true;
}

bool PdfSheets::commit()
{
    m_writer.reset();
    return m_file.commit();
}

} // namespace vx
