// The save of the old subject on a background thread: it writes the state frozen at Reset,
// never the main thread's later edits; it never waits for the lock but tries again; what
// it could not write is saved by FinishBackgroundSaves; and it never writes into another
// project's file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ProjectTestDb.h"
#include "album/Album.h"
#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "pages/DropZone.h"
#include "persistence/PersistenceManager.h"
#include "projects/History.h"

namespace {

using namespace std::chrono_literals;

class BackgroundSaveTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    mFile = mDb->NewProject("First");
    mAlbum = PersistentObject::New<Album>();
    mAlbum->Name = "Album 1";
    for (int p = 0; p < 3; ++p) {
      auto page = PersistentObject::New<AlbumPage>();
      page->ProjectItemId = mAlbum->Id;
      for (int z = 0; z < 2; ++z) {
        auto zone = PersistentObject::New<DropZone>();
        zone->PageId = page->Id;
        zone->Opacity = 1.0;
        page->Children.push_back(zone);
      }
      mAlbum->Pages.push_back(page);
    }
    mAlbum->Save(false);
    mHistory.SetRetries(1ms, 20);
    mHistory.Reset(mAlbum, false);
  }
  void TearDown() override {
    mHistory.FinishBackgroundSaves();
    ProjectDbTest::TearDown();
  }
  // An edit recorded as the views record them.
  void Edit(const std::string& name) {
    mNow += 1'000'000;
    mHistory.TakeSnapshot("");
    mAlbum->Name = name;
  }
  // Waits (bounded) until the started saves have ended.
  void WaitForSaves() {
    for (int i = 0; i < 2000 && mHistory.RunningBackgroundSaves() > 0; ++i)
      std::this_thread::sleep_for(5ms);
  }
  std::vector<std::string> StoredNames(const std::filesystem::path& file) const {
    return ProjectTestDb::Column(file, "SELECT Name FROM ProjectItem");
  }

  std::filesystem::path mFile;
  std::shared_ptr<Album> mAlbum;
  std::int64_t mNow = 10'000'000;
  History mHistory{[this] { return mNow; }};
};

TEST_F(BackgroundSaveTest, OnlyAnEditedSubjectIsSaved) {
  mAlbum->Name = "changed without a snapshot";
  mHistory.Reset(nullptr, true);
  EXPECT_EQ(mHistory.PendingBackgroundSaves(), 0u);
  mHistory.FinishBackgroundSaves();
  EXPECT_EQ(StoredNames(mFile), std::vector<std::string>{"Album 1"});
}

TEST_F(BackgroundSaveTest, TheStateFrozenAtResetIsWrittenNotLaterEdits) {
  Edit("Album renamed");
  mHistory.Reset(nullptr, true);
  // The main thread goes on editing the old subject at once.
  mAlbum->Name = "edited after the reset";
  mAlbum->Pages.pop_back();
  WaitForSaves();
  EXPECT_EQ(StoredNames(mFile), std::vector<std::string>{"Album renamed"});
  EXPECT_EQ(ProjectTestDb::Column(mFile, "SELECT Id FROM Page").size(), 3u);
}

TEST_F(BackgroundSaveTest, ABusyLockIsTriedAgainAndNeverWaitedFor) {
  Edit("saved once the lock is free");
  mHistory.SetRetries(1ms, 10'000);
  mDb->ProjDbLock().Enter();
  mHistory.Reset(nullptr, true);
  std::this_thread::sleep_for(5ms);
  EXPECT_EQ(StoredNames(mFile), std::vector<std::string>{"Album 1"});
  mDb->ProjDbLock().Leave();
  WaitForSaves();
  EXPECT_EQ(StoredNames(mFile), std::vector<std::string>{"saved once the lock is free"});
}

TEST_F(BackgroundSaveTest, ASaveThatNeverGotTheLockIsKeptAndFinishedOnTheMainThread) {
  Edit("kept until finished");
  mHistory.SetRetries(1ms, 3);
  mDb->ProjDbLock().Enter();
  mHistory.Reset(nullptr, true);
  for (int i = 0; i < 2000 && mHistory.PendingBackgroundSaves() == 0; ++i)
    std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);  // well past its tries
  mDb->ProjDbLock().Leave();
  EXPECT_EQ(mHistory.PendingBackgroundSaves(), 1u);
  mHistory.FinishBackgroundSaves();
  EXPECT_EQ(StoredNames(mFile), std::vector<std::string>{"kept until finished"});
  EXPECT_EQ(mHistory.PendingBackgroundSaves(), 0u);
}

TEST_F(BackgroundSaveTest, ASaveThatGaveUpIsLoggedOnceUnderTheThreadsName) {
  Edit("never got the lock");
  mHistory.SetRetries(1ms, 5);
  const size_t logStart = testsupport::ReadLines(Debug::AppLog()).size();
  mDb->ProjDbLock().Enter();
  mHistory.Reset(nullptr, true);
  WaitForSaves();
  mDb->ProjDbLock().Leave();
  std::vector<std::string> busy;
  const auto lines = testsupport::ReadLines(Debug::AppLog());
  for (size_t i = logStart; i < lines.size(); ++i)
    if (lines[i].find("lock unavailable to") != std::string::npos) busy.push_back(lines[i]);
  ASSERT_EQ(busy.size(), 1u);
  EXPECT_THAT(busy[0], ::testing::HasSubstr(mDb->ProjDbLock().Name() +
                                            " lock unavailable to BackgroundSaveThread"));
}

TEST_F(BackgroundSaveTest, ASaveNeverReachesAnotherProjectsFile) {
  Edit("belongs to the first project");
  mDb->ProjDbLock().Enter();
  mHistory.Reset(nullptr, true);
  // Another project is opened while the save waits for the lock.
  const auto second = mDb->NewProject("Second");
  mDb->ProjDbLock().Leave();
  WaitForSaves();
  mHistory.FinishBackgroundSaves();
  EXPECT_TRUE(StoredNames(second).empty());
  EXPECT_EQ(StoredNames(mFile), std::vector<std::string>{"Album 1"});
}

TEST_F(BackgroundSaveTest, SavesRunWhileTheMainThreadKeepsEditing) {
  // Many saves of one subject in flight while the main thread edits and snapshots it; a
  // thread sanitizer build reports any shared access.
  for (int round = 0; round < 20; ++round) {
    Edit("round " + std::to_string(round));
    mHistory.Reset(mAlbum, true);
    for (int i = 0; i < 50; ++i) {
      auto zone = std::dynamic_pointer_cast<DropZone>(mAlbum->Pages[0]->Children[0]);
      zone->Opacity = i / 50.0;
      mAlbum->Pages[0]->Children.push_back(PersistentObject::New<DropZone>());
      mAlbum->Pages[0]->Children.pop_back();
      mAlbum->Name = "scratch";
    }
  }
  mAlbum->Name = "round 19";
  WaitForSaves();
  mHistory.FinishBackgroundSaves();
  EXPECT_EQ(StoredNames(mFile).size(), 1u);
  mAlbum->Save(false);
  EXPECT_EQ(StoredNames(mFile), std::vector<std::string>{"round 19"});
}

}  // namespace
