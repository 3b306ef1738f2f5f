#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/TestSupport.h"

namespace fs = std::filesystem;

namespace {

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// The real executable in a virtual X server: its window appears, paints, is captured and
// closed, and the program ends by itself after writing its shut-down line.
TEST(Smoke, RealWindowOpensPaintsAndShutsDown) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "import", "convert"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path exe = fs::path(KORVO_BINARY_DIR) / "bin" / "KorvoVovovoda";
  ASSERT_TRUE(fs::exists(exe));
  const fs::path shot = fs::path(KORVO_BINARY_DIR) / "tests" / "shell" / "smoke-screenshot.png";
  fs::remove(shot);
  const fs::path home = testsupport::FreshFolder("smoke-home");
  const std::string command = "xvfb-run -a -s '-screen 0 1920x1080x24' '" + std::string(KORVO_SOURCE_DIR) +
                              "/tests/shell/smoke.sh' '" + exe.string() + "' '" + shot.string() + "' '" +
                              home.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << testsupport::ReadFile(home / "app-output.txt");
  EXPECT_TRUE(fs::exists(shot));

  const auto log = testsupport::ReadFile(home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  EXPECT_NE(log.find("INFO: App | Korvo Vovovoda Startup: "), std::string::npos);
  EXPECT_NE(log.find("INFO: MainFrame | Korvo Vovovoda has shut down"), std::string::npos);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}
