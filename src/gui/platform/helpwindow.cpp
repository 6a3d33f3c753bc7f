/*
 * Shows the HTML help in a window with contents, back and forward buttons and a word search.
 * HelpBrowser resolves every link and resource against the help folder. It refuses anything
 * outside it and puts a generated page in place of missing pages. HelpWindow opens pages by name
 * or by a context number looked up in contexts.txt. It builds a plain-text index of the folder's
 * pages on the first search. HelpWindowHost creates the window on demand, hangs it on any active
 * modal dialog and places it on a screen.
 */
#include "helpwindow.h"

#include <QCoreApplication>
#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "gui/platform/screencentre.h"

namespace vx
{

namespace
{

QString windowTitleText()
{
    return QCoreApplication::translate("vx::HelpWindow", "Vexillograndiana! Help");
}
const QString kContentsPage = QStringLiteral("index.html");
const QString kContextMap = QStringLiteral("contexts.txt");

// Absolute and cleaned, so "help/../help/a.html" and "help/a.html" compare equal in the prefix
// checks below.
QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// An unopenable file and an empty one both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// ---- HelpBrowser --------------------------------------------------------------------------

HelpBrowser::HelpBrowser(QString helpDir, QWidget *parent)
    : QTextBrowser(parent)
    , m_helpDir(std::move(helpDir))
{
    // Links are followed by the window, which keeps them inside the help folder.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// Returns the cleaned absolute path of a local file strictly inside the help folder, or an empty
// string. The trailing slash on the root keeps "/x/help2/a.html" out of "/x/help" and refuses the
// folder itself.
QString HelpBrowser::helpFilePath(const QUrl &url) const
{
    if (!url.isLocalFile())
        return {};
    const QString path = absoluteClean(url.toLocalFile());
    const QString root = absoluteClean(m_helpDir);
    if (!path.startsWith(root + QLatin1Char('/')))
        return {};
    // A link inside the folder may still lead out of it.
    const QFileInfo info(path);
    // Only existing files can be canonicalised. A symbolic link leading out is refused here, while
    // a missing file passes and later gets the not-found page.
    if (info.exists()) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        if (!info.canonicalFilePath().startsWith(canonicalRoot + QLatin1Char('/')))
            return {};
    }
    return path;
}

QString HelpBrowser::notFoundPage(const QString &helpDir, const QString &missingFile)
{
    const auto shown = [](const QString &path) {
        return QDir::toNativeSeparators(path).toHtmlEscaped();
    };
    const bool folderMissing = !QFileInfo(helpDir).isDir();
    const QString heading = QCoreApplication::translate("vx::HelpWindow", "Help Page Not Found");
    QString html = QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>")
                       .arg(heading.toHtmlEscaped());
    if (folderMissing) {
        html +=
            QCoreApplication::translate(
                "vx::HelpWindow", "<p>The help folder <b>%1</b> could not be found, so the help "
                                  "file <b>%2</b> could not be found either.</p>")
                .arg(shown(helpDir), shown(missingFile));
    } else {
        html += QCoreApplication::translate("vx::HelpWindow",
                                            "<p>The help file <b>%1</b> could not be found.</p>")
                    .arg(shown(missingFile));
    }
    html += QCoreApplication::translate(
        "vx::HelpWindow",
        "<p>The help pages are kept in the folder <b>help</b> inside the program's folder. "
        "Copy that folder again from the program's installation to bring them back.</p>");
    // The contents link appears only when the contents page exists and is not the missing page
    // itself, so it never points back at the page that failed.
    if (!folderMissing && QFileInfo(missingFile).fileName() != kContentsPage &&
        QFileInfo::exists(QDir(helpDir).filePath(kContentsPage)))
        html += QCoreApplication::translate("vx::HelpWindow",
                                            "<p><a href=\"%1\">Go to the contents page</a></p>")
                    .arg(kContentsPage);
    html += QStringLiteral("</body></html>");
    return html;
}

void HelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    QUrl url = name;
    // The base for a relative name is the current page, or before any page the help folder with a
    // trailing slash. With the slash, "a.html" resolves inside the folder rather than beside it.
    if (url.isRelative()) {
        const QUrl base = source().isValid()
                              ? source()
                              : QUrl::fromLocalFile(absoluteClean(m_helpDir) + QLatin1Char('/'));
        url = base.resolved(name);
    }
    // A refused URL returns before the browser moves, so the current page and history stay as they
    // were.
    if (helpFilePath(url).isEmpty())
        return;
    QTextBrowser::doSetSource(url, type);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    QUrl url = name;
    if (url.isRelative()) {
        // Resources such as images resolve against the document's base URL, which points to the
        // page being shown.
        QUrl base = document()->baseUrl();
        if (base.isEmpty())
            base = QUrl::fromLocalFile(absoluteClean(m_helpDir) + QLatin1Char('/'));
        url = base.resolved(name);
    }
    const QString path = helpFilePath(url);
    const bool page = type == QTextDocument::HtmlResource;
    if (path.isEmpty()) {
        // Never fetched: the help shows nothing from outside its own folder.
        if (!page)
            return {};
        const QString heading = QCoreApplication::translate("vx::HelpWindow", "Outside the Help");
        return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1><p>%2</p>"
                              "</body></html>")
            .arg(heading.toHtmlEscaped(),
                 QCoreApplication::translate("vx::HelpWindow",
                                             "<b>%1</b> is not part of the help, so it is not "
                                             "opened.")
                     .arg(url.toDisplayString().toHtmlEscaped()));
    }
    // For a missing path or a directory, a page request gets the not-found page and any other
    // resource gets nothing.
    if (!QFileInfo(path).isFile())
        return page ? QVariant(notFoundPage(m_helpDir, path)) : QVariant();
    const QByteArray bytes = readFile(path);
    // An unreadable or empty page file is also shown as not found. An empty non-page resource
    // returns its empty bytes.
    if (bytes.isEmpty() && page)
        return notFoundPage(m_helpDir, path);
    return bytes;
}

// ---- HelpWindow ---------------------------------------------------------------------------

HelpWindow::HelpWindow(const QString &helpDir, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_helpDir(absoluteClean(helpDir))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(windowTitleText());
    resize(820, 600);

    m_contents = new QPushButton(tr("&Contents"), this);
    m_back = new QPushButton(tr("&Back"), this);
    m_forward = new QPushButton(tr("&Forward"), this);
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto *searchLabel = new QLabel(tr("&Search:"), this);
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setPlaceholderText(tr("Type a word to look for"));
    m_searchBox->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_searchBox);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    buttons->addWidget(searchLabel);
    buttons->addWidget(m_searchBox, 1);

    auto *resultPane = new QWidget(this);
    m_searchStatus = new QLabel(tr("Type a word into the search box to find the "
                                   "pages that mention it."),
                                resultPane);
    m_searchStatus->setWordWrap(true);
    m_results = new QListWidget(resultPane);
    m_results->setObjectName(QStringLiteral("searchResults"));
    auto *resultLayout = new QVBoxLayout(resultPane);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addWidget(m_searchStatus);
    resultLayout->addWidget(m_results, 1);

    m_browser = new HelpBrowser(m_helpDir, this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(resultPane);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 600});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    connect(m_contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    // The window title follows the shown page's title, falling back to the plain program title
    // when the page has none.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? windowTitleText()
                                       : windowTitleText() + QStringLiteral(" - ") + title);
    });
    // The search runs on every keystroke; the index is built on the first search that has words.
    connect(m_searchBox, &QLineEdit::textChanged, this,
            [this](const QString &text) { search(text); });
    // Enter opens the best-scoring result, the first row.
    connect(m_searchBox, &QLineEdit::returnPressed, this, [this] {
        if (m_results->count() > 0)
            openResult(m_results->item(0));
    });
    connect(m_results, &QListWidget::itemClicked, this, &HelpWindow::openResult);
    connect(m_results, &QListWidget::itemActivated, this, &HelpWindow::openResult);
}

QUrl HelpWindow::pageUrl(const QString &relative) const
{
    return QUrl::fromLocalFile(QDir(m_helpDir).filePath(relative));
}

void HelpWindow::openPage(const QUrl &url)
{
    // Pages are always HTML, also when the name says otherwise (the not-found page of
    // contexts.txt, say).
    m_browser->setSource(url, QTextDocument::HtmlResource);
}

void HelpWindow::showContents()
{
    openPage(pageUrl(kContentsPage));
}

// Each non-comment line of the map is a number and a target, and a target may carry a fragment.
// For context 12, the line "12 words.html#find" opens words.html at "find". A missing map opens
// its own path, which loads as the not-found page. If no line matches, the contents page is shown.
void HelpWindow::showContext(int context)
{
    const QString mapPath = QDir(m_helpDir).filePath(kContextMap);
    if (!QFileInfo(mapPath).isFile()) {
        openPage(QUrl::fromLocalFile(mapPath));
        return;
    }
    const QString map = QString::fromUtf8(readFile(mapPath));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QString &rawLine : map.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(spaces, Qt::SkipEmptyParts);
        bool ok = false;
        // A line with other than two parts, or whose first part is not a number, is skipped;
        // toInt's 0 on failure is ruled out by ok.
        if (parts.size() != 2 || parts[0].toInt(&ok) != context || !ok)
            continue;
        const QString target = parts[1];
        const qsizetype hash = target.indexOf(QLatin1Char('#'));
        QUrl url = pageUrl(hash < 0 ? target : target.left(hash));
        if (hash >= 0)
            url.setFragment(target.mid(hash + 1));
        // A line that points out of the help folder is treated as no line at all.
        if (m_browser->helpFilePath(url).isEmpty())
            break;
        openPage(url);
        return;
    }
    showContents();
}

void HelpWindow::focusSearch()
{
    m_searchBox->setFocus(Qt::OtherFocusReason);
    m_searchBox->selectAll();
}

void HelpWindow::followLink(const QUrl &url)
{
    // The browser itself ignores a link that leads out of the help folder.
    openPage(url);
}

void HelpWindow::openResult(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString file = item->data(Qt::UserRole).toString();
    if (file.isEmpty())
        return;
    openPage(pageUrl(file));
    // Show where the first word of the search is on the page.
    const QStringList words = m_searchBox->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->find(words.first());
    }
}

// m_indexed is set first and nothing clears it, so each window indexes its folder once. Only
// top-level .html and .htm files are indexed, in name order.
void HelpWindow::buildIndex()
{
    m_indexed = true;
    m_index.clear();
    const QDir dir(m_helpDir);
    // Inverted greediness makes the match end at the first closing tag, not the last one on the
    // page.
    static const QRegularExpression titleTag(QStringLiteral("<title>(.*)</title>"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption |
                                                 QRegularExpression::InvertedGreedinessOption);
    static const QRegularExpression head(QStringLiteral("<head>.*</head>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::InvertedGreedinessOption);
    const QStringList files =
        dir.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QString html = QString::fromUtf8(readFile(dir.filePath(file)));
        IndexedPage page;
        page.file = file;
        const QRegularExpressionMatch title = titleTag.match(html);
        page.title =
            title.hasMatch()
                ? QTextDocumentFragment::fromHtml(title.captured(1)).toPlainText().simplified()
                : file;
        // The head holds nothing to read; dropping it also keeps the parser from fetching
        // the style sheet.
        html.remove(head);
        // The page text is lowercased, like the query in search, so counts ignore case.
        page.text = QTextDocumentFragment::fromHtml(html).toPlainText().toLower();
        m_index.append(page);
    }
}

QStringList HelpWindow::search(const QString &query)
{
    m_results->clear();
    // Words are split on spaces only; tabs or other separators stay part of a word.
    const QStringList words = query.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        m_searchStatus->setText(
            tr("Type a word into the search box to find the pages that mention it."));
        return {};
    }
    if (!m_indexed)
        buildIndex();

    struct Hit {
        const IndexedPage *page;
        qsizetype score;
    };
    QList<Hit> hits;
    // A page must contain every word. Its score is the sum of each word's occurrence count, plus
    // 10 for each word in its title. For "flag colour", a page with "flag" 3 times and "colour"
    // twice, titled "Flags", scores 3+10+2 = 15. Counting matches substrings, so "flags" also
    // counts as "flag".
    for (const IndexedPage &page : std::as_const(m_index)) {
        qsizetype score = 0;
        for (const QString &word : words) {
            const qsizetype count = page.text.count(word);
            if (count == 0) {
                score = 0;
                break;
            }
            score += count;
            if (page.title.contains(word, Qt::CaseInsensitive))
                score += 10;
        }
        if (score > 0)
            hits.append({&page, score});
    }
    // A stable sort keeps the index's name order among equal scores.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit &a, const Hit &b) { return a.score > b.score; });

    QStringList titles;
    for (const Hit &hit : std::as_const(hits)) {
        auto *item = new QListWidgetItem(hit.page->title, m_results);
        item->setData(Qt::UserRole, hit.page->file);
        item->setToolTip(hit.page->title);
        titles.append(hit.page->title);
    }
    if (titles.isEmpty())
        m_searchStatus->setText(tr("No page contains all of these words."));
    else if (titles.size() == 1)
        m_searchStatus->setText(tr("1 page found. Click it to open it."));
    else
        m_searchStatus->setText(tr("%1 pages found. Click one to open it.").arg(titles.size()));
    return titles;
}

// ---- HelpWindowHost -----------------------------------------------------------------------

HelpWindowHost::~HelpWindowHost()
{
    // Deletes the window if the host still holds it.
    delete m_window.data();
}

void HelpWindowHost::showHelp(Command command, int context)
{
    // Quit closes the window only. With WA_DeleteOnClose set, the close deletes it, and a later
    // command builds a new one.
    if (command == Quit) {
        if (m_window)
            m_window->close();
        return;
    }
    const bool opened = !m_window;
    if (opened) {
        // Created without a parent, as a top-level window of its own.
        m_window = new HelpWindow(m_helpDir);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    belongToModalDialog();
    // A new window is centred once before showing; placeOnScreen runs again after show with the
    // real frame.
    placeOnScreen(opened);
    // Shown before the page is opened: an anchor is only found at its place once the page
    // has been laid out at the window's real width.
    m_window->show();
    // Framed now (where the window manager frames at once): the frame is known, not guessed.
    placeOnScreen(false);
    switch (command) {
    case Context:
        m_window->showContext(context);
        break;
    case Search:
        // A new window needs a page beside its search box; an open one keeps its page.
        if (opened)
            m_window->showContents();
        break;
    default:
        m_window->showContents();
        break;
    }
    m_window->raise();
    m_window->activateWindow();
    if (command == Search)
        m_window->focusSearch();
}

void HelpWindowHost::belongToModalDialog()
{
    // A window of its own would be blocked by the dialog (it takes no keys or clicks), and
    // window managers put it beneath the dialog's main window, where nobody sees it.
    const QWidget *modal = QApplication::activeModalWidget();
    // The owner is null when no dialog is modal or the modal widget is the help itself, so the
    // help is detached once the dialog is gone.
    QWindow *owner = modal && modal != m_window ? modal->windowHandle() : nullptr;
    // winId creates the platform window, so windowHandle is not null below.
    m_window->winId(); // the platform window, to hang it on the dialog's
    QWindow *window = m_window->windowHandle();
    if (!window || window->transientParent() == owner)
        return;
    // A visible window is hidden for the change of parent and shown again, so its visibility ends
    // as it began.
    const bool shown = m_window->isVisible();
    if (shown)
        m_window->hide();
    window->setTransientParent(owner);
    if (shown)
        m_window->show();
}

void HelpWindowHost::placeOnScreen(bool opened)
{
    // A new window goes on the screen of the window the user works in (the dialog that asked,
    // or the main window); a window shown already stays on its own.
    const QWidget *near = QApplication::activeModalWidget();
    if (!near || near == m_window)
        near = QApplication::activeWindow();
    if (near == m_window)
        near = nullptr;
    // Only a new window follows the user's window to its screen; otherwise the help's own screen
    // is used, then the primary screen.
    const QScreen *screen = opened && near ? near->screen() : m_window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is known once the window manager has framed the window; until then the
    // frame of a window it has framed already stands in for it.
    const auto frameOf = [](const QWidget *w) {
        return w && w->isVisible() && w->windowHandle() ? w->windowHandle()->frameMargins()
                                                        : QMargins();
    };
    QMargins frame = frameOf(m_window);
    if (frame.isNull())
        frame = frameOf(near);
    // The first framed plain top-level window lends its frame; dialogs and tool windows are passed
    // over.
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (!frame.isNull())
            break;
        if (w != m_window && w->windowType() == Qt::Window)
            frame = frameOf(w);
    }
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QRect outer;
    if (opened) {
        const QSize size = m_window->size() + frameSize;
        // Centring works on the framed size. With area (0,0,1920,1040), a center of (959,519) and
        // an 820×600 window with a frame of 1,30,1,1, the outer rectangle is 822×631 at (548,204).
        outer = QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    } else {
        outer = m_window->geometry().marginsAdded(frame);
    }
    // The minimum size is given with the frame added, so the fitting works wholly in outer sizes.
    outer = FitWindowOnScreen(outer, area, m_window->minimumSizeHint() + frameSize);
    // setGeometry takes the client area, so the frame comes off again.
    m_window->setGeometry(outer.marginsRemoved(frame));
}

} // namespace vx
