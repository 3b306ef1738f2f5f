// What a start tells the user about an import that the end of the run before cut short.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "persistence/SqlConnection.h"
#include "shell/App.h"
#include "shell/UnfinishedImportNotice.h"

namespace {

class UnfinishedImportNoticeTest : public ShellTest {
 protected:
  // Starts the application as a user does and gives what the start told.
  std::vector<std::string> Start() {
    const size_t before = messages->Texts().size();
    App app;
    EXPECT_TRUE(app.StartUp());
    EXPECT_FALSE(app.QuitRequested());
    app.Event_Close();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    const std::vector<std::string> all = messages->Texts();
    return {all.begin() + before, all.end()};
  }
};

// The record is what the import window leaves when the run ends midway; a record that is
// damaged is not spoken of. Each is told by the one start after it, and never again.
TEST_F(UnfinishedImportNoticeTest, TheNextStartTellsAnImportCutShortOnce) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    std::vector<std::string> told;
  };
  const auto stored = [](const std::string& value) {
    return [value] {
      SettingsManager::Instance()->SetPreference(SettingsManager::kUnfinishedImport,
                                                 Variant(value));
    };
  };
  const std::string wedding = "Smith Wedding 2026";
  const Case cases[] = {
      {"kept by the window",
       [&] { UnfinishedImportNotice::Keep(wedding, 312, 1200); },
       {UnfinishedImportNotice::Text(wedding, 312, 1200)}},
      {"one stored",
       [] { UnfinishedImportNotice::Keep("Alpha", 1, 8); },
       {"The last import into Alpha ended before it completed: 1 of 8 photographs was stored."}},
      {"none kept", [] {}, {}},
      {"forgotten",
       [] {
         UnfinishedImportNotice::Keep("Alpha", 3, 6);
         UnfinishedImportNotice::Forget();
       },
       {}},
      {"empty", stored(""), {}},
      {"words", stored("not a record"), {}},
      {"one count", stored("3"), {}},
      {"no project", stored("3 6"), {}},
      {"more stored than queued", stored("7 6 Alpha"), {}},
      {"negative", stored("-1 6 Alpha"), {}},
      {"count too large", stored("3 99999999999999999999 Alpha"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();  // a fresh home
    {
      App leaving;
      ASSERT_TRUE(leaving.StartUp());
      c.leave();
      leaving.Event_Close();
      DatabaseManager::ResetInstance();
      SqlConnection::ReleaseCachedHandles();
    }
    EXPECT_EQ(Start(), c.told);
    EXPECT_TRUE(Start().empty()) << "told once";
  }
}

// A project's name is whatever the user typed or a project file held: the start tells a
// name of lines and markup as it is, and only the start of a name of megabytes, which would
// otherwise hold the start while the box lays it out.
TEST_F(UnfinishedImportNoticeTest, TheNextStartTellsAnyProjectNameInBoundedSpace) {
  const std::string huge(4 << 20, 'a');
  const std::string accented = std::string(199, 'a') + "\u00e9t\u00e9";  // cut inside a letter
  struct Case {
    const char* name;
    std::string project;
    std::string shown;
  } cases[] = {
      {"lines and markup", "Smith\n<b>Wedding</b> 2026", "Smith\n<b>Wedding</b> 2026"},
      {"megabytes", huge, std::string(200, 'a') + "\u2026"},
      {"cut inside a letter", accented, std::string(199, 'a') + "\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    {
      App leaving;
      ASSERT_TRUE(leaving.StartUp());
      UnfinishedImportNotice::Keep(c.project, 2, 5);
      leaving.Event_Close();
      DatabaseManager::ResetInstance();
      SqlConnection::ReleaseCachedHandles();
    }
    EXPECT_EQ(Start(), std::vector<std::string>{"The last import into " + c.shown +
                                                " ended before it completed: 2 of 5 "
                                                "photographs were stored."});
  }
}

}  // namespace
