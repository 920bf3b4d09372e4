// Blocking HTTP calls for the few moments the program talks to its web site.
// Each call runs a local event loop that ignores user input until the reply
// is complete, so the window repaints but takes no clicks meanwhile.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

struct THttpResult {
  bool ok = false;  // a reply with a success status
  int status = 0;  // the HTTP status, 0 when no reply came
  QByteArray body;
  QString error;  // why the call failed, empty on success
};

// Waiting this long for the next bytes of a reply ends the call as a failure.
constexpr int kHttpReadTimeoutMs = 30000;

THttpResult HttpGet(const QUrl& url, int readTimeoutMs = kHttpReadTimeoutMs);

// Posts the fields as a multipart form, in the given order.
using TFormFields = QList<std::pair<QString, QString>>;
THttpResult HttpPostForm(const QUrl& url, const TFormFields& fields, int readTimeoutMs = kHttpReadTimeoutMs);
