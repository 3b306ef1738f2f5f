/*
 * Drives UpdateHTTPSocket against a local HTTPS server with scripted replies and checks how each
 * exchange is reported. A test scripts paths with Redirect or Serve, then Fetch makes a fresh
 * socket, sends the request and spins the Qt event loop until Done delivers a Result. The socket
 * stays in the fixture afterwards, so a test can read its redirect count or send a second request
 * on it. Scripts must be in place before the request goes out, and the server's record of requests
 * shows which hops were really made.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <optional>

#include "UpdaterFixture.h"
#include "platform/Timer.h"
#include "updater/UpdateHTTPSocket.h"

namespace {

using Outcome = UpdateHTTPSocket::Outcome;

class UpdateHTTPSocketTest : public updatertest::UpdaterFixture {
 protected:
  std::string Address(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(mServer.Port()) + path;
  }

  void Redirect(const std::string& path, const std::string& location, int status = 302) {
    testnet::ScriptedReply reply;
    reply.Status = status;
    // An empty location sends no Location header at all, which is how the status cases get a 302
    // or 304 that leads nowhere.
    if (!location.empty()) reply.Headers = {{"Location", location}};
    reply.Body = "moved";
    mServer.Script(path, reply);
  }

  void Serve(const std::string& path, const std::string& body, int status = 200) {
    testnet::ScriptedReply reply;
    reply.Status = status;
    reply.Body = body;
    mServer.Script(path, reply);
  }

  UpdateHTTPSocket::Result Fetch(const std::string& path) {
    mSocket = std::make_unique<UpdateHTTPSocket>();
    // Set before Get, so the extra certificate is in place by the time the TLS handshake runs.
    mSocket->Stream().SetExtraCaFile(UpdaterEngine::ExtraCaFile());
    std::optional<UpdateHTTPSocket::Result> result;
    int calls = 0;
    mSocket->Done = [&](const UpdateHTTPSocket::Result& r) {
      result = r;
      ++calls;
    };
    mSocket->Get(Address(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    // One more pass over the event loop gives a wrongly repeated Done the chance to arrive before
    // the calls are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    // The callback refers to locals of this function, while the socket lives on in mSocket.
    mSocket->Done = nullptr;
    // After a time-out the caller gets a default Result. The wait is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    return result.value_or(UpdateHTTPSocket::Result{});
  }

  std::unique_ptr<UpdateHTTPSocket> mSocket;
};

TEST_F(UpdateHTTPSocketTest, FollowsFourRedirectsRelativeAndAbsolute) {
  Redirect("/chain/r1", "r2");                       // relative to the folder
  Redirect("/chain/r2", "/chain/r3");                // relative to the host
  Redirect("/chain/r3", Address("/chain/r4"), 301);  // absolute
  // Each relative address is resolved against the one that just answered: here /chain/r4 gives
  // /chain/feed.xml with the query fresh=1.
  Redirect("/chain/r4", "feed.xml?fresh=1", 307);    // relative, with a query
  Serve("/chain/feed.xml", "<rss/>");

  const auto result = Fetch("/chain/r1");
  EXPECT_EQ(result.What, Outcome::Feed);
  EXPECT_EQ(result.Status, 200);
  EXPECT_EQ(result.Content, "<rss/>");
  EXPECT_EQ(mSocket->RedirectCount(), 4);
  for (const char* path : {"/chain/r1", "/chain/r2", "/chain/r3", "/chain/r4", "/chain/feed.xml"})
    EXPECT_EQ(mServer.RequestsTo(path).size(), 1u) << path;
  // The script is found by path alone, so a lost query would still be served; only this check
  // notices it.
  EXPECT_EQ(mServer.RequestsTo("/chain/feed.xml").front().Query, "fresh=1");
  EXPECT_TRUE(mBoxes->Texts().empty());
}

TEST_F(UpdateHTTPSocketTest, TheFifthRedirectEndsTheRequestWithTheMessage) {
  Redirect("/loop/r1", "/loop/r2");
  Redirect("/loop/r2", Address("/loop/r3"));
  Redirect("/loop/r3", "r4");
  Redirect("/loop/r4", Address("/loop/r5"));
  Redirect("/loop/r5", "/loop/r6");
  // Scripted with a good feed, so following the fifth redirect would show up as Outcome::Feed.
  Serve("/loop/r6", "<rss/>");

  const auto result = Fetch("/loop/r1");
  EXPECT_EQ(result.What, Outcome::TooManyRedirects);
  // The refused redirect is counted too: r1 to r4 are followed, r5 raises the count to 5 and ends
  // the request.
  EXPECT_EQ(mSocket->RedirectCount(), 5);
  EXPECT_TRUE(mServer.RequestsTo("/loop/r6").empty());
  EXPECT_EQ(mBoxes->Texts(),
            std::vector<std::string>{"An error occurred in retrieving update information. Please "
                                     "try again later.\n\nToo many redirects."});
}

TEST_F(UpdateHTTPSocketTest, TheCountIsNeverReset) {
  Redirect("/a/r1", "/a/r2");
  Redirect("/a/r2", "/a/r3");
  Redirect("/a/r3", "/a/feed");
  Serve("/a/feed", "<rss/>");
  ASSERT_EQ(Fetch("/a/r1").What, Outcome::Feed);

  // Three more redirects on the same socket make five in all.
  Redirect("/b/r1", "/b/r2");
  // The first fetch used three redirects, so /b/r1 is the fourth and is followed, and this one is
  // the fifth and is refused.
  Redirect("/b/r2", "/b/feed");
  Serve("/b/feed", "<rss/>");
  std::optional<UpdateHTTPSocket::Result> result;
  // Get is called on the existing socket because Fetch would replace it, and the count with it.
  mSocket->Done = [&](const UpdateHTTPSocket::Result& r) { result = r; };
  mSocket->Get(Address("/b/r1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
  EXPECT_EQ(result->What, Outcome::TooManyRedirects);
  EXPECT_TRUE(mServer.RequestsTo("/b/feed").empty());
}

struct StatusCase {
  const char* name;
  int status;
  // Read only for a status from 300 to 399.
  bool withLocation;
  Outcome outcome;
};

class ReplyStatusTest : public UpdateHTTPSocketTest,
                        public testing::WithParamInterface<StatusCase> {};

TEST_P(ReplyStatusTest, OnlyA2xxReplyIsTheFeed) {
  const StatusCase& c = GetParam();
  if (c.status >= 300 && c.status <= 399)
    Redirect("/feed", c.withLocation ? "/elsewhere" : "", c.status);
  else
    Serve("/feed", "<rss/>", c.status);
  const auto result = Fetch("/feed");
  EXPECT_EQ(result.What, c.outcome);
  EXPECT_EQ(result.Status, c.status);
  // A refused reply's body is withheld: the 404 case serves "<rss/>" as well, yet Content must be
  // empty.
  EXPECT_EQ(result.Content, c.outcome == Outcome::Feed ? "<rss/>" : "");
  EXPECT_TRUE(mBoxes->Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ReplyStatusTest,
    testing::Values(StatusCase{"Ok", 200, false, Outcome::Feed},
                    StatusCase{"NonAuthoritative", 203, false, Outcome::Feed},
                    StatusCase{"NotFound", 404, false, Outcome::Refused},
                    StatusCase{"ServerError", 503, false, Outcome::Refused},
                    StatusCase{"RedirectWithoutLocation", 302, false, Outcome::Refused},
                    StatusCase{"NotModified", 304, false, Outcome::Refused}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateHTTPSocketTest, ARedirectThatLeavesHttpsIsNotFollowed) {
  Redirect("/feed", "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/plain");
  const auto result = Fetch("/feed");
  EXPECT_EQ(result.What, Outcome::Failed);
  // A forbidden redirect target counts as a failure with its own error, unlike a 302 without a
  // Location, which is Refused.
  EXPECT_EQ(result.Error, plat::HttpsStream::Error::NotHttps);
  EXPECT_TRUE(mServer.RequestsTo("/plain").empty());
}

TEST_F(UpdateHTTPSocketTest, ADroppedConnectionFails) {
  testnet::ScriptedReply reply;
  reply.Drop = true;
  mServer.Script("/feed", reply);
  const auto result = Fetch("/feed");
  EXPECT_EQ(result.What, Outcome::Failed);
  // Which error a dropped connection gives is left open; it just has to be set.
  EXPECT_NE(result.Error, plat::HttpsStream::Error::None);
}

// A feed that sends a byte now and then is never silent for the idle time-out, yet the
// check ends once its whole exchange has lasted the deadline: before, it was held for ever.
TEST_F(UpdateHTTPSocketTest, ATrickledFeedEndsAtItsDeadline) {
  const std::string body = updatertest::FeedWith(updatertest::FeedItem("9.0"));
  testnet::ScriptedReply trickle{200, {}, body};
  trickle.Chunks = 10;
  trickle.ChunkPause = std::chrono::milliseconds(100);
  mServer.Script("/trickle.xml", trickle);
  // Installed before the socket is made, so that time moves only through Advance.
  const auto clock = plat::ManualTimerService::Install();
  mSocket = std::make_unique<UpdateHTTPSocket>();
  mSocket->Stream().SetExtraCaFile(UpdaterEngine::ExtraCaFile());
  std::optional<UpdateHTTPSocket::Result> result;
  mSocket->Done = [&](const UpdateHTTPSocket::Result& r) { result = r; };
  int64_t received = 0;
  // Keeps the running total, not the piece's size, so the loop below can tell that something new
  // has arrived.
  mSocket->Stream().Data = [&](std::string_view, int64_t total, int64_t) { received = total; };
  mSocket->Get(Address("/trickle.xml"));

  // Each piece after ten seconds of the clock: far within the idle time-out.
  for (int64_t seen = 0; !result && seen < int64_t(body.size());) {
    // The result also ends the wait, since no further piece need come once the deadline has
    // struck.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received > seen || result; }, 5000));
    seen = received;
    // The real pause is 100 ms, but the clock jumps ten seconds: ten pieces taken singly would
    // bring it to 100 seconds.
    clock->Advance(10000);
  }
  // Done ahead of the ASSERT below, which leaves the test at once on failure and would keep the
  // manual clock installed for later tests.
  plat::TimerService::SetInstance(nullptr);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->What, Outcome::Failed);
  EXPECT_EQ(result->Error, plat::HttpsStream::Error::TimedOut);
  mSocket->Done = nullptr;
}

}  // namespace
