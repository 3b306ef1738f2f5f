// The end of the application's own run (App::Main, as the executable makes it) with a worker
// still making requests (the run quits once the first is answered): whichever way the run is
// asked to end (File > Quit, or the session's SIGTERM or SIGHUP), the worker is stopped and
// joined before the run returns (its end is logged before the run's return), the shut-down
// line is logged and the program ends with 0.
// Left running, the worker built its requests while the statics went (under
// AddressSanitizer: a use after free, a double free). An exit() from inside the event loop,
// as Qt's when the X server goes, ends the same way but with its line and status 1: before,
// nothing was saved and the statics went under the running worker and the window. With a
// project open, its save at that end met the main thread's handle cache already destroyed
// by exit() (a double free).

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/ending/EndingRun.h"
#include "common/TestSupport.h"
#include "shell/App.h"

namespace fs = std::filesystem;

namespace {

struct EndWay {
  const char* name;
  const char* way;              // the run's argument; empty: File > Quit
  int code;                     // the run's exit code
  const char* error = nullptr;  // the one error line logged, if any
  bool workerEnds = true;       // false: the worker takes no notice of the stop
};
void PrintTo(const EndWay& way, std::ostream* os) { *os << way.name; }

class RunEndTest : public ::testing::TestWithParam<EndWay> {};

TEST_P(RunEndTest, AWorkerStillMakingRequestsIsStoppedAndTheRunEndsInOrder) {
  const fs::path home = testsupport::FreshFolder("run-end-home");
  const fs::path data = home / ".local/share/KorvoSoftware/KorvoVovovoda/Data";
  fs::create_directories(data);
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  // No web service: its address is a closed port.
  std::ofstream(data / "KorvoVovovoda.conf") << "ServerHostProduction=127.0.0.1\nServerPort=9\n";

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(home.string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((home / "runtime").string()));
  QProcess run;
  run.setProcessEnvironment(env);
  QStringList arguments;
  if (*GetParam().way) arguments << GetParam().way;
  run.start(
      QString::fromStdString((fs::path(KORVO_BINARY_DIR) / "bin" / "app_ending_run").string()),
      arguments);
  // Generous: it only ends a run that hangs, on a loaded machine under the sanitizers.
  ASSERT_TRUE(run.waitForFinished(120000)) << "the run did not end";
  const std::string errors = run.readAllStandardError().toStdString();
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors;
  EXPECT_EQ(run.exitCode(), GetParam().code) << errors;
  const std::string log = testsupport::ReadFile(data / "KorvoStudioLog.txt");
  EXPECT_NE(log.find(std::string("| ") + App::kShutDownLine), std::string::npos) << log;
  // Only the error line of the way, if it has one.
  size_t errorLines = 0;
  for (auto at = log.find("ERROR"); at != std::string::npos; at = log.find("ERROR", at + 1))
    ++errorLines;
  EXPECT_EQ(errorLines, GetParam().error ? 1u : 0u) << log;
  if (GetParam().error) {
    EXPECT_NE(log.find(std::string("ERROR: App | ") + GetParam().error), std::string::npos) << log;
  }
  // Left running, the worker usually still got by, as nothing it uses is destroyed; only its
  // end logged, and before the run's return where the run returns (every way but an exit
  // from inside the loop), shows that the run stopped it and waited.
  const auto ended = log.find(endingrun::kWorkerEnded);
  if (GetParam().workerEnds) {
    EXPECT_NE(ended, std::string::npos) << log;
    EXPECT_LT(ended, log.find(endingrun::kRunReturned)) << log;
  } else {
    // The run ends the process itself rather than return into the statics' destruction.
    EXPECT_EQ(ended, std::string::npos) << log;
    EXPECT_EQ(log.find(endingrun::kRunReturned), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RunEndTest,
    ::testing::Values(EndWay{"FileQuit", "", 0}, EndWay{"SIGTERM", "SIGTERM", 0},
                      EndWay{"SIGHUP", "SIGHUP", 0},
                      EndWay{"ExitInTheLoop", "exit", App::kExitFromTheLoopCode,
                             App::kExitFromTheLoopLine},
                      EndWay{"ExitInTheLoopWithAProjectOpen", "exit-project",
                             App::kExitFromTheLoopCode, App::kExitFromTheLoopLine},
                      EndWay{"AWorkerPastTheBound", "stuck", 0, App::kWorkerLeftLine, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
