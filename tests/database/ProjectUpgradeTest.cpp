// Older project files brought to the current version at load, and the rebuild of the
// images table that makes them load faster.

#include <gtest/gtest.h>

#include <optional>

#include "DatabaseTestSupport.h"
#include "ProjectFixtures.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectDatabaseUpgrade.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"
#include "platform/MessageBoxFake.h"

namespace dbtest {
namespace {

// Builds version-1 project files with real SQLite tables, brings them forward through the upgrade
// steps, and checks what the load leaves on disk, in the log and in the backups. Tests either let
// the manager load a file, which upgrades it on the way, or use MakeProject to start from a chosen
// version. Files made by NewFile serve as the yardstick for the current schema. The derived
// fixture below continues from an upgraded file to the rebuild of the Images table, with the
// user's answer supplied by a callback or a fake message box. The log is marked before the action
// under test, so that earlier lines don't count.
class ProjectUpgradeTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    mManager = DatabaseManager::Instance();
    mFolder = testsupport::FreshFolder("projects");
    // Backup() spells out the stem "Old" in the names it expects, so a rename here has to be made
    // there too.
    mFile = mFolder / "Old.ksd";
  }
  void TearDown() override {
    // The fixture's reference goes before the base class tears down, so it isn't still holding the
    // manager during that step.
    mManager.reset();
    DatabaseTest::TearDown();
  }
  std::string Key() const { return DatabaseKeys::ProjectKey(); }
  // A version-1 file taken to `version` by the real steps, without backups.
  void MakeProject(int version) {
    MakeVersion1Project(mFile, Key());
    // Running from 1 to `version` leaves the file as that step left it. The mark that follows
    // hides these steps from later log checks; OnlyTheMissingStepsRun would otherwise count them
    // as steps of the load.
    ProjectDatabaseUpgrade::Driver({}).Run(mFile, Key(), 1, version);
    MarkLog();
  }
  // The manager creates this file directly at the current schema, with no upgrade step involved,
  // which is why its columns can be compared with those of an upgraded file.
  fs::path NewFile() {
    const fs::path file = mFolder / "New.ksd";
    mManager->CreateProjectDatabase(file, ProjectRowNamed("New"));
    return file;
  }
  // `version` is the one the file had before a step: the step from 3 to 4 leaves
  // Backup_Old_v3.ksd.
  fs::path Backup(int version) const {
    return DataFolder() / ("Backup_Old_v" + std::to_string(version) + ".ksd");
  }
  // Reads whatever mFile names at the time of the call; tests that point mFile elsewhere get the
  // rows of the new file.
  std::vector<std::string> Q(const std::string& sql) { return Strings(mFile, Key(), sql); }

  DatabaseManagerPtr mManager;
  fs::path mFolder;
  fs::path mFile;
};

TEST_F(ProjectUpgradeTest, AVersionOneFileLoadsAtVersionEightLikeANewOne) {
  MakeVersion1Project(mFile, Key());
  ASSERT_TRUE(mManager->LoadProjectDatabase(mFile, "Old"));
  EXPECT_EQ(UserVersion(mFile, Key()), 8);
  EXPECT_TRUE(LogHas("Project database version 1 requires update to version8"));
  // Seven steps lead from 1 to 8. A step from v has to log its own name and leave a copy that
  // still carries version v, which shows the copy was taken before the step changed the file.
  for (int v = 1; v < 8; ++v) {
    EXPECT_TRUE(LogHas("ProjUpdateV" + std::to_string(v) + "V" + std::to_string(v + 1)));
    ASSERT_TRUE(fs::exists(Backup(v))) << v;
    EXPECT_EQ(UserVersion(Backup(v), Key()), v);
  }
  const fs::path fresh = NewFile();
  for (const char* table : {"CanvasText", "Dropzones", "ImageFrame", "Page", "Project",
                            "ProjectItem", "ProjectItemData", "StampraLook", "StampraText"})
    EXPECT_EQ(Columns(mFile, Key(), table), Columns(fresh, Key(), table)) << table;
  // Images differs only in where LastModified stands.
  auto images = Columns(mFile, Key(), "Images");
  // The upgraded table ends with LastModified while a new one has it elsewhere, so both lists are
  // sorted before they are compared. The test still fails on a missing, additional or differently
  // typed column.
  EXPECT_EQ(images.back(), "LastModified DATE");
  auto freshImages = Columns(fresh, Key(), "Images");
  std::sort(images.begin(), images.end());
  std::sort(freshImages.begin(), freshImages.end());
  EXPECT_EQ(images, freshImages);
}

TEST_F(ProjectUpgradeTest, RowsSurviveTheRebuildsAndReferencesStillNameTheirTables) {
  MakeProject(8);
  // In SQLite, joining NULL with || makes the whole text NULL, hence the coalesce around RowSize.
  // The expected row reads: Id zone, PageId page, HeightPercent 0.5, ItemIndex 3, then the colour,
  // Fill 1 and no RowSize.
  EXPECT_EQ(Q("SELECT Id || '|' || PageId || '|' || HeightPercent || '|' || ItemIndex || '|' || "
              "KeylineColor || "
              "'|' || Fill || '|' || coalesce(RowSize, 'NULL') FROM Dropzones"),
            std::vector<std::string>{"zone|page|0.5|3|&h00FF0000|1|NULL"});
  EXPECT_EQ(Q("SELECT Id || ItemId || Name || hex(Value) FROM ProjectItemData"),
            std::vector<std::string>{"ditemPrintSize7B7D"});
  // Four columns run together here: Id "frame", DropzoneId "zone", ImageId "i" and Scale 1.5.
  EXPECT_EQ(Q("SELECT Id || DropzoneId || ImageId || Scale FROM ImageFrame"),
            std::vector<std::string>{"framezonei1.5"});
  // sqlite_master keeps the text of the CREATE statement. A rebuild that renames Dropzones can
  // leave this text pointing at the temporary name, and the rows alone wouldn't show it.
  const std::string frames = Q("SELECT sql FROM sqlite_master WHERE name = 'ImageFrame'").front();
  EXPECT_NE(frames.find("REFERENCES Dropzones (Id)"), std::string::npos) << frames;
  // A rebuild works through a table with this name prefix; one left behind would block the next
  // rebuild that wants the same name, as the failing step further down shows.
  EXPECT_EQ(Q("SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlitemanager_temp_table%'"),
            std::vector<std::string>{"0"});
}

TEST_F(ProjectUpgradeTest, TheDropzonesRebuildKeepsTheFramesReferenceWhereRenamesAreFollowed) {
  // With foreign keys on, this SQLite rewrites the references to a renamed table, as every
  // release from 3.26 on does whatever the setting.
  MakeVersion1Project(mFile, Key());
  {
    SqlConnection db(mFile, Key());
    ASSERT_TRUE(db.Connect());
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
    // switched on before the step and on the same connection the step uses.
    ASSERT_TRUE(db.Execute("PRAGMA foreign_keys = ON"));
    // The step is called directly rather than through the driver, because the driver is given a
    // file and not this prepared connection.
    ProjectDatabaseUpgrade::ProjUpdateV1V2(db);
    db.Close();
  }
  SqlConnection::ReleaseCachedHandles(mFile);
  const std::string frames = Q("SELECT sql FROM sqlite_master WHERE name = 'ImageFrame'").front();
  EXPECT_NE(frames.find("REFERENCES Dropzones (Id)"), std::string::npos) << frames;
  EXPECT_EQ(Q("SELECT Id || '|' || ItemIndex FROM Dropzones"), std::vector<std::string>{"zone|3"});
}

TEST_F(ProjectUpgradeTest, OnlyTheMissingStepsRun) {
  MakeProject(5);
  ASSERT_TRUE(mManager->LoadProjectDatabase(mFile, "Old"));
  std::vector<std::string> steps;
  // With a start position of 0, rfind can match at the very beginning or not at all, so this is a
  // prefix test. From version 5 it collects the steps to 6, 7 and 8, in the order they were
  // logged.
  for (const std::string& m : Messages("INFO"))
    if (m.rfind("ProjUpdateV", 0) == 0) steps.push_back(m);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"ProjUpdateV5V6", "ProjUpdateV6V7", "ProjUpdateV7V8"}));
  EXPECT_TRUE(LogHas("Project database version 5 requires update to version8"));
  EXPECT_EQ(UserVersion(mFile, Key()), 8);
}

TEST_F(ProjectUpgradeTest, AFailedStepLeavesTheFileAtItsVersionWithItsBackup) {
  MakeVersion1Project(mFile, Key());
  // Takes the name the Dropzones rebuild wants for its temporary table, so the first step fails
  // partway, after it has already made other changes.
  Exec(mFile, Key(), "CREATE TABLE sqlitemanager_temp_table_73604798794 (x)");
  const std::string error = ErrorOf([&] { mManager->LoadProjectDatabase(mFile, "Old"); });
  EXPECT_EQ(error.rfind("Error Updating Table: ", 0), 0u) << error;
  // The text after the exception's prefix is cut out and has to appear again in the log line, so
  // both carry the same database message.
  EXPECT_TRUE(LogHas("PROJDB: Updating Dropzones Table " +
                     error.substr(std::string("Error Updating Table: ").size())));
  EXPECT_EQ(UserVersion(mFile, Key()), 1);
  // Nothing of the step stays, not even the texts table it made before the failure.
  const auto tables = Tables(mFile, Key());
  EXPECT_EQ(std::count(tables.begin(), tables.end(), "CanvasText"), 0);
  // The old table of 21 columns is still in place, neither renamed nor half rebuilt.
  EXPECT_EQ(Columns(mFile, Key(), "Dropzones").size(), 21u);
  EXPECT_EQ(UserVersion(Backup(1), Key()), 1);
  // A load that fails in the upgrade doesn't leave the file registered as the open project.
  EXPECT_TRUE(mManager->ProjectDataFile().empty());
}

TEST_F(ProjectUpgradeTest, VersionsWithoutAStepAreRefused) {
  MakeProject(8);
  // ProjUpdate goes by the versions passed in, not by the file's own, so one version-8 file serves
  // all three cases. Starting at 8 with a target of 9 has a message of its own, since 8 is the
  // latest version.
  const struct {
    int from;
    int target;
    std::string log;
    std::string error;
  } cases[] = {
      {0, 8, "No ProjUpdate case found for 0 -> 8",
       "No Project Schema update path exists for 0 -> 8"},
      {-2, 8, "No ProjUpdate case found for -2 -> 8",
       "No Project Schema update path exists for -2 -> 8"},
      {8, 9, "Intermediate project version is at latest (v8), update process should have ended",
       "No Project Schema update path exists for version 8"},
  };
  // The whole content is compared, so even a changed version number in the file header would be
  // noticed.
  const std::string before = testsupport::ReadFile(mFile);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    MarkLog();
    EXPECT_EQ(ErrorOf([&] { mManager->ProjUpdate(mFile, c.from, c.target); }), c.error);
    EXPECT_TRUE(LogHas(c.log));
    EXPECT_EQ(testsupport::ReadFile(mFile), before);
  }
  MarkLog();
  // Start and target being equal is no error: nothing is done and nothing is logged.
  EXPECT_EQ(ErrorOf([&] { mManager->ProjUpdate(mFile, 8, 8); }), "");
  EXPECT_TRUE(Log().empty());
}

TEST_F(ProjectUpgradeTest, ALoadedFileReportsTheVersionItReallyHolds) {
  // A different project is open beforehand, so the last check can show that a refused load leaves
  // it as the current one.
  const fs::path open = NewFile();
  ASSERT_TRUE(mManager->LoadProjectDatabase(open, "New"));
  mManager->CreateProjectDatabase(mFile, ProjectRowNamed("Old"));
  // user_version is a signed number, so a negative version can really be stored in a file and read
  // back.
  Exec(mFile, Key(), "PRAGMA user_version = -2");
  SqlConnection::ReleaseCachedHandles();
  MarkLog();
  const std::string before = testsupport::ReadFile(mFile);
  EXPECT_EQ(ErrorOf([&] { mManager->LoadProjectDatabase(mFile, "Old"); }),
            "No Project Schema update path exists for -2 -> 8");
  EXPECT_TRUE(LogHas("Project database version -2 requires update to version8"));
  EXPECT_EQ(testsupport::ReadFile(mFile), before);
  EXPECT_EQ(mManager->ProjectDataFile(), open);
}

class ProjectOptimizeTest : public ProjectUpgradeTest {
 protected:
  // Optimises with an answer of `agree`; whether a question was put.
  bool Optimize(bool agree) {
    bool asked = false;
    // The callback writes to a local by reference, and `asked` is read right after the call. This
    // relies on the question being put before OptimizeProjDb returns.
    mManager->OptimizeProjDb(mFile, [&](const ProjectDatabaseOptimizer::Question& q) {
      asked = true;
      EXPECT_EQ(q.message, "Do you want to optimize this project to reduce load times?");
      EXPECT_EQ(q.action, "Yes");
      EXPECT_EQ(q.cancel, "No");
      return agree;
    });
    return asked;
  }
};

TEST_F(ProjectOptimizeTest, AnUpgradedImagesTableGetsItsPicturesLast) {
  MakeProject(8);
  EXPECT_TRUE(Optimize(true));
  // The lists are compared unsorted, unlike in the upgrade test: after the rebuild the order of
  // the columns has to match a new file as well.
  EXPECT_EQ(Columns(mFile, Key(), "Images"), Columns(NewFile(), Key(), "Images"));
  // The joined text is Id "i", FileName "a.jpg", Width 640 and then the hex digits 010203 of the
  // two pictures, so the rebuild copied the bytes along with the row.
  EXPECT_EQ(Q("SELECT Id || FileName || Width || hex(Thumb) || hex(Proxy) FROM Images"),
            std::vector<std::string>{"ia.jpg640010203"});
  EXPECT_TRUE(LogHas("ProjDB Optimization Requested"));
  EXPECT_TRUE(LogHas("ProjDB Successfully Optimized"));
  MarkLog();
  // A second run finds the columns in order and doesn't put the question, even though the answer
  // would have been yes.
  EXPECT_FALSE(Optimize(true));
  EXPECT_TRUE(LogHas("ProjDB Already Optimized"));
}

TEST_F(ProjectOptimizeTest, ADeclinedOfferChangesNothing) {
  MakeProject(8);
  const auto before = Columns(mFile, Key(), "Images");
  // The question is put, but a no leaves the columns in their old order.
  EXPECT_TRUE(Optimize(false));
  EXPECT_EQ(Columns(mFile, Key(), "Images"), before);
  EXPECT_TRUE(LogHas("ProjDB Optimization Declined"));
}

TEST_F(ProjectOptimizeTest, WithoutAnAskerThePlatformBoxAsksYesOrNo) {
  using Answer = plat::MessageBox::Answer;
  const struct {
    const char* name;
    std::optional<Answer> answer;  // none: the box is closed without a choice
    bool rebuilt;
  } cases[] = {
      {"yes", Answer::Yes, true}, {"no", Answer::No, false}, {"closed", std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a file that hasn't been rebuilt, so mFile moves to a new folder before
    // MakeProject runs.
    mFile = testsupport::FreshFolder() / "Old.ksd";
    MakeProject(8);
    auto messages = std::make_shared<plat::MessageBoxFake>();
    if (c.answer) messages->AnswerNext(*c.answer);
    plat::MessageBox::SetInstance(messages);
    mManager->OptimizeProjDb(mFile);
    // The fake is removed before the ASSERT, because a failing ASSERT leaves the test at once and
    // the fake would stay installed for later tests.
    plat::MessageBox::SetInstance(nullptr);
    ASSERT_EQ(messages->ShownBoxes().size(), 1u);
    EXPECT_EQ(messages->ShownBoxes()[0].buttons, plat::MessageBox::Buttons::YesNo);
    // Proxy standing last is the sign of a rebuild. Both sides are booleans, so "no" and "closed"
    // have to leave another column at the end.
    EXPECT_EQ(Columns(mFile, Key(), "Images").back() == "Proxy BINARY", c.rebuilt);
  }
}

TEST_F(ProjectOptimizeTest, WhatCountsAsOptimized) {
  // The position of Proxy decides: last means optimized, wherever Thumb stands. A missing table
  // gives nothing to offer, while a table without Proxy is still offered.
  const struct {
    const char* name;
    const char* images;
    bool offered;
  } cases[] = {
      {"proxy last, thumb elsewhere",
       "CREATE TABLE Images (Id TEXT, Thumb BINARY, FileName TEXT, Proxy BINARY)", false},
      {"no images table", nullptr, false},
      {"no proxy column", "CREATE TABLE Images (Id TEXT, Thumb BINARY, FileName TEXT)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mFile = testsupport::FreshFolder() / "Case.ksd";
    SqlConnection db(mFile, Key());
    ASSERT_TRUE(db.Create());
    if (c.images) {
      ASSERT_TRUE(db.ExecuteScript(c.images));
    }
    db.Close();
    // Answering no keeps the check to the offer itself, so these cut-down tables aren't rebuilt.
    EXPECT_EQ(Optimize(false), c.offered);
  }
}

TEST_F(ProjectOptimizeTest, AColumnTheDefinitionDoesNotKnowIsNeverDropped) {
  MakeProject(8);
  // The rebuild refuses a table with columns it doesn't know, since copying just the known ones
  // would lose data. Of the two added here, the error names the first, Rating.
  Exec(mFile, Key(), "ALTER TABLE Images ADD Rating INTEGER");
  Exec(mFile, Key(), "ALTER TABLE Images ADD Extra TEXT");
  const auto before = Columns(mFile, Key(), "Images");
  EXPECT_EQ(ErrorOf([&] { Optimize(true); }),
            "Error Optimizing Images Table: unknown column Rating");
  EXPECT_EQ(Columns(mFile, Key(), "Images"), before);
}

}  // namespace
}  // namespace dbtest
