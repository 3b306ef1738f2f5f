#include "platform/HttpsRequest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/ExchangeDeadline.h"
#include "platform/NoCase.h"
#include "platform/Threads.h"
#include "platform/TlsTrust.h"
#include "platform/WaitCancelArea.h"
#include "platform/qt/QtHttpsRequestGate.h"

namespace plat {

namespace {

// Never destroyed: a worker left running at the end may still make a request while the
// statics go, and its manager is still deleted when its thread ends.
QThreadStorage<QNetworkAccessManager*>& managers() {
  static auto* const storage = new QThreadStorage<QNetworkAccessManager*>;
  return *storage;
}

// Setting none deletes the thread's manager, and with it its network thread.
void endMainThreadManager() { managers().setLocalData(nullptr); }

// One manager per thread: a manager belongs to the thread that made it, and requests are
// made from the main thread and from workers alike. Qt deletes each when its thread ends.
// The main thread's goes with the application object's first steps of teardown: left to
// the last ones, its network thread closes the kept connections when the application is
// already gone, and the secure sockets' late look for their TLS library fails half made
// (a warning at every exit).
QNetworkAccessManager& threadManager() {
  QThreadStorage<QNetworkAccessManager*>& storage = managers();
  if (!storage.hasLocalData() || !storage.localData()) {
    auto* manager = new QNetworkAccessManager;
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager->setAutoDeleteReplies(false);
    storage.setLocalData(manager);
    if (QCoreApplication::instance() && QThread::currentThread() == qApp->thread()) {
      qAddPostRoutine(endMainThreadManager);
    }
  }
  return *storage.localData();
}

// The requests of this thread's manager under way, one inside another on the main thread,
// and whether one of them was given up before its end.
struct ThreadRequests {
  int running = 0;
  bool givenUp = false;
};
thread_local ThreadRequests tRequests;

// One request of this thread's manager, counted from before its reply is made until the
// reply is gone, on every way out: a step between that throws (an allocation, the gate's
// opening) would otherwise leave the count up for good, and the thread's connection cache
// never cleared again. A reply left before its end (by such a throw) is aborted and counts
// as given up.
//
// A reply given up before its end (its deadline passed in a stalled handshake, the user
// cancelled, the body outgrew its cap) leaves its connection in the manager's cache, and Qt
// sends the thread's next requests down it, where they wait in vain. Once no other request
// of the thread runs, the cached connections go, and the next request opens its own.
class CountedRequest {
 public:
  explicit CountedRequest(QNetworkAccessManager& manager) : mManager(manager) {
    ++tRequests.running;
  }
  ~CountedRequest() {
    bool givenUp = mGivenUp;
    if (mReply && !mReply->isFinished()) {
      mReply->abort();
      givenUp = true;
    }
    delete mReply;
    --tRequests.running;
    tRequests.givenUp = tRequests.givenUp || givenUp;
    if (tRequests.running > 0 || !tRequests.givenUp) return;
    tRequests.givenUp = false;
    mManager.clearConnectionCache();
  }
  CountedRequest(const CountedRequest&) = delete;
  CountedRequest& operator=(const CountedRequest&) = delete;

  // The request's reply, deleted with this.
  void Own(QNetworkReply* reply) { mReply = reply; }
  void GivenUp(bool givenUp) { mGivenUp = givenUp; }

 private:
  QNetworkAccessManager& mManager;  // the thread's
  QNetworkReply* mReply = nullptr;  // once made
  bool mGivenUp = false;            // ended before its end
};

// Watches one reply: aborts it when its deadline passes (counted from the start, and moved
// on only by what arrives at the slowest rate, so a trickle cannot hold the caller for
// ever) or when the body outgrows its cap.
//
// Its connections to the reply are ended by stop(), on the requesting thread, before the
// reply goes. Left to the reply's own end, they may be freed instead by Qt's network thread,
// which ends its own connections to the reply at the same time, and the thread checker then
// sees our slots freed there after this thread ran them (Qt orders both under locks the
// checker cannot see).
struct ReplyWatch {
  static constexpr int kInterruptionPollMs = 100;

  QNetworkReply* reply = nullptr;
  QTimer deadline;
  QTimer interruption;  // looks whether the thread's owner wants it to stop
  QElapsedTimer clock;  // since the start
  ExchangeDeadline limit;
  int64_t maxBytes = 0;
  bool timedOut = false;
  bool tooLarge = false;
  bool cancelled = false;
  std::vector<QMetaObject::Connection> connections;

  void tooBig() {
    tooLarge = true;
    reply->abort();
  }

  void cancel() {
    cancelled = true;
    reply->abort();
  }

  void watch(ExchangeDeadline exchange) {
    limit = exchange;
    deadline.setSingleShot(true);
    deadline.setInterval(limit.Allowed(0));
    connections.push_back(QObject::connect(&deadline, &QTimer::timeout, reply, [this] {
      timedOut = true;
      reply->abort();
    }));
    connections.push_back(QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toLongLong() > maxBytes) tooBig();
    }));
    connections.push_back(
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [this](qint64 received, qint64) { progressed(received); }));
    connections.push_back(QObject::connect(&interruption, &QTimer::timeout, reply, [this] {
      if (QThread::currentThread()->isInterruptionRequested()) cancel();
    }));
    clock.start();
    deadline.start();
    interruption.start(kInterruptionPollMs);
  }

  void progressed(qint64 received) {
    if (received > maxBytes) return tooBig();
    if (limit.Allowed(received) > limit.Allowed(0)) {
      deadline.start(limit.Left(received, clockElapsed()));
    }
  }

  // The reply's end quits the loop that waits for it.
  void quitsAtEnd(QEventLoop& loop) {
    connections.push_back(
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit));
  }

  std::chrono::milliseconds clockElapsed() const {
    return std::chrono::milliseconds(clock.elapsed());
  }

  void stop() {
    deadline.stop();
    interruption.stop();
    for (const QMetaObject::Connection& connection : connections) {
      QObject::disconnect(connection);
    }
    connections.clear();
  }

  bool givenUp() const { return timedOut || tooLarge || cancelled; }

  // Before the reply goes, also when a step throws.
  ~ReplyWatch() { stop(); }
};

// A request body that can be read once only. The transport sends a request again when
// the connection closes before any reply, which would repeat a post (a registration, a
// report, a photo post) the service may already have acted on. Before it sends again it
// rewinds the body; this one refuses, so the request ends as no answer instead.
class OneShotBody final : public QIODevice {
 public:
  explicit OneShotBody(QByteArray data) : mData(std::move(data)) { open(QIODevice::ReadOnly); }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    return mData.size() - mAt + QIODevice::bytesAvailable();
  }
  bool reset() override { return false; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 count = std::min(maxSize, mData.size() - mAt);
    std::memcpy(data, mData.constData() + mAt, static_cast<size_t>(count));
    mAt += count;
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray mData;  // the whole body
  qint64 mAt = 0;    // bytes handed out so far
};

// The connection broke (or the reply was malformed) after the reply had begun. Qt
// reports an error status the same way, so only the transport's own errors count here.
bool brokenOff(const QNetworkReply& reply) {
  const QNetworkReply::NetworkError error = reply.error();
  const bool transport =
      error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
  const bool protocol =
      error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure;
  return transport || protocol;
}

HttpsReply readReply(QNetworkReply& reply, const ReplyWatch& watch) {
  HttpsReply result;
  if (watch.cancelled) {
    result.Error = HttpsReply::Failure::Cancelled;
    return result;
  }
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
  } else if (brokenOff(reply)) {
    // Half a reply is no reply: a cut picture would still decode, a cut list could parse.
    result = HttpsReply();
    result.Error = HttpsReply::Failure::NoAnswer;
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

bool HttpsRequest::LeaveRequested() { return QtHttpsRequestGate::LeaveRequested(); }

void HttpsRequest::DeliverHeldInput() { QtHttpsRequestGate::DeliverHeldInput(); }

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
  if (!IsHttpsWithHost(url)) {
    HttpsReply refused;
    refused.Error = HttpsReply::Failure::NotHttps;
    return refused;
  }
  if (QThread::currentThread()->isInterruptionRequested() ||
      (Threads::IsMainThread() && WaitCancelArea::CancelPending())) {
    HttpsReply cancelled;
    cancelled.Error = HttpsReply::Failure::Cancelled;
    return cancelled;
  }
  QNetworkRequest request = VerifiedRequest(url, mExtraCaFile);
  for (const auto& [name, value] : mHeaders) {
    request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  }
  const bool hasBody = !mContentType.empty();
  if (hasBody) request.setRawHeader("Content-Type", QByteArray::fromStdString(mContentType));

  // Made first: on a thread that Qt did not start, the loop is what gives the thread its
  // event dispatcher, and without one the deadline below would never run.
  QEventLoop loop;
  QNetworkAccessManager& manager = threadManager();
  std::unique_ptr<OneShotBody> body;  // outlives the reply, which reads it
  CountedRequest counted(manager);
  QNetworkReply* reply = nullptr;
  if (mMethod == Method::Get) {
    reply = manager.get(request);
  } else if (hasBody) {
    request.setHeader(QNetworkRequest::ContentLengthHeader, qint64(mBody.size()));
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    body = std::make_unique<OneShotBody>(QByteArray::fromStdString(mBody));
    reply = manager.post(request, body.get());
  } else {
    // A bodiless post as a custom request, so Qt adds no content type of its own.
    reply = manager.sendCustomRequest(request, "POST");
  }
  counted.Own(reply);
  ReplyWatch watch;
  watch.reply = reply;
  watch.maxBytes = mMaxBytes;
  watch.watch(ExchangeDeadline(mTimeout, mSlowestRate));
  if (!reply->isFinished()) {
    watch.quitsAtEnd(loop);
    std::unique_ptr<QtHttpsRequestGate> gate;
    if (Threads::IsMainThread()) gate = QtHttpsRequestGate::Open([&watch] { watch.cancel(); });
    loop.exec();
    // The application's own quit ends every loop, this one too, before the reply is done.
    if (!reply->isFinished()) watch.cancel();
  }
  watch.stop();
  counted.GivenUp(watch.givenUp());
  return readReply(*reply, watch);
}

}  // namespace plat
