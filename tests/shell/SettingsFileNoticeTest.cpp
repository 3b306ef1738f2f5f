// What a start tells the user about a settings file it could not use as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ShellFixture.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "persistence/SqlConnection.h"
#include "platform/SpecialFolders.h"
#include "shell/App.h"
#include "shell/SettingsFileNotice.h"

namespace fs = std::filesystem;

namespace {

fs::path dataFolder() {
  return plat::SpecialFolders::ApplicationData() / "KorvoSoftware" / "KorvoVovovoda" / "Data";
}

class SettingsFileNoticeTest : public ShellTest {};

// A settings file that is empty or cut short used to end every start; now the start goes
// on, with the user told that the settings were reset and where the old file is.
TEST_F(SettingsFileNoticeTest, ADamagedSettingsFileIsResetAndTheUserToldWhereTheOldOneIs) {
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut short" : "empty");
    TearDown();
    SetUp();  // a fresh home
    const fs::path file = dataFolder() / "KSAppData.ksa";
    if (cut) {
      App earlier;
      ASSERT_TRUE(earlier.StartUp());
      earlier.Event_Close();
      DatabaseManager::ResetInstance();
      SqlConnection::ReleaseCachedHandles();
      fs::resize_file(file, fs::file_size(file) / 2);
    } else {
      WriteFile(file, "");
    }
    const std::string damaged = testsupport::ReadFile(file);
    const size_t toldBefore = messages->Texts().size();
    App app;
    ASSERT_TRUE(app.StartUp());
    const fs::path kept = DatabaseManager::Instance()->DamagedAppDbKeptAs();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(testsupport::ReadFile(kept), damaged);
    const std::vector<std::string> all = messages->Texts();
    const std::vector<std::string> told(all.begin() + toldBefore, all.end());
    EXPECT_EQ(told, std::vector<std::string>{SettingsFileNotice::ResetText(kept)});
    EXPECT_NE(SettingsFileNotice::ResetText(kept).find(kept.string()), std::string::npos);
    EXPECT_FALSE(app.QuitRequested());
    app.Event_Close();
  }
}

// Through the application's own start: a database no known key opens is told with the key
// setting as one cause; one of a version that cannot be upgraded as a damaged one.
TEST_F(SettingsFileNoticeTest, ADatabaseTheStartCannotUseIsToldWithItsCause) {
  const struct {
    const char* name;
    const char* spoil;  // run on the earlier start's database
    bool keyNamed;
  } cases[] = {
      {"made under a key no longer given", "PRAGMA rekey = '00000000-1111-2222-3333-444444444444'",
       true},
      {"of a version without an upgrade", "PRAGMA user_version = 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const fs::path file = dataFolder() / "KSAppData.ksa";
    {
      App earlier;
      ASSERT_TRUE(earlier.StartUp());
      earlier.Event_Close();
    }
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    {
      SqlConnection db(file, DatabaseKeys::AppKey());
      ASSERT_TRUE(db.Connect());
      ASSERT_TRUE(db.Execute(c.spoil));
      db.Close();
    }
    SqlConnection::ReleaseCachedHandles();
    const size_t toldBefore = messages->Texts().size();
    App app;
    ASSERT_TRUE(app.StartUp());
    const fs::path kept = DatabaseManager::Instance()->DamagedAppDbKeptAs();
    ASSERT_FALSE(kept.empty());
    const std::vector<std::string> all = messages->Texts();
    ASSERT_EQ(all.size(), toldBefore + 1);
    const std::string& told = all.back();
    EXPECT_NE(told.find(kept.string()), std::string::npos) << told;
    EXPECT_EQ(told.find(DatabaseKeys::kAppKeySetting) != std::string::npos, c.keyNamed) << told;
    EXPECT_FALSE(app.QuitRequested());
    app.Event_Close();
  }
}

TEST_F(SettingsFileNoticeTest, ASettingsFileThatCannotBeWrittenIsToldOnce) {
  {
    App first;
    ASSERT_TRUE(first.StartUp());
    first.Event_Close();
  }
  EXPECT_TRUE(messages->Texts().empty());  // a sound file is not spoken of
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  const fs::path file = dataFolder() / "KSAppData.ksa";
  // The owner's write bit means nothing to the superuser; an immutable file holds for it too.
  const bool immutable = ::geteuid() == 0;
  if (immutable) {
    if (std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "no file here can be made unwritable";
  } else {
    fs::permissions(file, fs::perms::owner_read);
  }
  std::vector<std::string> told;
  {
    App second;
    const bool started = second.StartUp();
    told = messages->Texts();
    second.Event_Close();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    if (immutable) std::system(("chattr -i '" + file.string() + "'").c_str());
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(started);
  }
  EXPECT_EQ(told, std::vector<std::string>{SettingsFileNotice::ReadOnlyText(file)});
}

// Settings made by a newer version: the run uses them, says so, and leaves the file's bytes
// as they were, a quit's save included.
TEST_F(SettingsFileNoticeTest, SettingsOfANewerVersionAreToldAndNeverWritten) {
  {
    App first;
    ASSERT_TRUE(first.StartUp());
    first.Event_Close();
  }
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  const fs::path file = dataFolder() / "KSAppData.ksa";
  {
    SqlConnection db(file, DatabaseKeys::AppKey());
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SetUserVersion(999));
  }
  SqlConnection::ReleaseCachedHandles();
  const std::string before = testsupport::ReadFile(file);
  std::vector<std::string> told;
  {
    App second;
    ASSERT_TRUE(second.StartUp());
    told = messages->Texts();
    second.Event_Close();
  }
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  EXPECT_EQ(told, std::vector<std::string>{SettingsFileNotice::NewerText(file)});
  EXPECT_NE(told.front().find("made by a newer version of Korvo Vovovoda"), std::string::npos);
  EXPECT_TRUE(testsupport::ReadFile(file) == before) << "the file was written";
}

}  // namespace
