#pragma once

#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace vx
{

// A PDF of Letter pages with a quarter-inch margin all round, written beside the named
// file and put in its place only when complete: a failed or abandoned run leaves no half
// file behind and spoils no older one.
class PdfSheets
{
public:
    explicit PdfSheets(const QString &path);
    ~PdfSheets();

    // Opens the file for writing; false (see errorString) when it cannot be written there.
    bool open(const QString &title);
    QPdfWriter &writer() { return *m_writer; }
    // Puts the finished file in place.
    bool commit();
    QString errorString() const { return m_file.errorString(); }

private:
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace vx
