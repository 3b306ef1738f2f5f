#include "database/DatabaseManager.h"

#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseClasses.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseLog.h"
#include "database/ProjectDatabaseUpgrade.h"
#include "database/ProjectFiles.h"
#include "database/ProjectRecord.h"
#include "database/SchemaUpgradeRefused.h"
#include "database/SettingsManager.h"
#include "database/UserInfo.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "foundation/AppSettings.h"
#include "foundation/FException.h"
#include "foundation/SafeCopy.h"
#include "foundation/ShownName.h"
#include "persistence/ClassInfo.h"
#include "persistence/DatabaseSession.h"
#include "persistence/Date.h"
#include "persistence/PropertyInfo.h"
#include "persistence/WriteFailure.h"
#include "platform/MessageBox.h"
#include "platform/PrivateFiles.h"

namespace fs = std::filesystem;

namespace {

std::mutex gInstanceMutex;      // guards gInstance and gTemplateFile; held only briefly
std::mutex gConstructionMutex;  // one construction at a time: two would both copy the template
DatabaseManagerPtr gInstance;
bool gUnavailable = false;  // Available() found that no manager can be built
fs::path gTemplateFile;

// The tables a project file must hold to be opened, in the order they are looked for.
constexpr const char* kRequiredProjectTables[] = {"CanvasText",  "Dropzones",      "ImageFrame",
                                                  "Images",      "Page",           "Project",
                                                  "ProjectItem", "ProjectItemData"};

bool writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

bool fileExists(const fs::path& file) {
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

// The clean-up deletes of a project load: children whose parent row is gone, parents first
// so one load removes a whole chain.
struct CleanStatement {
  const char* sql;
  const char* table;
};
constexpr CleanStatement kCleanStatements[] = {
    {"DELETE FROM Page WHERE ProjectItem NOT IN (SELECT Id FROM ProjectItem);", "Page"},
    {"DELETE FROM DropZones WHERE PageId NOT IN (SELECT Id FROM Page);", "DropZones"},
    {"DELETE FROM ImageFrame WHERE DropzoneId NOT IN (SELECT Id FROM Dropzones);", "ImageFrames"},
};

const ProjectRecord& projectRecord(const PersistentObject& project) {
  const auto* record = dynamic_cast<const ProjectRecord*>(&project);
  if (!record) throw FException("Only a project has a project database");
  return *record;
}

// A property of the project's registered class; none when the class has no such property.
Variant propertyValue(const PersistentObject& project, std::string_view name) {
  const PropertyInfo* property = project.ClassDescription().FindProperty(name);
  return property ? property->GetValue(project) : Variant();
}

DatabaseManagerPtr storedInstance() {
  std::lock_guard<std::mutex> lock(gInstanceMutex);
  return gInstance;
}

bool askWithMessageBox(const ProjectDatabaseOptimizer::Question& q) {
  return plat::MessageBox::Instance().Show(q.message + "\n\n" + q.explanation,
                                           plat::MessageBox::Buttons::YesNo) ==
         plat::MessageBox::Answer::Yes;
}

thread_local std::function<void()> tStartWait;  // see SetStartWait

// Cleared before it runs, like the connection's own hook, so that it runs once.
void waitForTheStart() {
  if (!tStartWait) return;
  const std::function<void()> wait = std::exchange(tStartWait, nullptr);
  wait();
}

}  // namespace

// ---- the singleton

DatabaseManagerPtr DatabaseManager::Instance() {
  waitForTheStart();
  if (DatabaseManagerPtr existing = storedInstance()) return existing;
  DatabaseManagerPtr manager;
  {
    // A second thread arriving now waits here and then takes the stored manager, rather
    // than making a second one over the same files.
    std::lock_guard<std::mutex> construction(gConstructionMutex);
    if (DatabaseManagerPtr existing = storedInstance()) return existing;
    manager.reset(new DatabaseManager());
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    gInstance = manager;
  }
  // Stored first: whatever the check calls gets this manager and checks nothing again.
  manager->CheckAppSchema();
  manager->CheckAppDbWritable();
  {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    gUnavailable = false;
  }
  return manager;
}

DatabaseManagerPtr DatabaseManager::Available() {
  waitForTheStart();
  {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (gInstance) return gInstance;
    if (gUnavailable) return nullptr;
  }
  try {
    return Instance();
  } catch (const std::exception&) {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    gUnavailable = true;
    return nullptr;
  }
}

void DatabaseManager::SetStartWait(std::function<void()> wait) { tStartWait = std::move(wait); }

void DatabaseManager::ResetInstance() {
  DatabaseManagerPtr old;
  {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    old = std::move(gInstance);
    gUnavailable = false;
  }
  // The next manager looks at the file again.
  if (old && old->mAppDbNewer) SqlConnection::AllowWrites(old->AppDbFile());
}

fs::path DatabaseManager::TemplateFile() {
  std::lock_guard<std::mutex> lock(gInstanceMutex);
  if (!gTemplateFile.empty()) return gTemplateFile;
  return fs::path(QCoreApplication::applicationDirPath().toStdString()) / "resources" /
         "ApplicationDb.ksa";
}

void DatabaseManager::SetTemplateFile(const fs::path& file) {
  std::lock_guard<std::mutex> lock(gInstanceMutex);
  gTemplateFile = file;
}

DatabaseManager::DatabaseManager()
    : mAppDbLock(std::make_unique<SimpleLock>("AppDb")),
      mProjDbLock(std::make_unique<SimpleLock>("ProjectDb")) {
  DatabaseClasses::Register();
  mIsInitialized = AppDataDb() != nullptr;
}

// ---- application database

fs::path DatabaseManager::AppDataFolder() {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mAppDataFolder.empty()) {
    mAppDataFolder = AppData::Folder();
    std::error_code ec;
    fs::create_directories(mAppDataFolder, ec);
  }
  return mAppDataFolder;
}

void DatabaseManager::SetAppDataFolder(const fs::path& folder) {
  std::lock_guard<std::mutex> lock(mMutex);
  mAppDataFolder = folder;
}

fs::path DatabaseManager::AppDbFile() { return AppDataFolder() / AppConfig::AppDbFIleName(); }

SqlConnectionPtr DatabaseManager::AppDataDb() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mAppDataDb) return mAppDataDb;
  }
  waitForTheStart();
  // One thread at a time finds or makes the file: two copies of the template would
  // overwrite each other's half-made file.
  std::lock_guard<std::mutex> making(mAppFileMutex);
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mAppDataDb) return mAppDataDb;
  }
  const fs::path file = AppDbFile();
  if (fileExists(file)) FindAppDbKey(file);
  if (!fileExists(file)) {
    CopyAppDatabase(file);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(mMutex);
  mAppDataDb = SqlConnection::Make(file, mAppKey);
  return mAppDataDb;
}

std::string DatabaseManager::AppDbKey() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mAppKey.empty()) return mAppKey;
  }
  return DatabaseKeys::AppKey();
}

void DatabaseManager::FindAppDbKey(const fs::path& file) {
  const std::string configured = DatabaseKeys::AppKey();
  std::vector<std::string> known{configured};
  if (configured != DatabaseKeys::kDefaultAppKey) known.push_back(DatabaseKeys::kDefaultAppKey);
  // A wrong key reads as garbage does: the file is set aside only when no key this
  // installation knows opens it.
  std::string damage;
  bool refusedEveryKey = true;
  for (const std::string& key : known) {
    bool refused = false;
    damage = AppDbDamage(file, key, refused);
    if (damage.empty()) {
      if (key != configured)
        DatabaseLog::Error("The application database " + file.string() +
                           " opens with the default key, not with the one the setting " +
                           DatabaseKeys::kAppKeySetting + " gives: the default key is used");
      std::lock_guard<std::mutex> lock(mMutex);
      mAppKey = key;
      return;
    }
    if (!refused) {
      refusedEveryKey = false;
      break;  // the key opened it: the file itself is damaged
    }
  }
  if (refusedEveryKey && AppSettings::FileUnreadable()) {
    // The key it was made with may be in the settings file this run could not read.
    DatabaseLog::Error("The application database " + file.string() +
                       " does not open with the default key, and the settings file that may "
                       "hold its key could not be read: it is left as it is");
    throw FException("Could not connect to the application data db");
  }
  SetAsideDamagedAppDb(file, damage, refusedEveryKey ? AppDbLoss::NoKnownKey : AppDbLoss::Damaged);
}

std::filesystem::path DatabaseManager::DamagedAppDbKeptAs() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mDamagedAppDb;
}

std::string DatabaseManager::AppDbDamage(const fs::path& file, const std::string& key,
                                         bool& keyRefused) {
  keyRefused = false;
  std::error_code ec;
  if (fs::file_size(file, ec) == 0 && !ec) return "the file is empty";
  auto damaged = [&keyRefused](const SqlConnection& db) {
    const int primary = db.ErrorCode() & 0xFF;
    keyRefused = primary == SQLITE_NOTADB;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  };
  std::string damage;
  SqlConnection db(file, key);
  if (!db.Connect()) {
    if (damaged(db)) damage = db.ErrorMessage();
  } else if (RecordSetPtr rs = db.Select("PRAGMA quick_check"); !rs) {
    if (damaged(db)) damage = db.ErrorMessage();
  } else if (rs->AtEnd() || rs->Value(0).AsText() != "ok") {
    damage = rs->AtEnd() ? "its check gave nothing" : rs->Value(0).AsText();
  }
  db.Close();
  return damage;
}

void DatabaseManager::SetAsideDamagedAppDb(const fs::path& file, const std::string& damage,
                                           AppDbLoss loss) {
  // Its handles would go on reading the renamed file.
  SqlConnection::ReleaseCachedHandles(file);
  std::string stamp = Date::Now().SqlDateTime();
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  std::replace(stamp.begin(), stamp.end(), ' ', '_');
  // A rename replaces what is there: one kept earlier in the same second keeps its name.
  std::error_code ec;
  fs::path aside = file.parent_path() / SafeCopy::BackupName(file, ".ksa", "Damaged_" + stamp);
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = file.parent_path() /
            SafeCopy::BackupName(file, ".ksa", "Damaged_" + stamp + "_" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) {
    DatabaseLog::Error("The application database " + file.string() + " is damaged (" + damage +
                       ") and could not be set aside: " + ec.message());
    throw FException("Could not connect to the application data db");
  }
  // A journal left beside the damaged file belongs to it, never to the fresh copy.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path journal = file, keptJournal = aside;
    journal += suffix;
    keptJournal += suffix;
    if (fs::exists(journal, ec)) fs::rename(journal, keptJournal, ec);
  }
  DatabaseLog::Error("The application database " + file.string() + " is damaged (" + damage +
                     "): it was kept as " + aside.string() +
                     " and the settings start afresh from the template");
  std::lock_guard<std::mutex> lock(mMutex);
  mDamagedAppDb = aside;
  mAppDbLoss = loss;
  mAppDataDb.reset();
  mAppKey.clear();
}

DatabaseManager::AppDbLoss DatabaseManager::AppDbLost() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mAppDbLoss;
}

void DatabaseManager::CheckAppDbWritable() {
  const fs::path file = AppDbFile();
  SqlConnection db(file, AppDbKey());
  const bool readOnly =
      db.Connect() && (db.IsReadOnly() || !writable(file) || !writable(file.parent_path()));
  db.Close();
  mAppDbReadOnly = readOnly;
  if (readOnly)
    DatabaseLog::Error("The application database " + file.string() +
                       " cannot be written: settings changed now are not kept");
}

void DatabaseManager::CopyAppDatabase(const fs::path& file) {
  // The copy is completed (user row included) under a temporary name and renamed last, so
  // a failed first start leaves no half-made database for the next one to trust.
  const std::string key = DatabaseKeys::AppKey();
  std::string error;
  const fs::path partial = SafeCopy::CopyToTemporary(TemplateFile(), file, error);
  if (partial.empty()) {
    DatabaseLog::Error("Could not connect to the application data db");
    throw FException("Could not connect to the application data db");
  }
  // The copy takes the template's mode; the user's database is for the user alone, and
  // its journals take the same mode from it.
  plat::PrivateFiles::Restrict(partial);
  // The template carries the key it was built with; the copy takes the configured one. A
  // copy that cannot be re-keyed fails the connect below.
  if (key != DatabaseKeys::kDefaultAppKey)
    DatabaseKeys::Rekey(partial, DatabaseKeys::kDefaultAppKey, key);
  SqlConnection db(partial, key);
  auto discard = [&] {
    db.Close();
    SqlConnection::ReleaseCachedHandles(partial);
    std::error_code ignored;
    fs::remove(partial, ignored);
  };
  if (!db.Connect()) {
    discard();
    DatabaseLog::Error("Could not connect to the application data db");
    throw FException("Could not connect to the application data db");
  }
  UserInfoPtr user = UserInfo::Create();
  const char* login = std::getenv("USER");
  user->Name = login ? login : "";
  DatabaseRecord row;
  user->ToRecord(row);
  if (!db.Insert("UserInfo", row)) {
    const std::string message = db.ErrorMessage();
    discard();
    DatabaseLog::Fail("APPDB: User Info Record", "Error Creating Table: ", message);
  }
  DatabaseLog::Info("APPDB: Created Initial UserInfo Record");
  db.Close();
  SqlConnection::ReleaseCachedHandles(partial);
  if (!SafeCopy::Commit(partial, file, error)) {
    discard();
    DatabaseLog::Error("Could not connect to the application data db");
    throw FException("Could not connect to the application data db");
  }
}

int DatabaseManager::AppDbVersion() {
  SqlConnectionPtr db = AppDataDb();
  if (!db) throw FException("The application database is not available");
  if (!fileExists(db->DatabaseFile())) return 0;
  return GetSchemaVersion(db->DatabaseFile(), AppDbKey());
}

void DatabaseManager::CheckAppSchema() {
  const int version = AppDbVersion();
  if (version > AppSchema::kCurrentVersion) {
    // Its tables may hold what this version cannot read back, and a write would mix this
    // version's rows into them: it is read, never written, and keeps its bytes.
    DatabaseLog::Error("Application database version " + std::to_string(version) +
                       " is newer than this application's " +
                       std::to_string(AppSchema::kCurrentVersion) + ": it is read and not written");
    SqlConnection::KeepUnwritten(AppDbFile());
    mAppDbNewer = true;
    return;
  }
  if (version == AppSchema::kCurrentVersion) {
    DatabaseLog::Info("Application database schema up-to-date");
    return;
  }
  DatabaseLog::Info("Application database version " + std::to_string(version) +
                    " requires update to " + std::to_string(AppSchema::kCurrentVersion));
  try {
    AppUpdate(AppDbVersion(), AppSchema::kCurrentVersion);
  } catch (const SchemaUpgradeRefused& e) {
    // It would end every start as a damaged file would: it is handled as one, and the
    // fresh copy from the template is brought up to date in its place.
    {
      std::lock_guard<std::mutex> making(mAppFileMutex);
      SetAsideDamagedAppDb(AppDbFile(), e.what(), AppDbLoss::Damaged);
    }
    AppDataDb();
    // A fresh copy: a failure now is the start's own.
    AppUpdate(AppDbVersion(), AppSchema::kCurrentVersion);
  }
}

void DatabaseManager::AppUpdate(int from, int to) {
  SqlConnectionPtr db = AppDataDb();
  if (!db) throw FException("The application database is not available");
  AppDatabaseUpgrade::Driver(AppDataFolder())
      .Run(db->DatabaseFile(), AppDbKey(), from, to);
}

int DatabaseManager::GetSchemaVersion(const fs::path& file, const std::string& key) {
  SqlConnection db(file, key);
  if (!db.Connect())
    throw FException("Could not connect to the db and retrieve the schema version info " +
                     db.ErrorMessage());
  int version = db.UserVersion();
  // An unreadable version counts as none; a stored negative one is kept, so the upgrade
  // reports the number the file really holds.
  if (version < 0 && db.Error()) version = 0;
  db.Close();
  return version;
}

void DatabaseManager::SetSchemaVersion(const fs::path& file, const std::string& key, int version) {
  SqlConnection db(file, key);
  if (!db.Connect())
    throw FException("Could not connect to the db and set the schema version info");
  if (!db.SetUserVersion(version)) {
    const std::string message = db.ErrorMessage();
    db.Close();
    DatabaseLog::Fail("Could not set the schema version info ",
                      "Could not set the schema version info ", message);
  }
  db.Close();
}

// ---- project databases

fs::path DatabaseManager::ProjectDataFolder() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mProjectDataFolder.empty()) return mProjectDataFolder;
  }
  const std::string stored =
      SettingsManager::Instance()->GetPreference(SettingsManager::kProjectsFolder).ToText();
  std::error_code ec;
  fs::path folder;
  if (!stored.empty() && fs::is_directory(stored, ec) &&
      AppConfig::Configuration() == AppConfig::EnumConfiguration::Production) {
    folder = stored;
  } else {
    folder = AppConfig::DefaultProjectFolder();
    SettingsManager::Instance()->SetPreference(SettingsManager::kProjectsFolder, folder.string());
    // A new account may have no Documents folder yet: every missing level is made, the
    // projects folder for its owner alone.
    plat::PrivateFiles::MakeFolderIfMissing(folder);
    if (!fs::is_directory(folder, ec)) {
      // Not kept, so a later call tries again; meanwhile creating or importing a project
      // in it fails with its own message.
      DatabaseLog::Error("Could not create the projects folder " + folder.string());
      return folder;
    }
  }
  std::lock_guard<std::mutex> lock(mMutex);
  if (mProjectDataFolder.empty()) mProjectDataFolder = folder;
  return mProjectDataFolder;
}

void DatabaseManager::SetProjectDataFolder(const fs::path& folder) {
  std::lock_guard<std::mutex> lock(mMutex);
  mProjectDataFolder = folder;
}

fs::path DatabaseManager::ProjectDataFile() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mProjectDataFile;
}

SqlConnectionPtr DatabaseManager::ProjectDb() {
  const fs::path file = ProjectDataFile();
  if (file.empty()) throw FException("No project database has been loaded");
  if (!fileExists(file)) {
    DatabaseLog::Error("No Database file found for Project" + file.filename().string());
    return nullptr;
  }
  if (!mLoadedFile.InPlace(file)) return nullptr;
  return GetProjectDatabase(file);
}

fs::path DatabaseManager::KeepReplacedProject() {
  const fs::path file = ProjectDataFile();
  if (file.empty() || !fileExists(file) || mLoadedFile.HoldsItsProject(file)) return {};
  if (mLoadedFile.OverwrittenInPlace())
    throw WriteFailure("its file " + file.string() +
                           " was written over by another project's file, so nothing was saved "
                           "into it",
                       WriteFailure::Cause::Other);
  const fs::path kept = ProjectFiles::FreeFile(file.parent_path(), file.stem().string());
  std::string error;
  bool copied = false;
  {
    // None of our writers is half-way through the held file while it is copied.
    DatabaseSession locked(ProjDbLock(), SqlConnectionPtr());
    copied = mLoadedFile.CopyHeldTo(kept, error);
  }
  if (!copied)
    throw WriteFailure("it could not be kept in " + kept.string() + ": " + error,
                       WriteFailure::Cause::Other);
  DatabaseLog::Info("The project of " + file.filename().string() + " is kept in " +
                    kept.filename().string() + ", beside the file put in its place");
  if (!LoadProjectDatabase(kept, kept.stem().string()))
    throw WriteFailure("its copy " + kept.string() + " could not be opened",
                       WriteFailure::Cause::Other);
  return kept;
}

void DatabaseManager::ReleaseProjectFile(const fs::path& file) { mLoadedFile.Release(file); }

SqlConnectionPtr DatabaseManager::GetProjectDatabase(const fs::path& file) {
  return SqlConnection::Make(file, DatabaseKeys::ProjectKey());
}

int DatabaseManager::ProjDbVersion() {
  SqlConnectionPtr db = ProjectDb();
  if (!db) return 0;
  return GetSchemaVersion(db->DatabaseFile(), DatabaseKeys::ProjectKey());
}

void DatabaseManager::CreateProjectDatabase(const fs::path& file,
                                            const ProjectSchema::ProjectRow& project) {
  DatabaseLog::Info("Create Project Database");
  ProjectSchema::Create(file, DatabaseKeys::ProjectKey(), project);
}

void DatabaseManager::CreateProjectDatabase(PersistentObject& project) {
  const ProjectRecord& record = projectRecord(project);
  if (record.ProjectDbFile().empty()) throw FException("The project has no database file");
  ProjectSchema::ProjectRow row;
  row.id = project.Id ? project.Id->GuidString() : Guid::EmptyGuid();
  row.name = record.ProjectName();
  row.desc = propertyValue(project, "Desc").ToText();
  if (PicturePtr thumb = propertyValue(project, "Thumb").ToPicture())
    row.thumbPng = Variant(thumb).ToBytes();
  CreateProjectDatabase(record.ProjectDbFile(), row);
}

bool DatabaseManager::LoadProjectDatabase(PersistentObject& project) {
  const ProjectRecord& record = projectRecord(project);
  return LoadProjectDatabase(record.ProjectDbFile(), record.ProjectName());
}

bool DatabaseManager::LoadProjectDatabase(const fs::path& file, const std::string& name) {
  DatabaseLog::Info("Load Project Database");
  if (!fileExists(file)) {
    DatabaseLog::Error("No Database file found for Project" + ShownName::Of(name));
    return false;
  }
  const std::string key = DatabaseKeys::ProjectKey();
  // A file that fails here never replaces the project that is open.
  if (!HasProjectTables(file, key)) return false;
  const int version = GetSchemaVersion(file, key);
  if (version > ProjectSchema::kCurrentVersion) {
    // Its tables may hold what this version cannot read back, and a save would stamp it
    // with the older version: it stays as the newer version wrote it.
    DatabaseLog::Error("Project database version " + std::to_string(version) +
                       " is newer than this application's " +
                       std::to_string(ProjectSchema::kCurrentVersion) + ": not opened");
    throw FException("it was made by a newer version of Korvo Vovovoda");
  }
  if (version < ProjectSchema::kCurrentVersion) {
    DatabaseLog::Info("Project database version " + std::to_string(version) +
                      " requires update to version" +
                      std::to_string(ProjectSchema::kCurrentVersion));
    ProjUpdate(file, version, ProjectSchema::kCurrentVersion);
  } else {
    DatabaseLog::Info("Project database schema up-to-date");
  }
  CleanProjectDatabase(file);
  // Held before it becomes the loaded file, so that no thread finds it loaded but unknown.
  mLoadedFile.Load(file, key);
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mProjectDataFile = file;
  }
  DatabaseLog::Info("Project File Loaded: '" + ShownName::Of(name) +
                    "'', schema Version: " + std::to_string(ProjectSchema::kCurrentVersion));
  return true;
}

bool DatabaseManager::VerifyTablesExist(const fs::path& file, const std::string& key) {
  auto missing = MissingTables(file, key);
  return missing && missing->empty();
}

std::optional<std::vector<std::string>> DatabaseManager::MissingTables(const fs::path& file,
                                                                       const std::string& key) {
  std::optional<std::vector<std::string>> missing;
  DatabaseSession session(ProjDbLock(), SqlConnection::Make(file, key));
  if (!session.Connect()) {
    DatabaseLog::Error("Could Not Connect to ProjectDb");
  } else if (auto rows = session->Select("SELECT name FROM sqlite_master WHERE type='table'")) {
    std::vector<std::string> found;
    for (; !rows->AtEnd(); rows->MoveNext()) found.push_back(rows->StringValue("Name"));
    missing.emplace();
    for (const char* table : kRequiredProjectTables)
      if (std::find(found.begin(), found.end(), table) == found.end()) missing->push_back(table);
  } else {
    DatabaseLog::Error("VerifyTableExistence(): " + session->ErrorMessage());
  }
  return missing;
}

bool DatabaseManager::HasProjectTables(const fs::path& file, const std::string& key) {
  auto missing = MissingTables(file, key);
  if (!missing) return false;
  if (missing->empty()) return true;
  // A first-version file has no texts yet; its upgrade creates the table.
  return *missing == std::vector<std::string>{"CanvasText"} && GetSchemaVersion(file, key) == 1;
}

void DatabaseManager::CleanProjectDatabase(const fs::path& file) {
  SqlConnection db(file, DatabaseKeys::ProjectKey());
  if (!db.Connect()) return;
  try {
    for (const CleanStatement& s : kCleanStatements) {
      const std::string table = s.table;
      if (!db.Execute(s.sql))
        DatabaseLog::Fail("PROJDB: Error Cleaning " + table + " Table",
                          "Error Cleaning " + table + " Table ", db.ErrorMessage());
      DatabaseLog::Info("PROJDB: Cleaned " + table + " Table");
    }
  } catch (...) {
    db.Close();
    throw;
  }
  db.Close();
}

void DatabaseManager::ProjUpdate(const fs::path& file, int from, int to) {
  ProjectDatabaseUpgrade::Driver(AppDataFolder()).Run(file, DatabaseKeys::ProjectKey(), from, to);
}

void DatabaseManager::OptimizeProjDb(const fs::path& file,
                                     const ProjectDatabaseOptimizer::Asker& ask) {
  ProjectDatabaseOptimizer::Optimize(file, DatabaseKeys::ProjectKey(),
                                     ask ? ask : askWithMessageBox);
}
