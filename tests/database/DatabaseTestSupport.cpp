/*
 * Gives each database test a home folder of its own and the means to start the application
 * database there and look into it. SetUp points the environment at the new folder and then drops
 * the singletons, so the next DatabaseManager::Instance() works in that folder; TearDown drops
 * them again. The log readers see only entries written after a mark, which SetUp sets and a test
 * can move forward. The free functions open a database file by path and key on a connection of
 * their own, so they check the stored content without going through the manager.
 */
#include "DatabaseTestSupport.h"

#include <stdlib.h>

#include "common/TestSupport.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/SettingsManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"

namespace dbtest {

namespace {

// Clears what outlives a test in the same process: cached handles, singletons, setting overrides
// and the debug state. Anything left here could still refer to the home folder of the previous
// test.
void resetSingletons() {
  SqlConnection::ReleaseCachedHandles();
  DatabaseManager::ResetInstance();
  SettingsManager::ResetInstance();
  AppData::Reset();
  AppSettings::Reset();
  AppSettings::ClearOverrides();
  Debug::Reset();
}

// Throws a plain runtime_error, which ErrorOf does not catch, so a file that a helper cannot open
// is not mistaken for an error of the application.
SqlConnectionPtr open(const fs::path& file, const std::string& key) {
  SqlConnectionPtr db = SqlConnection::Make(file, key);
  if (!db->Connect())
    throw std::runtime_error("cannot open " + file.string() + ": " + db->ErrorMessage());
  return db;
}

}  // namespace

// The expected tables are written out by hand, so a change in the schema code shows as a
// difference. Each entry has the form that Columns() gives, name and type in column order, and odd
// spellings such as FIleUrl must match the database.
const std::map<std::string, std::vector<std::string>>& AppTablesAtVersion10() {
  static const std::map<std::string, std::vector<std::string>> tables = {
      {"UserInfo",
       {"Id VARCHAR(36)", "Name TEXT", "Email TEXT", "Address1 TEXT", "Address2 TEXT", "State TEXT",
        "Zip TEXT", "Country TEXT", "Phone VARCHAR(14)"}},
      {"Preferences", {"Id VARCHAR(36)", "Key TEXT", "Value BINARY"}},
      {"Company",
       {"Id VARCHAR(36)", "Name TEXT", "CreatedDate DATETIME", "LastModified DATETIME",
        "Active BOOLEAN", "Direct BOOLEAN"}},
      {"PrintSizes", {"Id VARCHAR(36)",       "CompanyId VARCHAR(36)", "Name TEXT",
                      "Width DOUBLE",         "Height DOUBLE",         "Dpi INTEGER",
                      "Units TEXT",           "InnerBleed DOUBLE",     "OuterBleed DOUBLE",
                      "ColorSpace TEXT",      "PrintType INT",         "SingleFirstLast BOOLEAN",
                      "SingleWidth DOUBLE",   "SingleHeight DOUBLE",   "MinPages INT",
                      "MaxPages INT",         "ThumbUrl TEXT",         "FIleUrl TEXT",
                      "CoverId VARCHAR(36)",  "Active BOOLEAN",        "Direct BOOLEAN",
                      "LastModified DATETIME"}},
      {"StampraLook",
       {"Id VARCHAR(36)",
        "BackgroundColor TEXT",
        "BarColor TEXT",
        "BarCorner INTEGER",
        "BarSize DOUBLE",
        "BarY DOUBLE",
        "DropShadowAmount DOUBLE",
        "DropShadowBlur DOUBLE",
        "DropShadowColor TEXT",
        "DropShadowDirection DOUBLE",
        "DropShadowDistance DOUBLE",
        "ExtensionAmount DOUBLE",
        "ExtensionSide INTEGER",
        "KeylineColor TEXT",
        "KeylineThickness DOUBLE",
        "Logo BINARY",
        "LogoAnchorType INTEGER",
        "LogoCorner INTEGER",
        "LogoOpacity DOUBLE",
        "LogoRotation DOUBLE",
        "LogoSize DOUBLE",
        "LogoX DOUBLE",
        "LogoY DOUBLE",
        "RecolorType INTEGER",
        "ShowBar BOOLEAN",
        "ShowLogo BOOLEAN",
        "Spacing DOUBLE",
        "ProjectItemId VARCHAR(36)",
        "LastUsed DATE",
        "Pinned BOOLEAN",
        "ItemIndex INTEGER",
        "Name TEXT",
        "ImageSpacing DOUBLE"}},
      {"StampraText",
       {"Id VARCHAR(36)", "AnchorType INTEGER", "Bold BOOLEAN", "Corner INTEGER", "Font TEXT",
        "Italic BOOLEAN", "LineHeightPercent DOUBLE", "Opacity DOUBLE", "RawText TEXT",
        "Rotation DOUBLE", "TextColor TEXT", "XPercent DOUBLE", "YPercent DOUBLE",
        "LookId VARCHAR(36)", "ItemIndex INTEGER"}},
      {"Logo", {"Id VARCHAR(36)", "LastUsed DATE", "Pic BINARY"}},
      {"BatchExportSize",
       {"Id VARCHAR(36)", "DPI INTEGER", "Format TEXT", "LastUsed DATE", "MaxSize INTEGER",
        "Quality INTEGER"}},
  };
  return tables;
}

// The build defines KORVO_BINARY_DIR, so the tests use the template made by the same build.
fs::path BuiltTemplate() {
  return fs::path(KORVO_BINARY_DIR) / "bin" / "resources" / "ApplicationDb.ksa";
}

void DatabaseTest::SetUp() {
  // Every test's home lies in the test run's own temporary home, not in the last test's.
  static const std::string runHome = std::getenv("HOME");
  // runHome is static and so read only once, on the first SetUp, before any test has changed HOME.
  // Later calls put that value back before they ask for a folder.
  setenv("HOME", runHome.c_str(), 1);
  mHome = testsupport::FreshFolder("home");
  fs::create_directories(mHome / "Documents");
  fs::create_directories(mHome / "data");
  setenv("HOME", mHome.c_str(), 1);
  setenv("XDG_DATA_HOME", (mHome / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (mHome / "config").c_str(), 1);
  setenv("USER", "photographer", 1);
  // Comes after the environment is set, so that whatever is created from here on finds the new
  // folders.
  resetSingletons();
  AppConfig::SetConfiguration(AppConfig::EnumConfiguration::Development);
  DatabaseManager::SetTemplateFile(BuiltTemplate());
  // As the application installs it at start-up: stored records reach the manager's databases.
  PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
  // The log may already hold lines; counting them now keeps them out of what the test reads.
  mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
}

void DatabaseTest::TearDown() {
  // The provider leads to the manager's databases, so it is taken away before the manager is
  // reset.
  PersistenceManager::SetDatabaseProvider(nullptr);
  PersistenceManager::SetFirstSaveHook(nullptr);
  resetSingletons();
  DatabaseManager::SetTemplateFile({});
}

// Spelled out from the XDG_DATA_HOME that SetUp sets; it must agree with the folders the
// application makes below it.
fs::path DatabaseTest::DataFolder() const {
  return mHome / "data" / "KorvoSoftware" / "KorvoVovovoda" / "Data";
}

// Asks for the name at each call, so the result follows when a test changes the configuration.
fs::path DatabaseTest::AppDbFile() const { return DataFolder() / AppConfig::AppDbFIleName(); }

std::vector<std::string> DatabaseTest::Log() const {
  auto lines = testsupport::ReadLines(Debug::AppLog());
  std::vector<std::string> out;
  for (size_t i = mLogStart; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    auto close = line.find("] ");
    // Removes a leading part in brackets: "[10:00] ERROR: App | full" becomes "ERROR: App | full".
    // A line without such a part is kept whole.
    out.push_back(line.rfind("[", 0) == 0 && close != std::string::npos ? line.substr(close + 2)
                                                                        : line);
  }
  return out;
}

// Splits an entry at its first colon and space into level and rest, and keeps the text after the
// sender. With level ERROR and sender App, "ERROR: App | full" gives "full". An empty level
// accepts each level; entries of other senders are dropped.
std::vector<std::string> DatabaseTest::Messages(const std::string& level,
                                                const std::string& sender) const {
  std::vector<std::string> out;
  for (const std::string& entry : Log()) {
    auto colon = entry.find(": ");
    if (colon == std::string::npos) continue;
    if (!level.empty() && entry.substr(0, colon) != level) continue;
    const std::string rest = entry.substr(colon + 2);
    const std::string prefix = sender + " | ";
    if (rest.rfind(prefix, 0) == 0) out.push_back(rest.substr(prefix.size()));
  }
  return out;
}

// The whole message must be equal; a part of it does not count.
bool DatabaseTest::LogHas(const std::string& message) const {
  for (const std::string& m : Messages())
    if (m == message) return true;
  return false;
}

// Turns an FException into its message so that tests can compare it, and gives an empty text when
// nothing was thrown. Other exceptions pass through and fail the test.
std::string DatabaseTest::ErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const FException& e) {
    return e.Message();
  }
  return "";
}

// The returned pointer is dropped, but the manager stays as the singleton, so a test can call
// Instance() afterwards to examine the same start.
std::string DatabaseTest::StartError() {
  return ErrorOf([] { DatabaseManager::Instance(); });
}

void DatabaseTest::MarkLog() { mLogStart = testsupport::ReadLines(Debug::AppLog()).size(); }

int UserVersion(const fs::path& file, const std::string& key) {
  return open(file, key)->UserVersion();
}

std::vector<std::string> Tables(const fs::path& file, const std::string& key) {
  return Strings(file, key, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
}

std::vector<std::string> Columns(const fs::path& file, const std::string& key,
                                 const std::string& table) {
  SqlConnectionPtr db = open(file, key);
  std::vector<std::string> out;
  auto rows = db->Select("PRAGMA table_info(" + SqlConnection::Quote(table) + ")");
  for (; rows && !rows->AtEnd(); rows->MoveNext())
    out.push_back(rows->StringValue("name") + " " + rows->StringValue("type"));
  return out;
}

std::vector<std::string> Strings(const fs::path& file, const std::string& key,
                                 const std::string& sql) {
  SqlConnectionPtr db = open(file, key);
  auto rows = db->Select(sql);
  if (!rows) throw std::runtime_error(sql + ": " + db->ErrorMessage());
  std::vector<std::string> out;
  // Only the first column is read. NULL becomes a word of its own, so a test can tell it from an
  // empty text.
  for (; !rows->AtEnd(); rows->MoveNext())
    out.push_back(rows->Value(0).IsNull() ? "NULL" : rows->Value(0).AsText());
  return out;
}

// Accepts several statements in one text and throws with the SQL and the database's message if one
// fails, so a test does not go on with a half prepared file.
void Exec(const fs::path& file, const std::string& key, const std::string& sql) {
  SqlConnectionPtr db = open(file, key);
  if (!db->ExecuteScript(sql)) throw std::runtime_error(sql + ": " + db->ErrorMessage());
}

std::map<std::string, std::vector<std::string>> Schema(const fs::path& file,
                                                       const std::string& key) {
  std::map<std::string, std::vector<std::string>> out;
  for (const std::string& table : Tables(file, key)) out[table] = Columns(file, key, table);
  return out;
}

// Writes the tables of version 1 and lets the real upgrade steps bring them to the wanted version,
// so 10 runs everything from 1 upwards. Handles are released at the end because callers go on to
// overwrite, shorten or move the file.
void MakeAppDatabase(const fs::path& file, int version) {
  AppSchema::WriteVersion1(file, DatabaseKeys::AppKey());
  AppDatabaseUpgrade::Driver({}).Run(file, DatabaseKeys::AppKey(), 1, version);
  SqlConnection::ReleaseCachedHandles();
}

}  // namespace dbtest
