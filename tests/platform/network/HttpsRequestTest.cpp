// The synchronous HTTPS request against the tests' own server: what is sent, what comes
// back, and every way a request ends without a usable reply.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HoldingProxy.h"
#include "RefusedAllocation.h"
#include "TestHttpsServer.h"
#include "common/TestSupport.h"
#include "platform/HttpsRequest.h"
#include "platform/Threads.h"
#include "platform/TlsTrust.h"
#include "platform/WaitCancelArea.h"
#include "platform/qt/QtHostWidget.h"

using namespace std::chrono_literals;
using plat::HttpsReply;
using plat::HttpsRequest;
using testnet::ScriptedReply;

namespace {

// A request sent from a Qt thread of its own, whose reply is read once the thread ended.
// QThread::wait orders the thread's end before the caller under Qt's own lock, which the
// thread checker cannot see, so each side marks the hand-over around the reply.
class RequestThread {
 public:
  explicit RequestThread(HttpsRequest request)
      : mRequest(std::move(request)), mThread(QThread::create([this] {
          mReply = mRequest.Send();
          plat::Threads::HandOverSent(this);
        })) {
    mThread->start();
  }
  ~RequestThread() { mThread->wait(); }
  RequestThread(const RequestThread&) = delete;
  RequestThread& operator=(const RequestThread&) = delete;

  void RequestInterruption() { mThread->requestInterruption(); }
  // Whether the thread ended within the deadline.
  bool Wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever)) {
    if (!mThread->wait(deadline)) return false;
    plat::Threads::HandOverReceived(this);
    return true;
  }
  // After Wait: what the request returned.
  const HttpsReply& Reply() const { return mReply; }

 private:
  HttpsRequest mRequest;
  HttpsReply mReply;
  std::unique_ptr<QThread> mThread;
};

class HttpsRequestTest : public testing::Test {
 protected:
  std::string url(const std::string& target) const {
    return "https://127.0.0.1:" + std::to_string(mServer.Port()) + target;
  }
  HttpsRequest trusted(HttpsRequest::Method method, const std::string& target) const {
    HttpsRequest request(method, url(target));
    request.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
    return request;
  }
  // A request through a line that holds its first connection times out; the next one to the
  // same address gets its own connection and its answer, and the held one is closed.
  void TimeOutThenSendAgain();

  testnet::TestHttpsServer mServer;
};

TEST_F(HttpsRequestTest, SendsHeadersAndBodyAndReadsTheWholeReply) {
  mServer.Script("/echo", {201, {{"X-Reply", "yes"}}, "{\"a\":1}"});
  HttpsRequest request = trusted(HttpsRequest::Method::Post, "/echo?x=1%202");
  request.SetHeader("access_token", "first");
  request.SetHeader("ACCESS_TOKEN", "second");
  request.SetBody("{\"k\":2}", "application/json");
  const HttpsReply reply = request.Send();

  EXPECT_TRUE(reply.Answered);
  EXPECT_EQ(reply.Status, 201);
  EXPECT_EQ(reply.Body, "{\"a\":1}");
  EXPECT_NE(reply.HeaderText().find("X-Reply: yes"), std::string::npos);
  ASSERT_EQ(mServer.Requests().size(), 1u);
  const auto sent = mServer.Requests()[0];
  EXPECT_EQ(sent.Method, "POST");
  EXPECT_EQ(sent.Target, "/echo?x=1%202");
  EXPECT_EQ(sent.Header("access_token"), "second");
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
  EXPECT_EQ(sent.Body, "{\"k\":2}");
}

TEST_F(HttpsRequestTest, GetWithoutBodySendsNoContentType) {
  mServer.Script("/plain", {200, {}, "ok"});
  EXPECT_EQ(trusted(HttpsRequest::Method::Get, "/plain").Send().Body, "ok");
  EXPECT_FALSE(mServer.Requests().at(0).HasHeader("Content-Type"));
}

struct EndCase {
  const char* name;
  ScriptedReply script;
  std::chrono::milliseconds timeout;
  int64_t cap;
  bool answered;
  int status;
  std::string body;
  HttpsReply::Failure failure;
};

// Cases print by name in test output.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class HttpsRequestEnds : public HttpsRequestTest, public testing::WithParamInterface<EndCase> {};

TEST_P(HttpsRequestEnds, EndsAsExpected) {
  const EndCase& c = GetParam();
  mServer.Script("/case", c.script);
  HttpsRequest request = trusted(HttpsRequest::Method::Get, "/case");
  request.SetTimeout(c.timeout);
  request.SetMaxReplyBytes(c.cap);
  const HttpsReply reply = request.Send();
  EXPECT_EQ(reply.Answered, c.answered);
  EXPECT_EQ(reply.Status, c.status);
  EXPECT_EQ(reply.Body, c.body);
  EXPECT_EQ(reply.Error, c.failure);
  if (!c.answered) {
    EXPECT_TRUE(reply.Headers.empty());
  }
}

ScriptedReply slowBody() {
  ScriptedReply r{200, {}, "0123456789"};
  r.Chunks = 5;
  r.ChunkPause = 150ms;
  return r;
}
// Ten bytes over 1.5 s, never more than 150 ms apart.
ScriptedReply trickle() {
  ScriptedReply r{200, {}, "0123456789"};
  r.Chunks = 10;
  r.ChunkPause = 150ms;
  return r;
}
ScriptedReply delayed(std::chrono::milliseconds delay) {
  ScriptedReply r{200, {}, "late"};
  r.Delay = delay;
  return r;
}
ScriptedReply dropped() {
  ScriptedReply r;
  r.Drop = true;
  return r;
}

ScriptedReply cutShort() {
  ScriptedReply r{200, {}, std::string(400, 'b')};
  r.CutShort = true;
  return r;
}
// A small reply that unpacks to far more than the cap.
ScriptedReply packed() {
  const QByteArray zlib = qCompress(QByteArray(4000, 'z')).mid(4);
  return {200, {{"Content-Encoding", "deflate"}}, zlib.toStdString()};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpsRequestEnds,
    testing::Values(
        // An error status is still an answer with its body.
        EndCase{"ServerError",
                {500, {}, "[]"},
                2000ms,
                1000,
                true,
                500,
                "[]",
                HttpsReply::Failure::None},
        // A redirect is handed back, never followed.
        EndCase{"Redirect",
                {302, {{"Location", "https://127.0.0.1:1/elsewhere"}}, ""},
                2000ms,
                1000,
                true,
                302,
                "",
                HttpsReply::Failure::None},
        // A slow body within the deadline is read whole.
        EndCase{"SlowBodyWithinTheDeadline", slowBody(), 3000ms, 1000, true, 200, "0123456789",
                HttpsReply::Failure::None},
        // A byte now and then does not keep a request going past its deadline.
        EndCase{"TrickleOutlastsTheDeadline", trickle(), 500ms, 1000, false, 0, "",
                HttpsReply::Failure::TimedOut},
        EndCase{"SilentTooLong", delayed(1200ms), 300ms, 1000, false, 0, "",
                HttpsReply::Failure::TimedOut},
        EndCase{"Dropped", dropped(), 2000ms, 1000, false, 0, "", HttpsReply::Failure::NoAnswer},
        EndCase{"OverTheCap",
                {200, {}, std::string(2000, 'x')},
                2000ms,
                1000,
                true,
                200,
                "",
                HttpsReply::Failure::TooLarge},
        EndCase{"CutShort", cutShort(), 2000ms, 1000, false, 0, "", HttpsReply::Failure::NoAnswer},
        EndCase{"PackedOverTheCap", packed(), 2000ms, 1000, true, 200, "",
                HttpsReply::Failure::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpsRequestTest, AnInterruptedThreadStopsWaitingForItsReply) {
  mServer.Script("/slow", delayed(3000ms));
  HttpsRequest request = trusted(HttpsRequest::Method::Get, "/slow");
  request.SetTimeout(10000ms);
  RequestThread thread(request);
  while (mServer.Requests().empty()) std::this_thread::sleep_for(5ms);
  thread.RequestInterruption();
  thread.Wait();
  const HttpsReply& reply = thread.Reply();
  EXPECT_EQ(reply.Error, HttpsReply::Failure::Cancelled);
  EXPECT_FALSE(reply.Answered);
  EXPECT_EQ(reply.Body, "");
}

// A connection that stalls in its handshake (a flaky line) must not outlive the request that
// gave up on it: kept, the thread's later requests were queued behind it and all timed out,
// whatever the service answered.
TEST_F(HttpsRequestTest, ARequestThatTimedOutLeavesNoConnectionBehind) { TimeOutThenSendAgain(); }

// A request that throws half-way (here the copy of its reply cannot be allocated) still ends
// as a request of its thread: counted as running for good, it kept the thread's connection
// cache from ever being cleared again, and after the next request given up in a stalled
// handshake, those after it waited in vain.
TEST_F(HttpsRequestTest, ARequestThatThrowsStillLetsTheThreadsConnectionsBeCleared) {
  if (!RefusedAllocation::Available()) GTEST_SKIP() << "no allocation is refused in this build";
  const std::string body(100'003, 'b');
  mServer.Script("/large", {200, {}, body});
  {
    const RefusedAllocation refused(body.size() + 1);  // the reply's text and its end
    EXPECT_THROW(trusted(HttpsRequest::Method::Get, "/large").Send(), std::bad_alloc);
    ASSERT_TRUE(refused.Refused());
  }
  TimeOutThenSendAgain();
}

void HttpsRequestTest::TimeOutThenSendAgain() {
  mServer.Script("/plain", {200, {}, "ok"});
  testnet::HoldingProxy line(mServer.Port(), 1);
  const std::string address = "https://127.0.0.1:" + std::to_string(line.Port()) + "/plain";
  HttpsRequest first(HttpsRequest::Method::Get, address);
  first.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
  first.SetTimeout(300ms);
  EXPECT_EQ(first.Send().Error, HttpsReply::Failure::TimedOut);

  HttpsRequest next(HttpsRequest::Method::Get, address);
  next.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
  next.SetTimeout(5000ms);
  const HttpsReply reply = next.Send();
  EXPECT_EQ(reply.Error, HttpsReply::Failure::None);
  EXPECT_EQ(reply.Body, "ok");
  EXPECT_EQ(mServer.RequestsTo("/plain").size(), 1u);
  for (int i = 0; i < 200 && line.HeldClosed() == 0; ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(line.HeldClosed(), 1);
}

// The extra CA file is read at its first use only, and never past its bound: read whole for
// every request, a file of a gigabyte took the process to more than that.
TEST_F(HttpsRequestTest, TheExtraCaFileIsReadOnceAndOnlyWithinItsBound) {
  mServer.Script("/plain", {200, {}, "ok"});
  const std::string pem = testsupport::ReadFile(testnet::TestHttpsServer::CertificateFile());
  const std::filesystem::path folder = testsupport::FreshFolder("extra-ca");
  // Each from a thread of its own, so no connection of an earlier request is used again.
  const auto sendTrusting = [&](const std::filesystem::path& file) {
    HttpsRequest request(HttpsRequest::Method::Get, url("/plain"));
    request.SetExtraCaFile(file);
    request.SetTimeout(5000ms);
    RequestThread thread(request);
    thread.Wait();
    return thread.Reply();
  };

  const std::filesystem::path small = folder / "small.pem";
  std::ofstream(small, std::ios::binary) << pem;
  EXPECT_EQ(sendTrusting(small).Body, "ok");
  std::ofstream(small, std::ios::binary | std::ios::trunc) << "no certificate";
  EXPECT_EQ(sendTrusting(small).Body, "ok");  // as read the first time

  // Text around a PEM block is allowed, so only the size makes this file too large.
  const std::filesystem::path large = folder / "large.pem";
  std::ofstream(large, std::ios::binary)
      << pem << std::string(static_cast<size_t>(plat::kMaxExtraCaFileBytes), '\n');
  const HttpsReply refused = sendTrusting(large);
  EXPECT_FALSE(refused.Answered);
  EXPECT_EQ(refused.Error, HttpsReply::Failure::NoAnswer);
}

// A path that names no regular file adds no CA and holds no request: opening a pipe nobody
// writes to waited for ever, and every request of every thread with it.
TEST_F(HttpsRequestTest, AnExtraCaPathThatIsNoFileAddsNoneAndHoldsNothing) {
  mServer.Script("/plain", {200, {}, "ok"});
  const std::filesystem::path folder = testsupport::FreshFolder("extra-ca-odd");
  const std::filesystem::path pipe = folder / "pipe.pem";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::filesystem::path& path : {pipe, folder, std::filesystem::path("/dev/zero")}) {
    HttpsRequest request(HttpsRequest::Method::Get, url("/plain"));
    request.SetExtraCaFile(path);
    request.SetTimeout(5000ms);
    RequestThread thread(request);
    if (!thread.Wait(QDeadlineTimer(20000))) {
      ADD_FAILURE() << path << " held the request";
      // A writer that comes and goes lets the reader's open return, so the thread ends.
      for (int i = 0; i < 100 && !thread.Wait(QDeadlineTimer(100)); ++i) {
        const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
      }
    }
    EXPECT_EQ(thread.Reply().Error, HttpsReply::Failure::NoAnswer) << path;
  }
}

// A window that counts what reaches it.
class CountingWindow final : public QWidget {
 public:
  int Closes = 0;
  int Keys = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++Closes;
    event->ignore();
  }
  void keyPressEvent(QKeyEvent*) override { ++Keys; }
};

struct LeaveCase {
  const char* name;
  // Posts the user's wish to leave to the window or its quit item.
  void (*post)(CountingWindow& window, QAction& quit);
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class HttpsRequestLeave : public HttpsRequestTest, public testing::WithParamInterface<LeaveCase> {};

// A main-thread wait lets the user leave: the request ends at once and the close or quit is
// carried out after it, once; any other key is held back until the wait is over.
TEST_P(HttpsRequestLeave, EndsTheWaitAndIsCarriedOutAfterIt) {
  mServer.Script("/slow", delayed(3000ms));
  CountingWindow window;
  QAction quit(&window);
  quit.setMenuRole(QAction::QuitRole);
  quit.setShortcut(QKeySequence::Quit);
  window.addAction(&quit);
  int quits = 0;
  QObject::connect(&quit, &QAction::triggered, [&] { ++quits; });
  window.show();
  QCoreApplication::processEvents();

  QTimer::singleShot(200ms, [&] {
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
    GetParam().post(window, quit);
  });
  HttpsRequest request = trusted(HttpsRequest::Method::Get, "/slow");
  request.SetTimeout(10000ms);
  const HttpsReply reply = request.Send();
  EXPECT_EQ(reply.Error, HttpsReply::Failure::Cancelled);
  EXPECT_TRUE(HttpsRequest::LeaveRequested());
  EXPECT_EQ(window.Closes + quits, 0);  // not while the caller is still on the stack
  EXPECT_EQ(window.Keys, 0);

  QCoreApplication::processEvents();
  EXPECT_EQ(window.Closes + quits, 1);
  EXPECT_FALSE(HttpsRequest::LeaveRequested());
  EXPECT_EQ(window.Keys, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HttpsRequestLeave,
    testing::Values(LeaveCase{"CloseButton",
                              [](CountingWindow& window, QAction&) {
                                QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
                              }},
                    LeaveCase{"QuitShortcut",
                              [](CountingWindow&, QAction& quit) {
                                QCoreApplication::postEvent(
                                    &quit, new QShortcutEvent(QKeySequence(QKeySequence::Quit), 0));
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the releases that reach a host surface.
class ReleaseCounter final : public plat::HostSurfaceClient {
 public:
  int Releases = 0;

  void SurfaceOpened() override {}
  void SurfaceClosed() override {}
  void SurfaceResized() override {}
  void SurfacePaint(plat::Graphics&, const std::vector<plat::Rect>&) override {}
  bool SurfaceMouseDown(int, int, bool) override { return true; }
  void SurfaceMouseDrag(int, int) override {}
  void SurfaceMouseUp(int, int) override { ++Releases; }
  void SurfaceMouseMove(int, int) override {}
  void SurfaceMouseExit() override {}
  bool SurfaceMouseWheel(int, int, int, int) override { return false; }
  void SurfaceDoubleClick(int, int) override {}
  bool SurfaceKeyDown(const std::string&) override { return false; }
  void SurfaceKeyUp(const std::string&) override {}
  bool SurfaceDragOver(int, int, plat::DragItem&, int) override { return false; }
  void SurfaceDrop(plat::DragItem&, int) override {}
};

// A press at one x and its release at another, both at y.
void postDrag(QWidget& widget, int pressX, int releaseX, int y) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const QPointF at(type == QEvent::MouseButtonPress ? pressX : releaseX, y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(&widget, new QMouseEvent(type, at, widget.mapToGlobal(at),
                                                         Qt::LeftButton, held, Qt::NoModifier));
  }
}

void postClick(QWidget& widget, int x, int y) { postDrag(widget, x, x, y); }

// A click in a cancel area (a dialog's Cancel over a load) ends the main-thread request in
// flight, and ends those after it at once until the click has been handed on, when the
// button under it gets it; a click elsewhere only waits for the request's end. The Cancel
// of a load over a trickling reply used to be seen only once the reply had ended.
TEST_F(HttpsRequestTest, AClickInACancelAreaEndsTheRequestInFlight) {
  mServer.Script("/late", delayed(600ms));
  mServer.Script("/slow", delayed(5000ms));
  mServer.Script("/plain", {200, {}, "ok"});
  plat::QtHostWidget surface;
  surface.resize(200, 100);
  const auto counter = std::make_shared<ReleaseCounter>();
  surface.SetClient(counter);
  surface.show();
  QCoreApplication::processEvents();
  const plat::WaitCancelArea area(surface, [](int x, int) { return x >= 100; });
  const auto send = [&](const std::string& target) {
    HttpsRequest request = trusted(HttpsRequest::Method::Get, target);
    request.SetTimeout(10000ms);
    return request.Send();
  };

  QTimer::singleShot(100ms, [&] { postClick(surface, 20, 50); });
  EXPECT_EQ(send("/late").Body, "late");
  HttpsRequest::DeliverHeldInput();
  EXPECT_EQ(counter->Releases, 1);

  QTimer::singleShot(100ms, [&] { postClick(surface, 150, 50); });
  EXPECT_EQ(send("/slow").Error, HttpsReply::Failure::Cancelled);
  EXPECT_EQ(counter->Releases, 1);  // held while the caller is on the stack
  EXPECT_EQ(send("/plain").Error, HttpsReply::Failure::Cancelled);
  EXPECT_TRUE(mServer.RequestsTo("/plain").empty());
  HttpsRequest::DeliverHeldInput();
  EXPECT_EQ(counter->Releases, 2);
  EXPECT_EQ(send("/plain").Body, "ok");
}

// The press decides, as it does for the button under the area, which acts on the release of
// a press on it wherever that lands: a press beside Cancel released on it ended the request
// though the button never acted (the load went on without what it asked for), and a press on
// Cancel released beside it waited for the request's end.
TEST_F(HttpsRequestTest, TheClickInACancelAreaIsThePressThere) {
  mServer.Script("/late", delayed(600ms));
  plat::QtHostWidget surface;
  surface.resize(200, 100);
  surface.SetClient(std::make_shared<ReleaseCounter>());
  surface.show();
  QCoreApplication::processEvents();
  const plat::WaitCancelArea area(surface, [](int x, int) { return x >= 100; });
  for (const auto& [pressX, releaseX, cancelled] :
       {std::tuple{20, 150, false}, std::tuple{150, 20, true}, std::tuple{150, 160, true}}) {
    QTimer::singleShot(100ms, [&, pressX = pressX, releaseX = releaseX] {
      postDrag(surface, pressX, releaseX, 50);
    });
    HttpsRequest request = trusted(HttpsRequest::Method::Get, "/late");
    request.SetTimeout(10000ms);
    const HttpsReply reply = request.Send();
    EXPECT_EQ(reply.Error == HttpsReply::Failure::Cancelled, cancelled)
        << pressX << " " << releaseX;
    HttpsRequest::DeliverHeldInput();
  }
}

class DropWindow final : public QWidget {
 public:
  int Drags = 0;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    ++Drags;
    event->acceptProposedAction();
  }
};

// Input held during a wait is not handed to a window that a box opened after the wait now
// stands in front of (the failed log-in's alert), and a drag during a wait is refused, not
// held: its data is gone by the time the wait ends.
TEST_F(HttpsRequestTest, HeldInputWaitsOutABoxOpenedAfterTheWaitAndDragsAreRefused) {
  mServer.Script("/slow", delayed(600ms));
  CountingWindow window;
  DropWindow target;
  target.setAcceptDrops(true);
  window.show();
  target.show();
  QCoreApplication::processEvents();
  QMimeData data;
  data.setText("dropped");
  bool dragAccepted = true;
  QTimer::singleShot(100ms, [&] {
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &enter);
    dragAccepted = enter.isAccepted();
  });
  HttpsRequest request = trusted(HttpsRequest::Method::Get, "/slow");
  request.SetTimeout(10000ms);
  request.Send();
  EXPECT_FALSE(dragAccepted);

  QDialog box(&window);
  box.setModal(true);
  int keysWhileTheBoxIsOpen = -1;
  QTimer::singleShot(100ms, [&] {
    keysWhileTheBoxIsOpen = window.Keys;
    box.accept();
  });
  box.exec();
  EXPECT_EQ(keysWhileTheBoxIsOpen, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(target.Drags, 0);
}

TEST_F(HttpsRequestTest, AnUntrustedCertificateIsNoAnswer) {
  mServer.Script("/plain", {200, {}, "ok"});
  HttpsRequest request(HttpsRequest::Method::Get, url("/plain"));
  const HttpsReply reply = request.Send();
  EXPECT_FALSE(reply.Answered);
  EXPECT_EQ(reply.Error, HttpsReply::Failure::NoAnswer);
  EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(HttpsRequestTest, OnlyHttpsAddressesWithAHostAreSent) {
  for (const char* address : {"http://127.0.0.1/plain", "https:///plain", "ftp://x/y", ""}) {
    HttpsRequest request(HttpsRequest::Method::Get, address);
    EXPECT_EQ(request.Send().Error, HttpsReply::Failure::NotHttps) << address;
  }
  EXPECT_TRUE(mServer.Requests().empty());
}

}  // namespace
