#pragma once
// One synchronous HTTPS request, as the web-service client and the updater make them.
//
// Send() blocks the calling thread until the reply is complete, the connection failed or
// the time-out passed: a deadline for the whole exchange, however much arrives meanwhile.
// Meanwhile it runs a local event loop: paints, timers and other replies go on, but on the
// main thread no click or key reaches a handler: they are held back and handed on in order
// once no request waits any more. Only the user's wish to leave (a window's close, the
// quit shortcut or the menu's quit item) gets through: it ends the request as Cancelled
// and is carried out once the caller has returned to the event loop. A click in a
// WaitCancelArea gets through the same way: it ends the request, and the main thread's
// later ones at once, as Cancelled until the click has been handed on. Each
// thread keeps one network manager of its own, so any thread may send.
//
// Safety: only https addresses are sent; the server's certificate is always verified
// against the system's CAs plus an optional extra CA file; redirects are never followed
// (a 3xx comes back as it is); a reply body larger than the cap fails the request.
// A request made on a QThread whose interruption is requested ends soon after as
// Cancelled, so an owner that is going need not wait out a slow reply.
// A request given up before its end (its deadline, a cancel, the cap) leaves no connection
// behind: the thread's next request opens a fresh one rather than queue behind a stalled one.
// A request with a body is sent at most once: when the connection closes before any
// reply it ends as no answer rather than being sent again.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// What came back. Without an answer (no connection, TLS refused, time-out before any
// header) Answered is false, Status 0 and Headers empty.
struct HttpsReply {
  enum class Failure { None, NoAnswer, TimedOut, TooLarge, NotHttps, Cancelled };

  bool Answered = false;  // at least one header line came back
  int Status = 0;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;  // empty unless the whole reply arrived within the cap
  Failure Error = Failure::None;

  // The header lines as "Name: value" lines, for callers that search them.
  std::string HeaderText() const;
};

class HttpsRequest {
 public:
  enum class Method { Get, Post };

  HttpsRequest(Method method, std::string url);

  // One value per name: a later value replaces an earlier one (names without case).
  void SetHeader(const std::string& name, const std::string& value);
  void SetBody(std::string body, std::string contentType);
  // The request fails when its whole exchange has not ended this long after it was sent.
  void SetTimeout(std::chrono::milliseconds timeout) { mTimeout = timeout; }
  // Beyond the time-out, one second more for every this many reply bytes that arrived, so a
  // large reply on a slow line that keeps delivering finishes while a trickle still ends
  // near the time-out (see ExchangeDeadline). 0, the default: the time-out alone.
  void SetSlowestRate(int64_t bytesPerSecond) { mSlowestRate = bytesPerSecond; }
  void SetMaxReplyBytes(int64_t bytes) { mMaxBytes = bytes; }
  // A PEM file of CAs trusted beside the system's, read once per run and only up to its bound
  // (kMaxExtraCaFileBytes in TlsTrust.h); empty for none.
  void SetExtraCaFile(std::filesystem::path file) { mExtraCaFile = std::move(file); }

  const std::string& Url() const { return mUrl; }
  HttpsReply Send() const;

  // True from a wish to leave during a main-thread wait until it is carried out: a caller
  // whose request ended Cancelled then shows nothing and asks nothing more.
  static bool LeaveRequested();
  // Hands the clicks and keys held back during main-thread waits to their targets now; a
  // caller that makes one request after another calls it between two, so that the user's
  // Cancel is seen before the next one. Nothing while a wait runs.
  static void DeliverHeldInput();

 private:
  Method mMethod;                                             // GET or POST
  std::string mUrl;                                           // absolute https address
  std::vector<std::pair<std::string, std::string>> mHeaders;  // in the order set
  std::string mBody;                                          // sent only with a content type
  std::string mContentType;                                   // empty: no body
  std::chrono::milliseconds mTimeout{30000};                  // whole exchange
  int64_t mSlowestRate = 0;                                   // bytes a second; 0: none
  int64_t mMaxBytes = 16 * 1024 * 1024;                       // reply body cap
  std::filesystem::path mExtraCaFile;                         // extra trusted CAs
};

}  // namespace plat
