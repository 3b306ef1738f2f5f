// The asynchronous HTTPS GET against the tests' own server: the order of its events, the
// body in pieces or whole, redirects handed back, every way it fails, and that nothing
// reaches a handler once the request was ended.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventLoopWait.h"
#include "TestHttpsServer.h"
#include "platform/HttpsStream.h"
#include "platform/Timer.h"

using namespace std::chrono_literals;
using plat::HttpsStream;
using testnet::ScriptedReply;

namespace {

// A port nobody listens on: bound for a moment, then given back.
uint16_t closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // Read while still listening, since a closed QTcpServer reports port 0.
  const uint16_t port = probe.serverPort();
  probe.close();
  return port;
}

// Every event of one stream, in the order it came.
struct Recorder {
  std::vector<std::string> events;
  std::string pieces;
  HttpsStream::Reply finished;
  HttpsStream::Error error = HttpsStream::Error::None;
  // Set by either way of ending, so a test that waits on it stops at a failure too instead of
  // running out its wait.
  bool ended = false;

  // The handlers hold this recorder's address, so it must stay where it is while the stream can
  // still call them. Assigning a fresh Recorder to it keeps that address and clears what it saw.
  void attach(HttpsStream& stream) {
    stream.Headers = [this](const HttpsStream::Reply& head) {
      events.push_back("headers " + std::to_string(head.Status));
    };
    stream.Data = [this](std::string_view piece, int64_t received, int64_t total) {
      pieces.append(piece);
      // A run of pieces leaves one entry, so the order can be compared whatever number of pieces
      // the body arrives in: four pieces still give "headers 200", "data", "finished".
      if (events.empty() || events.back() != "data") events.push_back("data");
      lastReceived = received;
      lastTotal = total;
    };
    stream.Finished = [this](const HttpsStream::Reply& reply) {
      events.push_back("finished");
      finished = reply;
      ended = true;
    };
    stream.Failed = [this](HttpsStream::Error e) {
      events.push_back("failed");
      error = e;
      ended = true;
    };
  }
  int64_t lastReceived = 0;
  int64_t lastTotal = 0;
};

class HttpsStreamTest : public testing::Test {
 protected:
  std::string url(const std::string& target) const {
    return "https://127.0.0.1:" + std::to_string(mServer.Port()) + target;
  }
  void trust(HttpsStream& stream) const {
    stream.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
  }

  testnet::TestHttpsServer mServer;
};

TEST_F(HttpsStreamTest, StreamsTheBodyInPiecesAfterTheHeaders) {
  // The body is 3000 + 3 = 3003 bytes, and its ending differs from the filling, so a lost or
  // misplaced last piece shows in the comparison.
  ScriptedReply slow{200, {{"X-Kind", "installer"}}, std::string(3000, 'a') + "end"};
  slow.Chunks = 4;
  slow.ChunkPause = 30ms;
  mServer.Script("/file.deb", slow);
  HttpsStream stream;
  trust(stream);
  Recorder seen;
  seen.attach(stream);
  stream.Get(url("/file.deb"));
  EXPECT_TRUE(stream.IsRunning());
  ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; }));

  EXPECT_EQ(seen.events, (std::vector<std::string>{"headers 200", "data", "finished"}));
  EXPECT_EQ(seen.pieces, slow.Body);
  EXPECT_EQ(seen.lastReceived, 3003);
  EXPECT_EQ(seen.lastTotal, 3003);
  EXPECT_EQ(seen.finished.Status, 200);
  EXPECT_EQ(seen.finished.Bytes, 3003);
  EXPECT_EQ(seen.finished.Body, "");  // streamed, not kept
  // Asked for in another case than the server's X-Kind: header names match without regard to case.
  EXPECT_EQ(seen.finished.Header("x-kind"), "installer");
  EXPECT_FALSE(stream.IsRunning());
}

TEST_F(HttpsStreamTest, GathersTheBodyWithinItsCap) {
  mServer.Script("/feed.xml", {200, {}, "<rss/>"});
  mServer.Script("/big", {200, {}, std::string(5000, 'x')});
  HttpsStream stream;
  trust(stream);
  // With a cap of 1000 bytes the 6 bytes of the feed fit, while the 5000 of /big end the request
  // as TooLarge.
  stream.SetGatherBody(true, 1000);
  Recorder seen;
  seen.attach(stream);

  stream.Get(url("/feed.xml"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; }));
  EXPECT_EQ(seen.finished.Body, "<rss/>");

  // The same stream is used again. Without the reset, ended would still be true from the first
  // request and the next wait would return at once.
  seen = Recorder();
  seen.attach(stream);
  stream.Get(url("/big"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; }));
  EXPECT_EQ(seen.events.back(), "failed");
  EXPECT_EQ(seen.error, HttpsStream::Error::TooLarge);
}

// Redirects and error statuses are whole replies: handed back as they are, never followed.
TEST_F(HttpsStreamTest, RedirectsAndErrorStatusesComeBackAsTheyAre) {
  mServer.Script("/moved", {302, {{"Location", url("/elsewhere")}}, "moved"});
  mServer.Script("/elsewhere", {200, {}, "here"});
  HttpsStream stream;
  trust(stream);
  Recorder seen;
  seen.attach(stream);
  stream.Get(url("/moved"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; }));
  EXPECT_EQ(seen.finished.Status, 302);
  EXPECT_EQ(seen.finished.Header("Location"), url("/elsewhere"));
  // The status alone would not prove it: the server's own record shows that no request went to the
  // redirect's target.
  EXPECT_TRUE(mServer.RequestsTo("/elsewhere").empty());

  seen = Recorder();
  seen.attach(stream);
  stream.Get(url("/missing"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; }));
  EXPECT_EQ(seen.events.front(), "headers 404");
  EXPECT_EQ(seen.events.back(), "finished");
  EXPECT_EQ(seen.finished.Status, 404);
}

TEST_F(HttpsStreamTest, EachWayOfFailingHasItsCode) {
  ScriptedReply dropped;
  dropped.Drop = true;
  ScriptedReply cut{200, {}, std::string(4000, 'b')};
  cut.CutShort = true;
  mServer.Script("/dropped", dropped);
  mServer.Script("/cut", cut);
  mServer.Script("/plain", {200, {}, "ok"});
  const std::string closed = "https://127.0.0.1:" + std::to_string(closedPort()) + "/x";

  struct Case {
    const char* name;
    std::string address;
    bool trusted;
    std::string proxyHost;
    int proxyPort;
    HttpsStream::Error expected;
  };
  const std::vector<Case> cases = {
      {"dropped", url("/dropped"), true, "", 0, HttpsStream::Error::ConnectionLost},
      {"cut short", url("/cut"), true, "", 0, HttpsStream::Error::ConnectionLost},
      {"untrusted", url("/plain"), false, "", 0, HttpsStream::Error::TlsFailed},
      {"refused", closed, true, "", 0, HttpsStream::Error::ConnectionRefused},
      {"no such host", "https://no-such-host.invalid/x", true, "", 0,
       HttpsStream::Error::HostNotFound},
      {"dead proxy", url("/plain"), true, "127.0.0.1", closedPort(),
       HttpsStream::Error::ProxyFailed},
      {"plain http", "http://127.0.0.1/plain", true, "", 0, HttpsStream::Error::NotHttps},
      {"no host", "https:///plain", true, "", 0, HttpsStream::Error::NotHttps},
  };
  for (const Case& c : cases) {
    HttpsStream stream;
    if (c.trusted) trust(stream);
    stream.SetProxy(c.proxyHost, c.proxyPort);
    Recorder seen;
    seen.attach(stream);
    stream.Get(c.address);
    ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; })) << c.name;
    // Only the last event is compared, since a body cut short may bring headers and data before it
    // fails.
    EXPECT_EQ(seen.events.back(), "failed") << c.name;
    EXPECT_EQ(seen.error, c.expected) << c.name;
  }
  // The untrusted and the dead proxy cases both ask for /plain: no request may go out before the
  // certificate is accepted, nor straight to the server when the proxy cannot be reached.
  EXPECT_TRUE(mServer.RequestsTo("/plain").empty());
}

TEST_F(HttpsStreamTest, ProgressKeepsTheIdleTimeOutAwayAndSilenceEndsIt) {
  // Five pieces with 120 ms between them take at least 4 * 120 = 480 ms, longer than the idle
  // limit of 400 ms, though no single gap reaches it. A limit on the whole request would fail
  // here.
  ScriptedReply slow{200, {}, "0123456789"};
  slow.Chunks = 5;
  slow.ChunkPause = 120ms;
  ScriptedReply silent{200, {}, "late"};
  silent.Delay = 1500ms;
  mServer.Script("/slow", slow);
  mServer.Script("/silent", silent);

  HttpsStream stream;
  trust(stream);
  stream.SetIdleTimeout(400ms);
  Recorder seen;
  seen.attach(stream);
  stream.Get(url("/slow"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; }));
  EXPECT_EQ(seen.events.back(), "finished");
  EXPECT_EQ(seen.pieces, "0123456789");

  seen = Recorder();
  seen.attach(stream);
  stream.Get(url("/silent"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return seen.ended; }));
  EXPECT_EQ(seen.error, HttpsStream::Error::TimedOut);
}

TEST_F(HttpsStreamTest, TheIdleTimeOutRunsOnTheTimerService) {
  auto clock = std::make_shared<plat::ManualTimerService>();
  // Put in place before the stream is built, so that its time-out is counted by this clock and
  // moves only with Advance.
  plat::TimerService::SetInstance(clock);
  ScriptedReply silent{200, {}, "late"};
  silent.Delay = 3000ms;
  mServer.Script("/silent", silent);
  HttpsStream stream;
  trust(stream);
  Recorder seen;
  seen.attach(stream);
  stream.Get(url("/silent"));
  // The request has to reach the server first, so that the time-out strikes a wait for the answer
  // and not the connecting.
  testnet::SpinUntil([&] { return !mServer.Requests().empty(); });
  clock->Advance(29999);
  EXPECT_FALSE(seen.ended);
  // 29999 + 1 = 30000 ms, the limit of a stream that was given none. The failure is expected
  // within Advance itself, as no event loop runs before the checks.
  clock->Advance(1);
  EXPECT_EQ(seen.events, std::vector<std::string>{"failed"});
  EXPECT_EQ(seen.error, HttpsStream::Error::TimedOut);
  // The service is shared by the whole program: with the manual clock left in place, later tests
  // would wait on a clock that nobody advances.
  plat::TimerService::SetInstance(nullptr);
}

TEST_F(HttpsStreamTest, NothingArrivesAfterAbort) {
  ScriptedReply slow{200, {}, std::string(2000, 'c')};
  slow.Chunks = 4;
  slow.ChunkPause = 50ms;
  mServer.Script("/slow", slow);
  HttpsStream stream;
  trust(stream);
  Recorder seen;
  seen.attach(stream);
  stream.Get(url("/slow"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return !seen.events.empty(); }));
  stream.Abort();
  const std::vector<std::string> before = seen.events;
  EXPECT_FALSE(stream.IsRunning());
  // A condition that is never true keeps the event loop running for the full 400 ms, well past the
  // 3 * 50 = 150 ms the remaining pieces would need.
  testnet::SpinUntil([] { return false; }, 400);
  EXPECT_EQ(seen.events, before);
}

// A handler that destroys its stream ends the request there, with no event after it.
TEST_F(HttpsStreamTest, AHandlerMayDestroyItsStream) {
  mServer.Script("/plain", {200, {}, std::string(500, 'd')});
  auto stream = std::make_unique<HttpsStream>();
  trust(*stream);
  int events = 0;
  stream->Headers = [&](const HttpsStream::Reply&) {
    ++events;
    // The running handler is itself a member of the stream and may go with it, so the count is
    // raised before the reset.
    stream.reset();
  };
  stream->Data = [&](std::string_view, int64_t, int64_t) { ++events; };
  stream->Finished = [&](const HttpsStream::Reply&) { ++events; };
  stream->Get(url("/plain"));
  ASSERT_TRUE(testnet::SpinUntil([&] { return stream == nullptr; }));
  testnet::SpinUntil([] { return false; }, 300);
  EXPECT_EQ(events, 1);
}

// The addresses a redirect may lead the updater's download to are the ones Get fetches.
TEST(HttpsStreamAddress, OnlyHttpsWithAHostIsFetched) {
  // Scheme and host both decide: a port or a bracketed IPv6 host is accepted, while a missing host
  // is refused even with https.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://updates.example/k.deb", true},
      {"https://127.0.0.1:8443/k.deb", true},
      {"https://[::1]/k.deb", true},
      {"http://updates.example/k.deb", false},
      {"ftp://updates.example/k.deb", false},
      {"https:///k.deb", false},
      {"/k.deb", false},
      {"", false},
  };
  for (const auto& [address, fetched] : cases) {
    EXPECT_EQ(HttpsStream::IsHttpsAddress(address), fetched) << address;
  }
}

}  // namespace
