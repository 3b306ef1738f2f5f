#include "updater/UpdateHTTPSocket.h"

#include <QString>
#include <QUrl>

#include "updater/UpdaterEngine.h"

namespace {

// A relative "Location" names a place on the server that sent it.
std::string resolved(const std::string& base, const std::string& location) {
  const QUrl from(QString::fromStdString(base));
  return from.resolved(QUrl(QString::fromStdString(location))).toString().toStdString();
}

}  // namespace

UpdateHTTPSocket::UpdateHTTPSocket() {
  mStream.SetGatherBody(true, kMaxFeedBytes);
  mStream.Finished = [this](const plat::HttpsStream::Reply& reply) { PageReceived(reply); };
  mStream.Failed = [this](plat::HttpsStream::Error error) {
    Result result;
    result.What = Outcome::Failed;
    result.Error = error;
    Finish(std::move(result));
  };
}

void UpdateHTTPSocket::Get(const std::string& url) { mStream.Get(url); }

void UpdateHTTPSocket::PageReceived(const plat::HttpsStream::Reply& reply) {
  Result result;
  result.Status = reply.Status;
  if (reply.Status >= 300 && reply.Status <= 399) {
    ++mRedirectCount;
    if (mRedirectCount > kMaxRedirects) {
      UpdaterEngine::DisplayError(UpdaterEngine::kTooManyRedirects);
      result.What = Outcome::TooManyRedirects;
      return Finish(std::move(result));
    }
    const std::string location = reply.Header("Location");
    if (!location.empty()) return mStream.Get(resolved(mStream.Url(), location));
  }
  if (reply.Status >= 200 && reply.Status <= 299) {
    result.What = Outcome::Feed;
    result.Content = reply.Body;
  } else {
    result.What = Outcome::Refused;
  }
  Finish(std::move(result));
}

void UpdateHTTPSocket::Finish(Result result) {
  // The receiver may drop this socket; its own copy of the handler outlives that.
  const auto done = Done;
  if (done) done(result);
}
