// A project saved for the first time gets a database file of its own, named after it in
// the projects folder, and that file becomes the open project before anything is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "DatabaseTestSupport.h"
#include "ProjectFixtures.h"
#include "ProjectModel.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectFiles.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "persistence/PersistenceManager.h"

namespace dbtest {
namespace {

class ProjectFilesTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    RegisterProjectModel();
    mManager = DatabaseManager::Instance();
    mManager->SetProjectDataFolder(testsupport::FreshFolder("projects"));
    PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
    // A project is open, as when the user works on one and starts another.
    mOpen = mManager->ProjectDataFolder() / "Open.ksd";
    mManager->CreateProjectDatabase(mOpen, ProjectRowNamed("Open"));
    ASSERT_TRUE(mManager->LoadProjectDatabase(mOpen, "Open"));
  }

  std::vector<std::string> ProjectRows(const fs::path& file) {
    return Strings(file, DatabaseKeys::ProjectKey(), "SELECT Name FROM Project");
  }

  DatabaseManagerPtr mManager;
  fs::path mOpen;  // the open project's file
};

TEST_F(ProjectFilesTest, AProjectSavedForTheFirstTimeGetsItsFile) {
  auto project = PersistentObject::New<ModelProject>();
  project->Name = "Wedding/../Smith";  // a name that must stay one file name
  project->LastModified = Date(2020, 5, 1, 10, 0, 0);
  ASSERT_TRUE(project->Save());
  const auto file = project->ProjectDbFile();
  EXPECT_EQ(file.parent_path(), mManager->ProjectDataFolder());
  EXPECT_EQ(file.filename(), "Wedding_.._Smith.ksd");
  EXPECT_EQ(mManager->ProjectDataFile(), file);
  ASSERT_TRUE(project->CachedCopy);
  EXPECT_EQ(std::dynamic_pointer_cast<ModelProject>(project->CachedCopy)->Name, project->Name);
  EXPECT_EQ(ProjectRows(file), std::vector<std::string>{"Wedding/../Smith"});
  EXPECT_EQ(ProjectRows(mOpen), std::vector<std::string>{"Open"});

  // Another project of the same name never takes the first one's file.
  auto twin = PersistentObject::New<ModelProject>();
  twin->Name = "Wedding/../Smith";
  ASSERT_TRUE(twin->Save());
  EXPECT_EQ(twin->ProjectDbFile().filename(), "Wedding_.._Smith (2).ksd");
  EXPECT_EQ(ProjectRows(file).size(), 1u);
}

TEST_F(ProjectFilesTest, ANewProjectWhoseFileCannotBeMadeIsNotSaved) {
  const fs::path notAFolder = mManager->ProjectDataFolder() / "plain file";
  { std::ofstream(notAFolder) << "x"; }
  mManager->SetProjectDataFolder(notAFolder / "Projects");
  auto project = PersistentObject::New<ModelProject>();
  project->Name = "Refused";
  EXPECT_THROW(project->Save(), FException);
  EXPECT_EQ(mManager->ProjectDataFile(), mOpen);
  EXPECT_EQ(ProjectRows(mOpen),
            std::vector<std::string>{"Open"});  // not written into the open project
  EXPECT_TRUE(project->ProjectDbFile().empty());
  EXPECT_FALSE(mManager->ProjDbLock().Locked());
}

TEST_F(ProjectFilesTest, TheTryFormNeverWritesANewProjectIntoTheOpenOne) {
  auto project = PersistentObject::New<ModelProject>();
  project->Name = "Background";
  EXPECT_FALSE(project->Save({.mForm = SaveForm::Try}));
  EXPECT_EQ(ProjectRows(mOpen), std::vector<std::string>{"Open"});
  EXPECT_TRUE(project->ProjectDbFile().empty());
  EXPECT_FALSE(fs::exists(mManager->ProjectDataFolder() / "Background.ksd"));
  EXPECT_EQ(mManager->ProjectDataFile(), mOpen);
  EXPECT_FALSE(mManager->ProjDbLock().Locked());

  // Once it has its file, the try form saves it there like any other object.
  ASSERT_TRUE(project->Save());
  project->Name = "Background, renamed";
  EXPECT_TRUE(project->Save({.mForm = SaveForm::Try}));
  EXPECT_EQ(ProjectRows(project->ProjectDbFile()), std::vector<std::string>{"Background, renamed"});
  EXPECT_EQ(ProjectRows(mOpen), std::vector<std::string>{"Open"});
}

TEST(ProjectFileNames, SafeFileNames) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (Case c : {Case{"Holiday", "Holiday"}, Case{"../../etc/passwd", "_.._etc_passwd"},
                 Case{"", "Untitled"}, Case{"...", "Untitled"}, Case{" a:b\\c ", "a_b_c"},
                 Case{"tab\there", "tab_here"}})
    EXPECT_EQ(ProjectFiles::SafeFileName(c.in), c.out) << c.in;
}

TEST(ProjectFileNames, LongNamesAreCutWithoutSharingAFile) {
  const std::string start(200, 'a');
  struct Case {
    std::string a, b;  // two distinct names
  } cases[] = {
      {start + " first", start + " second"},
      {start, start + "b"},
      {start + "a:b", start + "a/b"},  // alike once made safe
  };
  for (const Case& c : cases) {
    const std::string fa = ProjectFiles::SafeFileName(c.a), fb = ProjectFiles::SafeFileName(c.b);
    EXPECT_NE(fa, fb) << c.b;
    EXPECT_LE(fa.size(), 200u);
    EXPECT_LE(fb.size(), 200u);
    EXPECT_EQ(ProjectFiles::SafeFileName(c.a), fa);  // the same in every call
  }
  // A name of exactly 200 bytes stays as it is; a cut never splits a UTF-8 character.
  EXPECT_EQ(ProjectFiles::SafeFileName(start), start);
  std::string wide;
  for (int i = 0; i < 120; ++i) wide += "\xC3\xBC";
  const std::string cut = ProjectFiles::SafeFileName(wide);
  const size_t tag = cut.find('~');
  ASSERT_NE(tag, std::string::npos);
  EXPECT_EQ(tag % 2, 0u) << cut;
}

// An empty file, as a creation killed before its first write leaves it.
void Touch(const fs::path& file) { std::ofstream(file, std::ios::binary).flush(); }

TEST(ProjectFileLeftovers, OnlyAnInterruptedCreationsFilesFromBeforeTheStartGo) {
  const fs::path folder = testsupport::FreshFolder("leftovers");
  const char* kept[] = {
      "Trip.ksd",               // a project
      "Trip.ksd-journal",       // a project's own journal
      ".ksd.creating",          // no name before the extension
      "Trip.creating",          // not a project's file
      "Trip.ksd.creating.old",  // more after the suffix
      "Trip.KSD.creating",      // not the form a creation makes
      "Trip.ksd.creating-wal",  // a journal kind a creation never makes
  };
  const char* removed[] = {"Trip.ksd.creating", "Trip.ksd.creating-journal",
                           "Wedding (2).ksd.creating"};
  for (const char* name : kept) Touch(folder / name);
  for (const char* name : removed) Touch(folder / name);
  fs::create_directory(folder / "Album.ksd.creating");
  fs::create_symlink(folder / "Trip.ksd", folder / "Link.ksd.creating");
  const auto start = fs::file_time_type::clock::now() + std::chrono::seconds(1);
  // A creation under way in this run: written after the start.
  Touch(folder / "Now.ksd.creating");
  fs::last_write_time(folder / "Now.ksd.creating", start + std::chrono::seconds(1));

  std::vector<fs::path> gone = ProjectFiles::RemoveInterruptedCreations(folder, start);
  std::sort(gone.begin(), gone.end());
  std::vector<fs::path> expected;
  for (const char* name : removed) expected.push_back(folder / name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(gone, expected);
  for (const char* name : removed) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder / "Album.ksd.creating"));
  EXPECT_TRUE(fs::is_symlink(folder / "Link.ksd.creating"));
  EXPECT_TRUE(fs::exists(folder / "Now.ksd.creating"));
  EXPECT_TRUE(ProjectFiles::RemoveInterruptedCreations(folder / "missing", start).empty());
}

}  // namespace
}  // namespace dbtest
