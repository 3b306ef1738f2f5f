#include "platform/HttpsStream.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "platform/ExchangeDeadline.h"
#include "platform/NoCase.h"
#include "platform/Threads.h"
#include "platform/Timer.h"
#include "platform/TlsTrust.h"

namespace plat {

namespace {

constexpr qint64 kReadAheadBytes = 1024 * 1024;

HttpsStream::Error mapError(QNetworkReply::NetworkError error) {
  using E = HttpsStream::Error;
  switch (error) {
    case QNetworkReply::HostNotFoundError: return E::HostNotFound;
    case QNetworkReply::ConnectionRefusedError: return E::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return E::ConnectionLost;
    case QNetworkReply::TimeoutError: return E::TimedOut;
    case QNetworkReply::SslHandshakeFailedError: return E::TlsFailed;
    default: break;
  }
  if (error >= QNetworkReply::ProxyConnectionRefusedError &&
      error <= QNetworkReply::UnknownProxyError) {
    return E::ProxyFailed;
  }
  return E::Other;
}

// The reply came whole, whatever its status. Qt also reports an error status (404, 500) as
// an error of the reply; only the transport's, the proxy's and the protocol's own errors
// mean the reply is incomplete.
bool completeReply(const QNetworkReply& reply) {
  const QNetworkReply::NetworkError error = reply.error();
  if (error == QNetworkReply::NoError) return true;
  if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0) return false;
  const bool transport = error < QNetworkReply::ContentAccessDenied;  // with the proxy's
  const bool protocol =
      error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure;
  return !transport && !protocol;
}

}  // namespace

std::string HttpsStream::Reply::Header(const std::string& name) const {
  for (const auto& [key, value] : Headers) {
    if (SameNoCase(key, name)) return value;
  }
  return {};
}

// Managers handed to deleteLater that the event loop has not deleted yet. Whatever is left
// of them goes in the application object's first steps of teardown: the loop may never run
// again (a quit right after an abort), and left to the process's end, a manager's network
// thread could still be in a handshake when the application is gone, and its late look for
// the TLS library then fails half made. Main thread only, as the streams are.
std::vector<QPointer<QNetworkAccessManager>>& pendingManagers() {
  static std::vector<QPointer<QNetworkAccessManager>> pending;
  return pending;
}

void endPendingManagers() {
  std::vector<QPointer<QNetworkAccessManager>> pending;
  pending.swap(pendingManagers());
  for (const QPointer<QNetworkAccessManager>& manager : pending) delete manager.data();
}

void deleteManagerLater(QNetworkAccessManager* manager) {
  static QCoreApplication* endsWith = nullptr;  // the application the routine is added to
  auto& pending = pendingManagers();
  std::erase_if(pending, [](const QPointer<QNetworkAccessManager>& p) { return p.isNull(); });
  pending.emplace_back(manager);
  if (QCoreApplication::instance() && endsWith != QCoreApplication::instance()) {
    endsWith = QCoreApplication::instance();
    qAddPostRoutine(endPendingManagers);
  }
  manager->deleteLater();
}

// One request: its manager (which carries the proxy), its reply and its idle timer. The
// stream deletes it to end the request; the alive flag tells a handler that returns into
// this object whether it still exists.
class HttpsStream::Core {
 public:
  explicit Core(HttpsStream& owner) : mOwner(owner), mAlive(std::make_shared<bool>(true)) {}

  // A handler may end the request from inside one of the reply's signals, so the reply,
  // its manager and the queued refusal go later, once the event loop is back.
  ~Core() {
    *mAlive = false;
    end();
    deleteManagerLater(mManager);
    mContext->deleteLater();
  }

  void start(const QUrl& url) {
    mManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    mManager->setAutoDeleteReplies(false);
    if (mOwner.mProxyHost.empty()) {
      mManager->setProxy(QNetworkProxy::NoProxy);
    } else {
      mManager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy,
                                       QString::fromStdString(mOwner.mProxyHost),
                                       static_cast<quint16>(mOwner.mProxyPort)));
    }
    mReply = mManager->get(VerifiedRequest(url, mOwner.mExtraCaFile));
    // The transport reads no further ahead than this, so a large body that arrives faster
    // than its handler takes it waits in the network instead of in memory.
    mReply->setReadBufferSize(kReadAheadBytes);

    mIdle = TimerService::Instance().CreateTimer();
    mIdle->Action = [this] { fail(Error::TimedOut); };
    restartIdle();
    startDeadline();
    // A handler that ends the request ends these connections while the reply's signal is
    // being sent, so Qt frees them later, perhaps on its network thread.
    QObject::connect(mReply, &QNetworkReply::metaDataChanged, mContext,
                     Threads::HandedOverSlot([this] { onHead(); }));
    QObject::connect(mReply, &QNetworkReply::readyRead, mContext,
                     Threads::HandedOverSlot([this] { onData(); }));
    QObject::connect(mReply, &QNetworkReply::finished, mContext,
                     Threads::HandedOverSlot([this] { onFinished(); }));
  }

  // A failure found before anything was sent, reported through the event loop so that
  // callers meet it where they meet every other.
  void refuse(Error error) {
    QTimer::singleShot(0, mContext, [this, alive = mAlive, error] {
      if (*alive) fail(error);
    });
  }

  bool running() const { return mRunning; }

 private:
  void restartIdle() { mIdle->Start(static_cast<int>(mOwner.mIdleTimeout.count()), false); }

  void startDeadline() {
    if (mOwner.mDeadline.count() <= 0) return;
    mLimit = ExchangeDeadline(mOwner.mDeadline, mOwner.mSlowestRate);
    mStartMs = TimerService::Instance().NowMs();
    mWhole = TimerService::Instance().CreateTimer();
    mWhole->Action = [this] { fail(Error::TimedOut); };
    mWhole->Start(static_cast<int>(mLimit.Allowed(0).count()), false);
  }

  // What arrived moves the deadline on at the slowest rate, never back.
  void moveDeadline() {
    if (!mWhole || mLimit.Allowed(mSoFar.Bytes) == mLimit.Allowed(0)) return;
    const std::chrono::milliseconds elapsed(TimerService::Instance().NowMs() - mStartMs);
    mWhole->Start(static_cast<int>(mLimit.Left(mSoFar.Bytes, elapsed).count()), false);
  }

  void readHead() {
    if (mHeadRead) return;
    mHeadRead = true;
    mSoFar.Status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& [name, value] : mReply->rawHeaderPairs()) {
      mSoFar.Headers.emplace_back(name.toStdString(), value.toStdString());
    }
    const QVariant length = mReply->header(QNetworkRequest::ContentLengthHeader);
    mTotal = length.isValid() ? length.toLongLong() : -1;
  }

  void onHead() {
    restartIdle();
    if (mHeadRead || mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0)
      return;
    readHead();
    if (mOwner.mGather && mTotal > mOwner.mMaxBytes) return fail(Error::TooLarge);
    if (mOwner.Headers) mOwner.Headers(mSoFar);
  }

  void onData() {
    restartIdle();
    if (!mHeadRead) {
      const std::shared_ptr<bool> alive = mAlive;
      onHead();
      if (!*alive || !mHeadRead) return;
    }
    const QByteArray piece = mReply->readAll();
    if (piece.isEmpty()) return;
    mSoFar.Bytes += piece.size();
    moveDeadline();
    if (mOwner.mGather) {
      if (mSoFar.Bytes > mOwner.mMaxBytes) return fail(Error::TooLarge);
      mSoFar.Body.append(piece.constData(), static_cast<size_t>(piece.size()));
    }
    if (mOwner.Data) {
      mOwner.Data(std::string_view(piece.constData(), static_cast<size_t>(piece.size())),
                  mSoFar.Bytes, mTotal);
    }
  }

  void onFinished() {
    const std::shared_ptr<bool> alive = mAlive;
    if (mReply->bytesAvailable() > 0) {
      onData();
      if (!*alive) return;
    }
    if (!completeReply(*mReply)) return fail(failure(mReply->error()));
    if (!mHeadRead) {
      onHead();
      if (!*alive) return;
    }
    end();
    if (mOwner.Finished) mOwner.Finished(mSoFar);
  }

  // Through a proxy the only connection made is the one to the proxy, so a connection
  // that could not be made is the proxy's failure (Qt reports it as an unknown error).
  Error failure(QNetworkReply::NetworkError error) const {
    const Error mapped = mapError(error);
    const bool viaProxy = !mOwner.mProxyHost.empty();
    if (viaProxy && (mapped == Error::ConnectionRefused || mapped == Error::Other)) {
      return Error::ProxyFailed;
    }
    return mapped;
  }

  void fail(Error error) {
    end();
    if (mOwner.Failed) mOwner.Failed(error);
  }

  // The request is over: no signal of the reply reaches the stream any more.
  void end() {
    mRunning = false;
    if (mIdle) mIdle->Stop();
    if (mWhole) mWhole->Stop();
    if (mReply) {
      QObject::disconnect(mReply, nullptr, mContext, nullptr);  // only this object's own
      if (!mReply->isFinished()) mReply->abort();
      mReply->deleteLater();
      mReply = nullptr;
    }
  }

  HttpsStream& mOwner;           // its settings and handlers
  std::shared_ptr<bool> mAlive;  // false once this object is gone
  // One manager per request: it carries the proxy.
  QNetworkAccessManager* mManager = new QNetworkAccessManager;
  QObject* mContext = new QObject;  // receives the reply's signals and the refusal
  QNetworkReply* mReply = nullptr;  // while the request runs
  std::unique_ptr<Timer> mIdle;     // fails the request after the idle time-out
  std::unique_ptr<Timer> mWhole;    // fails it past its deadline, when it has one
  ExchangeDeadline mLimit;          // of the whole request
  int64_t mStartMs = 0;             // of the request, on the timer service's clock
  HttpsStream::Reply mSoFar;        // what came so far
  int64_t mTotal = -1;              // announced body length
  bool mHeadRead = false;           // status and headers taken
  bool mRunning = true;             // neither finished nor failed
};

HttpsStream::HttpsStream() = default;

HttpsStream::~HttpsStream() = default;

void HttpsStream::SetProxy(std::string host, int port) {
  mProxyHost = std::move(host);
  mProxyPort = port;
}

void HttpsStream::SetDeadline(std::chrono::milliseconds whole, int64_t slowestBytesPerSecond) {
  mDeadline = whole;
  mSlowestRate = slowestBytesPerSecond;
}

void HttpsStream::SetGatherBody(bool gather, int64_t maxBytes) {
  mGather = gather;
  mMaxBytes = maxBytes;
}

void HttpsStream::Get(const std::string& url) {
  mCore.reset();
  mUrl = url;
  mCore = std::make_unique<Core>(*this);
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!IsHttpsWithHost(address)) return mCore->refuse(Error::NotHttps);
  mCore->start(address);
}

bool HttpsStream::IsHttpsAddress(const std::string& url) {
  return IsHttpsWithHost(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

std::string HttpsStream::Resolved(const std::string& location) const {
  const QUrl base(QString::fromStdString(mUrl));
  return base.resolved(QUrl(QString::fromStdString(location))).toString().toStdString();
}

void HttpsStream::Abort() { mCore.reset(); }

bool HttpsStream::IsRunning() const { return mCore && mCore->running(); }

}  // namespace plat
