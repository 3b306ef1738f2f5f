#pragma once
// One asynchronous HTTPS GET on the main thread, its events delivered through the event
// loop: the status and headers once they arrive, the body in pieces as it arrives (or
// gathered whole, within a cap), then the end or an error. The updater reads its feed and
// downloads its installer with it.
//
// Safety, as for HttpsRequest: only https addresses are fetched; the server's certificate is
// always verified against the system's CAs plus an optional extra CA file; redirects are
// never followed (a 3xx ends as it is, its "Location" left to the caller, who counts them).
// Nothing arrives for the idle time-out (30 s unless set), or the whole exchange outlasts its
// deadline (none unless set): the request ends as TimedOut.
//
// Abort() and the destructor end a request at once; no handler runs for it afterwards, even
// for events Qt had already queued. A handler may abort, restart or destroy the stream.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class HttpsStream {
 public:
  enum class Error {
    None,
    NotHttps,           // the address is not https with a host: nothing was sent
    HostNotFound,       // the name did not resolve
    ConnectionRefused,  // nobody listens at the address
    ConnectionLost,     // the connection closed before the reply was complete
    TimedOut,           // nothing arrived for the idle time-out
    TlsFailed,          // the handshake failed or the certificate was not trusted
    ProxyFailed,        // the proxy could not be reached or refused the request
    TooLarge,           // a gathered body outgrew its cap
    Other,              // any other failure of the transport or the protocol
  };

  struct Reply {
    int Status = 0;
    std::vector<std::pair<std::string, std::string>> Headers;  // as sent
    std::string Body;   // the whole body when gathering; empty when streaming
    int64_t Bytes = 0;  // body bytes received

    // The value of the header (name without case); empty when absent.
    std::string Header(const std::string& name) const;
  };

  HttpsStream();
  ~HttpsStream();
  HttpsStream(const HttpsStream&) = delete;
  HttpsStream& operator=(const HttpsStream&) = delete;

  // ---- settings for the next Get
  // An HTTP proxy for the requests; an empty host connects directly.
  void SetProxy(std::string host, int port);
  const std::string& ProxyHost() const { return mProxyHost; }
  int ProxyPort() const { return mProxyPort; }
  // A PEM file of CAs trusted beside the system's, read once per run and only up to its bound
  // (kMaxExtraCaFileBytes in TlsTrust.h); empty for none.
  void SetExtraCaFile(std::filesystem::path file) { mExtraCaFile = std::move(file); }
  void SetIdleTimeout(std::chrono::milliseconds timeout) { mIdleTimeout = timeout; }
  // A deadline for each whole request, counted from its Get however much arrives meanwhile,
  // moved on by what arrives at the slowest rate (see ExchangeDeadline); a deadline of zero,
  // the default, leaves the idle time-out alone.
  void SetDeadline(std::chrono::milliseconds whole, int64_t slowestBytesPerSecond = 0);
  // Gathering: the body is kept and handed to Finished in Reply::Body, failing as TooLarge
  // past the cap; Data still reports each piece. Off (the default): pieces only.
  void SetGatherBody(bool gather, int64_t maxBytes = 16 * 1024 * 1024);

  // ---- handlers
  // Once per request, when the status line and headers have arrived.
  std::function<void(const Reply& head)> Headers;
  // Each piece of the body as it arrives; received counts every body byte so far and
  // total is the announced length, or -1 when none was announced.
  std::function<void(std::string_view piece, int64_t received, int64_t total)> Data;
  // The whole reply has arrived, whatever its status (3xx and 4xx included).
  std::function<void(const Reply& reply)> Finished;
  // The request ended without a whole reply.
  std::function<void(Error error)> Failed;

  // ---- requests
  // Starts a GET of the address, ending any request still running without its events.
  // An address that is not https fails with NotHttps, reported through the event loop.
  void Get(const std::string& url);
  // Ends the running request; nothing on a stream at rest.
  void Abort();
  bool IsRunning() const;
  // True for an address Get fetches: https, naming a host.
  static bool IsHttpsAddress(const std::string& url);
  // The address of the latest Get.
  const std::string& Url() const { return mUrl; }
  // The address a redirect's "Location" names: a relative one is taken against the latest
  // Get's address, as a browser takes it; an absolute one stays as it is.
  std::string Resolved(const std::string& location) const;

  class Core;  // the Qt side

 private:
  std::string mUrl;                               // of the latest Get
  std::string mProxyHost;                         // empty: direct
  int mProxyPort = 0;                             // of the proxy
  std::filesystem::path mExtraCaFile;             // extra trusted CAs
  std::chrono::milliseconds mIdleTimeout{30000};  // without progress
  std::chrono::milliseconds mDeadline{0};         // whole request; 0: none
  int64_t mSlowestRate = 0;                       // moves the deadline on; 0: not at all
  bool mGather = false;                           // keep the body for Finished
  int64_t mMaxBytes = 16 * 1024 * 1024;           // cap of a gathered body
  std::unique_ptr<Core> mCore;                    // the running request, if any
};

}  // namespace plat
