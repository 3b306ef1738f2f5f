/*
 * Gives each shell test a clean process state and a private home. Setting up first drops the
 * singletons, then moves HOME and the XDG folders, so that objects made afterwards find the new
 * paths. The fakes are installed last, because the reset clears the same instance slots. The log
 * helper reads the file the running code really wrote, and the fake project manager also reads and
 * removes real files.
 */
#include "ShellFixture.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppData.h"
#include "foundation/AppServices.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "shell/IImageWatcher.h"
#include "shell/IUpdater.h"
#include "shell/IWebService.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/ModuleManager.h"
#include "shell/Pictures.h"
#include "shell/UserSave.h"
#include "toolkit/ToolkitPictures.h"

namespace fs = std::filesystem;

bool ProjectsFake::LooksLikeProject(const fs::path& f) {
  return testsupport::ReadFile(f).rfind("KSDPROJECT", 0) == 0;
}

void ProjectsFake::DeleteProject(const fs::path& f) {
  deleted.push_back(f);
  std::error_code ec;
  fs::remove(f, ec);
  // Deleting the open project's file also closes the project. The paths are compared as written,
  // so another spelling of the same file leaves it open.
  if (project && f == file) project = false;
}

namespace {

// Every test gets a home of its own inside the run's temporary home, so the log, the
// application database, the settings and the single-instance lock of one test are never
// those of the test before it (the executable also runs all its tests in one process).
void freshHome() {
  // Read once, on the first call, when HOME must be set. Later calls would find the previous
  // test's home here, so the first value is kept and put back before the next folder is made.
  static const std::string runHome = std::getenv("HOME");
  setenv("HOME", runHome.c_str(), 1);
  const fs::path home = testsupport::FreshFolder("home");
  const fs::path runtime = home / "runtime";
  for (const fs::path& folder :
       {home / ".local/share", home / ".config", runtime, home / "Documents", home / "Pictures"})
    fs::create_directories(folder);
  // A runtime directory has to belong to its user alone (mode 0700); replacing the bits drops what
  // the umask left to others.
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
  setenv("XDG_PICTURES_DIR", (home / "Pictures").c_str(), 1);
}

// Drops every process-wide object a shell test can leave behind.
void resetSingletons() {
  MainFrame::ResetInstance();
  MainFrame::SetViewFactory(nullptr);
  MainBar::SetInstance(nullptr);
  MainBar::SetPanelFactory(nullptr);
  MainMenuBar::Instance().EnableMenuItems = nullptr;
  ModuleManager::ResetInstance();
  AppServices::SetEventManager(nullptr);
  IProjectManager::SetInstance(nullptr);
  IWebService::SetInstance(nullptr);
  IUpdater::SetInstance(nullptr);
  IImageWatcher::SetFactory(nullptr);
  ToolkitPictures::SetProvider(nullptr);
  plat::Keys::OverrideAsyncModifiers(nullptr);
  plat::MessageBox::SetInstance(nullptr);
  plat::Dialogs::SetInstance(nullptr);
  plat::Desktop::SetInstance(nullptr);
  SettingsManager::ResetInstance();
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  AppSettings::ClearOverrides();
  AppSettings::Reset();
  AppData::Reset();
  Debug::Reset();
  Pictures::ForgetLoaded();
  UserSave::Reset();
}

}  // namespace

void ShellTest::SetUp() {
  // Some tests call TearDown() and SetUp() again midway, so both must bear repeating. The fakes
  // are fixture members and survive that, with what they recorded.
  resetSingletons();
  freshHome();
  plat::MessageBox::SetInstance(messages);
  plat::Dialogs::SetInstance(dialogs);
  plat::Desktop::SetInstance(desktop);
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
  DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                   "ApplicationDb.ksa");
  IProjectManager::SetInstance(projects);
}

void ShellTest::TearDown() { resetSingletons(); }

std::vector<std::string> ShellTest::LogLines() { return testsupport::ReadLines(Debug::AppLog()); }

bool ShellTest::Logged(const std::string& text) {
  // Matches line ends, as the text follows a varying prefix. The size check comes first: for a
  // 3-character line and a 5-character text, 3 - 5 would wrap around and compare() would throw.
  for (const auto& line : LogLines())
    if (line.size() >= text.size() &&
        line.compare(line.size() - text.size(), text.size(), text) == 0)
      return true;
  return false;
}

void ShellTest::WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}
