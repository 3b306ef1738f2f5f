#include "shell/SettingsReset.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "foundation/AppConfig.h"
#include "foundation/Debug.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataChain[] = {"KorvoSoftware", "KorvoVovovoda", "Data"};

bool sameContent(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary);
  std::ifstream y(b, std::ios::binary);
  if (!x || !y) return false;
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

}  // namespace

fs::path SettingsReset::ExistingDataFolder() {
  fs::path folder = plat::SpecialFolders::ApplicationData();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  for (const char* part : kDataChain) {
    folder /= part;
    if (!fs::is_directory(folder, ec)) return {};
  }
  return folder;
}

void SettingsReset::Clear(const fs::path& data) {
  const fs::path database = data / AppConfig::AppDbFIleName();
  std::error_code ec;
  if (!fs::is_regular_file(database, ec)) return;
  std::string stem = database.filename().string();
  if (auto at = stem.find(".ksa"); at != std::string::npos) stem.erase(at, 4);
  const fs::path backup = data / ("Backup_" + stem + "_Manual.ksa");

  // The settings go only once a verified copy of them exists.
  fs::remove(backup, ec);
  if (!ec) fs::copy_file(database, backup, ec);
  if (ec || !sameContent(database, backup)) {
    const std::string reason = ec ? ec.message() : "the copy differs from the original";
    Debug::Error("App",
                 "Settings were not cleared: backup " + backup.string() + " failed: " + reason);
    plat::MessageBox::Alert(
        "Your settings could not be cleared, because no backup of them could be made (" + reason +
        "). Your settings are kept.");
    return;
  }
  if (!fs::remove(database, ec) || ec) {
    Debug::Error("App", "Settings were not cleared: " + database.string() +
                            " could not be deleted: " + ec.message());
    plat::MessageBox::Alert("Your settings could not be cleared: " + ec.message() +
                            ". A backup of them is in " + backup.string() + ".");
  }
}
