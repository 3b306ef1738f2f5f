/*
 * Tests what is written, sent and shown when the program fails, at three levels. The text tests
 * feed hand-made failures, or one really thrown, to CrashReport and compare the finished strings.
 * The CrashTest cases pass exceptions to App's handler and look at four outlets: a recording web
 * service, the log, the message boxes and the quit requests. The signal tests fork, install
 * CrashSignalHandler in the child and let the child die or inspect itself, while the parent reads
 * its wait status and the files it left. In those children the handler has to be installed before
 * the log rolls or the fault is raised.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <optional>
#include <regex>
#include <sstream>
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
#include "shell/CrashSignalHandler.h"
#include "shell/IWebService.h"

namespace {

std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Moves on by one character after a hit, so overlapping matches count too: "\n\n" occurs twice in
// "\n\n\n".
size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(CrashReportText, HeadlineProductLineAndTheApplicationsFrames) {
  CrashReport::Failure failure{
      "FException", "boom", {"App::Load()", "MainBar::Open()", "libQt6Core.so.6(notify)", "main"}};
  // The stack is cut at its first Qt frame, so "main" is missing here although it is in the list:
  // it stands below libQt6Core.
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
  // The upper-case "LIBQT6" shows that the framework's frames are recognised whatever their case.
  // The cut falls on the first frame, so App::Load() below it goes as well and four line breaks
  // are left after the product line.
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
  // One line break after "Logfile:" and 50 between the 51 lines make 51; there is none after the
  // last line.
  EXPECT_EQ(countOf(tail, "\n"), 51u);
  EXPECT_EQ(CrashReport::LogTail({}), "Logfile:");
}

TEST(CrashReportText, UnreadableLogBecomesALineOfItsOwn) {
  const auto lines = CrashReport::ReadLog(testsupport::FreshFolder("nolog") / "missing.txt");
  ASSERT_EQ(lines.size(), 1u);
  // A log that can't be read must not stop the report, so the failure comes back as an ordinary
  // log line in place of the tail.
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
  // Checked for FException, whose description has to carry the stack; for the standard exception
  // above, class and message are enough here.
  EXPECT_FALSE(failure.frames.empty());
}

// ---- the application's handler

namespace {

// Stands in for the web service and has three outcomes: a reply, no reply, and an exception when
// fail is set. The failing call throws before it records, so sent holds just the uploads that got
// through.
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
  // Empty unless a test sets it, and an empty reply counts as a report that did not arrive: the
  // user message then lacks its last sentence.
  std::optional<std::string> reply;
  bool fail = false;
};

class CrashTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    IWebService::SetInstance(service);
    // 60 entries are more than the 51 lines of the tail, so the tail has to be cut and its last
    // line is known: "before the crash 59".
    for (int i = 0; i < 60; ++i) Debug::Info("", "before the crash " + std::to_string(i));
  }
  void TearDown() override {
    // The service is a global instance; taken out here, it can't receive reports from a later
    // test.
    IWebService::SetInstance(nullptr);
    ShellTest::TearDown();
  }
  std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
};

}  // namespace

TEST_F(CrashTest, ReportIsSentLoggedShownAndTheProgramQuits) {
  service->reply = "{\"id\":\"1\"}";
  App app;
  // False tells the caller that the exception does not let the program go on; the crash itself is
  // kept in app.Crashed.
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
  // Skipping the two line breaks before "Logfile:" leaves the tail alone, where 51 breaks mean 51
  // lines under the heading.
  EXPECT_EQ(countOf(sent.data.substr(logfile + 2), "\n"), 51u);
  // The tail ends with the last entry made before the crash, so the log has to be read before the
  // report itself is written to it.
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
  // Nothing throws here: the service takes the report but gives no reply, which is enough to drop
  // the sentence.
  app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("x")));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].find("This error has been logged."), std::string::npos);
}

TEST_F(CrashTest, FailedUploadIsNotedAtTheEndOfTheLoggedReport) {
  service->fail = true;
  App app;
  app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("x")));
  // The upload has to be tried before the report is logged, since the note on its failure is part
  // of the logged text.
  EXPECT_NE(
      testsupport::ReadFile(Debug::AppLog()).find("\n\n(Exception thrown while sending user log)"),
      std::string::npos);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

TEST_F(CrashTest, SecondExceptionOnlyReleasesTheMutex) {
  App app;
  // Takes the instance mutex. Without this step the first probe below would get it and the test
  // would show nothing about its release.
  app.Event_Open();
  app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("first")));
  plat::DesktopInstanceLock probe(App::kInstanceMutexName, app.AppDataFolder());
  // The first exception reports but keeps the mutex; the second gives it back, and the same probe
  // then succeeds. The counts below stay at one because the second exception sends, logs and shows
  // nothing.
  EXPECT_FALSE(probe.TryEnter());
  EXPECT_FALSE(app.Event_UnhandledException(std::make_exception_ptr(std::runtime_error("second"))));
  EXPECT_TRUE(probe.TryEnter());
  EXPECT_EQ(service->sent.size(), 1u);
  EXPECT_EQ(countOf(testsupport::ReadFile(Debug::AppLog()), "Crash Report: "), 1u);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

// ---- the frames of the report

TEST(CrashReportText, FramesWithoutAFunctionAndTheRuntimesStartAreCut) {
  // A frame without a function name is shown as the bare name of its module, so the test needs the
  // name this test program runs under.
  const std::string executable = CrashReport::ExecutableName();
  ASSERT_FALSE(executable.empty());
  // A failure during start-up: no event loop of the framework between main and the C runtime.
  CrashReport::Failure startup{"FException",
                               "x",
                               {executable, "App::Event_Open()", "??", "App::StartUp()", "main",
                                "libc.so.6", "libc.so.6(__libc_start_main)", "_start"}};
  EXPECT_TRUE(CrashReport::ReportText(startup, "t", "1.0", "")
                  .ends_with("OSX\n\n\nApp::Event_Open()\nApp::StartUp()\nmain\n\n"));
  // A library frame that names its function stays.
  CrashReport::Failure inLibrary{
      "FException", "x", {"libjpeg.so.62(jpeg_read_header)", "App::Load()", "main"}};
  EXPECT_TRUE(CrashReport::ReportText(inLibrary, "t", "1.0", "")
                  .ends_with("OSX\n\n\nlibjpeg.so.62(jpeg_read_header)\nApp::Load()\nmain\n\n"));
}

namespace {

// The unnamed namespace gives the function internal linkage, so it has no exported name for the
// stack to show; noinline makes sure it has a frame of its own to be cut.
[[gnu::noinline]] void failWithoutAnExportedName() { throw FException("hidden"); }

// Takes the stack lines back out of a finished report. Gives an empty list when the product line
// is not followed by two empty lines.
std::vector<std::string> frameLines(const std::string& report) {
  std::vector<std::string> lines;
  const size_t start = report.find("OSX\n\n\n");
  if (start == std::string::npos) return lines;
  // 6 is the length of the marker: "OSX" and three line breaks. The loop then takes a line at a
  // time and stops at the empty line that closes the stack, where end equals at.
  size_t at = start + 6;
  for (size_t end; (end = report.find('\n', at)) != std::string::npos && end > at; at = end + 1)
    lines.push_back(report.substr(at, end - at));
  return lines;
}

}  // namespace

TEST(CrashReportText, RealStackStartsAtANamedFrameAndEndsAtMain) {
  try {
    failWithoutAnExportedName();
    FAIL() << "no exception";
  } catch (...) {
    const auto failure = CrashReport::Describe(std::current_exception());
    ASSERT_FALSE(failure.frames.empty());
    const auto lines = frameLines(CrashReport::ReportText(failure, "t", "1.0", ""));
    ASSERT_FALSE(lines.empty());
    // The throwing function has no name to show, so its frame would be the bare executable name;
    // the report has to start at the first frame that has one.
    EXPECT_NE(lines.front(), CrashReport::ExecutableName());
    EXPECT_EQ(lines.back(), "main");
  }
}

// ---- fatal signals

// Each ends the process the way its kind of fault does; exported, so the stack names them.
// The faults are meant, so the undefined-behaviour checks stay out of the two that a build
// with them would stop before the signal.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void CrashByNullObject() {
  volatile int* volatile object =
      nullptr;  // volatile: the compiler can neither see the null nor drop the write
  *object = 1;
}
[[gnu::noinline]] void CrashByAbort() {
  void (*volatile abort)() = &std::abort;  // not seen as no-return: the frame stays on the stack
  abort();
  asm volatile("");
}
[[gnu::noinline, gnu::no_sanitize("undefined")]] void CrashByDivisionByZero() {
  // Volatile operands keep the compiler from working out the division beforehand, so it is carried
  // out at run time and raises the signal.
  volatile int dividend = 7, zero = 0;
  volatile int quotient = dividend / zero;
  (void)quotient;
}
// The empty statement after the call keeps it from becoming a jump that leaves no frame.
[[gnu::noinline]] void CrashByBusSignal() {
  std::raise(SIGBUS);
  asm volatile("");
}
[[gnu::noinline]] void CrashByIllegalInstruction() {
  std::raise(SIGILL);
  asm volatile("");
}
// Frames the compiler can neither fold nor turn into a loop, until the stack runs out.
[[gnu::noinline]] void CrashByStackOverflow() {
  // Read anew in each call, so the compiler can't conclude that the recursion has no end and treat
  // it as it likes.
  static volatile bool deeper = true;
  volatile char frame[1024];
  frame[0] = 1;
  if (deeper) CrashByStackOverflow();
  // Work left to do after the call keeps the recursion from becoming a jump that reuses one frame,
  // which would never fill the stack.
  frame[1] = frame[0];
}

namespace {

// Seconds between a log time stamp and now.
double secondsSince(const std::string& stamp) {
  std::tm tm{};
  std::istringstream in(stamp);
  in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
  // A stamp that can't be parsed counts as about 30 years old, so it fails the caller's limit of
  // 60 seconds.
  if (in.fail()) return 1e9;
  // Lets mktime find out whether daylight saving time applies. Left at 0, a stamp made in summer
  // would come out an hour off.
  tm.tm_isdst = -1;
  return std::difftime(std::time(nullptr), std::mktime(&tm));
}

}  // namespace

class CrashSignalTest : public ShellTest {};

// Fills the log past its size; the entry after that rolls it.
void RollTheLog() {
  const std::string megabyte(1024 * 1024, 'x');
  // Runs until more than the limit has been written: for a limit of exactly 5 MiB it writes six
  // blocks, since at 5 MiB the condition still holds.
  for (std::uintmax_t written = 0; written <= Debug::kMaxLogBytes; written += megabyte.size())
    Debug::Log(megabyte);
  Debug::Info("Test", "the entry that rolls the log");
}

TEST_F(CrashSignalTest, FatalSignalWritesTheCrashReportToTheLogAndTheNextStartWorks) {
  struct Case {
    void (*crash)();
    int signal;
    const char* headline;
    const char* function;
  };
  const Case cases[] = {
      {&CrashByNullObject, SIGSEGV, "SIGSEGV(Segmentation fault)", "CrashByNullObject"},
      {&CrashByAbort, SIGABRT, "SIGABRT(Aborted)", "CrashByAbort"},
      {&CrashByDivisionByZero, SIGFPE, "SIGFPE(Floating-point exception)", "CrashByDivisionByZero"},
      {&CrashByBusSignal, SIGBUS, "SIGBUS(Bus error)", "CrashByBusSignal"},
      {&CrashByIllegalInstruction, SIGILL, "SIGILL(Illegal instruction)",
       "CrashByIllegalInstruction"},
      // No room is left on the stack for the handler itself.
      {&CrashByStackOverflow, SIGSEGV, "SIGSEGV(Segmentation fault)", "CrashByStackOverflow"}};
  // A temporary application object supplies the folder and is gone before the first fork, so it
  // plays no part in the children.
  const std::filesystem::path dataFolder = App().AppDataFolder();
  const std::string product = CrashReport::ProductLine(App::ShortVersion(), "");
  // Captures the stamp of the log entry, the stamp inside the report, and the signal's name with
  // its description.
  const std::regex headline(
      R"(^\[([0-9-]{10} [0-9:]{8})\] ERROR: App \| \[([0-9-]{10} [0-9:]{8})\] Crash Report: (.*)$)");
  for (const auto& c : cases) {
    // The cases share one log, so its size before the fork marks where this child's output starts.
    const size_t logStart = testsupport::ReadFile(Debug::AppLog()).size();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The children crash on purpose; a core size limit of zero keeps them from leaving core
      // files behind.
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      plat::DesktopInstanceLock running(App::kInstanceMutexName, dataFolder);
      // The child leaves through _exit so that it runs neither the parent's exit handlers nor the
      // rest of the test suite. The codes tell the failures apart: 3 for a failed set-up, 4 for a
      // fault that did not end the process.
      if (!running.TryEnter() || !CrashSignalHandler::Install(Debug::AppLog(), product)) _exit(3);
      c.crash();
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // After writing its report the handler must still let the process die of the signal. A handler
    // that ended with a normal exit would fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << c.function << " exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal) << c.function;

    std::istringstream written(testsupport::ReadFile(Debug::AppLog()).substr(logStart));
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);) lines.push_back(line);
    // The smallest complete report: headline, product line, two empty lines and one stack frame.
    ASSERT_GE(lines.size(), 5u) << c.function;
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(lines[0], parts, headline)) << lines[0];
    // The log entry and the report within it are stamped in the same form and have to agree to the
    // second.
    EXPECT_EQ(parts[1], parts[2]);
    EXPECT_LT(std::abs(secondsSince(parts[1])), 60) << "local time: " << parts[1];
    EXPECT_EQ(parts[3], c.headline);
    EXPECT_EQ(lines[1], product);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    // The faulting function leads the stack, with at most the C library's frames of a
    // raise or abort above it (and, in an instrumented build, the sanitizer runtime's, which
    // stands in for some of the C library's calls).
    auto aboveTheFault = [](const std::string& line) {
      return line.find("libc.so") != std::string::npos ||
             line.find("libasan.so") != std::string::npos ||
             line.find("libtsan.so") != std::string::npos;
    };
    size_t first = 4;
    while (first < lines.size() && aboveTheFault(lines[first])) ++first;
    ASSERT_LT(first, lines.size());
    // Searches within the line because a frame's text may hold more than the bare function name.
    EXPECT_NE(lines[first].find(c.function), std::string::npos) << lines[first];
  }
  // The dead instances held the lock: the next start is not refused.
  App app;
  app.Event_Open();
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_TRUE(messages->Texts().empty());
  app.Event_Close();
}

TEST_F(CrashSignalTest, AfterTheLogRollsTheReportGoesToTheNewLog) {
  const std::filesystem::path log = Debug::AppLog();
  const std::string product = CrashReport::ProductLine(App::ShortVersion(), "");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Installed while the old log is still in place: the handler has to follow the roll by itself,
    // as it is not installed again afterwards.
    if (!CrashSignalHandler::Install(log, product)) _exit(3);
    RollTheLog();
    CrashByNullObject();
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  const std::string current = testsupport::ReadFile(log);
  const std::string older = testsupport::ReadFile(Debug::OlderLog(log));
  ASSERT_NE(current.find("the entry that rolls the log"), std::string::npos);
  EXPECT_NE(current.find("Crash Report: SIGSEGV(Segmentation fault)"), std::string::npos);
  // A handler still writing to the file it first opened would put the report here, since a renamed
  // file keeps its open descriptors.
  EXPECT_EQ(older.find("Crash Report"), std::string::npos);
}

// A program the application starts (a file manager, a browser) must not be handed the
// report's descriptor, before or after the log rolled.
TEST_F(CrashSignalTest, TheReportsDescriptorStaysClosedToStartedProgramsAfterARoll) {
  const std::filesystem::path log = Debug::AppLog();
  const std::string product = CrashReport::ProductLine(App::ShortVersion(), "");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!CrashSignalHandler::Install(log, product)) _exit(3);
    RollTheLog();
    std::error_code ec;
    // The links under /proc/self/fd hold resolved paths, so the log's path is resolved as well;
    // with a symbolic link in it, the comparison would never match.
    const std::filesystem::path current = std::filesystem::canonical(log, ec);
    int onTheLog = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
      const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
      // Passes over descriptors that can't be read any more and those open on something else, such
      // as pipes, terminals or the directory being listed.
      if (ec || target != current) continue;
      ++onTheLog;
      // Each entry is named after its descriptor, so the file name "7" stands for descriptor 7.
      const int flags = fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
      if (flags < 0 || !(flags & FD_CLOEXEC)) _exit(5);
    }
    // Finding no descriptor on the new log counts as a failure; otherwise the check of the flags
    // could pass without having looked at one.
    _exit(onTheLog > 0 ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: not installed, 4: no descriptor on the new log, "
                                       "5: one that a started program would inherit";
}

TEST_F(CrashSignalTest, ARefusedSecondInstanceReportsAFatalSignalOnStandardErrorNotInTheLog) {
  App first;
  first.Event_Open();
  ASSERT_FALSE(first.QuitRequested());
  const std::string logBefore = testsupport::ReadFile(Debug::AppLog());
  const std::filesystem::path errors = testsupport::FreshFolder("crashstderr") / "stderr.txt";
  const std::string product = CrashReport::ProductLine(App::ShortVersion(), "");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Done in the child, so the parent's standard error stays where it is, and the report can be
    // read from a file afterwards.
    if (!std::freopen(errors.c_str(), "w", stderr)) _exit(2);
    // Aimed at the log first, because it is not yet known that this instance will be refused. The
    // refusal in Event_Open has to turn the handler to standard error.
    if (!CrashSignalHandler::Install(Debug::AppLog(), product)) _exit(3);
    App second;
    second.Event_Open();
    if (!second.QuitRequested()) _exit(5);
    CrashByNullObject();
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  // Compares the whole log, so neither the refused start nor the crash may have added a single
  // line to the running instance's file.
  EXPECT_EQ(testsupport::ReadFile(Debug::AppLog()), logBefore);
  const std::string written = testsupport::ReadFile(errors);
  EXPECT_NE(written.find("Crash Report: SIGSEGV(Segmentation fault)"), std::string::npos)
      << written;
  EXPECT_NE(written.find("CrashByNullObject"), std::string::npos);
  first.Event_Close();
}
