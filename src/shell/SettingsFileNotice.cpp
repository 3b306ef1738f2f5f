#include "shell/SettingsFileNotice.h"

#include "database/DatabaseManager.h"
#include "database/DatabaseKeys.h"
#include "foundation/AppConfig.h"
#include "foundation/AppSettings.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

void SettingsFileNotice::Tell() {
  DatabaseManagerPtr manager = DatabaseManager::Available();
  if (!manager) return;
  if (AppSettings::FileUnreadable()) plat::MessageBox::Alert(UnreadableSettingsText());
  if (const fs::path kept = manager->DamagedAppDbKeptAs(); !kept.empty())
    plat::MessageBox::Alert(manager->AppDbLost() == DatabaseManager::AppDbLoss::NoKnownKey
                                ? NoKeyText(kept)
                                : ResetText(kept));
  const fs::path database = manager->AppDataFolder() / AppConfig::AppDbFIleName();
  if (manager->AppDbNewer())
    plat::MessageBox::Alert(NewerText(database));
  else if (manager->AppDbReadOnly())
    plat::MessageBox::Alert(ReadOnlyText(database));
}

std::string SettingsFileNotice::ResetText(const fs::path& keptAs) {
  return "Your settings could not be read, because the file that holds them is damaged. "
         "Korvo Vovovoda has reset them and starts with its default settings.\n\n"
         "The damaged file was kept as " +
         keptAs.string() + ".";
}

std::string SettingsFileNotice::NoKeyText(const fs::path& keptAs) {
  return "Your settings could not be read: the file that holds them is damaged, or the "
         "setting " +
         std::string(DatabaseKeys::kAppKeySetting) + " in " + AppSettings::File().string() +
         " was changed since they were saved. Korvo Vovovoda has reset them and starts with "
         "its default settings.\n\nThe file was kept as " +
         keptAs.string() + ".";
}

std::string SettingsFileNotice::UnreadableSettingsText() {
  return "The settings file " + AppSettings::File().string() +
         " could not be read. Korvo Vovovoda leaves it as it is and runs with its default "
         "settings; what you change in them now is not kept.";
}

std::string SettingsFileNotice::NewerText(const fs::path& database) {
  return "Your settings were made by a newer version of Korvo Vovovoda (" + database.string() +
         "). This version leaves them as they are and does not save into them.\n\nKorvo "
         "Vovovoda runs on, but settings you change are lost when you quit.";
}

std::string SettingsFileNotice::ReadOnlyText(const fs::path& database) {
  return "Your settings cannot be saved, because the file that holds them cannot be written (" +
         database.string() +
         ").\n\nKorvo Vovovoda runs on, but settings you change are lost when you quit.";
}
