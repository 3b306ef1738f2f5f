// The application database at start-up: made from the template on the first start,
// reused later, and refused (untouched) when it cannot be read.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "DatabaseTestSupport.h"
#include "ProjectFixtures.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppSettings.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"

namespace dbtest {
namespace {

// The fixture does not start the manager itself, so a test can first arrange files, keys or the
// environment and then call Instance(). A later start of the application is played by
// ResetInstance() followed by Instance(). Key() asks for the configured key at each call because
// tests override the setting.
class DatabaseManagerTest : public DatabaseTest {
 protected:
  std::string Key() const { return DatabaseKeys::AppKey(); }
};

TEST_F(DatabaseManagerTest, FirstStartMakesTheEncryptedDatabaseFromTheTemplate) {
  // Checked first so that a template the build did not make shows up here and not as a puzzling
  // failure of the start.
  ASSERT_TRUE(fs::exists(BuiltTemplate()));
  // SetUp has already made the data folder; without it the start must create the whole path to its
  // file.
  fs::remove_all(Home() / "data");
  MarkLog();
  auto manager = DatabaseManager::Instance();
  ASSERT_TRUE(fs::exists(AppDbFile()));
  EXPECT_FALSE(manager->IsInitialized());
  // An unencrypted SQLite file begins with this text. Searching backwards from position 0 can
  // match only at the very start, so npos means the file begins with something else.
  EXPECT_EQ(testsupport::ReadFile(AppDbFile()).rfind("SQLite format 3", 0), std::string::npos);
  SqlConnection plain(AppDbFile(), "");
  EXPECT_FALSE(plain.Connect());
  EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
  // Compares the complete map, so an extra table, a missing column or another column order fails
  // as well as a wrong type.
  EXPECT_EQ(Schema(AppDbFile(), Key()), AppTablesAtVersion10());
  // In SQL, joining NULL to a text gives NULL, so this one expression also proves that none of the
  // joined fields is NULL: a single one would turn the whole result into NULL.
  EXPECT_EQ(Strings(AppDbFile(), Key(),
                    "SELECT Id || '|' || Name || '|' || Email || Address1 || Address2 || State || "
                    "Zip || Country || "
                    "'|' || Phone FROM UserInfo"),
            std::vector<std::string>{
                "00000000-0000-0000-0000-000000000000|photographer||(000) 000-0000"});
  EXPECT_TRUE(LogHas("APPDB: Created Initial UserInfo Record"));
  EXPECT_TRUE(LogHas("Application database schema up-to-date"));
  // IN compares exactly, so the odd spelling and spacing must match the template. Four names give
  // a count of 5, so at least one of them is stored more than once.
  EXPECT_EQ(Strings(AppDbFile(), Key(),
                    "SELECT count(*) FROM PrintSizes WHERE Name IN ('12x12 Essex Book ', "
                    "'Pano Book  5x5', '12x12 press ablum', 'Renzo Album 14x11')"),
            std::vector<std::string>{"5"});
  EXPECT_EQ(Strings(AppDbFile(), Key(),
                    "SELECT Name FROM Company WHERE Id = '00000000-0000-0000-0000-000000000000'"),
            std::vector<std::string>{"Custom"});
  // Appending with += adds to the file name itself, where / would look for an entry below it.
  EXPECT_FALSE(fs::exists(fs::path(AppDbFile()) += ".part"));
}

TEST_F(DatabaseManagerTest, LaterStartsKeepTheFileAndItsUser) {
  DatabaseManager::Instance();
  // Plays the end of the application. The pointer returned above was not kept, so the next
  // Instance() has to open the existing file anew.
  DatabaseManager::ResetInstance();
  // Without a new mark the message that the first start logged would still count, and the check
  // that it is absent would fail.
  MarkLog();
  auto manager = DatabaseManager::Instance();
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_FALSE(LogHas("APPDB: Created Initial UserInfo Record"));
  EXPECT_EQ(Strings(AppDbFile(), Key(), "SELECT count(*) FROM UserInfo"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(manager->DamagedAppDbKeptAs(), fs::path());
  EXPECT_FALSE(manager->AppDbReadOnly());
}

TEST_F(DatabaseManagerTest, WithoutALoginNameTheUserIsUnnamed) {
  // Has to come before the start, since the user record is written then. SetUp sets USER again for
  // the next test.
  unsetenv("USER");
  DatabaseManager::Instance();
  EXPECT_EQ(Strings(AppDbFile(), Key(), "SELECT Name FROM UserInfo"), std::vector<std::string>{""});
}

TEST_F(DatabaseManagerTest, EachConfigurationHasItsOwnFile) {
  const std::pair<AppConfig::EnumConfiguration, const char*> cases[] = {
      {AppConfig::EnumConfiguration::Development, "KSAppData-Dev.ksa"},
      {AppConfig::EnumConfiguration::Local, "KSAppData-Dev.ksa"},
      {AppConfig::EnumConfiguration::Test, "KSAppData-Test.ksa"},
      {AppConfig::EnumConfiguration::Production, "KSAppData.ksa"},
  };
  for (const auto& [configuration, name] : cases) {
    // The file name follows from the configuration, so it is set before the manager is made.
    // Development and Local share a file: the second case opens the one that the first case made.
    AppConfig::SetConfiguration(configuration);
    DatabaseManager::ResetInstance();
    auto manager = DatabaseManager::Instance();
    EXPECT_EQ(manager->AppDataDb()->DatabaseFile(), DataFolder() / name);
    EXPECT_TRUE(fs::exists(DataFolder() / name)) << name;
  }
}

TEST_F(DatabaseManagerTest, TheManagerAndItsConnectionAreMadeOnce) {
  auto first = DatabaseManager::Instance();
  auto second = DatabaseManager::Instance();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->AppDataDb(), first->AppDataDb());
  // The connection is handed out closed; whoever uses it connects and closes it.
  EXPECT_FALSE(first->AppDataDb()->IsConnected());
  const auto messages = Messages();
  // Counting the message shows that the second Instance() did not run the schema check again,
  // which equal pointers alone would not prove.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Application database schema up-to-date"),
            1);
  EXPECT_EQ(first->AppDbLock().Name().rfind("AppDb", 0), 0u);
  EXPECT_EQ(first->ProjDbLock().Name().rfind("ProjectDb", 0), 0u);
}

TEST_F(DatabaseManagerTest, TwoThreadsAtTheFirstStartShareOneManager) {
  DatabaseManagerPtr a, b;
  std::string errorB;
  // The error is caught inside the thread, because an exception that leaves a thread function ends
  // the whole process.
  std::thread other([&] { errorB = ErrorOf([&] { b = DatabaseManager::Instance(); }); });
  const std::string errorA = ErrorOf([&] { a = DatabaseManager::Instance(); });
  // Joining comes before b and errorB are read; until then the other thread may still be writing
  // them.
  other.join();
  EXPECT_EQ(errorA, "");
  EXPECT_EQ(errorB, "");
  EXPECT_EQ(a, b);
  EXPECT_EQ(Strings(AppDbFile(), Key(), "SELECT count(*) FROM UserInfo"),
            std::vector<std::string>{"1"});
  const auto messages = Messages();
  // One log entry as well as one row: a second thread that had started the set-up again would show
  // here even if the row count came out right.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "APPDB: Created Initial UserInfo Record"),
            1);
}

TEST_F(DatabaseManagerTest, AnAppKeyOtherThanTheTemplatesIsGivenToTheCopy) {
  const std::string configured = "0123ABCD-4567-89EF-0123-456789ABCDEF";
  // The override has to be in place before the start, where the copy of the template gets its key.
  AppSettings::Override(DatabaseKeys::kAppKeySetting, configured);
  fs::remove_all(Home() / "data");
  EXPECT_EQ(StartError(), "");
  EXPECT_EQ(UserVersion(AppDbFile(), configured), 10);
  EXPECT_EQ(Strings(AppDbFile(), configured, "SELECT Name FROM UserInfo"),
            std::vector<std::string>{"photographer"});
  // The template's own key must no longer open the copy, so the key was really changed and not
  // merely accepted in addition.
  SqlConnection withTemplateKey(AppDbFile(), DatabaseKeys::kDefaultAppKey);
  EXPECT_FALSE(withTemplateKey.Connect());
}

TEST_F(DatabaseManagerTest, AKeySettingThatIsNoKeyIsNamedAndNothingIsWritten) {
  const std::string valid = "0123ABCD-4567-89EF-0123-456789ABCDEF";
  EXPECT_TRUE(DatabaseKeys::IsValidKey(valid));
  EXPECT_TRUE(DatabaseKeys::IsValidKey(DatabaseKeys::kDefaultAppKey));
  EXPECT_TRUE(DatabaseKeys::IsValidKey(DatabaseKeys::kDefaultProjectKey));
  // The wrong values each break one part of the form: lower case letters, one digit too few, one
  // too many, a hyphen moved by one place, a G that is no hex digit. The value in braces has the
  // right length of 36, so counting characters alone would let it through.
  const struct {
    const char* setting;
    std::string value;
  } cases[] = {
      {DatabaseKeys::kProjectKeySetting, ""},
      {DatabaseKeys::kProjectKeySetting, "0123abcd-4567-89ef-0123-456789abcdef"},
      {DatabaseKeys::kAppKeySetting, ""},
      {DatabaseKeys::kAppKeySetting, "0123ABCD-4567-89EF-0123-456789ABCDE"},
      {DatabaseKeys::kAppKeySetting, "0123ABCD-4567-89EF-0123-456789ABCDEFA"},
      {DatabaseKeys::kAppKeySetting, "0123ABCD4-567-89EF-0123-456789ABCDEF"},
      {DatabaseKeys::kAppKeySetting, "0123ABCG-4567-89EF-0123-456789ABCDEF"},
      {DatabaseKeys::kAppKeySetting, "{0123ABCD-4567-89EF-0123-456789ABCD}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " '" + c.value + "'");
    // Run by hand to give each case a new home without the override of the case before.
    TearDown();
    SetUp();
    EXPECT_FALSE(DatabaseKeys::IsValidKey(c.value));
    AppSettings::Override(c.setting, c.value);
    const std::string problem = DatabaseKeys::Problem();
    // The space after the name keeps a longer setting name that begins the same way from matching.
    EXPECT_NE(problem.find(std::string("The setting ") + c.setting + " "), std::string::npos)
        << problem;
    // The message must not repeat the key itself. An empty value is left out because a search for
    // an empty text always succeeds.
    if (!c.value.empty()) {
      EXPECT_EQ(problem.find(c.value), std::string::npos);
    }
    const bool appKey = std::string(c.setting) == DatabaseKeys::kAppKeySetting;
    if (appKey) {
      // No database is made with it, encrypted or not.
      EXPECT_EQ(StartError(), problem);
      EXPECT_FALSE(fs::exists(AppDbFile()));
    } else {
      const fs::path file = testsupport::FreshFolder("projects") / "Wedding.ksd";
      // Start and creation run inside one ErrorOf, so the problem may be raised by either; what
      // counts is its text and that no project file appears.
      EXPECT_EQ(ErrorOf([&] {
                  DatabaseManager::Instance()->CreateProjectDatabase(file,
                                                                     ProjectRowNamed("Wedding"));
                }),
                problem);
      EXPECT_FALSE(fs::exists(file));
    }
  }
  // Drops the override of the last case; Problem() would go on reporting it otherwise.
  TearDown();
  SetUp();
  EXPECT_EQ(DatabaseKeys::Problem(), "");
}

TEST_F(DatabaseManagerTest, AMissingTemplateFailsTheStartAndLeavesNoFile) {
  // The new home holds no application database yet, so this start depends on the template.
  DatabaseManager::SetTemplateFile(Home() / "nowhere.ksa");
  EXPECT_EQ(StartError(), "Could not connect to the application data db");
  EXPECT_TRUE(LogHas("Could not connect to the application data db"));
  // A partly made file left here would be taken for an existing database by the next start.
  EXPECT_FALSE(fs::exists(AppDbFile()));
  // The failed construction is forgotten: the next start begins again.
  DatabaseManager::SetTemplateFile(BuiltTemplate());
  EXPECT_EQ(StartError(), "");
  EXPECT_TRUE(fs::exists(AppDbFile()));
}

// A damaged settings file would end every start: it is kept aside, byte for byte, and the
// start goes on with a fresh copy of the template.
TEST_F(DatabaseManagerTest, AnUnreadableDatabaseIsKeptAsideAndTheSettingsStartAfresh) {
  // Each case leaves a different kind of unreadable file at the path of the application database,
  // from no content at all to a sound database under a key that the start does not know.
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"empty", [](const fs::path& f) { std::ofstream{f}; }},
      {"not a database", [](const fs::path& f) { std::ofstream(f) << std::string(5000, 'x'); }},
      {"another key",
       [](const fs::path& f) {
         SqlConnection db(f, "00000000-1111-2222-3333-444444444444");
         ASSERT_TRUE(db.Create());
         ASSERT_TRUE(
             db.ExecuteScript("CREATE TABLE UserInfo (Id TEXT); PRAGMA user_version = 10;"));
       }},
      {"damaged",
       [this](const fs::path& f) {
         MakeAppDatabase(f, 10);
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // The SQLite header takes the first 100 bytes, so this overwrites bytes 100 to 299. They
         // lie in the first page, where the table list begins, and the file cannot be read even
         // with the right key.
         io.seekp(100);
         io << std::string(200, '\0');
       }},
      {"cut short",
       [this](const fs::path& f) {
         MakeAppDatabase(f, 10);
         SqlConnection::ReleaseCachedHandles();
         // The first half stays intact, so the file still begins like a good one while its later
         // pages are missing.
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    fs::create_directories(DataFolder());
    c.make(AppDbFile());
    { std::ofstream(fs::path(AppDbFile()) += "-journal") << "its journal"; }
    // Building the case may have left a cached handle on this file; it goes before the bytes are
    // read and before the start has to move the file.
    SqlConnection::ReleaseCachedHandles();
    const std::string before = testsupport::ReadFile(AppDbFile());
    EXPECT_EQ(StartError(), "");
    auto manager = DatabaseManager::Instance();
    const fs::path kept = manager->DamagedAppDbKeptAs();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.parent_path(), DataFolder());
    // In the Development configuration the file is KSAppData-Dev.ksa, so the kept name begins with
    // Backup_KSAppData-Dev_Damaged_. What follows is left open here.
    EXPECT_EQ(kept.filename().string().rfind("Backup_" + fs::path(AppDbFile()).stem().string() +
                                                 "_Damaged_",
                                             0),
              0u)
        << kept;
    EXPECT_EQ(testsupport::ReadFile(kept), before);
    // A journal the check left goes with its file: rolled into the fresh copy it would
    // damage that too.
    if (fs::exists(fs::path(kept) += "-journal")) {
      EXPECT_EQ(testsupport::ReadFile(fs::path(kept) += "-journal"), "its journal");
    }
    // For the empty file the journal must still be there and have moved along. In the other cases
    // it may be gone by then, so above it is only compared if it exists.
    if (std::string(c.name) == "empty") {
      EXPECT_TRUE(fs::exists(fs::path(kept) += "-journal"));
    }
    EXPECT_FALSE(fs::exists(fs::path(AppDbFile()) += "-journal"));
    // After the damaged file is set aside the start counts as a first one, just as on a new
    // installation.
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
    EXPECT_EQ(Strings(AppDbFile(), Key(), "SELECT count(*) FROM UserInfo"),
              std::vector<std::string>{"1"});
    const auto errors = Messages("ERROR");
    // Only the part with the new path is looked for, so the message may say more, but it must tell
    // where the old file went.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& m) {
      return m.find("it was kept as " + kept.string()) != std::string::npos;
    }));
  }
}

// Two starts in the same second that each find a damaged file keep both: the second never
// takes the name of the first.
TEST_F(DatabaseManagerTest, ADatabaseKeptAsideIsNeverReplacedByTheNextOne) {
  std::vector<fs::path> kept;
  // The differing words stand at the end of the same 5000 characters, so each kept file can be
  // told by its content. On the second pass the truncating write replaces the good database that
  // the first start made.
  for (const std::string content : {"first damaged file", "second damaged file"}) {
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    fs::create_directories(DataFolder());
    std::ofstream(AppDbFile(), std::ios::binary | std::ios::trunc)
        << std::string(5000, 'x') << content;
    EXPECT_EQ(StartError(), "");
    kept.push_back(DatabaseManager::Instance()->DamagedAppDbKeptAs());
    ASSERT_FALSE(kept.back().empty());
  }
  EXPECT_NE(kept[0], kept[1]);
  // Different names are not enough: the first file must also still hold its own content after the
  // second start.
  EXPECT_NE(testsupport::ReadFile(kept[0]).find("first damaged file"), std::string::npos);
  EXPECT_NE(testsupport::ReadFile(kept[1]).find("second damaged file"), std::string::npos);
}

// A sound file of a version the upgrade has no way from would end every start: it is kept
// aside as a damaged one is, and the settings start afresh at the current version.
TEST_F(DatabaseManagerTest, ADatabaseThatCannotBeUpgradedIsKeptAsideAndTheSettingsStartAfresh) {
  const struct {
    const char* name;
    int storedVersion;
  } cases[] = {
      {"never versioned", 0},
      // Its tables are those of version 10 already: the next step meets its own columns.
      {"mislabelled", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    fs::create_directories(DataFolder());
    MakeAppDatabase(AppDbFile(), 10);
    // Changes the version number alone. The tables remain those of version 10, so the file opens
    // and reads well and only the upgrade can fail.
    Exec(AppDbFile(), Key(), "PRAGMA user_version = " + std::to_string(c.storedVersion));
    SqlConnection::ReleaseCachedHandles();
    EXPECT_EQ(StartError(), "");
    auto manager = DatabaseManager::Instance();
    const fs::path kept = manager->DamagedAppDbKeptAs();
    ASSERT_FALSE(kept.empty());
    // The key did open this file, so the loss is reported as damage and not as a missing key.
    EXPECT_EQ(manager->AppDbLost(), DatabaseManager::AppDbLoss::Damaged);
    // The kept file still opens with the usual key and has its old number, so the failed upgrade
    // left no new version behind.
    EXPECT_EQ(UserVersion(kept, Key()), c.storedVersion);
    EXPECT_EQ(UserVersion(AppDbFile(), Key()), 10);
    EXPECT_EQ(Strings(AppDbFile(), Key(), "SELECT count(*) FROM UserInfo"),
              std::vector<std::string>{"1"});
  }
}

// SQLite answers a wrong key as it answers garbage. A file that a key this installation
// knows (the configured one or the default) opens is used with that key and never set
// aside, whichever way the setting went; one that no such key opens is, and the manager
// notes that the key may be the cause.
TEST_F(DatabaseManagerTest, ADatabaseThatAKnownKeyOpensIsNeverSetAside) {
  const std::string custom = "0123ABCD-1111-2222-3333-444444444444";
  const std::string stranger = "00000000-1111-2222-3333-444444444444";
  // The known keys are the configured one and the default. With the custom key removed only the
  // default is left, so a file made under the custom key is set aside; a file made under the
  // default opens whatever the setting says.
  const struct {
    const char* name;
    std::string madeUnder;   // the key the file was made with
    std::string configured;  // the setting at the start; empty: none
    bool keptAside;
  } cases[] = {
      {"a custom key set after the file was made", DatabaseKeys::kDefaultAppKey, custom, false},
      {"the custom key taken out again", custom, "", true},
      {"the custom key in place", custom, custom, false},
      {"a key nobody gave", stranger, custom, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    fs::create_directories(DataFolder());
    AppSettings::ClearOverrides();
    // MakeAppDatabase takes the configured key, so the setting first holds the key the file is to
    // be made with and is changed to that of the start afterwards.
    AppSettings::Override(DatabaseKeys::kAppKeySetting, c.madeUnder);
    MakeAppDatabase(AppDbFile(), 10);
    // This row marks the original file. A fresh copy of the template has no such row, so finding
    // it later proves that the old file is still in use.
    Exec(AppDbFile(), c.madeUnder, "INSERT INTO UserInfo (Id, Name) VALUES ('mark', 'kept')");
    SqlConnection::ReleaseCachedHandles();
    AppSettings::ClearOverrides();
    if (!c.configured.empty()) AppSettings::Override(DatabaseKeys::kAppKeySetting, c.configured);

    EXPECT_EQ(StartError(), "");
    auto manager = DatabaseManager::Instance();
    if (c.keptAside) {
      EXPECT_FALSE(manager->DamagedAppDbKeptAs().empty());
      EXPECT_EQ(manager->AppDbLost(), DatabaseManager::AppDbLoss::NoKnownKey);
    } else {
      EXPECT_TRUE(manager->DamagedAppDbKeptAs().empty());
      // This is the key that opened the file, not the configured one: in the first case it is the
      // default although the setting holds the custom key.
      EXPECT_EQ(manager->AppDbKey(), c.madeUnder);
      EXPECT_EQ(Strings(AppDbFile(), c.madeUnder, "SELECT Name FROM UserInfo WHERE Id = 'mark'"),
                std::vector<std::string>{"kept"});
      const auto rows = manager->AppDataDb();
      ASSERT_TRUE(rows);
      // The shared connection must work with the key that was found too, not only the check at the
      // start.
      EXPECT_TRUE(rows->Connect());
      rows->Close();
    }
    manager.reset();
    AppSettings::ClearOverrides();
  }
}

// Settings written to a file that cannot be written are lost: the manager notes it, so the
// user can be told.
TEST_F(DatabaseManagerTest, ADatabaseThatCannotBeWrittenIsNoted) {
  // This start makes the file while it can still be written; the next one then meets an existing
  // file that it cannot change.
  EXPECT_FALSE(DatabaseManager::Instance()->AppDbReadOnly());
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  const std::string file = fs::path(AppDbFile()).string();
  // The owner's write bit means nothing to the superuser; an immutable file holds for it too.
  const bool immutable = ::geteuid() == 0;
  if (immutable) {
    // Setting the attribute fails on file systems that do not support it, and then the test is
    // skipped.
    if (std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "no file here can be made unwritable";
  } else {
    fs::permissions(file, fs::perms::owner_read);
  }
  MarkLog();
  auto manager = DatabaseManager::Instance();
  // The answer is kept in a variable so that the file is writable again before anything is
  // checked. A file left locked would hinder the removal of the test folders.
  const bool readOnly = manager->AppDbReadOnly();
  manager.reset();
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  // The attribute has to go first: while it is set, not even the superuser can change the
  // permissions below.
  if (immutable) std::system(("chattr -i '" + file + "'").c_str());
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(LogHas("The application database " + file +
                     " cannot be written: settings changed now are not kept"));
}

}  // namespace
}  // namespace dbtest
