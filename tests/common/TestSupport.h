#pragma once
// Small helpers shared by the test executables.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// ../shared/testdata/photos/<name>
std::filesystem::path Photo(const std::string& name);
// A fresh empty folder inside the test run's temporary home.
std::filesystem::path FreshFolder(const std::string& hint = "case");
// A new folder of this process's own, named "<prefix>-XXXXXX", in `parent` or else in the
// shared temporary folder; empty when none can be made. Left for the caller to remove.
std::filesystem::path TemporaryFolder(const std::string& prefix,
                                      const std::filesystem::path& parent = {});
// Points HOME, XDG_DATA_HOME ("data") and XDG_CONFIG_HOME ("config") at a fresh folder, so
// the case starts with an application database and settings of its own; the folder is
// made inside the run's home, not inside the previous case's.
std::filesystem::path UseFreshHome(const std::string& hint);
// The lines of a text file, without their line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& file);
std::string ReadFile(const std::filesystem::path& file);
// Runs a program found on PATH with the arguments and waits for it; its exit code, or -1
// when it could not be started or did not end normally. Its standard output goes to
// `output` when given, else to the test's own. Started with posix_spawnp rather than
// QProcess: QProcess starts the child with clone sharing the parent's memory, after which
// the thread checker no longer sees the calling thread's locks and reports races that are
// none, and once threads run it refuses such a start altogether.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               std::string* output = nullptr);
// Runs fn on a thread of its own that may run on only `cores` of the processors this
// process may use, as under taskset or a container's share, and waits for it. False (fn not
// run) when the process may not use that many.
bool RunOnCores(int cores, const std::function<void()>& fn);

// The start of a command that runs a script in a virtual X server of its own (1920 x 1080):
// "xvfb-run -n N -s ...", N a display number this process alone uses. xvfb-run's own "-a"
// looks for a free number, and two test processes started at once can both take the same
// one; the second then runs its script on the first's server, where each test's window
// searches, keys and closes reach the other's application.
std::string XvfbRun();

}  // namespace testsupport
