#pragma once
// The driver that raises a database file's schema one version at a time.
//
// Each step runs on a connection of its own inside one transaction, together with the
// write of the step's new PRAGMA user_version: the step and its version are committed
// together or not at all, so an error or a crash never leaves a half-changed file
// marked as done, and a failed step leaves the file exactly at its old version. Before
// each step the file is copied to the backup of the version it has, unless that backup
// already exists: a backup is never overwritten, since the one an earlier attempt made
// is the copy taken before anything changed. When the copy cannot be made the step does
// not run.
//
// Steps raise an FException (after logging) when a statement fails; the driver rolls
// the transaction back and lets the exception pass.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class SqlConnection;

class SchemaUpgrade {
 public:
  using Step = std::function<void(SqlConnection&)>;

  // The driver's own texts; numbers are appended in decimal.
  struct Texts {
    std::string noCaseLog;      // + from + " -> " + target
    std::string noCaseThrow;    // + from + " -> " + target
    std::string atLatestLog;    // + latest + "), update process should have ended"
    std::string atLatestThrow;  // + latest
  };

  // steps[i] takes the file from version i + 1 to i + 2; names[i] is logged before it runs.
  // backupFolder empty: no backups (only for files that are not a user's).
  SchemaUpgrade(std::vector<Step> steps, std::vector<std::string> names, Texts texts,
                std::filesystem::path backupFolder, std::string backupExtension);

  int LatestVersion() const { return static_cast<int>(mSteps.size()) + 1; }

  // Runs the steps from version `from` up to `target` on the file.
  void Run(const std::filesystem::path& file, const std::string& key, int from, int target) const;

 private:
  void Backup(const std::filesystem::path& file, int version) const;
  void RunStep(const std::filesystem::path& file, const std::string& key, int version) const;

  std::vector<Step> mSteps;             // step i: version i + 1 to i + 2
  std::vector<std::string> mNames;      // the name each step logs first
  Texts mTexts;                         // the driver's log and exception texts
  std::filesystem::path mBackupFolder;  // where backups go; empty for none
  std::string mBackupExtension;         // ".ksa" or ".ksd"
};
