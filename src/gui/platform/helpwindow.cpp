#include "helpwindow.h"

#include <QDir>
#include <QTextBrowser>
#include <QUrl>

namespace vx
{

void HelpWindowHost::showHelp(Command command, int /*context*/)
{
    if (command == Quit) {
        if (m_window)
            m_window->close();
        return;
    }
    auto *browser = qobject_cast<QTextBrowser *>(m_window.data());
    if (!browser) {
        browser = new QTextBrowser;
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setWindowTitle(QStringLiteral("Vexillograndiana! Help"));
        browser->resize(640, 520);
        m_window = browser;
    }
    browser->setSource(QUrl::fromLocalFile(QDir(m_helpDir).filePath(QStringLiteral("index.html"))));
    browser->show();
    browser->raise();
}

} // namespace vx
