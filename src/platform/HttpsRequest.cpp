#include "platform/HttpsRequest.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThreadStorage>
#include <QTimer>
#include <QUrl>

#include "platform/NoCase.h"

namespace plat {

namespace {

// One manager per thread: a manager belongs to the thread that made it, and requests are
// made from the main thread and from workers alike. Qt deletes each when its thread ends
// (the main thread's with the application object).
QNetworkAccessManager& threadManager() {
  static QThreadStorage<QNetworkAccessManager*> storage;
  if (!storage.hasLocalData()) {
    auto* manager = new QNetworkAccessManager;
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager->setAutoDeleteReplies(false);
    storage.setLocalData(manager);
  }
  return *storage.localData();
}

bool isHttpsWithHost(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QSslConfiguration verifiedTls(const std::filesystem::path& extraCaFile) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!extraCaFile.empty()) {
    tls.addCaCertificates(QString::fromStdString(extraCaFile.string()), QSsl::Pem);
  }
  return tls;
}

// Watches one reply: restarts the idle timer on every sign of progress and aborts the
// reply when the timer runs out or the body outgrows its cap.
struct ReplyWatch {
  QNetworkReply* reply = nullptr;
  QTimer timer;
  int64_t maxBytes = 0;
  bool timedOut = false;
  bool tooLarge = false;

  void tooBig() {
    tooLarge = true;
    reply->abort();
  }

  void watch(std::chrono::milliseconds timeout) {
    timer.setSingleShot(true);
    timer.setInterval(timeout);
    QObject::connect(&timer, &QTimer::timeout, reply, [this] {
      timedOut = true;
      reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toLongLong() > maxBytes) return tooBig();
      timer.start();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [this](qint64 received, qint64) {
                       if (received > maxBytes) return tooBig();
                       timer.start();
                     });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [this] { timer.start(); });
    timer.start();
  }
};

HttpsReply readReply(QNetworkReply& reply, const ReplyWatch& watch) {
  HttpsReply result;
  if (watch.timedOut) {
    result.Error = HttpsReply::Failure::TimedOut;
    return result;
  }
  result.Status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  for (const auto& [name, value] : reply.rawHeaderPairs()) {
    result.Headers.emplace_back(name.toStdString(), value.toStdString());
  }
  result.Answered = result.Status != 0 || !result.Headers.empty();
  if (!result.Answered) {
    result.Error = HttpsReply::Failure::NoAnswer;
  } else if (watch.tooLarge) {
    result.Error = HttpsReply::Failure::TooLarge;
  } else {
    const QByteArray body = reply.readAll();
    result.Body.assign(body.constData(), static_cast<size_t>(body.size()));
  }
  return result;
}

}  // namespace

std::string HttpsReply::HeaderText() const {
  std::string text;
  for (const auto& [name, value] : Headers) text += name + ": " + value + "\r\n";
  return text;
}

HttpsRequest::HttpsRequest(Method method, std::string url)
    : mMethod(method), mUrl(std::move(url)) {}

void HttpsRequest::SetHeader(const std::string& name, const std::string& value) {
  for (auto& header : mHeaders) {
    if (SameNoCase(header.first, name)) {
      header.second = value;
      return;
    }
  }
  mHeaders.emplace_back(name, value);
}

void HttpsRequest::SetBody(std::string body, std::string contentType) {
  mBody = std::move(body);
  mContentType = std::move(contentType);
}

HttpsReply HttpsRequest::Send() const {
  const QUrl url(QString::fromStdString(mUrl), QUrl::StrictMode);
  if (!isHttpsWithHost(url)) {
    HttpsReply refused;
    refused.Error = HttpsReply::Failure::NotHttps;
    return refused;
  }
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setSslConfiguration(verifiedTls(mExtraCaFile));
  for (const auto& [name, value] : mHeaders) {
    request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  }
  const bool hasBody = !mContentType.empty();
  if (hasBody) request.setRawHeader("Content-Type", QByteArray::fromStdString(mContentType));

  // Made first: on a thread that Qt did not start, the loop is what gives the thread its
  // event dispatcher, and without one the idle timer below would never run.
  QEventLoop loop;
  QNetworkAccessManager& manager = threadManager();
  QNetworkReply* reply = nullptr;
  if (mMethod == Method::Get) {
    reply = manager.get(request);
  } else if (hasBody) {
    reply = manager.post(request, QByteArray::fromStdString(mBody));
  } else {
    // A bodiless post as a custom request, so Qt adds no content type of its own.
    reply = manager.sendCustomRequest(request, "POST");
  }
  ReplyWatch watch;
  watch.reply = reply;
  watch.maxBytes = mMaxBytes;
  watch.watch(mTimeout);
  if (!reply->isFinished()) {
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  watch.timer.stop();
  HttpsReply result = readReply(*reply, watch);
  delete reply;
  return result;
}

}  // namespace plat
