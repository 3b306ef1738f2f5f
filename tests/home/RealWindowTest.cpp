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

// The real executable in a virtual X server: a project is created from a folder of
// photographs through the new-project panel and the folder dialog, and the projects list
// then shows it as the most recent project.
TEST(RealWindow, AProjectMadeFromAFolderIsListed) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "import", "convert"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path exe = fs::path(KORVO_BINARY_DIR) / "bin" / "KorvoVovovoda";
  ASSERT_TRUE(fs::exists(exe));
  const fs::path home = testsupport::FreshFolder("window-home");
  const fs::path photos = testsupport::FreshFolder("window-photos");
  for (const char* photo : {"Canon_40D.jpg", "Nikon_D70.jpg"})
    fs::copy_file(testsupport::Photo(photo), photos / photo);
  const fs::path shot = fs::path(KORVO_BINARY_DIR) / "tests" / "home" / "projects-list.png";
  fs::remove(shot);

  const std::string command = "xvfb-run -a -s '-screen 0 1920x1080x24' '" +
                              std::string(KORVO_SOURCE_DIR) + "/tests/home/create-project.sh' '" +
                              exe.string() + "' '" + home.string() + "' '" + photos.string() +
                              "' 'Holiday 2015' '" + shot.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << testsupport::ReadFile(home / "app-output.txt");

  EXPECT_TRUE(fs::is_regular_file(home / "Documents/KorvoSoftware/KorvoVovovoda/Projects" /
                                  "Holiday 2015.ksd"));
  // The most recent project's row is highlighted: it has no items yet.
  EXPECT_EQ(testsupport::ReadFile(home / "row-pixel.txt"), "srgb(129,129,129)");
  const auto log = testsupport::ReadFile(
      home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  const auto created = log.find("INFO: AddProjectPanel | Opening Panel");
  ASSERT_NE(created, std::string::npos) << log;
  EXPECT_NE(log.find("INFO: ProjectsPanel | Opening Panel", created), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}
