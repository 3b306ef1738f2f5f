#include "database/SchemaUpgrade.h"

#include <system_error>

#include <sqlcipher/sqlite3.h>

#include "database/DatabaseLog.h"
#include "database/SchemaUpgradeRefused.h"
#include "foundation/FException.h"
#include "foundation/SafeCopy.h"
#include "persistence/SqlConnection.h"
#include "platform/PrivateFiles.h"
#include "platform/Threads.h"

SchemaUpgrade::SchemaUpgrade(std::vector<Step> steps, std::vector<std::string> names, Texts texts,
                             std::filesystem::path backupFolder, std::string backupExtension)
    : mSteps(std::move(steps)),
      mNames(std::move(names)),
      mTexts(std::move(texts)),
      mBackupFolder(std::move(backupFolder)),
      mBackupExtension(std::move(backupExtension)) {}

void SchemaUpgrade::Run(const std::filesystem::path& file, const std::string& key, int from,
                        int target) const {
  const int latest = LatestVersion();
  for (int v = from; v < target; ++v) {
    if (v == latest) {
      DatabaseLog::Error(mTexts.atLatestLog + std::to_string(v) +
                         "), update process should have ended");
      throw FException(mTexts.atLatestThrow + std::to_string(v));
    }
    if (v < 1 || v > latest) {
      const std::string path = std::to_string(v) + " -> " + std::to_string(target);
      DatabaseLog::Error(mTexts.noCaseLog + path);
      throw SchemaUpgradeRefused(mTexts.noCaseThrow + path);
    }
    Backup(file, v);
    RunStep(file, key, v);
    plat::Threads::Yield();
  }
}

void SchemaUpgrade::Backup(const std::filesystem::path& file, int version) const {
  if (mBackupFolder.empty()) return;
  const auto target =
      mBackupFolder / SafeCopy::BackupName(file, mBackupExtension, "v" + std::to_string(version));
  std::error_code ec;
  if (std::filesystem::is_regular_file(target, ec)) {
    // The backup of an earlier attempt is the clean copy: by now the file itself may have
    // been changed part-way, so it must never replace that backup.
    DatabaseLog::Info("Keeping the existing backup " + target.filename().string());
    return;
  }
  std::string error;
  if (!SafeCopy::Copy(file, target, error)) {
    // Upgrading without a way back would risk the user's only copy of the data.
    DatabaseLog::Error("Could not back up the database to " + target.filename().string() + ": " +
                       error);
    throw FException("Could not back up the database before its update from version " +
                     std::to_string(version));
  }
  // A copy of the user's data is as private as the folder it is kept in.
  plat::PrivateFiles::Restrict(target);
}

void SchemaUpgrade::RunStep(const std::filesystem::path& file, const std::string& key,
                            int version) const {
  const std::string& name = mNames.at(version - 1);
  DatabaseLog::Info(name);
  SqlConnection db(file, key);
  if (!db.Connect())
    throw FException("Could not connect to the db for " + name + " " + db.ErrorMessage());
  if (!db.Begin()) {
    std::string message = db.ErrorMessage();
    db.Close();
    throw FException("Could not begin " + name + " " + message);
  }
  try {
    mSteps.at(version - 1)(db);
    if (!db.SetUserVersion(version + 1))
      DatabaseLog::Fail("Could not set the schema version info ",
                        "Could not set the schema version info ", db.ErrorMessage());
    if (!db.Commit())
      DatabaseLog::Fail("Could not commit " + name + " ", "Could not commit " + name + " ",
                        db.ErrorMessage());
  } catch (const std::exception& e) {
    // SQLite's plain error is a statement that does not fit the file's tables.
    const bool misfit = (db.TransactionErrorCode() & 0xFF) == SQLITE_ERROR;
    db.Rollback();
    db.Close();
    if (misfit) throw SchemaUpgradeRefused(e.what());
    throw;
  }
  db.Close();
}
