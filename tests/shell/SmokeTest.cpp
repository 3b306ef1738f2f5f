#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "shell/App.h"

namespace fs = std::filesystem;

namespace {

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the script of tests/shell with the real executable, a file path (a screenshot or a
// prefix of several) and a home in a virtual X server; gives the script's exit status.
int RunUnderXvfb(const char* script, const fs::path& file, const fs::path& home,
                 const std::string& more = "") {
  const fs::path exe = fs::path(KORVO_BINARY_DIR) / "bin" / "KorvoVovovoda";
  EXPECT_TRUE(fs::exists(exe));
  const std::string command = testsupport::XvfbRun() + " '" + std::string(KORVO_SOURCE_DIR) +
                              "/tests/shell/" + script + "' '" + exe.string() + "' '" +
                              file.string() + "' '" + home.string() + "'" +
                              (more.empty() ? "" : " '" + more + "'");
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status);
}

bool ToolsForARealWindow() {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "import", "convert"})
    if (!onPath(tool)) return false;
  return true;
}

}  // namespace

// The real executable in a virtual X server: its window appears, paints, is captured and
// closed, and the program ends by itself after writing its shut-down line.
TEST(Smoke, RealWindowOpensPaintsAndShutsDown) {
  if (!ToolsForARealWindow()) GTEST_SKIP() << "a tool for the real window is not installed";
  const fs::path shot = fs::path(KORVO_BINARY_DIR) / "tests" / "shell" / "smoke-screenshot.png";
  fs::remove(shot);
  const fs::path home = testsupport::FreshFolder("smoke-home");
  EXPECT_EQ(RunUnderXvfb("smoke.sh", shot, home), 0)
      << testsupport::ReadFile(home / "app-output.txt");
  EXPECT_TRUE(fs::exists(shot));

  const auto log = testsupport::ReadFile(
      home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  EXPECT_NE(log.find("INFO: App | Korvo Vovovoda Startup: "), std::string::npos);
  EXPECT_NE(log.find("INFO: MainFrame | Korvo Vovovoda has shut down"), std::string::npos);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

namespace {

// The real executable on the offscreen platform, in its own home, without core dumps.
class RealProgram {
 public:
  explicit RealProgram(const fs::path& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
    mProcess.setProcessEnvironment(env);
    mProcess.setChildProcessModifier([] {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
    });
    mProcess.start(
        QString::fromStdString((fs::path(KORVO_BINARY_DIR) / "bin" / "KorvoVovovoda").string()),
        {});
  }
  ~RealProgram() {
    if (mProcess.state() != QProcess::NotRunning) {
      mProcess.kill();
      mProcess.waitForFinished();
    }
  }
  qint64 Pid() const { return mProcess.processId(); }
  QProcess& Process() { return mProcess; }

 private:
  QProcess mProcess;
};

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Generous, so that a start on a loaded machine still makes it; they only end a failing wait.
constexpr int kStartDeadlineMs = 30000;

// Waits until the file holds the text as often as asked (or the deadline has passed).
bool waitForLog(const fs::path& log, const std::string& text, size_t times) {
  for (int i = 0; i < kStartDeadlineMs / 100; ++i) {
    if (fs::exists(log) && countOf(testsupport::ReadFile(log), text) >= times) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace

// A fatal signal in the running program leaves its crash report in the log, and the next
// start is not refused by the dead instance's lock.
TEST(Smoke, FatalSignalIsLoggedAndTheNextStartWorks) {
  const fs::path home = testsupport::FreshFolder("signal-home");
  const fs::path log = home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt";
  {
    RealProgram first(home);
    ASSERT_TRUE(first.Process().waitForStarted());
    ASSERT_TRUE(waitForLog(log, "| Opening Panel", 1))
        << testsupport::ReadFile(log) << first.Process().readAllStandardError().toStdString();
    // To the main thread itself (whose thread id is the process id), as a fault there
    // would come: a signal sent to the whole process goes to whichever of its threads
    // takes it first, which on a loaded machine is often not the main one.
    const auto pid = static_cast<pid_t>(first.Pid());
    ASSERT_EQ(syscall(SYS_tgkill, pid, pid, SIGSEGV), 0);
    ASSERT_TRUE(first.Process().waitForFinished(kStartDeadlineMs));
    EXPECT_EQ(first.Process().exitStatus(), QProcess::CrashExit);
  }
  const std::string crashed = testsupport::ReadFile(log);
  EXPECT_NE(crashed.find("ERROR: App | ["), std::string::npos) << crashed;
  EXPECT_NE(crashed.find("] Crash Report: SIGSEGV(Segmentation fault)\nKorvo Vovovoda "),
            std::string::npos);
  EXPECT_NE(crashed.find("App4Main"), std::string::npos)
      << crashed;  // the stack runs through App::Main

  RealProgram second(home);
  ASSERT_TRUE(second.Process().waitForStarted());
  // A refused start writes no start-up line and builds no window.
  EXPECT_TRUE(waitForLog(log, "| Opening Panel", 2)) << testsupport::ReadFile(log);
  EXPECT_EQ(countOf(testsupport::ReadFile(log), "INFO: App | Korvo Vovovoda Startup: "), 2u);
}

// Starts that are refused (a second instance, a data folder that cannot be written) show
// their message, and once it is answered end with a failure status a script can test.
TEST(Smoke, RefusedStartsSayWhyAndEndWithAFailure) {
  if (!ToolsForARealWindow()) GTEST_SKIP() << "a tool for the real window is not installed";
  const fs::path shots = fs::path(KORVO_BINARY_DIR) / "tests" / "shell" / "refused-start";
  const fs::path home = testsupport::FreshFolder("refused-home");
  EXPECT_EQ(RunUnderXvfb("refused-start.sh", shots, home), 0)
      << testsupport::ReadFile(home / "app-output.txt");
  // The refused starts leave the running instance's log as it was: one start-up line.
  const auto log = testsupport::ReadFile(
      home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  EXPECT_EQ(countOf(log, "Korvo Vovovoda Startup: "), 1u);
}

// The X server going away under the running program (its crash, or a logout that ends it
// before the session's signal is handled) ends the run in order: its line, the shut-down
// line, status 1 and no crash report; also while a start-up notice's box is up, before the
// run's own event loop. Before, the window's destructors crashed without their connection,
// and nothing was saved.
TEST(Smoke, TheWindowSystemGoingEndsTheRunInOrder) {
  if (!ToolsForARealWindow() || !onPath("sqlcipher"))
    GTEST_SKIP() << "a tool for the real window is not installed";
  const struct {
    const char* name;
    std::string key;  // given: the server goes while the newer-settings notice is up
  } kCases[] = {{"the window shown", ""}, {"a start-up notice up", DatabaseKeys::kDefaultAppKey}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path shot = fs::path(KORVO_BINARY_DIR) / "tests" / "shell" / "window-system-gone.png";
    const fs::path home = testsupport::FreshFolder("gone-home");
    EXPECT_EQ(RunUnderXvfb("window-system-gone.sh", shot, home, c.key), App::kExitFromTheLoopCode)
        << testsupport::ReadFile(home / "app-output.txt");
    const auto whole = testsupport::ReadFile(
        home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
    // The last start's lines.
    const auto startAt = whole.rfind("Korvo Vovovoda Startup: ");
    const auto log = whole.substr(startAt == std::string::npos ? 0 : startAt);
    EXPECT_NE(log.find(std::string("ERROR: App | ") + App::kExitFromTheLoopLine), std::string::npos)
        << log;
    EXPECT_NE(log.find(App::kShutDownLine), std::string::npos) << log;
    EXPECT_EQ(log.find("Crash Report"), std::string::npos) << log;
  }
}
