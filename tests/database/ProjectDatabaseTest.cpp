// Project database files: where they lie, how they are created, checked, cleaned and
// loaded, and which file stays the open project's.

#include <gtest/gtest.h>

#include <fstream>

#include "DatabaseTestSupport.h"
#include "ProjectFixtures.h"
#include "common/SyncCounter.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppConfig.h"
#include "foundation/FException.h"
#include "persistence/Date.h"

namespace dbtest {
namespace {

// The statements of a new file, letter for letter.
const std::vector<std::string> kVersion8Statements = {
    "CREATE TABLE CanvasText (Id varchar(36) PRIMARY KEY NOT NULL UNIQUE, PageId varchar(36) NOT "
    "NULL, ItemIndex "
    "INTEGER NOT NULL, Bold BOOLEAN, Italic BOOLEAN, Rotation DOUBLE, Text TEXT, TextColor BINARY, "
    "TextFont TEXT, "
    "WidthPercent DOUBLE, X DOUBLE, Y DOUBLE)",
    "CREATE TABLE Dropzones (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) REFERENCES "
    "Page (Id) ON DELETE "
    "CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, TopPercent DOUBLE, "
    "LeftPercent DOUBLE, "
    "ItemIndex INTEGER, ImageAspectRatio INTEGER, DynamicLineCount BOOLEAN, LineCount INTEGER, "
    "LineStyle INTEGER, "
    "ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness DOUBLE, DropShadowColor TEXT, "
    "DropShadowDistance "
    "DOUBLE, DropShadowAmount DOUBLE, DropShadowDirection DOUBLE, Opacity DOUBLE, Fill BOOLEAN, "
    "RowSize TEXT, "
    "BackgroundColor TEXT, DropShadowBlur DOUBLE, RecolorType INT, OuterBufferHorizontal DOUBLE, "
    "OuterBufferVertical DOUBLE)",
    "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) "
    "REFERENCES Dropzones "
    "(Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX DOUBLE, CenterY "
    "DOUBLE, Scale DOUBLE, "
    "FrameIndex INTEGER, Opacity DOUBLE, Tilt DOUBLE, FlipHorizontal BOOLEAN, RecolorType INT, "
    "LastAspectRatio "
    "DOUBLE)",
    "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, FolderPath TEXT, "
    "Width INTEGER, "
    "Height INTEGER, CaptureDate DATE, LastModified DATE, Thumb BINARY, Proxy BINARY)",
    "CREATE TABLE Page (Id VARCHAR(36) PRIMARY KEY NOT NULL, ProjectItem VARCHAR(36) REFERENCES "
    "ProjectItem (Id) "
    "ON DELETE CASCADE ON UPDATE CASCADE, Thumb BINARY, Width INTEGER, Height INTEGER, PageIndex "
    "INTEGER, PageType "
    "INTEGER, BackgroundColor TEXT, LookId VARCHAR(36))",
    "CREATE TABLE Project (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Desc TEXT, Thumb "
    "BINARY, CreateDate "
    "DATE, LastModified DATE, CreatedBy VARCHAR(36))",
    "CREATE TABLE ProjectItem (Id VARCHAR(36) PRIMARY KEY NOT NULL, Type INTEGER, Name TEXT, Desc "
    "TEXT, Thumb "
    "BINARY, PrintSizeId VARCHAR(36), CoverSizeId VARCHAR(36))",
    "CREATE TABLE ProjectItemData (Id VARCHAR(36) PRIMARY KEY NOT NULL, ItemId VARCHAR(36) NOT "
    "NULL REFERENCES "
    "ProjectItem (Id), Name TEXT NOT NULL, Value BINARY)",
    "CREATE TABLE StampraLook (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundColor TEXT, BarColor "
    "TEXT, BarCorner "
    "INTEGER, BarSize DOUBLE, BarY DOUBLE, DropShadowAmount DOUBLE, DropShadowBlur DOUBLE, "
    "DropShadowColor TEXT, "
    "DropShadowDirection DOUBLE, DropShadowDistance DOUBLE, ExtensionAmount DOUBLE, ExtensionSide "
    "INTEGER, "
    "KeylineColor TEXT, KeylineThickness DOUBLE, Logo BINARY, LogoAnchorType INTEGER, LogoCorner "
    "INTEGER, "
    "LogoOpacity DOUBLE, LogoRotation DOUBLE, LogoSize DOUBLE, LogoX DOUBLE, LogoY DOUBLE, "
    "RecolorType INTEGER, "
    "ShowBar BOOLEAN, ShowLogo BOOLEAN, Spacing DOUBLE, ProjectItemId VARCHAR(36), LastUsed DATE, "
    "Pinned BOOLEAN, "
    "ItemIndex INTEGER,Name TEXT, ImageSpacing DOUBLE)",
    "CREATE TABLE StampraText (Id VARCHAR(36) PRIMARY KEY NOT NULL, AnchorType INTEGER, Bold "
    "BOOLEAN, Corner "
    "INTEGER, Font TEXT, Italic BOOLEAN, LineHeightPercent DOUBLE, Opacity DOUBLE, RawText TEXT, "
    "Rotation DOUBLE, "
    "TextColor TEXT, XPercent DOUBLE, YPercent DOUBLE, LookId VARCHAR(36), ItemIndex INTEGER)",
};

class ProjectDatabaseTest : public DatabaseTest {
 protected:
  // The base SetUp has to come first: it prepares the test's home and resets the singletons, and
  // Instance() is then made against that state.
  void SetUp() override {
    DatabaseTest::SetUp();
    mManager = DatabaseManager::Instance();
    mFolder = testsupport::FreshFolder("projects");
  }
  // The fixture lets go of its manager before the base class resets the singletons, so this
  // pointer does not outlast the test's own setup.
  void TearDown() override {
    mManager.reset();
    DatabaseTest::TearDown();
  }
  std::string Key() const { return DatabaseKeys::ProjectKey(); }
  // Makes <name>.ksd in mFolder with a project row of the same name. It does not open the file:
  // the open project changes only when a test calls LoadProjectDatabase.
  fs::path Create(const std::string& name) {
    const fs::path file = mFolder / (name + ".ksd");
    mManager->CreateProjectDatabase(file, ProjectRowNamed(name));
    return file;
  }
  // Reads through a separate connection with the project key, not through the manager. Only the
  // first column of each row comes back, so a check of several columns joins them into one in the
  // SQL.
  std::vector<std::string> Q(const fs::path& file, const std::string& sql) {
    return Strings(file, Key(), sql);
  }

  DatabaseManagerPtr mManager;
  // The folder Create writes to. It is chosen by the test and is independent of the manager's
  // ProjectDataFolder().
  fs::path mFolder;
};

TEST_F(ProjectDatabaseTest, ANewFileHoldsTheTenTablesAndTheProjectRow) {
  // Taken on both sides of the creation to bracket CreateDate. The comparisons below are between
  // strings, so they rely on SqlDateTime giving a text whose order is the order of time.
  const std::string before = Date::Now().SqlDateTime();
  const fs::path file = Create("Wedding");
  const std::string after = Date::Now().SqlDateTime();
  EXPECT_EQ(UserVersion(file, Key()), 8);
  // SQLite keeps the text of each CREATE TABLE in sqlite_master, so even a changed space or line
  // break in a statement fails here. The list above is in name order to match the ORDER BY; in the
  // binary order "ImageFrame" comes before "Images".
  EXPECT_EQ(Q(file, "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            kVersion8Statements);
  // The indexes SQLite makes by itself for PRIMARY KEY and UNIQUE have a null sql. The filter
  // leaves them out and counts only objects created by a statement.
  EXPECT_EQ(Q(file,
              "SELECT count(*) FROM sqlite_master WHERE type IN ('index', 'view', 'trigger') AND "
              "sql IS NOT "
              "NULL"),
            std::vector<std::string>{"0"});
  // In SQL, joining with a null makes the whole result null. Thumb therefore goes in as
  // typeof(Thumb), which gives the word "null" and keeps the other columns readable.
  EXPECT_EQ(
      Q(file,
        "SELECT Id || '|' || Name || '|' || Desc || '|' || typeof(Thumb) || '|' || CreatedBy FROM "
        "Project"),
      std::vector<std::string>{"PRJ00001-0000-0000-0000-000000000001|Wedding|.|null|"});
  const std::string created = Q(file, "SELECT CreateDate FROM Project").front();
  EXPECT_GE(created, before);
  EXPECT_LE(created, after);
  EXPECT_EQ(Q(file, "SELECT LastModified FROM Project").front(), created);
  const std::string others =
      "SELECT (SELECT count(*) FROM Images) + (SELECT count(*) FROM Page) + (SELECT count(*) "
      "FROM Dropzones) + (SELECT count(*) FROM ImageFrame) + (SELECT count(*) FROM ProjectItem)";
  EXPECT_EQ(Q(file, others), std::vector<std::string>{"0"});
  EXPECT_EQ(fs::directory_iterator(mFolder)->path(), file);
  EXPECT_TRUE(LogHas("Create Project Database"));
  EXPECT_TRUE(LogHas("PROJDB: Created Initial Project Data"));
  EXPECT_TRUE(LogHas("PROJDB: Created StampraText Table"));
}

// Every commit waits for the disk: a new project's file is one transaction, not one per
// table, so that making a project holds the window for one commit's syncs.
TEST_F(ProjectDatabaseTest, ANewFileIsWrittenInOneCommit) {
  Create("Warm-up");  // the first file of the run may set up more than a file
  // The counter keeps running, so the difference is what counts: only the syncs made inside this
  // one Create.
  const std::uint64_t before = benchsupport::SyncCalls();
  const fs::path file = Create("Wedding");
  const std::uint64_t syncs = benchsupport::SyncCalls() - before;
  // Read after the difference is taken, so that this extra connection cannot add to the count.
  EXPECT_EQ(UserVersion(file, Key()), 8);
  // A single commit may sync more than once, hence a limit above one. Ten tables committed one by
  // one would reach ten syncs even at one sync each.
  EXPECT_LE(syncs, 4u) << syncs << " syncs";
}

TEST_F(ProjectDatabaseTest, CreatingAnExistingFileChangesNothing) {
  const fs::path file = Create("Wedding");
  const std::string before = testsupport::ReadFile(file);
  // The row is named differently on purpose: had the existing file been written again, its bytes
  // would differ. The empty error means that an existing file is accepted quietly, not reported.
  EXPECT_EQ(ErrorOf([&] { mManager->CreateProjectDatabase(file, ProjectRowNamed("Other")); }), "");
  EXPECT_EQ(testsupport::ReadFile(file), before);
}

TEST_F(ProjectDatabaseTest, AFailedCreationLeavesNoProjectFile) {
  const fs::path file = mFolder / "Wedding.ksd";
  // A creation works under the name "Wedding.ksd.creating". A folder of that name that is not
  // empty can neither be opened as a database nor removed like a plain file, so the creation has
  // to fail. The += acts on a temporary copy of the path and leaves file unchanged.
  fs::create_directories(fs::path(file) += ".creating/in-the-way");
  EXPECT_EQ(ErrorOf([&] { mManager->CreateProjectDatabase(file, ProjectRowNamed("Wedding")); }),
            "Could not create the Korvo Studio Project Database");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(ProjectDatabaseTest, TheLeftoverOfAnInterruptedCreationDoesNotStandInTheWay) {
  const fs::path file = mFolder / "Wedding.ksd";
  const fs::path leftover = fs::path(file) += ".creating";
  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before the creation starts.
  std::ofstream(leftover) << "half a database";
  EXPECT_EQ(ErrorOf([&] { mManager->CreateProjectDatabase(file, ProjectRowNamed("Wedding")); }),
            "");
  EXPECT_EQ(UserVersion(file, Key()), 8);
  // The working name is gone after a success; only the finished .ksd file remains.
  EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(ProjectDatabaseTest, TheProjectsFolderComesFromTheSettingOnlyInProduction) {
  const fs::path chosen = testsupport::FreshFolder("chosen");
  const struct {
    const char* name;
    AppConfig::EnumConfiguration configuration;
    std::string setting;
    fs::path expected;
  } cases[] = {
      {"chosen folder", AppConfig::EnumConfiguration::Production, chosen.string(), chosen},
      {"chosen folder outside production", AppConfig::EnumConfiguration::Test, chosen.string(),
       Documents() / "KorvoSoftware/KorvoVovovoda/Test"},
      {"no setting", AppConfig::EnumConfiguration::Production, "",
       Documents() / "KorvoSoftware/KorvoVovovoda/Projects"},
      {"a folder that is gone", AppConfig::EnumConfiguration::Production,
       (chosen / "gone").string(), Documents() / "KorvoSoftware/KorvoVovovoda/Projects"},
      {"development", AppConfig::EnumConfiguration::Development, "",
       Documents() / "KorvoSoftware/KorvoVovovoda/Develop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: the configuration is set first, then the manager is replaced, because an
    // instance that has already found its projects folder keeps it.
    AppConfig::SetConfiguration(c.configuration);
    DatabaseManager::ResetInstance();
    mManager = DatabaseManager::Instance();
    // Written before the first ProjectDataFolder() call on the new manager, since that call is the
    // one that reads the setting.
    SettingsManager::Instance()->SetPreference(SettingsManager::kProjectsFolder, c.setting);
    EXPECT_EQ(mManager->ProjectDataFolder(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
    // The folder in use is written back to the setting. In the second case the setting goes in as
    // the chosen folder and reads as the Test folder afterwards; a folder that is gone is likewise
    // replaced by the default.
    EXPECT_EQ(SettingsManager::Instance()->GetPreference(SettingsManager::kProjectsFolder).ToText(),
              c.expected.string());
  }
  // Found once per run: a folder removed later is still the projects folder.
  fs::remove_all(chosen);
  EXPECT_EQ(mManager->ProjectDataFolder(), Documents() / "KorvoSoftware/KorvoVovovoda/Develop");
}

TEST_F(ProjectDatabaseTest, TheDefaultProjectsFolderIsMadeWithEveryMissingParent) {
  const fs::path expected = Documents() / "KorvoSoftware/KorvoVovovoda/Develop";
  // A fresh account: not even the Documents folder exists.
  fs::remove_all(Documents());
  // A new manager has no folder remembered, so the call below has to look for it and make it.
  DatabaseManager::ResetInstance();
  mManager = DatabaseManager::Instance();
  EXPECT_EQ(mManager->ProjectDataFolder(), expected);
  EXPECT_TRUE(fs::is_directory(expected));
  EXPECT_FALSE(LogHas("Could not create the projects folder " + expected.string()));
  // Nothing went wrong, so nothing is logged as if it had.
  EXPECT_TRUE(Messages("ERROR", "FException").empty());
  // The folder the application made is its owner's alone.
  EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A projects folder the user already has (and perhaps shares) keeps its mode; the project
// files made in it are their owner's alone whatever the umask.
TEST_F(ProjectDatabaseTest, ProjectFilesArePrivateAndAnExistingFolderKeepsItsMode) {
  const fs::path expected = Documents() / "KorvoSoftware/KorvoVovovoda/Develop";
  fs::create_directories(expected);
  // Sets mode 0755 explicitly, because the mode create_directories gives depends on the umask.
  fs::permissions(expected, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  // Read back from the disk rather than assumed, so the later comparison is with the mode the
  // folder really had.
  const fs::perms shared = fs::status(expected).permissions() & fs::perms::all;
  DatabaseManager::ResetInstance();
  mManager = DatabaseManager::Instance();
  EXPECT_EQ(mManager->ProjectDataFolder(), expected);
  EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, shared);

  const fs::path file = Create("Wedding");
  // This is mode 0600: no execute bit, and nothing for the group or others.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProjectDatabaseTest, AProjectsFolderThatCannotBeMadeIsReportedAndTriedAgain) {
  const fs::path expected = Documents() / "KorvoSoftware/KorvoVovovoda/Develop";
  fs::remove_all(Documents());
  // A plain file named Documents blocks every folder below it, so the whole chain of parents
  // cannot be made.
  std::ofstream(Documents()) << "a file where the folder should be";
  DatabaseManager::ResetInstance();
  mManager = DatabaseManager::Instance();
  MarkLog();
  // A failure does not raise or give an empty path. The caller gets the intended path although no
  // folder is there, and the log holds the reason.
  EXPECT_EQ(mManager->ProjectDataFolder(), expected);
  EXPECT_FALSE(fs::is_directory(expected));
  EXPECT_TRUE(LogHas("Could not create the projects folder " + expected.string()));
  // Once the obstacle is gone the next call makes the folder.
  fs::remove(Documents());
  // The manager is not reset in between: a failed attempt is not remembered as a found folder, so
  // the same instance tries again.
  EXPECT_EQ(mManager->ProjectDataFolder(), expected);
  EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(ProjectDatabaseTest, ConnectionsAreNewUnconnectedObjectsOnTheLoadedFile) {
  // With no project loaded yet, asking for a connection raises an error. That differs from a
  // loaded project whose file has vanished, which gives a null pointer further down.
  EXPECT_FALSE(ErrorOf([&] { mManager->ProjectDb(); }).empty());
  const fs::path file = Create("Wedding");
  ASSERT_TRUE(mManager->LoadProjectDatabase(file, "Wedding"));
  auto a = mManager->ProjectDb();
  auto b = mManager->ProjectDb();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // The caller has to open the connection itself; the manager only binds it to the file.
  EXPECT_FALSE(a->IsConnected());
  EXPECT_EQ(a->DatabaseFile(), file);
  EXPECT_EQ(mManager->ProjDbVersion(), 8);
  fs::remove(file);
  MarkLog();
  // The file is looked for at each call, so a project that loaded well can still give null later.
  // Callers have to check the pointer as well as expect an exception.
  EXPECT_EQ(mManager->ProjectDb(), nullptr);
  // The message joins "Project" and the file name without a space, and here the name carries its
  // extension. A failed load logs the name without it, as in "ProjectMissing".
  EXPECT_TRUE(LogHas("No Database file found for ProjectWedding.ksd"));
}

TEST_F(ProjectDatabaseTest, ANewFileLoadsAndBecomesTheOpenProject) {
  const fs::path file = Create("Wedding");
  MarkLog();
  EXPECT_TRUE(mManager->LoadProjectDatabase(file, "Wedding"));
  EXPECT_EQ(mManager->ProjectDataFile(), file);
  // The whole list is compared, so an added, lost or reordered INFO entry fails too. It also fixes
  // the order of the cleaning, parents before children: pages, then drop zones, then image frames.
  // The doubled quote mark is part of the logged text.
  EXPECT_EQ(Messages("INFO"), (std::vector<std::string>{
                                  "Load Project Database", "Project database schema up-to-date",
                                  "PROJDB: Cleaned Page Table", "PROJDB: Cleaned DropZones Table",
                                  "PROJDB: Cleaned ImageFrames Table",
                                  "Project File Loaded: 'Wedding'', schema Version: 8"}));
}

TEST_F(ProjectDatabaseTest, AFileThatFailsTheCheckLeavesTheOpenProjectInForce) {
  const fs::path open = Create("Open");
  ASSERT_TRUE(mManager->LoadProjectDatabase(open, "Open"));
  const fs::path notADatabase = mFolder / "Text.ksd";
  std::ofstream(notADatabase) << std::string(3000, 'x');
  const fs::path otherKey = mFolder / "Other.ksd";
  // A well-formed database under a different key. It cannot be read with the project key, so it is
  // refused with the same message as the text file.
  SqlConnection other(otherKey, "11111111-2222-3333-4444-555555555555");
  ASSERT_TRUE(other.Create() && other.ExecuteScript("CREATE TABLE Project (Id TEXT)"));
  // Closed before the load, so that this connection holds no lock on the file and the key is the
  // only obstacle.
  other.Close();
  const fs::path noData = Create("NoData");
  // A file without ProjectItemData is refused, while one without StampraLook, made next, still
  // loads. The check does not treat all tables alike.
  Exec(noData, Key(), "DROP TABLE ProjectItemData");
  const fs::path noLooks = Create("NoLooks");
  Exec(noLooks, Key(), "DROP TABLE StampraLook");

  // The one file that loads has to stay last: it replaces the open project, and the refused cases
  // before it expect that to be Open.ksd still. A null error means that the ERROR entries are not
  // compared for that case.
  const struct {
    fs::path file;
    bool loads;
    const char* error;
  } cases[] = {
      {notADatabase, false, "Could Not Connect to ProjectDb"},
      {otherKey, false, "Could Not Connect to ProjectDb"},
      {noData, false, nullptr},
      {mFolder / "Missing.ksd", false, "No Database file found for ProjectMissing"},
      {noLooks, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    MarkLog();
    const std::string before = fs::exists(c.file) ? testsupport::ReadFile(c.file) : "";
    EXPECT_EQ(mManager->LoadProjectDatabase(c.file, c.file.stem().string()), c.loads);
    EXPECT_EQ(mManager->ProjectDataFile(), c.loads ? c.file : open);
    if (c.error) {
      EXPECT_EQ(Messages("ERROR"), std::vector<std::string>{c.error});
    }
    // Only refused files have to keep their bytes. A load that succeeds also cleans tables and so
    // may write to the file.
    if (!c.loads && fs::exists(c.file)) {
      EXPECT_EQ(testsupport::ReadFile(c.file), before);
    }
    // The check gives its lock back whatever it found.
    ASSERT_TRUE(mManager->ProjDbLock().TryEnter());
    mManager->ProjDbLock().Leave();
  }
}

// A save would stamp the newer file with this version's tables: it is refused as it is.
TEST_F(ProjectDatabaseTest, ANewerFileIsRefusedAsItIs) {
  const fs::path file = Create("Future");
  // One above the 8 that a new file carries, which is enough to count as newer. Everything else in
  // the file is still what version 8 creates.
  Exec(file, Key(), "PRAGMA user_version = 9");
  // No project has been loaded in this test, so the value is noted and compared afterwards instead
  // of being assumed.
  const fs::path before = mManager->ProjectDataFile();
  MarkLog();
  // A newer file raises an exception whose message tells the reason, whereas the unreadable or
  // incomplete files above only make the load return false.
  const std::string error = ErrorOf([&] { mManager->LoadProjectDatabase(file, "Future"); });
  EXPECT_EQ(error, "it was made by a newer version of Korvo Vovovoda");
  EXPECT_EQ(UserVersion(file, Key()), 9);
  EXPECT_EQ(mManager->ProjectDataFile(), before);
  EXPECT_FALSE(LogHas("Project File Loaded: 'Future'', schema Version: 8"));
}

TEST_F(ProjectDatabaseTest, LoadingRemovesRowsWhoseParentIsGone) {
  const fs::path file = Create("Orphans");
  // These rows can go in only while foreign keys are not enforced on the connection. 'orphan' and
  // 'f-lost' point at parents that never existed. 'z-orphan' and 'f-orphan' do have a parent at
  // first and lose it during the load: once page 'orphan' goes, its zone has no page, and then the
  // frame has no zone.
  Exec(file, Key(),
       "INSERT INTO ProjectItem (Id) VALUES ('item');"
       "INSERT INTO Page (Id, ProjectItem) VALUES ('kept', 'item'), ('orphan', 'no-item');"
       "INSERT INTO Dropzones (Id, PageId) VALUES ('z-kept', 'kept'), ('z-orphan', 'orphan');"
       "INSERT INTO ImageFrame (Id, DropzoneId) VALUES ('f-kept', 'z-kept'), ('f-orphan', "
       "'z-orphan'), "
       "('f-lost', 'no-zone');"
       "INSERT INTO CanvasText (Id, PageId, ItemIndex) VALUES ('t', 'orphan', 0);");
  ASSERT_TRUE(mManager->LoadProjectDatabase(file, "Orphans"));
  EXPECT_EQ(Q(file, "SELECT Id FROM Page"), std::vector<std::string>{"kept"});
  EXPECT_EQ(Q(file, "SELECT Id FROM Dropzones"), std::vector<std::string>{"z-kept"});
  EXPECT_EQ(Q(file, "SELECT Id FROM ImageFrame"), std::vector<std::string>{"f-kept"});
  // The text stays although its page was removed. CanvasText.PageId is declared without
  // REFERENCES, so no cascade reaches it, and the load cleans only pages, drop zones and image
  // frames.
  EXPECT_EQ(Q(file, "SELECT Id FROM CanvasText"), std::vector<std::string>{"t"});
}

}  // namespace
}  // namespace dbtest
