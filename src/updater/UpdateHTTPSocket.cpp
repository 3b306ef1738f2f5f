#include "updater/UpdateHTTPSocket.h"

#include "updater/UpdaterEngine.h"

UpdateHTTPSocket::UpdateHTTPSocket() {
  mStream.SetGatherBody(true, kMaxFeedBytes);
  UpdaterEngine::SetPageDeadline(mStream);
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
    if (!location.empty()) return mStream.Get(mStream.Resolved(location));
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
