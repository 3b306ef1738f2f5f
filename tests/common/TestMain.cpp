// The one main of every test executable: the offscreen Qt platform, the Qt application
// object, and a fresh home so no test touches the user's files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/TestSupport.h"
#include "platform/StoppableThread.h"
#include "platform/Threads.h"

namespace {

void pointHomeAt(const std::string& home) {
  namespace fs = std::filesystem;
  const fs::path h(home);
  const fs::path dirs[] = {h / ".local/share", h / ".config", h / "runtime", h / "Documents",
                           h / "Pictures"};
  for (const auto& d : dirs) fs::create_directories(d);
  fs::permissions(h / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (h / ".local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (h / ".config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (h / "runtime").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (h / "Documents").c_str(), 1);
  setenv("XDG_PICTURES_DIR", (h / "Pictures").c_str(), 1);
}

// A death test's child is this program started again with its parent's environment; it
// dies before it could remove a home of its own, so it makes one inside its parent's, which
// the parent removes, and where its folders cannot meet the parent's.
bool isDeathTestChild(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) return true;
  return false;
}

std::filesystem::path homeParent(int argc, char** argv) {
  const char* inherited = std::getenv("HOME");
  if (!isDeathTestChild(argc, argv) || !inherited) return {};
  return inherited;
}

int runTests(int& argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  plat::Threads::MarkMainThread();
  const int result = RUN_ALL_TESTS();
  // As the application's run ends: no worker a test started outlives the program's objects.
  plat::StoppableThread::StopAll(std::chrono::seconds(10));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never the temporary folder itself in its place: every test process would share it, and
  // the first to end would empty it.
  const std::string home =
      testsupport::TemporaryFolder("korvo-test", homeParent(argc, argv)).string();
  if (home.empty()) {
    std::perror("cannot make a home folder for the tests");
    return 1;
  }
  pointHomeAt(home);
  const int result = runTests(argc, argv);
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return result;
}
