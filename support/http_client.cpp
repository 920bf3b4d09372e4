/*
 * Carries out blocking GET and multipart-form POST requests. Each call creates its own
 * QNetworkAccessManager and starts the request with a transfer timeout. WaitForReply then runs a
 * local event loop until the reply finishes, and copies the status, body and error text into a
 * THttpResult.
 */
#include "support/http_client.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

QNetworkRequest MakeRequest(const QUrl& url, int readTimeoutMs) {
  QNetworkRequest request(url);
  // The transfer timeout restarts with every byte received: a read timeout.
  request.setTransferTimeout(readTimeoutMs);
  return request;
}

THttpResult WaitForReply(QNetworkReply* reply) {
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Checked first because a reply that has already finished will not emit finished again, and the
  // loop would wait forever.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  THttpResult result;
  // A reply with no HTTP status has an invalid attribute, which toInt turns into 0.
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.body = reply->readAll();
  // Qt reports HTTP error statuses such as 404 as network errors, so ok is false for them even
  // when a body arrived.
  result.ok = reply->error() == QNetworkReply::NoError;
  if (!result.ok) result.error = reply->errorString();
  // The reply is freed later by the event loop; a form parented to it goes with it.
  reply->deleteLater();
  return result;
}

}  // namespace

THttpResult HttpGet(const QUrl& url, int readTimeoutMs) {
  QNetworkAccessManager manager;
  return WaitForReply(manager.get(MakeRequest(url, readTimeoutMs)));
}

THttpResult HttpPostForm(const QUrl& url, const TFormFields& fields, int readTimeoutMs) {
  QNetworkAccessManager manager;
  // The form is created on the heap because it must outlive this statement while the post is
  // running.
  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const auto& [name, value] : fields) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    part.setBody(value.toUtf8());
    form->append(part);
  }
  // The request's content type becomes the form's, boundary included.
  QNetworkReply* reply = manager.post(MakeRequest(url, readTimeoutMs), form);
  // Parenting the form to the reply makes it deleted together with the reply in WaitForReply.
  form->setParent(reply);
  return WaitForReply(reply);
}
