// The open project's images: the thumbnail tick, unused images, lookups and sorting.
#include <functional>

#include "FullDisk.h"
#include "LifecycleFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/ImageImportedEvent.h"
#include "images/Image.h"
#include "images/ThumbCache.h"
#include "persistence/SqlConnection.h"
#include "platform/Picture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Answer = plat::MessageBox::Answer;

constexpr int kBusTickMs = 500;  // the event bus delivers queued events this often

class ProjectImagesTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    ASSERT_TRUE(Manager().AddProject("Alpha"));
    mAlpha = Manager().CurrentProject();
  }
  // Stores an image row in the open project.
  ImagePtr Store(const std::string& fileName, const std::string& folder, Date captured) {
    auto picture = plat::Picture::Create(40, 30);
    auto image =
        Image::FromPicture(picture, fileName, "/photos/" + folder + "/" + fileName, captured);
    image->Save();
    return image;
  }
  // Opens another project and this one again, so the images are read back without pictures.
  void Reopen() {
    ASSERT_TRUE(Manager().AddProject("Other"));
    ASSERT_TRUE(Manager().LoadProject(mAlpha));
    TakeJournal();
  }
  std::vector<std::string> Names(const std::vector<ImagePtr>& images) {
    std::vector<std::string> names;
    for (const ImagePtr& image : images) names.push_back(image->FileName());
    return names;
  }
  ProjectPtr mAlpha;
};

// A clock whose reading moves on by a step each time it is read, so a tick's budget runs
// out after a known number of loads; its timers are the test's manual ones.
class SteppingClock : public plat::TimerService {
 public:
  SteppingClock(std::shared_ptr<plat::ManualTimerService> timers, int step)
      : mTimers(std::move(timers)), mStep(step) {}
  std::unique_ptr<plat::Timer> CreateTimer() override { return mTimers->CreateTimer(); }
  int64_t NowMs() const override { return std::exchange(mNow, mNow + mStep); }

 private:
  std::shared_ptr<plat::ManualTimerService> mTimers;
  int mStep;
  mutable int64_t mNow = 0;
};

TEST_F(ProjectImagesTest,
       OpeningReadsRowsWithoutPicturesAndTheTicksLoadThumbsInOrderWithinTheirBudget) {
  struct Case {
    int msPerClockRead;                      // 0: the tick takes no time at all
    std::vector<std::vector<bool>> perTick;  // which thumbnails are in after each tick
  } cases[] = {
      {0, {{true, true, true}}},
      // Two reads fill the budget: two loads in the first tick, the last in the second.
      {ProjectManager::kThumbLoadBudgetMs / 2, {{true, true, false}, {true, true, true}}},
      // Past the budget at once: still one load per tick, in order.
      {ProjectManager::kThumbLoadBudgetMs,
       {{true, false, false}, {true, true, false}, {true, true, true}}},
  };
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) Store(name, "x", Date(2024, 1, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msPerClockRead);
    plat::TimerService::SetInstance(mClock);
    ASSERT_TRUE(Manager().AddProject("Other " + std::to_string(c.msPerClockRead)));
    ASSERT_TRUE(Manager().LoadProject(mAlpha));
    ASSERT_EQ(Manager().Images.size(), 3u);
    for (const ImagePtr& image : Manager().Images) EXPECT_FALSE(image->HasThumb());
    plat::TimerService::SetInstance(std::make_shared<SteppingClock>(mClock, c.msPerClockRead));
    // Runs only if some read has to open a database file itself instead of a cached handle.
    bool opened = false;
    SqlConnection::SetBeforeFirstOpen([&] { opened = true; });

    for (size_t tick = 0; tick < c.perTick.size(); ++tick) {
      mClock->Advance(ProjectManager::kThumbLoadPeriodMs);
      for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Manager().Images[i]->HasThumb(), c.perTick[tick][i]) << tick << " " << i;
    }
    SqlConnection::SetBeforeFirstOpen(nullptr);
    // Every thumbnail came through the project's cached connection: the file was not reopened.
    EXPECT_FALSE(opened);
    // The loader brings the stored bytes; nothing is decoded until the grid draws it.
    for (const ImagePtr& image : Manager().Images) EXPECT_FALSE(image->Thumb()->IsDecoded());
    EXPECT_TRUE(Manager().ThumbLoadTimer().IsRunning());
    mClock->Advance(ProjectManager::kThumbLoadPeriodMs);
    EXPECT_FALSE(Manager().ThumbLoadTimer().IsRunning());
    EXPECT_THAT(ManagerLog(),
                ::testing::Contains(::testing::HasSubstr(
                    "ThumbLoadTimer has no work remaining. 3 thumbs now loaded into project.")));
  }
  plat::TimerService::SetInstance(mClock);
}

// A project larger than the held bound: the ticks read ahead only the thumbnails that fit
// whole, the first in list order (the grid's first screen), and read none that would make
// another one go, whether the bound ends on a thumbnail or inside one.
TEST_F(ProjectImagesTest, TheTicksReadAheadOnlyTheFirstThumbnailsThatFitTheHeldBound) {
  constexpr int kCount = 12, kHeld = 4;
  for (int i = 0; i < kCount; ++i) Store("img" + std::to_string(i) + ".jpg", "x", Date(2024, 1, 1));
  Reopen();
  ASSERT_TRUE(Manager().Images.front()->Thumb());
  const std::int64_t bytes = ThumbCache::HeldBytes();
  ASSERT_GT(bytes, 0);
  struct RestoreBound {
    ~RestoreBound() { ThumbCache::SetBytesBound(0); }
  } restore;
  for (const std::int64_t past : {std::int64_t{0}, bytes / 2, bytes - 1}) {
    SCOPED_TRACE(past);
    ThumbCache::SetBytesBound(kHeld * bytes + past);
    ASSERT_TRUE(Manager().AddProject("Other " + std::to_string(past)));
    ASSERT_TRUE(Manager().LoadProject(mAlpha));
    ASSERT_EQ(ThumbCache::HeldBytes(), 0);
    while (Manager().ThumbLoadTimer().IsRunning())
      mClock->Advance(ProjectManager::kThumbLoadPeriodMs);
    ASSERT_EQ(Manager().Images.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
      EXPECT_EQ(Manager().Images[i]->HasThumb(), i < kHeld) << Manager().Images[i]->FileName();
    EXPECT_EQ(ThumbCache::HeldBytes(), kHeld * bytes);
  }
}

TEST_F(ProjectImagesTest, UnusedImagesGoOnlyWhenConfirmedAndUsedOnesNever) {
  ImagePtr used = Store("used.jpg", "x", Date(2024, 1, 1));
  Store("unused.jpg", "x", Date(2024, 1, 2));
  Reopen();
  // A frame of an album that is not loaded uses the first image.
  Exec(FileOf("Alpha"),
       "INSERT INTO ImageFrame (Id, ImageId) VALUES ('F1', '" + used->Id->GuidString() + "')");

  mBoxes->AnswerNext(Answer::Cancel);
  Manager().DeleteUnusedImages();
  EXPECT_EQ(Manager().Images.size(), 2u);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  mBoxes->AnswerNext(Answer::Ok);
  Manager().DeleteUnusedImages();
  EXPECT_THAT(Names(Manager().Images), ElementsAre("used.jpg"));
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT FileName FROM Images"), ElementsAre("used.jpg"));
  EXPECT_THAT(TakeJournal(), ElementsAre("images changed"));
  EXPECT_THAT(mBoxes->Texts(), ElementsAre("Delete 1 Unused Images From Project?",
                                           "Delete 1 Unused Images From Project?"));
}

TEST_F(ProjectImagesTest, OnAFullDiskNoImageIsOfferedForDeletion) {
  Store("a.jpg", "x", Date(2024, 1, 1));
  Reopen();
  mAlpha->Name = "Alpha changed";  // something the save must write
  {
    FullDisk full;
    EXPECT_NO_THROW(Manager().DeleteUnusedImages());
  }
  ASSERT_EQ(mBoxes->Texts().size(), 1u) << "told, and no question asked";
  EXPECT_THAT(mBoxes->Texts()[0],
              ::testing::StartsWith("The project Alpha changed could not be saved: the disk is "
                                    "full."));
  EXPECT_EQ(Manager().Images.size(), 1u);
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT FileName FROM Images"), ElementsAre("a.jpg"));
}

TEST_F(ProjectImagesTest, PathsThatDifferOnlyInLetterCaseAreTwoFiles) {
  Store("img_0001.jpg", "one", Date(2024, 1, 1));
  Store("IMG_0001.JPG", "one", Date(2024, 1, 2));
  Reopen();
  const auto byPath = Manager().GetImagesByPath();
  ASSERT_EQ(byPath.size(), 2u);
  EXPECT_EQ(byPath.count(Manager().Images.front()->FolderPath()), 1u);
  EXPECT_EQ(byPath.count(Manager().Images.back()->FolderPath()), 1u);
}

TEST_F(ProjectImagesTest, WhenTheFramesCannotBeReadNoImageIsDeleted) {
  Store("a.jpg", "x", Date(2024, 1, 1));
  Reopen();
  Exec(FileOf("Alpha"), "DROP TABLE ImageFrame");
  SqlConnection::ReleaseCachedHandles(FileOf("Alpha"));

  mBoxes->AnswerNext(Answer::Ok);
  Manager().DeleteUnusedImages();
  EXPECT_THAT(mBoxes->Texts(), ElementsAre("Delete 0 Unused Images From Project?"));
  EXPECT_EQ(Manager().Images.size(), 1u);
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT FileName FROM Images"), ElementsAre("a.jpg"));
}

TEST_F(ProjectImagesTest, LookupsAndSortsFollowTheListOrder) {
  Store("b.jpg", "one", Date(2024, 3, 1));
  Store("A.jpg", "one", Date(2024, 2, 1));
  Store("b.jpg", "two", Date(2024, 1, 1));
  Reopen();

  const auto byName = Manager().GetImageMapByName();
  ASSERT_EQ(byName.size(), 2u);
  EXPECT_EQ(byName.at("B.JPG"), Manager().Images.back());
  EXPECT_EQ(Manager().GetImagesByPath().size(), 3u);

  EXPECT_THAT(Names(Manager().SortedImagesByFilename()), ElementsAre("A.jpg", "b.jpg", "b.jpg"));
  std::vector<std::string> folders;
  for (const ImagePtr& image : Manager().SortedImagesByDate())
    folders.push_back(image->FolderPath());
  EXPECT_THAT(folders, ElementsAre("/photos/two/b.jpg", "/photos/one/A.jpg", "/photos/one/b.jpg"));

  const ImagePtr first = Manager().Images.front();
  EXPECT_EQ(Manager().GetImage(*first->Id), first);
  Manager().DeleteImage(*first->Id);
  EXPECT_EQ(Manager().GetImage(*first->Id), nullptr);
  EXPECT_EQ(Column(FileOf("Alpha"), "SELECT count(*) FROM Images"), std::vector<std::string>{"2"});
}

TEST_F(ProjectImagesTest, EqualDatesKeepTheOrderOfImportAcrossOpenings) {
  // Imported in this order, all taken in the same second, each reported as the import does.
  for (const char* name : {"c.jpg", "a.jpg", "b.jpg"}) {
    const ImagePtr image = Store(name, "x", Date(2024, 1, 1));
    AppServices::GetEventManager()->FireAsync(std::make_shared<ImageImportedEvent>(image->Id));
  }
  mClock->Advance(kBusTickMs);  // delivered newest first
  ASSERT_EQ(Manager().Images.size(), 3u);
  EXPECT_THAT(Names(Manager().SortedImagesByDate()), ElementsAre("c.jpg", "a.jpg", "b.jpg"));
  Manager().SortedImagesByFilename();
  EXPECT_THAT(Names(Manager().SortedImagesByDate()), ElementsAre("c.jpg", "a.jpg", "b.jpg"));
  Reopen();
  EXPECT_THAT(Names(Manager().SortedImagesByDate()), ElementsAre("c.jpg", "a.jpg", "b.jpg"));
}

TEST_F(ProjectImagesTest, AnEmptyProjectHasNoProfileAndTheTickStopsAtOnce) {
  EXPECT_TRUE(Manager().GetColorProfile().isEmpty());
  EXPECT_THAT(Manager().SortedImagesByDate(), IsEmpty());
  Reopen();
  mClock->Advance(ProjectManager::kThumbLoadPeriodMs);
  EXPECT_FALSE(Manager().ThumbLoadTimer().IsRunning());
  mBoxes->AnswerNext(Answer::Ok);
  Manager().DeleteUnusedImages();
  EXPECT_THAT(mBoxes->Texts(), ElementsAre("Delete 0 Unused Images From Project?"));
  EXPECT_THAT(TakeJournal(), ElementsAre("images changed"));
}

TEST_F(ProjectImagesTest, ProxiesAreCountedAndFlushed) {
  const int before = Image::ProxyCount();
  ImagePtr image = Store("a.jpg", "x", Date(2024, 1, 1));
  Manager().AddImage(image);
  EXPECT_EQ(Image::ProxyCount(), before + 1);
  Manager().FlushProxies();
  EXPECT_EQ(image->Proxy(), nullptr);
  EXPECT_EQ(Image::ProxyCount(), before);
}

// A tall stored thumbnail drawn smaller than it is is decoded at that size and kept so; when
// the record reads its row again and the row holds another thumbnail (a copy of the record
// stored it), the record draws that one, not the pixels decoded from the one it held.
TEST_F(ProjectImagesTest, ATallThumbnailReadAgainIsDrawnFromWhatTheRowHolds) {
  const auto tall = [](plat::Color colour) {
    auto picture = plat::Picture::Create(350, 3000);
    picture->Fill(colour);
    return picture;
  };
  const plat::Color red = plat::Color::RGB(255, 0, 0), blue = plat::Color::RGB(0, 0, 255);
  auto stored = Image::FromPicture(tall(red), "pano.jpg", "/photos/x/pano.jpg", Date(2024, 1, 1));
  stored->SetProxy(nullptr);
  ASSERT_TRUE(stored->Save());
  Reopen();
  ASSERT_EQ(Manager().Images.size(), 1u);
  const ImagePtr image = Manager().Images.front();
  const PicturePtr before = image->Picture(35, 300);
  ASSERT_TRUE(before);
  ASSERT_LT(before->Height(), 3000) << "decoded at the drawn size";
  EXPECT_EQ(before->Pixel(10, 100), red);

  auto copy = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
  copy->Load(false);
  copy->SetThumb(tall(blue));
  ASSERT_TRUE(copy->Save());
  image->Load(false);
  const PicturePtr after = image->Picture(35, 300);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Pixel(10, 100), blue);
}

// The images an import stores and hands over in this run, as the import window does.
class ImportedImagesTest : public ProjectImagesTest {
 protected:
  ImagePtr Import(const std::string& fileName) {
    auto picture = plat::Picture::Create(400, 300);
    picture->Fill(plat::Color(0x3060A0u));
    ImagePtr image = Image::FromPicture(picture, fileName, "/photos/" + fileName, std::nullopt);
    EXPECT_TRUE(image->Save()) << fileName;
    Manager().TakeStoredImport(image);
    AppServices::GetEventManager()->FireAsync(std::make_shared<ImageImportedEvent>(image->Id));
    mClock->Advance(kBusTickMs);
    return image;
  }
  void TearDown() override {
    ThumbCache::SetBytesBound(0);
    ProjectImagesTest::TearDown();
  }
};

// Without reloading the project: the imported records' thumbnails count toward the held
// bound from the moment they are stored, so the ones stored longest ago let theirs go and
// read them back from the project when they are drawn again.
TEST_F(ImportedImagesTest, ImportedImagesCountTowardTheHeldThumbnailBound) {
  constexpr int kImported = 12, kHeld = 4;
  const ImagePtr first = Import("img0.jpg");
  const std::int64_t bytes = ThumbCache::HeldBytes();
  ASSERT_GT(bytes, 0);
  ThumbCache::SetBytesBound(kHeld * bytes);
  for (int i = 1; i < kImported; ++i) Import("img" + std::to_string(i) + ".jpg");
  ASSERT_EQ(Manager().Images.size(), static_cast<size_t>(kImported));
  EXPECT_LE(ThumbCache::HeldBytes(), kHeld * bytes);
  int holding = 0;
  for (const ImagePtr& image : Manager().Images) holding += image->HasThumb();
  EXPECT_LE(holding, kHeld);
  EXPECT_FALSE(first->HasThumb());
  const PicturePtr again = first->Thumb();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Pixel(10, 10), plat::Color(0x3060A0u));
}

// A project closed (to the home) or replaced by another lets the pictures of its images
// go, even of records something else still holds, and none of them stays counted.
TEST_F(ImportedImagesTest, AClosedOrReplacedProjectGivesItsPicturesBack) {
  struct Case {
    const char* what;
    std::function<void(ProjectManager&)> leave;
  } cases[] = {
      {"closed", [](ProjectManager& m) { m.UnloadProject(); }},
      {"replaced by a new one", [](ProjectManager& m) { ASSERT_TRUE(m.AddProject("Beta")); }},
      {"replaced by another", [this](ProjectManager& m) { ASSERT_TRUE(m.LoadProject(mAlpha)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!Manager().HasProject() || Manager().CurrentProject() == mAlpha) {
      ASSERT_TRUE(Manager().AddProject(std::string("Gamma ") + c.what));
    }
    std::vector<ImagePtr> kept;
    for (int i = 0; i < 3; ++i) kept.push_back(Import("kept" + std::to_string(i) + ".jpg"));
    kept.front()->SetProxy(plat::Picture::Create(40, 30));
    ASSERT_GT(ThumbCache::HeldBytes(), 0);
    c.leave(Manager());
    EXPECT_EQ(ThumbCache::HeldBytes(), 0);
    EXPECT_EQ(ThumbCache::Size(), 0u);
    for (const ImagePtr& image : kept) {
      EXPECT_FALSE(image->HasThumb());
      EXPECT_EQ(image->Proxy(), nullptr);
    }
  }
}

// The run's end, as the application calls it before its statics go: the open project is
// dropped and its images let their pictures go and leave the thumbnail cache.
TEST_F(ImportedImagesTest, AtTheRunsEndTheOpenProjectAndItsPicturesGo) {
  const ImagePtr kept = Import("last.jpg");
  ASSERT_GT(ThumbCache::HeldBytes(), 0);
  IProjectManager& manager = Manager();
  manager.CloseAtExit();
  EXPECT_FALSE(Manager().HasProject());
  EXPECT_TRUE(Manager().Images.empty());
  EXPECT_EQ(ThumbCache::HeldBytes(), 0);
  EXPECT_FALSE(kept->HasThumb());
}
