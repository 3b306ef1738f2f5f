#include "foundation/AppData.h"

#include <mutex>
#include <system_error>

#include "platform/PrivateFiles.h"
#include "platform/SpecialFolders.h"

namespace AppData {

namespace {
std::mutex gMutex;
std::filesystem::path gFolder;

constexpr const char* kChain[] = {"KorvoSoftware", "KorvoVovovoda", "Data"};

}  // namespace

std::filesystem::path Folder() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFolder.empty()) {
    auto folder = plat::SpecialFolders::ApplicationData();
    for (const char* part : kChain) folder /= part;
    // Made or found, the folder and what an earlier version left in it become the user's
    // alone; what the application adds later is made private where it is made.
    plat::PrivateFiles::MakeFolder(folder);
    plat::PrivateFiles::RestrictFilesIn(folder);
    gFolder = folder;
  }
  return gFolder;
}

std::filesystem::path Existing() {
  auto folder = plat::SpecialFolders::ApplicationData();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return {};
  for (const char* part : kChain) {
    folder /= part;
    if (!std::filesystem::is_directory(folder, ec)) return {};
  }
  return folder;
}

void Reset() {
  std::lock_guard<std::mutex> lock(gMutex);
  gFolder.clear();
}

}  // namespace AppData
