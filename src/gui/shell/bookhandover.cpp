#include "bookhandover.h"

#include "gui/shell/mainform.h"
#include "gui/state/mainmodule.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <utility>

namespace vx
{

namespace
{

// A message is one path and a line feed; anything longer is not from a second start.
constexpr qint64 kMaxMessage = 16 * 1024;
// What the running instance answers once it has taken the book.
const QByteArray kTaken = QByteArrayLiteral("OK\n");
// How long a connection may stay silent before it is dropped.
constexpr int kSilenceMs = 10000;
// How often a book that arrived while a dialog was up is tried again.
constexpr int kRetryMs = 200;

} // namespace

BookHandover::BookHandover(MainModule &module, QObject *parent)
    : QObject(parent)
    , m(module)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &BookHandover::deliverWhenIdle);
}

BookHandover::~BookHandover() = default;

QString BookHandover::serverName(const QString &appDir)
{
    const QFileInfo info(appDir);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(appDir);
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString name = QStringLiteral("vexillograndiana-%1.socket").arg(QLatin1String(hash));
    // The runtime folder belongs to the user alone. Without one, Qt keeps a bare name in the
    // temporary folder, where the socket's own permissions keep other users out.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return name;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

bool BookHandover::send(const QString &appDir, const QString &book, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName(appDir));
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return false;
    socket.write(QFileInfo(book).absoluteFilePath().toUtf8() + '\n');
    socket.flush();
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kTaken.size()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
        answer += socket.readAll();
    }
    return answer == kTaken;
}

bool BookHandover::listen(const QString &appDir)
{
    const QString name = serverName(appDir);
    // The caller holds the single-instance lock, so a socket of that name was left behind by
    // an instance that crashed.
    QLocalServer::removeServer(name);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &BookHandover::acceptConnection);
    return true;
}

void BookHandover::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kSilenceMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessage)
                    socket->abort();
                return;
            }
            QString path = QString::fromUtf8(socket->readLine(kMaxMessage));
            path.chop(1);
            if (!QDir::isAbsolutePath(path)) {
                socket->abort();
                return;
            }
            socket->write(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            m_waiting = path;
            Q_EMIT bookArrived(path);
            deliverWhenIdle();
        });
    }
}

void BookHandover::deliverTo(Mainform *mainform)
{
    m_mainform = mainform;
    deliverWhenIdle();
}

void BookHandover::deliverWhenIdle()
{
    if (m_waiting.isEmpty())
        return;
    // The Open command asks its own questions; it waits until the user is done with the
    // dialog that is up (a chooser, a message, a build).
    if (!m_mainform || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_retry.start();
        return;
    }
    Mainform *window = m_mainform;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    m.PendingBookPath = std::exchange(m_waiting, QString());
    window->PuzzleOpen_Click(1);
    // A book the user declined to load must not answer the next Open command.
    m.PendingBookPath.clear();
}

} // namespace vx
