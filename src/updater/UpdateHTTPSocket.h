#pragma once
// The feed request of one update search: an asynchronous HTTPS GET that follows redirects
// itself and hands the outcome over once. Four redirect replies are followed (a relative
// "Location" is taken against the address it answered); the fifth ends the request with
// the updater's error message "Too many redirects.". Only a 2xx reply delivers its body as
// the feed; any other status, a redirect without "Location", or a failed connection ends
// the search without a feed. The redirect count belongs to this socket and is never reset.
//
// The socket keeps its proxy and trust settings across redirects. Main thread only; the
// outcome arrives through the event loop, and the socket may be destroyed from it.

#include <functional>
#include <string>

#include "platform/HttpsStream.h"

class UpdateHTTPSocket {
 public:
  enum class Outcome {
    Feed,              // a 2xx reply: Content holds its body
    Refused,           // another status, or a redirect without a usable "Location"
    Failed,            // no whole reply (Error says why)
    TooManyRedirects,  // the fifth redirect; the message has been shown
  };

  struct Result {
    Outcome What = Outcome::Failed;
    int Status = 0;  // of the last reply; 0 without one
    std::string Content;
    plat::HttpsStream::Error Error = plat::HttpsStream::Error::None;
  };

  static constexpr int kMaxRedirects = 4;
  static constexpr int64_t kMaxFeedBytes = 4 * 1024 * 1024;

  UpdateHTTPSocket();

  // Proxy and trust of the requests.
  plat::HttpsStream& Stream() { return mStream; }
  // Starts a GET; the outcome comes to Done.
  void Get(const std::string& url);
  int RedirectCount() const { return mRedirectCount; }
  // True while a request (or the redirect that followed it) is under way.
  bool IsRunning() const { return mStream.IsRunning(); }

  std::function<void(const Result& result)> Done;

 private:
  void PageReceived(const plat::HttpsStream::Reply& reply);
  void Finish(Result result);

  plat::HttpsStream mStream;  // the request under way
  int mRedirectCount = 0;     // redirect replies received
};
