#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLocalServer;

namespace vx
{

class MainModule;
class Mainform;

// Hands a puzzle book from a second start of the program to the instance that already runs
// on the same program directory (a double-click on a book in the file manager while the
// program is open). The running instance listens on a local socket that only its user can
// reach; the second start sends the book's path, waits for the answer and ends.
class BookHandover : public QObject
{
    Q_OBJECT

public:
    explicit BookHandover(MainModule &module, QObject *parent = nullptr);
    ~BookHandover() override;

    // The socket of the instance that runs on `appDir`: in the user's runtime folder, one per
    // program directory, as the single-instance lock is.
    static QString serverName(const QString &appDir);

    // The second start: sends the absolute path of `book` to the running instance. True once
    // that instance has taken it; false when no instance answered in time.
    static bool send(const QString &appDir, const QString &book, int timeoutMs = 5000);

    // The running instance: listens for books. False when the socket cannot be made (the
    // program then runs alone, as before, and later starts are refused).
    bool listen(const QString &appDir);

    // Books that arrive are opened in this window as a book named on the command line is,
    // once no dialog is up. Until a window is given they wait.
    void deliverTo(Mainform *mainform);

Q_SIGNALS:
    void bookArrived(const QString &path);

private:
    void acceptConnection();
    void deliverWhenIdle();

    MainModule &m;
    QLocalServer *m_server = nullptr;
    QPointer<Mainform> m_mainform;
    QString m_waiting; // the last book handed over and not yet opened
    QTimer m_retry;
};

} // namespace vx
