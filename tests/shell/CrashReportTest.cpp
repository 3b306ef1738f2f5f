#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "platform/DesktopInstanceLock.h"
#include "shell/App.h"
#include "shell/CrashReport.h"
#include "shell/IWebService.h"

namespace {

std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(CrashReportText, HeadlineProductLineAndTheApplicationsFrames) {
  CrashReport::Failure failure{
      "FException", "boom", {"App::Load()", "MainBar::Open()", "libQt6Core.so.6(notify)", "main"}};
  EXPECT_EQ(CrashReport::ReportText(failure, "2024-01-02 03:04:05", "1.0", ""),
            "[2024-01-02 03:04:05] Crash Report: FException(boom)\n"
            "Korvo Vovovoda 1.0 OSX\n\n"
            "\nApp::Load()\nMainBar::Open()"
            "\n\n");
  EXPECT_NE(
      CrashReport::ReportText(failure, "t", "1.0", "-Dev").find("Korvo Vovovoda 1.0-Dev OSX\n"),
      std::string::npos);
}

TEST(CrashReportText, StackStartingInTheFrameworkGivesNoFrameLines) {
  CrashReport::Failure failure{
      "std::runtime_error", "x", {"LIBQT6Widgets.so.6(QWidget::event)", "App::Load()"}};
  const std::string report = CrashReport::ReportText(failure, "t", "1.0", "");
  EXPECT_TRUE(report.ends_with("Korvo Vovovoda 1.0 OSX\n\n\n\n"));
}

TEST(CrashReportText, LogTailHoldsTheLastFiftyOneLines) {
  EXPECT_EQ(CrashReport::LogTail(numberedLines(3)), "Logfile:\nline 1\nline 2\nline 3");
  const std::string tail = CrashReport::LogTail(numberedLines(200));
  EXPECT_TRUE(tail.starts_with("Logfile:\nline 150\n"));
  EXPECT_TRUE(tail.ends_with("\nline 200"));
  EXPECT_EQ(countOf(tail, "\n"), 51u);
  EXPECT_EQ(CrashReport::LogTail({}), "Logfile:");
}

TEST(CrashReportText, UnreadableLogBecomesALineOfItsOwn) {
  const auto lines = CrashReport::ReadLog(testsupport::FreshFolder("nolog") / "missing.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(") raised while reading log."));
}

TEST(CrashReportText, UserMessageSaysWhetherTheReportArrived) {
  EXPECT_EQ(CrashReport::UserMessage("support.example.com", false),
            "Korvo Vovovoda quit unexpectedly.\n\nIf this problem persists, please contact Support "
            "via the help "
            "menu or at:\nsupport.example.com");
  EXPECT_TRUE(CrashReport::UserMessage("s", true).ends_with("\ns\n\nThis error has been logged."));
}

TEST(CrashReportText, DescribesTheExceptionsClassAndMessage) {
  auto failure = CrashReport::Describe(std::make_exception_ptr(std::out_of_range("index 9")));
  EXPECT_EQ(failure.className, "std::out_of_range");
  EXPECT_EQ(failure.message, "index 9");
  failure = CrashReport::Describe(std::make_exception_ptr(FException("broken page")));
  EXPECT_EQ(failure.className, "FException");
  EXPECT_EQ(failure.message, "broken page");
  EXPECT_FALSE(failure.frames.empty());
}

// ---- the application's handler

namespace {

class RecordingService : public IWebService {
 public:
  std::optional<std::string> SendUserLog(const std::string& userId, const std::string& version,
                                         const std::string& category,
                                         const std::string& data) override {
    if (fail) throw std::runtime_error("socket closed");
    sent.push_back({userId, version, category, data});
    return reply;
  }
  std::string UserId() override { return "00000000-0000-0000-0000-000000000000"; }

  struct Sent {
    std::string userId, version, category, data;
  };
  std::vector<Sent> sent;
  std::optional<std::string> reply;
  bool fail = false;
};

class CrashTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    IWebService::SetInstance(service);
    for (int i = 0; i < 60; ++i) Debug::Info("", "before the crash " + std::to_string(i));
  }
  void TearDown() override {
    IWebService::SetInstance(nullptr);
    ShellTest::TearDown();
  }
  std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
};

}  // namespace

TEST_F(CrashTest, ReportIsSentLoggedShownAndTheProgramQuits) {
  service->reply = "{\"id\":\"1\"}";
  App app;
  EXPECT_FALSE(
      app.Event_UnhandledException(std::make_exception_ptr(std::logic_error("bad state"))));
  EXPECT_TRUE(app.Crashed);

  ASSERT_EQ(service->sent.size(), 1u);
  const auto& sent = service->sent[0];
  EXPECT_EQ(sent.version, "KD " + App::ShortVersion());
  EXPECT_EQ(sent.category, "std::logic_error");
  EXPECT_EQ(sent.userId, "00000000-0000-0000-0000-000000000000");
  EXPECT_NE(sent.data.find("Crash Report: std::logic_error(bad state)\nKorvo Vovovoda " +
                           App::ShortVersion() + " OSX"),
            std::string::npos);
  const auto logfile = sent.data.find("\n\nLogfile:\n");
  ASSERT_NE(logfile, std::string::npos);
  EXPECT_EQ(countOf(sent.data.substr(logfile + 2), "\n"), 51u);
  EXPECT_TRUE(sent.data.ends_with("before the crash 59"));

  const std::string log = testsupport::ReadFile(Debug::AppLog());
  EXPECT_NE(log.find("ERROR: App | ["), std::string::npos);
  EXPECT_EQ(countOf(log, "Crash Report: "), 1u);
  EXPECT_EQ(log.find("Logfile:"), std::string::npos);  // the tail is sent, not logged

  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(messages->Texts()[0].starts_with("Korvo Vovovoda quit unexpectedly."));
  EXPECT_TRUE(messages->Texts()[0].ends_with("This error has been logged."));
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
}

TEST_F(CrashTest, UnreachableServiceLeavesTheMessageWithoutItsLastSentence) {
  App app;
  app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("x")));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].find("This error has been logged."), std::string::npos);
}

TEST_F(CrashTest, FailedUploadIsNotedAtTheEndOfTheLoggedReport) {
  service->fail = true;
  App app;
  app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_NE(
      testsupport::ReadFile(Debug::AppLog()).find("\n\n(Exception thrown while sending user log)"),
      std::string::npos);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

TEST_F(CrashTest, SecondExceptionOnlyReleasesTheMutex) {
  App app;
  app.Event_Open();
  app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("first")));
  plat::DesktopInstanceLock probe(App::kInstanceMutexName, app.AppDataFolder());
  EXPECT_FALSE(probe.TryEnter());
  EXPECT_FALSE(app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("second"))));
  EXPECT_TRUE(probe.TryEnter());
  EXPECT_EQ(service->sent.size(), 1u);
  EXPECT_EQ(countOf(testsupport::ReadFile(Debug::AppLog()), "Crash Report: "), 1u);
  EXPECT_EQ(messages->Texts().size(), 1u);
}
