#include "app/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray kRaiseMessage("raise\n");
}

TSingleInstanceGuard::TSingleInstanceGuard(QObject* parent) : QObject(parent) {
  const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", QStringLiteral("user")));
  serverName_ = QStringLiteral("tallyvane-") + user;
}

bool TSingleInstanceGuard::Check() {
  {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(500)) {
      socket.write(kRaiseMessage);
      socket.waitForBytesWritten(500);
      socket.disconnectFromServer();
      return false;
    }
  }
  QLocalServer::removeServer(serverName_);  // a server left behind by a crashed instance
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(serverName_);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (socket->readAll().startsWith(kRaiseMessage.trimmed())) Q_EMIT RaiseRequested();
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}
