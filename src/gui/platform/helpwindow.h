#pragma once

#include "gui/platform/services.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vx
{

// The browser pane of the help window. It reads nothing but the files of the help folder: a
// missing page becomes a page of its own that names the missing file, and anything outside
// the folder (another folder, the network) is never loaded.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QString helpDir, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

    // The local path of `url` when it names a file inside the help folder, else empty.
    QString helpFilePath(const QUrl &url) const;
    // A page that says which file (or the folder itself) could not be found.
    static QString notFoundPage(const QString &helpDir, const QString &missingFile);

protected:
    // Refuses any source outside the help folder: the page shown stays as it is.
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    QString m_helpDir;
};

// The help window: the manual's pages with Back, Forward and Contents, and a keyword search
// over the text of all pages.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(const QString &helpDir, QWidget *parent = nullptr);

    // The contents page, index.html.
    void showContents();
    // The page and anchor that contexts.txt gives for `context`; the contents page for a
    // number it does not list.
    void showContext(int context);
    // Puts the keyboard focus into the search box, its text selected.
    void focusSearch();

    // The titles of the pages that hold every word of `query` (case ignored), the pages with
    // the most hits first. Also fills the result list.
    QStringList search(const QString &query);

    HelpBrowser *browser() const { return m_browser; }
    QLineEdit *searchBox() const { return m_searchBox; }
    QListWidget *results() const { return m_results; }

private:
    struct IndexedPage {
        QString file;
        QString title;
        QString text; // lower case
    };

    void openPage(const QUrl &url);
    void followLink(const QUrl &url);
    void openResult(QListWidgetItem *item);
    void buildIndex();
    QUrl pageUrl(const QString &relative) const;

    QString m_helpDir;
    HelpBrowser *m_browser = nullptr;
    QPushButton *m_contents = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QLineEdit *m_searchBox = nullptr;
    QLabel *m_searchStatus = nullptr;
    QListWidget *m_results = nullptr;
    QList<IndexedPage> m_index;
    bool m_indexed = false;
};

// The help manual: HTML pages in the program directory's help folder, shown in a window of
// the program's own. Only one help window exists; asking again brings it to the front. It
// always comes up in front and wholly on the screen, and when a modal dialog asks for it
// (its Help button), it belongs to that dialog: usable while the dialog is open, above it.
class HelpWindowHost : public HelpHost
{
public:
    explicit HelpWindowHost(QString helpDir)
        : m_helpDir(std::move(helpDir))
    {
    }
    ~HelpWindowHost() override;
    HelpWindowHost(const HelpWindowHost &) = delete;
    HelpWindowHost &operator=(const HelpWindowHost &) = delete;

    void showHelp(Command command, int context = 0) override;

    // The open help window, or null.
    HelpWindow *window() const { return m_window; }

private:
    // Makes the window belong to the modal dialog that is open, or to none; a window shown
    // already is shown again, so that the change of owner takes effect.
    void belongToModalDialog();
    // Puts a new window in the middle of the screen the user works on, a window shown
    // already back onto it, each at a size the screen holds.
    void placeOnScreen(bool opened);

    QString m_helpDir;
    QPointer<HelpWindow> m_window;
};

} // namespace vx
