#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

namespace {
const QByteArray kRaiseRequest("raise");
const QByteArray kOpenRequest("open\t");
// A running instance may hold the lock a moment before it listens: a later
// start keeps trying this long before it gives up reaching it.
constexpr int kConnectAttempts = 50;
constexpr int kConnectWaitMs = 200;

QString LockFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
}  // namespace

TSingleInstanceGuard::TSingleInstanceGuard(QString serverName, QObject* parent) : QObject(parent), serverName_(std::move(serverName)) {}

TSingleInstanceGuard::~TSingleInstanceGuard() = default;

QString TSingleInstanceGuard::DefaultServerName() {
  const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", QStringLiteral("user")));
  return QStringLiteral("tallyvane-") + user;
}

bool TSingleInstanceGuard::Check(const QStringList& filesToOpen) {
  // The lock decides who runs: whoever takes it is the one instance and keeps
  // it for its whole run; a lock left by a process that has ended is stale
  // and taken over. The socket only carries the requests.
  lock_ = std::make_unique<QLockFile>(LockFolder() + QLatin1Char('/') + serverName_ + QStringLiteral(".lock"));
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) {
    Listen();
    return true;
  }
  if (lock_->error() == QLockFile::LockFailedError) {
    SendToRunningInstance(filesToOpen, kConnectAttempts);
    return false;
  }
  // No lock file can be made here: the socket alone tells.
  lock_.reset();
  if (SendToRunningInstance(filesToOpen, 1)) return false;
  Listen();
  return true;
}

bool TSingleInstanceGuard::SendToRunningInstance(const QStringList& files, int attempts) {
  QByteArray requests;
  for (const QString& file : files) requests += kOpenRequest + file.toUtf8() + '\n';
  requests += kRaiseRequest + '\n';
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt > 0) QThread::msleep(kConnectWaitMs);
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kConnectWaitMs)) continue;
    socket.write(requests);
    socket.waitForBytesWritten(kConnectWaitMs * 5);
    socket.disconnectFromServer();
    return true;
  }
  QTextStream(stderr) << "Tallyvane is already running but did not answer." << Qt::endl;
  return false;
}

void TSingleInstanceGuard::Listen() {
  // Holding the lock, a socket of that name can only be left by an instance
  // that has ended.
  QLocalServer::removeServer(serverName_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(serverName_)) {
    QTextStream(stderr) << "Tallyvane cannot receive files from later starts: " << server_->errorString() << Qt::endl;
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequests(socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      ReadRequests(socket);
    }
  });
}

void TSingleInstanceGuard::ReadRequests(QLocalSocket* socket) {
  while (socket->canReadLine()) {
    const QByteArray line = socket->readLine().chopped(1);
    if (line == kRaiseRequest) Q_EMIT RaiseRequested();
    else if (line.startsWith(kOpenRequest)) Q_EMIT OpenRequested(QString::fromUtf8(line.mid(kOpenRequest.size())));
  }
}
