#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral("/strofiki.lock");
const QString kSocketName = QStringLiteral("/strofiki.socket");
const QByteArray kShowRequest = QByteArrayLiteral("show\n");

// How long a copy keeps trying to reach the first copy while that one is
// still starting (it holds the lock before it listens).
constexpr int kStartupWaitMs = 5000;
constexpr int kRetryPauseMs = 20;
constexpr int kConnectTimeoutMs = 500;

// A folder only this user can enter: created with mode 0700, or an existing
// one owned by the user with no access for anyone else.
bool IsPrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info { };
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 077) == 0;
}

} // namespace

SingleInstance::SingleInstance(QString runtimeFolder, QObject* parent)
    : QObject(parent), m_strFolder(std::move(runtimeFolder))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->canReadLine() && socket->readLine() == kShowRequest) {
                    emit activationRequested();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultRuntimeFolder()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    const QString own = QDir::tempPath() + QStringLiteral("/strofiki-") + QString::number(::getuid());
    return IsPrivateFolder(own) ? own : QString();
}

int SingleInstance::ActivateRunningInstance()
{
    if (m_strFolder.isEmpty()) {
        return 0; // nowhere safe to meet other copies: run alone
    }
    if (m_pLock && m_pLock->isLocked()) {
        return 0; // asked again: this already is the copy that runs
    }
    m_pLock = std::make_unique<QLockFile>(m_strFolder + kLockName);
    m_pLock->setStaleLockTime(0); // held for the whole run; a dead holder is still detected by its pid
    const QDeadlineTimer deadline(kStartupWaitMs);
    do {
        if (m_pLock->tryLock(0)) {
            BecomeFirstCopy();
            return 0;
        }
        if (m_pLock->error() != QLockFile::LockFailedError) {
            return 0; // the folder cannot hold a lock: run alone
        }
        if (AskRunningCopy()) {
            return 1;
        }
        QThread::msleep(kRetryPauseMs);
    } while (!deadline.hasExpired());
    // A live copy holds the lock but does not answer: do not start a second one.
    return 1;
}

void SingleInstance::BecomeFirstCopy()
{
    // Holding the lock makes this the only copy; the socket only lets later
    // copies reach it. One left behind by a copy that was killed is replaced.
    const QString socketPath = m_strFolder + kSocketName;
    QLocalServer::removeServer(socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(socketPath)) {
        qWarning("strofiki: later copies cannot reach this one: %s", qPrintable(m_server.errorString()));
    }
}

bool SingleInstance::AskRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(m_strFolder + kSocketName);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        return false;
    }
    socket.write(kShowRequest);
    return socket.waitForBytesWritten(kConnectTimeoutMs);
}
