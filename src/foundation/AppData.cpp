#include "foundation/AppData.h"

#include <mutex>
#include <system_error>

#include "platform/SpecialFolders.h"

namespace AppData {

namespace {
std::mutex gMutex;
std::filesystem::path gFolder;
}  // namespace

std::filesystem::path Folder() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFolder.empty()) {
    auto folder = plat::SpecialFolders::ApplicationData() / "KorvoSoftware" / "KorvoVovovoda" / "Data";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    gFolder = folder;
  }
  return gFolder;
}

void Reset() {
  std::lock_guard<std::mutex> lock(gMutex);
  gFolder.clear();
}

}  // namespace AppData
