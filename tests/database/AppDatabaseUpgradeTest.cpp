// The application database's upgrade chain as a whole: what each version holds, the
// driver's backups and log, and what a failed step leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DatabaseTestSupport.h"
#include "common/TestSupport.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"

namespace dbtest {
namespace {

class AppDatabaseUpgradeTest : public DatabaseTest {
 protected:
  std::string Key() const { return DatabaseKeys::AppKey(); }
  fs::path Backup(int version) const {
    return DataFolder() / ("Backup_KSAppData-Dev_v" + std::to_string(version) + ".ksa");
  }
  // Places an application database of the version where the manager looks for it.
  void PlaceAppDatabase(int version) {
    fs::create_directories(DataFolder());
    MakeAppDatabase(AppDbFile(), version);
    MarkLog();
  }
};

TEST_F(AppDatabaseUpgradeTest, VersionOneReachesExactlyTheTablesOfVersionTen) {
  const fs::path file = testsupport::FreshFolder() / "app.ksa";
  MakeAppDatabase(file, 10);
  EXPECT_EQ(UserVersion(file, Key()), 10);
  EXPECT_EQ(Schema(file, Key()), AppTablesAtVersion10());
}

TEST_F(AppDatabaseUpgradeTest, EveryOlderVersionReachesTenWithABackupBeforeEachStep) {
  for (int start = 1; start <= 9; ++start) {
    SCOPED_TRACE("from version " + std::to_string(start));
    TearDown();
    SetUp();
    PlaceAppDatabase(start);
    DatabaseManager::Instance();
    EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
    const auto info = Messages("INFO");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.front(),
              "Application database version " + std::to_string(start) + " requires update to 10");
    std::vector<std::string> steps;
    for (const std::string& m : info)
      if (m.rfind("AppUpdateV", 0) == 0) steps.push_back(m);
    ASSERT_EQ(steps.size(), static_cast<size_t>(10 - start));
    for (int v = start; v < 10; ++v) {
      EXPECT_EQ(steps[v - start], "AppUpdateV" + std::to_string(v) + "V" + std::to_string(v + 1));
      // Each backup is the file as it was just before its step.
      ASSERT_TRUE(fs::exists(Backup(v)));
      EXPECT_EQ(UserVersion(Backup(v), Key()), v);
    }
    EXPECT_FALSE(fs::exists(Backup(start - 1)));
    EXPECT_TRUE(Messages("ERROR").empty());
  }
}

// A newer version's file is not upgraded, and not written either: this version's rows
// would be mixed into tables it may not know. The run goes on as with a file that cannot be
// written, and the file keeps its bytes.
TEST_F(AppDatabaseUpgradeTest, CurrentVersionsAreLeftAloneAndNewerOnesAreNeverWritten) {
  struct Case {
    int version;
    std::string logged;  // the first line; a newer file's is followed by the read-only one
    bool written;        // a preference set now reaches the file
  } cases[] = {
      {10, "Application database schema up-to-date", true},
      {12,
       "Application database version 12 is newer than this application's 10: it is read and not "
       "written",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TearDown();
    SetUp();
    PlaceAppDatabase(10);
    Exec(AppDbFile(), Key(), "PRAGMA user_version = " + std::to_string(c.version));
    SqlConnection::ReleaseCachedHandles();
    const std::string before = testsupport::ReadFile(AppDbFile());
    auto manager = DatabaseManager::Instance();
    std::vector<std::string> logged{c.logged};
    if (!c.written)
      logged.push_back("The application database " + AppDbFile().string() +
                       " cannot be written: settings changed now are not kept");
    EXPECT_EQ(Messages(), logged);
    EXPECT_EQ(manager->AppDbNewer(), !c.written);
    EXPECT_EQ(manager->AppDbReadOnly(), !c.written);
    SettingsManager::Instance()->SetPreference("Probe", Variant(std::string("set")));
    EXPECT_EQ(SettingsManager::Instance()->GetPreference("Probe").ToText(), c.written ? "set" : "");
    manager.reset();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    EXPECT_EQ(UserVersion(AppDbFile(), Key()), c.version);
    EXPECT_EQ(testsupport::ReadFile(AppDbFile()) == before, !c.written);
    EXPECT_FALSE(fs::exists(Backup(9)));
  }
}

// A file the upgrade cannot bring up to date would end every start: it is kept aside as it
// was, as a damaged one is, and the start goes on with a fresh copy at the current version.
TEST_F(AppDatabaseUpgradeTest, VersionZeroHasNoUpgradePath) {
  PlaceAppDatabase(1);
  Exec(AppDbFile(), Key(), "PRAGMA user_version = 0");
  SqlConnection::ReleaseCachedHandles();
  const std::string before = testsupport::ReadFile(AppDbFile());
  EXPECT_EQ(StartError(), "");
  EXPECT_TRUE(LogHas("No AppUpdate case found for 0 -> 10"));
  const fs::path kept = DatabaseManager::Instance()->DamagedAppDbKeptAs();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(testsupport::ReadFile(kept), before);
  EXPECT_FALSE(fs::exists(Backup(0)));
  EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
}

TEST_F(AppDatabaseUpgradeTest, AFailedStepLeavesTheOldVersionAndItsBackupIntact) {
  PlaceAppDatabase(7);
  Exec(AppDbFile(), Key(), "CREATE TABLE Logo (Id TEXT)");
  EXPECT_EQ(StartError(), "");
  const auto errors = Messages("ERROR");
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& m) {
    return m.find("Error Creating Logo Table: ") != std::string::npos;
  }));
  // The step ran in one transaction with its version: nothing of it is left in the file,
  // which is kept aside as it was.
  const fs::path kept = DatabaseManager::Instance()->DamagedAppDbKeptAs();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(UserVersion(kept, Key()), 7);
  const auto tables = Tables(kept, Key());
  EXPECT_EQ(std::count(tables.begin(), tables.end(), "StampraLook"), 0);
  EXPECT_EQ(UserVersion(Backup(7), Key()), 7);

  // The fresh copy's own upgrade keeps that backup: it is still the copy from before the
  // first attempt.
  EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
  EXPECT_EQ(UserVersion(Backup(7), Key()), 7);
  EXPECT_EQ(Columns(Backup(7), Key(), "Logo"), std::vector<std::string>{"Id TEXT"});
}

TEST_F(AppDatabaseUpgradeTest, AFileMissingATableFailsItsStepAndStaysAsItWas) {
  const struct {
    int version;
    const char* table;
    const char* error;
  } cases[] = {
      {5, "PrintSizes", "Updating PrintSize Schema no such table: PrintSizes"},
      {6, "Company", "Altering Company Table Schema no such table: Company"},
      {9, "StampraLook",
       "Error Adding ImageSpacing to StampraLook Table: no such table: StampraLook"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    TearDown();
    SetUp();
    PlaceAppDatabase(c.version);
    Exec(AppDbFile(), Key(), std::string("DROP TABLE ") + c.table);
    SqlConnection::ReleaseCachedHandles();
    const std::string before = testsupport::ReadFile(AppDbFile());
    EXPECT_EQ(StartError(), "");
    const auto errors = Messages("ERROR");
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& m) {
      return m.find(c.error) != std::string::npos;
    }));
    const fs::path kept = DatabaseManager::Instance()->DamagedAppDbKeptAs();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(testsupport::ReadFile(kept), before);
    EXPECT_EQ(testsupport::ReadFile(Backup(c.version)), before);
  }
}

TEST_F(AppDatabaseUpgradeTest, AStepThatCannotConnectIsNotCountedAsDone) {
  const fs::path file = testsupport::FreshFolder() / "app.ksa";
  MakeAppDatabase(file, 8);
  MarkLog();
  EXPECT_EQ(ErrorOf([&] {
              AppDatabaseUpgrade::Driver({}).Run(file, "not the key", 8, 10);
            }).rfind("Could not connect to the db for AppUpdateV8V9 ", 0),
            0u);
  EXPECT_EQ(UserVersion(file, Key()), 8);
  EXPECT_FALSE(LogHas("AppUpdateV9V10"));
}

TEST_F(AppDatabaseUpgradeTest, AnExistingBackupOfAVersionIsNeverReplaced) {
  PlaceAppDatabase(9);
  // The copy an earlier attempt took; the file may have changed since.
  MakeAppDatabase(Backup(9), 9);
  Exec(Backup(9), Key(), "CREATE TABLE TakenFirst (Id TEXT)");
  SqlConnection::ReleaseCachedHandles();
  const std::string earlier = testsupport::ReadFile(Backup(9));
  DatabaseManager::Instance();
  EXPECT_EQ(testsupport::ReadFile(Backup(9)), earlier);
  EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
  EXPECT_TRUE(LogHas("Keeping the existing backup Backup_KSAppData-Dev_v9.ksa"));
}

TEST_F(AppDatabaseUpgradeTest, WithoutABackupTheStepDoesNotRun) {
  PlaceAppDatabase(9);
  // Something in the way of the backup's name: the copy cannot be put there.
  fs::create_directories(Backup(9) / "in-the-way");
  EXPECT_EQ(StartError(), "Could not back up the database before its update from version 9");
  EXPECT_EQ(UserVersion(AppDbFile(), Key()), 9);
  EXPECT_FALSE(LogHas("AppUpdateV9V10"));
}

TEST_F(AppDatabaseUpgradeTest, TheDriverStopsAtTheLatestVersion) {
  const fs::path file = testsupport::FreshFolder() / "app.ksa";
  MakeAppDatabase(file, 9);
  MarkLog();
  EXPECT_EQ(ErrorOf([&] { AppDatabaseUpgrade::Driver({}).Run(file, Key(), 9, 11); }),
            "No Application Schema update path exists for version 10");
  EXPECT_TRUE(
      LogHas("Intermediate app version is at latest (v10), update process should have ended"));
  EXPECT_EQ(UserVersion(file, Key()), 10);
}

}  // namespace
}  // namespace dbtest
