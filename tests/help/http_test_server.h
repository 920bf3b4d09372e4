// A small HTTP server on 127.0.0.1 for the tests of the web site's calls:
// it answers each path from a table and records what it received.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// Each path is served from the table, with 404 for unknown paths, and every request is recorded.
class HttpTestServer : public QObject {
 public:
  // Status and body written back for one path.
  struct Reply {
    int status = 200;
    QByteArray body;
    bool silent = false;  // accept the request but never answer
  };
  struct Request {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };

  // Listens on loopback on a port the system chooses, which Address reads back; each accepted
  // socket sends its reads to Read and deletes itself once disconnected.
  HttpTestServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      // Drains every pending connection, because one newConnection signal can stand for several.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  // A later Route for the same path replaces the earlier reply, which lets a test change a path's
  // answer between calls.
  void Route(const QByteArray& path, Reply reply) { routes_[path] = std::move(reply); }
  const QList<Request>& Requests() const { return requests_; }

 private:
  // A request may arrive in pieces, so bytes are buffered per socket until the headers and the
  // whole body are present.
  void Read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // Headers end at the first blank line.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    Request request;
    // Split on '\n'; trimming removes each line's trailing '\r'.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (const QByteArray& line : lines.mid(1)) {
      const qsizetype colon = line.indexOf(':');
      // Lines without a colon, or starting with one, are skipped.
      if (colon > 0) request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    // A missing Content-Length means an empty body.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // With the header ending at 100 and Content-Length 20, the request is complete only at 124
    // bytes: 100, plus 4 for the blank line, plus 20.
    if (buffer.size() < headerEnd + 4 + length) return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Dropping the buffer once the request is complete means a socket serves one request.
    buffers_.remove(socket);
    requests_ << request;
    // Unrouted paths get 404 "not found" and are still recorded.
    const Reply reply = routes_.value(request.path, Reply{404, "not found"});
    // A silent route leaves the connection open with no answer, which is how tests make a client
    // time out.
    if (reply.silent) return;
    // The reason phrase is always "Status"; Connection: close and the disconnect end the exchange
    // after one reply.
    socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                  "\r\nConnection: close\r\n\r\n" + reply.body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QByteArray, Reply> routes_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  // In arrival order, including requests to unrouted paths and to silent routes.
  QList<Request> requests_;
};
