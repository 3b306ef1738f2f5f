#pragma once
// The one owner of the application's encrypted SQLite databases.
//
// Application database: "KorvoSoftware/KorvoVovovoda/Data/<AppConfig::AppDbFIleName>" in
// the user's application-data folder, made on first start from the template
// "resources/ApplicationDb.ksa" beside the executable (with the initial user row) and
// brought to the current schema at the first Instance(). AppDataDb() is the one shared,
// unconnected connection object on it: users take AppDbLock(), connect, work, close and
// leave the lock.
//
// Project databases: one "<name>.ksd" per project in ProjectDataFolder(). ProjectDb() and
// GetProjectDatabase() hand out a new unconnected connection object on every call; users
// connect it under ProjDbLock(). A project file becomes ProjectDataFile() only when
// LoadProjectDatabase() accepted it. Another project's file put in its place while it is
// loaded is never read or written as it (see LoadedProjectFile.h, KeepReplacedProject).
//
// Threads: Instance() is first called on the main thread at start-up; a thread that calls
// it meanwhile waits for that one construction (the schema check may still be running when
// it returns). Afterwards any thread may use the manager under the two locks. The
// manager's own upgrade, creation and clean-up work takes no lock, except the table check
// of a project load (ProjDbLock), so callers of LoadProjectDatabase must not hold
// ProjDbLock.
//
// Failures of a database step are logged ("APPDB: " / "PROJDB: " lines, sender
// DatabaseManager) and raised as FException.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "database/LoadedProjectFile.h"
#include "database/ProjectDatabaseOptimizer.h"
#include "database/ProjectSchema.h"
#include "foundation/SimpleLock.h"
#include "persistence/SqlConnection.h"

class DatabaseManager;
class PersistentObject;
using DatabaseManagerPtr = std::shared_ptr<DatabaseManager>;

class DatabaseManager {
 public:
  // ---- the singleton
  // The manager, made (and the application database checked) on first use. Raises the
  // FException of its construction or of the schema upgrade; after a failed construction
  // the next call starts again.
  static DatabaseManagerPtr Instance();
  // The manager for readers that have a meaning without a database (a setting's default):
  // the one Instance() gives, or null when it cannot be built. Never raises. A construction
  // that failed here is not tried again by this call (each try copies the template and
  // logs its failure) until Instance() or ResetInstance() starts afresh.
  static DatabaseManagerPtr Available();
  // Tests: forgets the manager so the next Instance() starts from nothing.
  static void ResetInstance();
  // The calling thread's wait for a start-up worker that builds the manager (null: none).
  // It runs once, before this thread next takes a lock of the manager's: the worker takes
  // them, and the thread's first connect would wait for the worker while holding one.
  static void SetStartWait(std::function<void()> wait);
  // Where the application database template is copied from (tests point elsewhere).
  static std::filesystem::path TemplateFile();
  static void SetTemplateFile(const std::filesystem::path& file);

  ~DatabaseManager() = default;
  DatabaseManager(const DatabaseManager&) = delete;
  DatabaseManager& operator=(const DatabaseManager&) = delete;

  // ---- locks
  SimpleLock& AppDbLock() { return *mAppDbLock; }
  SimpleLock& ProjDbLock() { return *mProjDbLock; }
  // True when the application database existed at construction (false on the run that
  // made it from the template).
  bool IsInitialized() const { return mIsInitialized; }
  // Where a damaged application database found at start was kept (the settings then started
  // afresh from the template); empty when none was found.
  std::filesystem::path DamagedAppDbKeptAs() const;
  // Why it was set aside: damaged inside or of a version that cannot be upgraded, or
  // opened by no key this installation knows (damaged, or made under a key the settings no
  // longer give).
  enum class AppDbLoss { Damaged, NoKnownKey };
  AppDbLoss AppDbLost() const;
  // The key the application database opens with: the configured one, or the default one
  // when only that opens the file.
  std::string AppDbKey();
  // True when the application database cannot be written, so settings changed in this run
  // are not kept.
  bool AppDbReadOnly() const { return mAppDbReadOnly; }
  // True when the application database was made by a newer version: it is read only, as a
  // file that cannot be written is (AppDbReadOnly), and keeps its bytes.
  bool AppDbNewer() const { return mAppDbNewer; }

  // ---- application database
  std::filesystem::path AppDataFolder();
  void SetAppDataFolder(const std::filesystem::path& folder);
  // Null only from the call that made the file from the template.
  SqlConnectionPtr AppDataDb();

  // Logs whether the application database is current and upgrades it when it is not.
  void CheckAppSchema();
  // Runs the upgrade steps from `from` to `to`, with a backup before each.
  void AppUpdate(int from, int to);

  // PRAGMA user_version of any database file. Raise an FException when the file cannot be
  // opened with the key, or (Set) the version cannot be written.
  int GetSchemaVersion(const std::filesystem::path& file, const std::string& key);
  void SetSchemaVersion(const std::filesystem::path& file, const std::string& key, int version);

  // ---- project databases
  std::filesystem::path ProjectDataFolder();
  void SetProjectDataFolder(const std::filesystem::path& folder);
  // Empty until a project was loaded.
  std::filesystem::path ProjectDataFile();
  // A new connection object on ProjectDataFile; null (logged) when that file has gone from
  // disk or another project's file stands in its place; an FException when no project was
  // loaded.
  SqlConnectionPtr ProjectDb();
  // Main thread, before a save of the loaded project. When another project's file was put
  // at ProjectDataFile's path since the load, nothing is written into it: the project as
  // it was last stored (the file held since the load still reads it) is copied to a free
  // name beside it ("Beta (2).ksd") and loaded in its place. Returns that new file; empty
  // when the loaded file is in place. A WriteFailure when the copy cannot be made, or the
  // loaded file was written over in place (its stored project is gone with it).
  std::filesystem::path KeepReplacedProject();
  // The loaded project's file is about to be deleted (its project closed): it is no longer
  // held open, so its space is given back. Nothing for another file.
  void ReleaseProjectFile(const std::filesystem::path& file);
  // A new connection object on the file; nothing is checked.
  SqlConnectionPtr GetProjectDatabase(const std::filesystem::path& file);
  int ProjDbVersion();

  // Creates the project's file at the current version; nothing when it exists.
  void CreateProjectDatabase(const std::filesystem::path& file,
                             const ProjectSchema::ProjectRow& project);
  // The same for a project record (a ProjectRecord with its file set): its Id, name, "Desc"
  // and "Thumb" make the first row.
  void CreateProjectDatabase(PersistentObject& project);
  // Verifies, upgrades and cleans the file and makes it ProjectDataFile. False when the
  // file is missing or lacks a required table; ProjectDataFile is then left as it was.
  // A file of a newer schema version, or one the upgrade cannot bring up to date, is
  // refused with an FException whose text says why; a failed upgrade step leaves the file
  // as it was before that step.
  // `name` is the project's name, for the log.
  bool LoadProjectDatabase(const std::filesystem::path& file, const std::string& name);
  bool LoadProjectDatabase(PersistentObject& project);
  // True when the file holds every table a project needs. Takes ProjDbLock.
  bool VerifyTablesExist(const std::filesystem::path& file, const std::string& key);
  // Deletes pages, drop zones and image frames whose parent row is gone.
  void CleanProjectDatabase(const std::filesystem::path& file);
  // Upgrades a project file from `from` to `to`, with a backup before each step.
  void ProjUpdate(const std::filesystem::path& file, int from, int to);
  // Offers to rebuild the images table with its picture columns last. ask puts the
  // question; without one the platform's message box asks.
  void OptimizeProjDb(const std::filesystem::path& file,
                      const ProjectDatabaseOptimizer::Asker& ask = {});

 private:
  DatabaseManager();

  int AppDbVersion();
  // The required project tables the file lacks; none when it cannot be read (logged).
  std::optional<std::vector<std::string>> MissingTables(const std::filesystem::path& file,
                                                        const std::string& key);
  // VerifyTablesExist, accepting a first-version file, which gets its texts table by upgrade.
  bool HasProjectTables(const std::filesystem::path& file, const std::string& key);
  void CopyAppDatabase(const std::filesystem::path& file);
  // Why the existing application database cannot be used (empty, not a database with the
  // key, damaged inside); empty when it can, or when opening it failed for another reason
  // (that failure is then the start's own).
  // keyRefused: the file did not read as a database with the key.
  std::string AppDbDamage(const std::filesystem::path& file, const std::string& key,
                          bool& keyRefused);
  // Takes the first known key that opens the existing file as AppDbKey; sets the file
  // aside when none does, or when one opens it and finds it damaged.
  void FindAppDbKey(const std::filesystem::path& file);
  // Renames the damaged database (and any journal beside it) to a backup name of its own.
  void SetAsideDamagedAppDb(const std::filesystem::path& file, const std::string& damage,
                            AppDbLoss loss);
  // Notes whether the application database (or its folder, where its journal goes) cannot
  // be written.
  void CheckAppDbWritable();
  std::filesystem::path AppDbFile();

  std::unique_ptr<SimpleLock> mAppDbLock;   // "AppDb": the application database
  std::unique_ptr<SimpleLock> mProjDbLock;  // "ProjectDb": every project database
  bool mIsInitialized = false;              // the application database existed at construction
  bool mAppDbReadOnly = false;              // see AppDbReadOnly
  bool mAppDbNewer = false;                 // see AppDbNewer
  std::mutex mAppFileMutex;   // held while the application database file is found or made
  mutable std::mutex mMutex;  // guards the cached members below; never held while calling out
  std::filesystem::path mAppDataFolder;      // cache behind AppDataFolder
  SqlConnectionPtr mAppDataDb;               // cache behind AppDataDb
  std::filesystem::path mDamagedAppDb;       // see DamagedAppDbKeptAs
  AppDbLoss mAppDbLoss = AppDbLoss::Damaged;  // see AppDbLost
  std::string mAppKey;                       // see AppDbKey; empty: the configured one
  std::filesystem::path mProjectDataFolder;  // cache behind ProjectDataFolder
  std::filesystem::path mProjectDataFile;    // the loaded project's file, empty for none
  LoadedProjectFile mLoadedFile;             // that file, held open since its load
};
