/*
 * Reads the two key settings, checks their form and changes the key of a database file. AppKey()
 * and ProjectKey() throw on a bad setting, while Problem() applies the same check and returns the
 * same text.
 */
#include "database/DatabaseKeys.h"

#include <sqlcipher/sqlite3.h>

#include <cctype>

#include "foundation/AppSettings.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"

namespace {

std::string problemWith(const char* setting) {
  return std::string("The setting ") + setting + " in " + AppSettings::File().string() +
         " is not a database key. A key is 36 characters: upper-case hexadecimal digits in groups "
         "of "
         "8, 4, 4, 4 and 12 joined by \"-\".";
}

std::string checkedKey(const char* setting, const char* defaultKey) {
  std::string key = AppSettings::Get(setting, defaultKey);
  if (!DatabaseKeys::IsValidKey(key)) throw FException(problemWith(setting));
  return key;
}

}  // namespace

std::string DatabaseKeys::AppKey() { return checkedKey(kAppKeySetting, kDefaultAppKey); }

std::string DatabaseKeys::ProjectKey() {
  return checkedKey(kProjectKeySetting, kDefaultProjectKey);
}

bool DatabaseKeys::IsValidKey(const std::string& key) {
  // Serves as both length and mask: a dash demands a dash, an X a digit or A to F, so a lower-case
  // a is refused.
  constexpr const char* kForm = "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";
  if (key.size() != std::char_traits<char>::length(kForm)) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    const bool ok = kForm[i] == '-'
                        ? c == '-'
                        : (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
    if (!ok) return false;
  }
  return true;
}

std::string DatabaseKeys::Problem() {
  // When both settings are bad, only the application key's message is returned.
  if (!IsValidKey(AppSettings::Get(kAppKeySetting, kDefaultAppKey)))
    return problemWith(kAppKeySetting);
  if (!IsValidKey(AppSettings::Get(kProjectKeySetting, kDefaultProjectKey)))
    return problemWith(kProjectKeySetting);
  return {};
}

bool DatabaseKeys::Rekey(const std::filesystem::path& file, const std::string& from,
                         const std::string& to) {
  // A database is never stored without encryption.
  if (from.empty() || to.empty()) return false;
  SqlConnection::StartLibrary();
  sqlite3* db = nullptr;
  // Without the create flag a missing file is an error and no new one is made.
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_key(db, from.data(), static_cast<int>(from.size()));
  // The old key is only tried when a page is read.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  // Reached only when the count succeeded, so a wrong old key leaves the file as it was.
  if (rc == SQLITE_OK) rc = sqlite3_rekey(db, to.data(), static_cast<int>(to.size()));
  // A failed open can still leave a handle, and closing null does nothing, so this one call serves
  // every path.
  sqlite3_close_v2(db);
  return rc == SQLITE_OK;
}
