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

// The real executable in a virtual X server: a new project gets an album through the
// new-item panel, and a click on the project then lists the album beside the projects and
// shows the project's photographs in the preview to the right; after a new start, with no
// project open, the click does the same.
TEST(RealWindow, AnAlbumAddedToAProjectIsListedBesideItsPreviewThenAndAfterARestart) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "import", "convert"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path exe = fs::path(KORVO_BINARY_DIR) / "bin" / "KorvoVovovoda";
  ASSERT_TRUE(fs::exists(exe));
  const fs::path home = testsupport::FreshFolder("items-window-home");
  const fs::path photos = testsupport::FreshFolder("items-window-photos");
  for (const char* photo : {"landscape_1.jpg", "portrait_1.jpg"})
    fs::copy_file(testsupport::Photo(photo), photos / photo);
  const fs::path shot = fs::path(KORVO_BINARY_DIR) / "tests" / "home" / "items-and-preview.png";
  fs::remove(shot);

  const std::string command = testsupport::XvfbRun() + " '" +
                              std::string(KORVO_SOURCE_DIR) + "/tests/home/add-album-item.sh' '" +
                              exe.string() + "' '" + home.string() + "' '" + photos.string() +
                              "' 'Summer' '" + shot.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << testsupport::ReadFile(home / "app-output.txt");

  const auto log = testsupport::ReadFile(
      home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  // The new-item panel made the album: the project's row then opens its items panel, which
  // only a project with items gets.
  const auto chosen = log.find("INFO: AddSubProjectPanel | Opening Panel");
  ASSERT_NE(chosen, std::string::npos) << log;
  const auto items = log.find("INFO: SubProjectPanel | Opening Panel", chosen);
  ASSERT_NE(items, std::string::npos) << log;
  EXPECT_NE(log.find("INFO: PreviewPanel | Opening Panel", items), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // The preview's white frame, and a photograph on its page.
  EXPECT_EQ(testsupport::ReadFile(home / "margin-pixel.txt"), "srgb(255,255,255)");
  const auto page = testsupport::ReadFile(home / "page-pixel.txt");
  EXPECT_NE(page, "srgb(255,255,255)");
  EXPECT_NE(page.find("srgb("), std::string::npos) << page;

  const fs::path again =
      fs::path(KORVO_BINARY_DIR) / "tests" / "home" / "preview-after-restart.png";
  fs::remove(again);
  fs::remove(home / "page-pixel.txt");
  const std::string restart = testsupport::XvfbRun() + " '" +
                              std::string(KORVO_SOURCE_DIR) + "/tests/home/reopen-project.sh' '" +
                              exe.string() + "' '" + home.string() + "' '" + again.string() + "'";
  const int restarted = std::system(restart.c_str());
  ASSERT_TRUE(WIFEXITED(restarted));
  EXPECT_EQ(WEXITSTATUS(restarted), 0) << testsupport::ReadFile(home / "app-output.txt");
  const auto both = testsupport::ReadFile(
      home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  const auto second = both.find("INFO: App | Korvo Vovovoda Startup: ", chosen);
  ASSERT_NE(second, std::string::npos) << both;
  EXPECT_NE(both.find("INFO: PreviewPanel | Opening Panel", second), std::string::npos) << both;
  EXPECT_EQ(both.find("ERROR"), std::string::npos) << both;
  const auto reopened = testsupport::ReadFile(home / "page-pixel.txt");
  EXPECT_NE(reopened, "srgb(255,255,255)");
  EXPECT_NE(reopened.find("srgb("), std::string::npos) << reopened;
}
