#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"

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

  const std::string command = testsupport::XvfbRun() + " '" +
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

namespace {

// Runs a script of this folder under its own virtual X server; its exit status.
int runScript(const std::string& script, const std::vector<std::string>& arguments) {
  std::string command = testsupport::XvfbRun() + " '" +
                        std::string(KORVO_SOURCE_DIR) + "/tests/home/" + script + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Beta open, its file replaced by a copy of Alpha's, Ctrl+S: the file put in place keeps
// its bytes, Beta goes on in "Beta (2).ksd", the user is told, and after a restart both
// projects are listed.
TEST(RealWindow, AProjectFileReplacedWhileOpenIsLeftAsItIsAndTheProjectKeptBesideIt) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "import", "compare", "sha256sum"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path exe = fs::path(KORVO_BINARY_DIR) / "bin" / "KorvoVovovoda";
  const fs::path home = testsupport::FreshFolder("replaced-home");
  const fs::path photos = testsupport::FreshFolder("replaced-photos");
  const fs::path out = testsupport::FreshFolder("replaced-out");
  fs::copy_file(testsupport::Photo("Canon_40D.jpg"), photos / "Canon_40D.jpg");

  ASSERT_EQ(runScript("replaced-project-file.sh",
                      {exe.string(), home.string(), photos.string(), out.string()}),
            0)
      << testsupport::ReadFile(home / "app-output.txt");
  EXPECT_EQ(testsupport::ReadFile(out / "replaced-after.sha"),
            testsupport::ReadFile(out / "replaced-before.sha"));
  EXPECT_EQ(testsupport::ReadFile(out / "projects.txt"), "Alpha.ksd\nBeta (2).ksd\nBeta.ksd\n");
  EXPECT_TRUE(fs::exists(out / "02-notice.png")) << "no notice after Ctrl+S";
  const std::string lines = testsupport::ReadFile(out / "log-lines.txt");
  EXPECT_NE(lines.find("kept in Beta (2).ksd"), std::string::npos) << lines;
  // The restarted list names both projects: the log of the map's reading says so.
  const auto log = testsupport::ReadFile(
      home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  EXPECT_EQ(log.find("could not be opened as a project database"), std::string::npos) << log;
}

// Settings of a newer version: told at the start, and the file's bytes stay through a run.
TEST(RealWindow, SettingsOfANewerVersionAreToldAndKeptAsTheyAre) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "import", "compare", "sqlcipher",
                           "sha256sum"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path exe = fs::path(KORVO_BINARY_DIR) / "bin" / "KorvoVovovoda";
  const fs::path home = testsupport::FreshFolder("newer-home");
  const fs::path out = testsupport::FreshFolder("newer-out");

  ASSERT_EQ(runScript("newer-settings.sh", {exe.string(), home.string(),
                                            DatabaseKeys::kDefaultAppKey, out.string()}),
            0)
      << testsupport::ReadFile(home / "app-output.txt");
  EXPECT_EQ(testsupport::ReadFile(out / "settings-after.sha"),
            testsupport::ReadFile(out / "settings-before.sha"));
  EXPECT_TRUE(fs::exists(out / "01-notice.png")) << "no notice at the start";
  const auto log = testsupport::ReadFile(
      home / ".local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt");
  EXPECT_NE(log.find("Application database version 999 is newer than this application's"),
            std::string::npos)
      << log;
}
