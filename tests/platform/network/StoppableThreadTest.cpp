// Worker threads that the application's end can stop: a request under way on one ends as
// Cancelled once it is asked, whether its owner asks or the end asks every such thread, and
// the end waits only up to its bound for a worker that does not look.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "TestHttpsServer.h"
#include "platform/HttpsRequest.h"
#include "platform/StoppableThread.h"

using namespace std::chrono_literals;
using plat::HttpsReply;
using plat::HttpsRequest;
using plat::StoppableThread;

namespace {

class StoppableThreadTest : public testing::Test {
 protected:
  // A request to an answer that comes half a minute late.
  HttpsRequest lateRequest() {
    testnet::ScriptedReply late{200, {}, "late"};
    late.Delay = 30s;
    mServer.Script("/late", late);
    HttpsRequest request(HttpsRequest::Method::Get,
                         "https://127.0.0.1:" + std::to_string(mServer.Port()) + "/late");
    request.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
    request.SetTimeout(60s);
    return request;
  }
  void waitUntilAsked() {
    for (int i = 0; i < 2000 && mServer.RequestsTo("/late").empty(); ++i)
      std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(mServer.RequestsTo("/late").empty());
  }

  testnet::TestHttpsServer mServer;
};

TEST_F(StoppableThreadTest, ARequestUnderWayEndsCancelledOnceTheThreadIsAskedToStop) {
  const HttpsRequest request = lateRequest();
  HttpsReply reply;
  bool stopSeen = false;
  StoppableThread thread([&] {
    reply = request.Send();
    stopSeen = StoppableThread::StopRequested();
  });
  waitUntilAsked();
  thread.RequestStop();
  thread.Join();
  EXPECT_EQ(reply.Error, HttpsReply::Failure::Cancelled);
  EXPECT_TRUE(stopSeen);
  EXPECT_FALSE(StoppableThread::StopRequested()) << "the asking thread is none of them";
}

TEST_F(StoppableThreadTest, TheEndStopsAThreadNoObjectOwnsAndWaitsForIt) {
  const HttpsRequest request = lateRequest();
  std::atomic<bool> cancelled{false};
  StoppableThread::StartUnowned([&] {
    cancelled = request.Send().Error == HttpsReply::Failure::Cancelled;
  });
  waitUntilAsked();
  EXPECT_TRUE(StoppableThread::StopAll(30s));
  EXPECT_TRUE(cancelled);
}

// A worker that never looks is left to run once the bound has passed, and the end says so.
TEST_F(StoppableThreadTest, TheEndWaitsForAWorkerThatDoesNotLookOnlyUpToItsBound) {
  std::atomic<bool> release{false};
  std::atomic<bool> ended{false};
  StoppableThread::StartUnowned([&] {
    while (!release) std::this_thread::sleep_for(1ms);
    ended = true;
  });
  EXPECT_FALSE(StoppableThread::StopAll(50ms));
  EXPECT_FALSE(ended);
  release = true;
  EXPECT_TRUE(StoppableThread::StopAll(30s)) << "its end is still heard";
  EXPECT_TRUE(ended);
}

}  // namespace
