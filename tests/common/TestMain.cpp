// The one main of every test executable: the offscreen Qt platform, the Qt application
// object, and a fresh home so no test touches the user's files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Threads.h"

namespace {

// Empty when none can be made: the temporary folder itself would be shared by every test
// process, and emptied by the first to end.
std::string makeTemporaryHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvo-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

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

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string home = makeTemporaryHome();
  if (home.empty()) {
    std::perror("cannot make a home folder for the tests");
    return 1;
  }
  pointHomeAt(home);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  plat::Threads::MarkMainThread();
  int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return result;
}
