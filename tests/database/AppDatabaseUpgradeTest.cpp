// The application database's upgrade chain as a whole: what each version holds, the
// driver's backups and log, and what a failed step leaves behind.

#include <gtest/gtest.h>

#include <fstream>

#include "DatabaseTestSupport.h"
#include "common/TestSupport.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "foundation/FException.h"

namespace dbtest {
namespace {

const std::map<std::string, std::vector<std::string>> kVersion10 = {
    {"UserInfo",
     {"Id VARCHAR(36)", "Name TEXT", "Email TEXT", "Address1 TEXT", "Address2 TEXT", "State TEXT", "Zip TEXT",
      "Country TEXT", "Phone VARCHAR(14)"}},
    {"Preferences", {"Id VARCHAR(36)", "Key TEXT", "Value BINARY"}},
    {"Company",
     {"Id VARCHAR(36)", "Name TEXT", "CreatedDate DATETIME", "LastModified DATETIME", "Active BOOLEAN",
      "Direct BOOLEAN"}},
    {"PrintSizes",
     {"Id VARCHAR(36)", "CompanyId VARCHAR(36)", "Name TEXT", "Width DOUBLE", "Height DOUBLE", "Dpi INTEGER",
      "Units TEXT", "InnerBleed DOUBLE", "OuterBleed DOUBLE", "ColorSpace TEXT", "PrintType INT",
      "SingleFirstLast BOOLEAN", "SingleWidth DOUBLE", "SingleHeight DOUBLE", "MinPages INT", "MaxPages INT",
      "ThumbUrl TEXT", "FIleUrl TEXT", "CoverId VARCHAR(36)", "Active BOOLEAN", "Direct BOOLEAN",
      "LastModified DATETIME"}},
    {"StampraLook",
     {"Id VARCHAR(36)", "BackgroundColor TEXT", "BarColor TEXT", "BarCorner INTEGER", "BarSize DOUBLE",
      "BarY DOUBLE", "DropShadowAmount DOUBLE", "DropShadowBlur DOUBLE", "DropShadowColor TEXT",
      "DropShadowDirection DOUBLE", "DropShadowDistance DOUBLE", "ExtensionAmount DOUBLE",
      "ExtensionSide INTEGER", "KeylineColor TEXT", "KeylineThickness DOUBLE", "Logo BINARY",
      "LogoAnchorType INTEGER", "LogoCorner INTEGER", "LogoOpacity DOUBLE", "LogoRotation DOUBLE",
      "LogoSize DOUBLE", "LogoX DOUBLE", "LogoY DOUBLE", "RecolorType INTEGER", "ShowBar BOOLEAN",
      "ShowLogo BOOLEAN", "Spacing DOUBLE", "ProjectItemId VARCHAR(36)", "LastUsed DATE", "Pinned BOOLEAN",
      "ItemIndex INTEGER", "Name TEXT", "ImageSpacing DOUBLE"}},
    {"StampraText",
     {"Id VARCHAR(36)", "AnchorType INTEGER", "Bold BOOLEAN", "Corner INTEGER", "Font TEXT", "Italic BOOLEAN",
      "LineHeightPercent DOUBLE", "Opacity DOUBLE", "RawText TEXT", "Rotation DOUBLE", "TextColor TEXT",
      "XPercent DOUBLE", "YPercent DOUBLE", "LookId VARCHAR(36)", "ItemIndex INTEGER"}},
    {"Logo", {"Id VARCHAR(36)", "LastUsed DATE", "Pic BINARY"}},
    {"BatchExportSize",
     {"Id VARCHAR(36)", "DPI INTEGER", "Format TEXT", "LastUsed DATE", "MaxSize INTEGER", "Quality INTEGER"}},
};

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
  std::vector<std::string> expectedTables;
  for (const auto& [table, columns] : kVersion10) expectedTables.push_back(table);
  std::sort(expectedTables.begin(), expectedTables.end());
  EXPECT_EQ(Tables(file, Key()), expectedTables);
  for (const auto& [table, columns] : kVersion10) EXPECT_EQ(Columns(file, Key(), table), columns) << table;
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
    EXPECT_EQ(info.front(), "Application database version " + std::to_string(start) + " requires update to 10");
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

TEST_F(AppDatabaseUpgradeTest, CurrentOrNewerVersionsAreLeftAlone) {
  for (int version : {10, 12}) {
    SCOPED_TRACE(version);
    TearDown();
    SetUp();
    PlaceAppDatabase(10);
    Exec(AppDbFile(), Key(), "PRAGMA user_version = " + std::to_string(version));
    DatabaseManager::Instance();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Application database schema up-to-date"});
    EXPECT_EQ(UserVersion(AppDbFile(), Key()), version);
    EXPECT_FALSE(fs::exists(Backup(9)));
  }
}

TEST_F(AppDatabaseUpgradeTest, VersionZeroHasNoUpgradePath) {
  PlaceAppDatabase(1);
  Exec(AppDbFile(), Key(), "PRAGMA user_version = 0");
  const std::string before = testsupport::ReadFile(AppDbFile());
  EXPECT_EQ(StartError(), "No Application Schema update path exists for 0 -> 10");
  EXPECT_TRUE(LogHas("No AppUpdate case found for 0 -> 10"));
  EXPECT_EQ(testsupport::ReadFile(AppDbFile()), before);
  EXPECT_FALSE(fs::exists(Backup(0)));
}

TEST_F(AppDatabaseUpgradeTest, AFailedStepLeavesTheOldVersionAndItsBackupIntact) {
  PlaceAppDatabase(7);
  Exec(AppDbFile(), Key(), "CREATE TABLE Logo (Id TEXT)");
  EXPECT_EQ(StartError().rfind("Error Creating Logo Table: ", 0), 0u);
  // The step ran in one transaction with its version: nothing of it is left.
  EXPECT_EQ(UserVersion(AppDbFile(), Key()), 7);
  const auto tables = Tables(AppDbFile(), Key());
  EXPECT_EQ(std::count(tables.begin(), tables.end(), "StampraLook"), 0);
  EXPECT_EQ(UserVersion(Backup(7), Key()), 7);

  // A second start makes the same backup from the unchanged file: it is still good.
  DatabaseManager::ResetInstance();
  EXPECT_FALSE(StartError().empty());
  EXPECT_EQ(UserVersion(Backup(7), Key()), 7);
  EXPECT_EQ(Columns(Backup(7), Key(), "Logo"), std::vector<std::string>{"Id TEXT"});
}

TEST_F(AppDatabaseUpgradeTest, AnOlderBackupOfTheSameVersionIsReplaced) {
  PlaceAppDatabase(9);
  { std::ofstream(Backup(9)) << "an old copy"; }
  DatabaseManager::Instance();
  EXPECT_EQ(UserVersion(Backup(9), Key()), 9);
  EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
}

TEST_F(AppDatabaseUpgradeTest, TheDriverStopsAtTheLatestVersion) {
  const fs::path file = testsupport::FreshFolder() / "app.ksa";
  MakeAppDatabase(file, 9);
  MarkLog();
  EXPECT_EQ(ErrorOf([&] { AppDatabaseUpgrade::Driver({}).Run(file, Key(), 9, 11); }),
            "No Application Schema update path exists for version 10");
  EXPECT_TRUE(LogHas("Intermediate app version is at latest (v10), update process should have ended"));
  EXPECT_EQ(UserVersion(file, Key()), 10);
}

}  // namespace
}  // namespace dbtest
