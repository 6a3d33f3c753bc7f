#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace vx
{

// A PDF of Letter pages with a quarter-inch margin all round (or of the paper and margins
// asked for), written beside the named file and put in its place only when complete: a
// failed or abandoned run leaves no half file behind and spoils no older one.
class PdfSheets
{
public:
    explicit PdfSheets(const QString &path);
    ~PdfSheets();

    // Opens the file for writing; false (see errorString) when it cannot be written there.
    // The margins are in inches.
    bool open(const QString &title, const QPageSize &paper = QPageSize(QPageSize::Letter),
              const QMarginsF &margins = {0.25, 0.25, 0.25, 0.25});
    QPdfWriter &writer() { return *m_writer; }
    // Puts the finished file in place.
    bool commit();
    QString errorString() const { return m_file.errorString(); }

private:
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace vx
