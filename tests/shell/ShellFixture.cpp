#include "ShellFixture.h"

#include <fstream>

#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/MessageBox.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/ModuleManager.h"

namespace fs = std::filesystem;

bool ProjectsFake::LooksLikeProject(const fs::path& f) {
  return testsupport::ReadFile(f).rfind("KSDPROJECT", 0) == 0;
}

void ProjectsFake::DeleteProject(const fs::path& f) {
  deleted.push_back(f);
  std::error_code ec;
  fs::remove(f, ec);
  if (project && f == file) project = false;
}

void ShellTest::SetUp() {
  plat::MessageBox::SetInstance(messages);
  plat::Dialogs::SetInstance(dialogs);
  plat::Desktop::SetInstance(desktop);
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
  DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" / "ApplicationDb.ksa");
  IProjectManager::SetInstance(projects);
  AppServices::SetEventManager(nullptr);
  ModuleManager::ResetInstance();
}

void ShellTest::TearDown() {
  MainFrame::ResetInstance();
  MainBar::SetInstance(nullptr);
  IProjectManager::SetInstance(nullptr);
  plat::MessageBox::SetInstance(nullptr);
  plat::Dialogs::SetInstance(nullptr);
  plat::Desktop::SetInstance(nullptr);
  DatabaseManager::ResetInstance();
  SettingsManager::ResetInstance();
}

std::vector<std::string> ShellTest::LogLines() { return testsupport::ReadLines(Debug::AppLog()); }

bool ShellTest::Logged(const std::string& text) {
  for (const auto& line : LogLines())
    if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
  return false;
}

void ShellTest::WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}
