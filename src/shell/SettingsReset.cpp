#include "shell/SettingsReset.h"

#include <string>
#include <system_error>

#include "foundation/AppConfig.h"
#include "foundation/Debug.h"
#include "foundation/SafeCopy.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

void SettingsReset::Clear(const fs::path& data) {
  const fs::path database = data / AppConfig::AppDbFIleName();
  std::error_code ec;
  if (!fs::is_regular_file(database, ec)) return;
  const fs::path backup = data / SafeCopy::BackupName(database, ".ksa", "Manual");

  // The settings go only once a verified copy of them exists, and the old backup only once
  // the new one is verified.
  std::string reason;
  const fs::path copy = SafeCopy::CopyToTemporary(database, backup, reason);
  bool backedUp = !copy.empty();
  if (backedUp && !SafeCopy::SameContent(database, copy)) {
    reason = "the copy differs from the original";
    backedUp = false;
  }
  if (backedUp) backedUp = SafeCopy::Commit(copy, backup, reason);
  if (!backedUp) {
    if (!copy.empty()) fs::remove(copy, ec);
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
