// Settings and catalogue queries of the settings manager on a real application database.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "DatabaseTestSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "persistence/Date.h"
#include "persistence/Registry.h"
#include "persistence/SqlConnection.h"

namespace dbtest {
namespace {

// Exercises the settings manager against a real application database: preferences, labs, print
// sizes, the user record and export presets. Values go in through SetPreference or as raw SQL and
// come back through the manager's getters, while Q looks at the stored rows directly. Several
// tests take the database away, by renaming it, spoiling it or dropping a table, and expect empty
// results and a log line instead of an exception. Two more run threads against each other, since
// the database and the class registry are guarded by locks.
class SettingsManagerTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    mManager = DatabaseManager::Instance();
    mSettings = SettingsManager::Instance();
  }
  void TearDown() override {
    mManager.reset();
    DatabaseTest::TearDown();
  }
  std::string Key() const { return DatabaseKeys::AppKey(); }
  std::vector<std::string> Q(const std::string& sql) { return Strings(AppDbFile(), Key(), sql); }
  void Run(const std::string& sql) { Exec(AppDbFile(), Key(), sql); }

  DatabaseManagerPtr mManager;
  SettingsManagerPtr mSettings;
};

TEST_F(SettingsManagerTest, EveryKeyReadsBackInTheFormItWasWritten) {
  // The bytes include a zero and values above 0x7F, so a picture handled as text on its way would
  // come back shortened or changed.
  const SqlBlob jpeg = {0xFF, 0xD8, 0x00, 0x01, 0x80, 0xFF, 0xD9};
  const Date updated(2024, 3, 9, 17, 45, 12);
  using Check = std::function<void(const Variant&)>;
  // A key is written twice with different values, and the check is made for the second, so a write
  // that failed to replace the first value would show.
  const struct {
    const char* key;
    Variant first;
    Variant second;
    Check check;  // of the second value
  } cases[] = {
      {SettingsManager::kViewFileNames, Variant(false), Variant(true),
       [](const Variant& v) { EXPECT_TRUE(v.ToBoolean()); }},
      {SettingsManager::kEditorPath, Variant("/usr/bin/gimp"), Variant("/opt/My Editor/editor"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "/opt/My Editor/editor"); }},
      {SettingsManager::kThumbnailSort, Variant("ByName"), Variant("ByTime"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "ByTime"); }},
      {SettingsManager::kThumbnailStyle, Variant("Squares"), Variant("Fit"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "Fit"); }},
      {SettingsManager::kImgPreviewWidth, Variant(std::int32_t(250)), Variant(std::int32_t(300)),
       [](const Variant& v) { EXPECT_EQ(v.ToInt32(), 300); }},
      {SettingsManager::kAlbumExportFolder, Variant("/a"), Variant("/home/u/Pictures/Album"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "/home/u/Pictures/Album"); }},
      {SettingsManager::kStampraExportFolder, Variant("/a"), Variant("/b"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "/b"); }},
      {SettingsManager::kCollageExportFolder, Variant("/a"), Variant("/c"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "/c"); }},
      {SettingsManager::kProjectsFolder, Variant("/p"), Variant("/q"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "/q"); }},
      {SettingsManager::kSplashLink, Variant("https://x"),
       Variant("https://example.invalid/?a='1'&b=2"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "https://example.invalid/?a='1'&b=2"); }},
      {SettingsManager::kSplashImage, Variant(SqlBlob{1}), Variant(jpeg),
       [&](const Variant& v) { EXPECT_EQ(v.ToBytes(), jpeg); }},
      {SettingsManager::kCompaniesLastUpdated, Variant(Date(2020, 1, 1)), Variant(updated),
       [&](const Variant& v) { EXPECT_EQ(v.ToDate(), updated); }},
      {SettingsManager::kPrintSizesLastUpdated, Variant(Date(1970, 1, 1)), Variant(updated),
       [&](const Variant& v) { EXPECT_EQ(v.ToDate(), updated); }},
      {SettingsManager::kUserID, Variant(Guid::EmptyGuid()),
       Variant("aB3dE5fG-hI7j-K9lM-n0Pq-R1sT2uV3wX4y"),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), "aB3dE5fG-hI7j-K9lM-n0Pq-R1sT2uV3wX4y"); }},
      {SettingsManager::kUserEmail, Variant("a@b.c"), Variant(""),
       [](const Variant& v) { EXPECT_EQ(v.ToText(), ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    mSettings->SetPreference(c.key, c.first);
    mSettings->SetPreference(c.key, c.second);
    c.check(mSettings->GetPreference(c.key));
    // Whatever the kind of value, it is stored as a blob. The expected list has a single entry, so
    // the second write must have updated the row instead of adding another.
    EXPECT_EQ(Q("SELECT typeof(Value) FROM Preferences WHERE Key = '" + std::string(c.key) + "'"),
              std::vector<std::string>{"blob"});
  }
  EXPECT_TRUE(Messages("ERROR", "SettingsManager").empty());
}

TEST_F(SettingsManagerTest, AKeyNeverWrittenHasNoValue) {
  // A missing key gives a null value that converts to "", 0 and false, so callers can convert
  // without asking first but need IsNull to tell "never set" from "set to nothing".
  const Variant v = mSettings->GetPreference("ViewFileNames");
  EXPECT_TRUE(v.IsNull());
  EXPECT_EQ(v.ToText(), "");
  EXPECT_EQ(v.ToInt32(), 0);
  EXPECT_FALSE(v.ToBoolean());
}

TEST_F(SettingsManagerTest, KeysAreMatchedExactly) {
  // The quotes in the key would break a statement put together without escaping or binding. The
  // two keys differ just in the first letter's case and have to stay two rows.
  mSettings->SetPreference("Quote\"d 'key'", Variant("one"));
  mSettings->SetPreference("quote\"d 'key'", Variant("two"));
  EXPECT_EQ(mSettings->GetPreference("Quote\"d 'key'").ToText(), "one");
  EXPECT_EQ(mSettings->GetPreference("quote\"d 'key'").ToText(), "two");
  EXPECT_EQ(Q("SELECT count(*) FROM Preferences"), std::vector<std::string>{"2"});
}

TEST_F(SettingsManagerTest, RowsOfEarlierVersionsStillRead) {
  // The values are stored here as an integer, as a blob spelling 'True' with a capital, and as
  // plain text. The manager itself writes blobs, so the readers have to accept the other storage
  // types as well.
  Run("INSERT INTO Preferences VALUES ('a', 'ImgPreviewWidth', 320), ('b', 'ViewFileNames', "
      "CAST('True' AS BLOB)), "
      "('c', 'UserEmail', 'x@y.z')");
  EXPECT_EQ(mSettings->GetPreference("ImgPreviewWidth").ToInt32(), 320);
  EXPECT_TRUE(mSettings->GetPreference("ViewFileNames").ToBoolean());
  EXPECT_EQ(mSettings->GetPreference("UserEmail").ToText(), "x@y.z");
}

TEST_F(SettingsManagerTest, TheLaterRowOfAKeyWinsInTheDictionary) {
  // The table accepts two rows with the same key. Three rows give two entries, and K keeps row b
  // with "second", the id and value coming from the same row.
  Run("INSERT INTO Preferences VALUES ('a', 'K', CAST('first' AS BLOB)), ('b', 'K', CAST('second' "
      "AS BLOB)), "
      "('c', 'L', CAST('x' AS BLOB))");
  const auto all = mSettings->GetPreferences();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at("K")->Id->GuidString(), Guid("b").GuidString());
  EXPECT_EQ(all.at("K")->Value.ToText(), "second");
}

TEST_F(SettingsManagerTest, AnUnreachableDatabaseIsLoggedAndLaterCallsWork) {
  mSettings->SetPreference("EditorPath", Variant("/e"));
  // The file is moved aside rather than deleted, so its content is there again once it is moved
  // back.
  const fs::path moved = fs::path(AppDbFile()) += ".away";
  fs::rename(AppDbFile(), moved);
  MarkLog();
  EXPECT_TRUE(mSettings->GetPreference("EditorPath").IsNull());
  // A write during the outage is lost without an exception and isn't queued: after the file
  // returns, the value is still "/e" and not "/f".
  mSettings->SetPreference("EditorPath", Variant("/f"));
  EXPECT_TRUE(mSettings->GetPrintCompanies().empty());
  // A null user record means the database couldn't be reached; an empty table gives a default
  // record instead.
  EXPECT_EQ(mSettings->GetUserInfo(), nullptr);
  // Settings are read on every paint: the outage is logged once, not at every read.
  const std::vector<std::string> once{"Could Not Connect to Application Database"};
  EXPECT_EQ(Messages("ERROR", "SettingsManager"), once);
  // The failed calls must not leave the lock taken. The Leave that follows gives back what this
  // check took, so that the calls below find it free.
  ASSERT_TRUE(mManager->AppDbLock().TryEnter());
  mManager->AppDbLock().Leave();
  fs::rename(moved, AppDbFile());
  // This successful read ends the outage, after which a new one is logged again.
  EXPECT_EQ(mSettings->GetPreference("EditorPath").ToText(), "/e");
  // A later outage is logged again.
  fs::rename(AppDbFile(), moved);
  MarkLog();
  EXPECT_TRUE(mSettings->GetPreference("EditorPath").IsNull());
  // The second read in the same outage adds no further line.
  EXPECT_TRUE(mSettings->GetPreference("EditorPath").IsNull());
  EXPECT_EQ(Messages("ERROR", "SettingsManager"), once);
  fs::rename(moved, AppDbFile());
}

TEST_F(SettingsManagerTest, AManagerThatCannotBeBuiltGivesNoValueInsteadOfRaising) {
  const struct {
    const char* name;
    // Runs when no manager exists, and arranges that the next attempt to build one fails.
    std::function<void()> spoil;
  } cases[] = {
      // (A damaged file is set aside and a fresh one made: that manager is built.)
      {"a folder in the database's place",
       [this] {
         fs::remove(AppDbFile());
         // The folder gets something inside it, because an empty one could be removed like a file
         // to make room for the database.
         fs::create_directories(fs::path(AppDbFile()) / "inside");
       }},
      {"no template to make the database from",
       [this] {
         fs::remove(AppDbFile());
         DatabaseManager::SetTemplateFile(Home() / "missing.ksa");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases run in one test, so the fixture is taken down and set up again to give each a
    // database of its own.
    TearDown();
    SetUp();
    // The test's own reference goes first, then the shared instance, then the cached connections.
    // After that the file can be replaced and the next call has to build the manager anew.
    mManager.reset();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    c.spoil();
    MarkLog();
    // Starts with a value, so that a null afterwards must come from GetPreference.
    Variant value(std::string("untouched"));
    EXPECT_NO_THROW(value = mSettings->GetPreference("EditorPath"));
    EXPECT_TRUE(value.IsNull());
    EXPECT_NO_THROW(EXPECT_TRUE(mSettings->GetPreferences().empty()));
    EXPECT_NO_THROW(EXPECT_TRUE(mSettings->GetPrintCompanies().empty()));
    EXPECT_NO_THROW(EXPECT_EQ(mSettings->GetUserInfo(), nullptr));
    // The write meets the same missing manager as the reads and is dropped without raising.
    EXPECT_NO_THROW(mSettings->SetPreference("EditorPath", Variant("/e")));
    // Five reads try to make the database once, and log its absence once.
    EXPECT_EQ(Messages("ERROR", "SettingsManager"),
              std::vector<std::string>{"Could Not Connect to Application Database"});
    // One logged exception shows that the build was tried once and not repeated by the later
    // calls.
    EXPECT_EQ(Messages("ERROR", "FException").size(), 1u);
  }
}

TEST_F(SettingsManagerTest, AFailedWriteIsLoggedWithTheDatabasesMessage) {
  Run("DROP TABLE Preferences");
  mSettings->SetPreference("EditorPath", Variant("/e"));
  // The line is made up of the table, SQLite's error code 1 and SQLite's own message.
  EXPECT_EQ(Messages("ERROR", "SettingsManager"),
            std::vector<std::string>{"Preferences: 1 - no such table: Preferences"});
}

TEST_F(SettingsManagerTest, TwoThreadsShareTheDatabaseThroughItsLock) {
  // The catalogue sync writes its dates from a thread of its own while the main thread reads.
  std::thread sync([this] {
    // The last of the hundred dates is 2000 + 99, which is the year 2099 expected at the end.
    for (int i = 0; i < 100; ++i)
      mSettings->SetPreference("PrintSizesLastUpdated", Variant(Date(2000 + i, 1, 1)));
  });
  for (int i = 0; i < 100; ++i) {
    mSettings->SetPreference("ImgPreviewWidth", Variant(std::int32_t(250 + i)));
    // This thread alone writes ImgPreviewWidth, so a read right after the write has to return the
    // same number, whatever the other thread is doing.
    EXPECT_EQ(mSettings->GetPreference("ImgPreviewWidth").ToInt32(), 250 + i);
  }
  // The thread has to be finished before the last date is read, or an earlier year could still be
  // stored.
  sync.join();
  EXPECT_EQ(mSettings->GetPreference("PrintSizesLastUpdated").ToDate(), Date(2099, 1, 1));
  EXPECT_TRUE(Messages("ERROR", "SettingsManager").empty());
  // Two hundred writes to two keys leave two rows: simultaneous writers don't add duplicates.
  EXPECT_EQ(Q("SELECT count(*) FROM Preferences"), std::vector<std::string>{"2"});
}

TEST_F(SettingsManagerTest, MakingTheManagerWhileAnotherThreadRegistersClassesEnds) {
  // One thread registers classes and, still inside the registry's lock, hands the
  // settings manager its look records, as the page classes do; another makes the manager
  // at the same time, which registers the database classes. Both take the two locks in
  // the same order, so both end.
  SettingsManager::ResetInstance();
  // The two flags bring the threads together: the registrar says that it is inside the registry,
  // then waits there until the other thread is about to make the manager.
  std::atomic<bool> registering{false}, making{false};
  // The promises are shared and captured by value, so a thread that is left behind still has a
  // valid one after the test has returned.
  auto registered = std::make_shared<std::promise<void>>();
  auto made = std::make_shared<std::promise<void>>();
  std::thread registrar([&, registered] {
    Registry::Instance().RegisterOnce("SettingsManagerTest.LockOrder", [&](Registry&) {
      registering = true;
      while (!making) std::this_thread::yield();
      // Time for the other thread to reach the locks while this one holds the registry's.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      SettingsManager::SetLookRecords(nullptr);
    });
    registered->set_value();
  });
  while (!registering) std::this_thread::yield();
  std::thread maker([&, made] {
    // Set before the call, because Instance() may block on the registry's lock, and the registrar
    // wouldn't let go of that lock while it waits for this flag.
    making = true;
    SettingsManager::Instance();
    made->set_value();
  });
  // The waits are limited to 20 seconds each, so a deadlock becomes a failed test instead of a run
  // that hangs.
  const bool ended =
      registered->get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready &&
      made->get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!ended) {
    // Locked against each other: they can only be left behind.
    registrar.detach();
    maker.detach();
    FAIL() << "the two threads wait for each other's lock";
  }
  registrar.join();
  maker.join();
  // The instance was reset above, so the fixture picks up the newly made one in place of its old
  // pointer.
  mSettings = SettingsManager::Instance();
}

TEST_F(SettingsManagerTest, LabsAreActiveOnesByNameWithoutCase) {
  // Labs already in the database are removed first, so that the list can be compared exactly.
  // Delta has NULL for Active and is left out, just like gamma with 0.
  Run("DELETE FROM Company; INSERT INTO Company (Id, Name, Active) VALUES ('1', 'beta', 1), ('2', "
      "'Alpha', 1), "
      "('3', 'gamma', 0), ('4', 'Delta', NULL), ('5', 'charlie', 1)");
  std::vector<std::string> names;
  for (const auto& c : mSettings->GetPrintCompanies()) names.push_back(c->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "charlie"}));
}

TEST_F(SettingsManagerTest, ALabsSizesAreFilteredByActiveAndDirect) {
  const Guid lab("LAB00000-0000-0000-0000-000000000001");
  // Of the six rows, A2 is inactive, A1 is direct and A0 belongs to another lab. That leaves A3,
  // a4 and A5 for the indirect list and A1 for the direct one.
  Run("INSERT INTO PrintSizes (Id, CompanyId, Name, Active, Direct, Units, Dpi) VALUES "
      "('S0000001-0000-0000-0000-000000000000', '" +
      lab.GuidString() +
      "', 'A5', 1, 0, 'MM', 300), "
      "('s2', '" +
      lab.GuidString() +
      "', 'a4', 1, 0, 'MM', 300), "
      "('s3', '" +
      lab.GuidString() +
      "', 'A3', 1, 0, 'MM', 300), "
      "('s4', '" +
      lab.GuidString() +
      "', 'A2', 0, 0, 'MM', 300), "
      "('s5', '" +
      lab.GuidString() +
      "', 'A1', 1, 1, 'MM', 300), "
      "('s6', 'another lab', 'A0', 1, 0, 'MM', 300)");
  auto names = [&](bool direct) {
    std::vector<std::string> out;
    for (const auto& s : mSettings->GetPrintSizes(lab, direct)) out.push_back(s->Name);
    return out;
  };
  // Ordering by plain character codes would put "a4" after "A5"; the expected order shows that
  // case is ignored.
  EXPECT_EQ(names(false), (std::vector<std::string>{"A3", "a4", "A5"}));
  EXPECT_EQ(names(true), std::vector<std::string>{"A1"});
  auto size = mSettings->GetPrintSize(Guid("S0000001-0000-0000-0000-000000000000"));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Units, "MM");
  EXPECT_EQ(size->CompanyId->GuidString(), lab.GuidString());
}

// Ids that differ only in letter case are one id.
TEST_F(SettingsManagerTest, LabsAndSizesAreFoundByIdsInAnyLetterCase) {
  // The ids are stored in mixed case and asked for in another mix, both as a record's own id and
  // as the CompanyId that ties a size to its lab.
  Run("INSERT INTO Company (Id, Name, Active) VALUES ('Lab00000-aaaa-0000-0000-000000000001', "
      "'Lab', 1);"
      "INSERT INTO PrintSizes (Id, CompanyId, Name, Active, Direct, Units, Dpi) VALUES "
      "('Size0001-bbbb-0000-0000-000000000000', 'Lab00000-aaaa-0000-0000-000000000001', 'A5', 1, "
      "0, 'MM', 300)");
  const Guid lab("LAB00000-AAAA-0000-0000-000000000001");
  EXPECT_EQ(mSettings->GetPrintCompany(lab)->Name, "Lab");
  ASSERT_EQ(mSettings->GetPrintSizes(lab, false).size(), 1u);
  EXPECT_EQ(mSettings->GetPrintSize(Guid("sIZE0001-BBBB-0000-0000-000000000000"))->Name, "A5");
}

TEST_F(SettingsManagerTest, UnknownIdsGiveDefaultRecords) {
  // An unknown id gives a default record, not null, so a caller can't detect the miss by testing
  // the pointer.
  auto company = mSettings->GetPrintCompany(Guid("NOSUCH00-0000-0000-0000-000000000000"));
  ASSERT_TRUE(company);
  EXPECT_EQ(company->Id->GuidString(), Guid::EmptyGuid());
  EXPECT_EQ(company->Name, "");
  auto size = mSettings->GetPrintSize(Guid("NOSUCH00-0000-0000-0000-000000000000"));
  ASSERT_TRUE(size);
  // The default size has an id of its own and doesn't take over the one that was asked for. Its
  // 3000 pixels are the default 10 in at 300 dpi.
  EXPECT_NE(size->Id->GuidString(), "NOSUCH00-0000-0000-0000-000000000000");
  EXPECT_EQ(size->GetPixelWidth(), 3000);
  // The empty id does find something, a company named "Custom", while the default record returned
  // for an unknown id has no name.
  auto custom = mSettings->GetPrintCompany(Guid(Guid::EmptyGuid()));
  EXPECT_EQ(custom->Name, "Custom");
}

TEST_F(SettingsManagerTest, TheUserRecordIsTheFirstRow) {
  auto user = mSettings->GetUserInfo();
  ASSERT_TRUE(user);
  // This row comes with the new database; the test hasn't written a user.
  EXPECT_EQ(user->Name, "photographer");
  EXPECT_EQ(user->Phone, "(000) 000-0000");
  // With no row left, the getter returns a default record with the empty id and an empty name, not
  // null.
  Run("DELETE FROM UserInfo");
  user = mSettings->GetUserInfo();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->Id->GuidString(), Guid::EmptyGuid());
  EXPECT_EQ(user->Name, "");
}

TEST_F(SettingsManagerTest, PresetsComeLeastRecentlyUsedFirst) {
  // The statement names no columns, so the values have to follow the table's order: id, DPI,
  // format, last use, maximum size, quality.
  Run("INSERT INTO BatchExportSize VALUES ('b', 72, 'public.jpeg', '2024-02-01 10:00:00', 2048, "
      "85), "
      "('a', 72, 'public.png', NULL, 1024, 0), ('c', 300, 'public.jpeg', '2023-12-31 23:59:59', "
      "800, 60)");
  std::vector<std::string> dirs;
  for (const auto& p : mSettings->GetBatchExportSizes()) dirs.push_back(p->SubDirName());
  // A preset that was never used has NULL as its date, which SQLite sorts before any text. After
  // it comes the one from December 2023 and then the one from February 2024.
  EXPECT_EQ(dirs, (std::vector<std::string>{"png-1024px", "jpg-60-800px", "jpg-85-2048px"}));
}

}  // namespace
}  // namespace dbtest
