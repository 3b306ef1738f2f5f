#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "images/ImageHelper.h"
#include "library/ImportPreparer.h"
#include "platform/Threads.h"
#include "platform/Timer.h"

namespace fs = std::filesystem;

namespace {

class ImportPreparerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::TimerService::SetInstance(mClock);
    mFolder = testsupport::FreshFolder("prepare");
  }
  void TearDown() override {
    // The tasks' last notices are raised on the clock, which releases them.
    for (int i = 0; i < 20; ++i) mClock->Advance(20);
    plat::TimerService::SetInstance(nullptr);
  }
  // Copies of test photographs under names of their own, in order.
  std::vector<plat::FolderItemPtr> Files(const std::vector<std::string>& photos) {
    std::vector<plat::FolderItemPtr> files;
    for (size_t i = 0; i < photos.size(); ++i) {
      const fs::path copy = mFolder / (std::to_string(i) + "_" + photos[i]);
      fs::copy_file(testsupport::Photo(photos[i]), copy, fs::copy_options::overwrite_existing);
      files.push_back(std::make_shared<plat::FolderItem>(copy));
    }
    return files;
  }
  // The same file as read on the spot.
  static void ExpectAsReadNow(const ImportPreparer::Prepared& prepared,
                              const plat::FolderItem& file) {
    const auto now = ImportPreparer::Prepare(file);
    ASSERT_EQ(prepared.has_value(), now.has_value()) << file.Name();
    if (!now) return;
    EXPECT_EQ(prepared->FolderPath, now->FolderPath);
    EXPECT_EQ(prepared->OriginalWidth, now->OriginalWidth);
    EXPECT_EQ(prepared->OriginalHeight, now->OriginalHeight);
    EXPECT_EQ(prepared->Proxy->Image(), now->Proxy->Image()) << file.Name();
    EXPECT_EQ(prepared->Thumb->Image(), now->Thumb->Image()) << file.Name();
    // The stored form was made ahead and matches the pictures.
    EXPECT_EQ(prepared->Proxy->ToPng(), now->Proxy->ToPng()) << file.Name();
    EXPECT_EQ(prepared->Thumb->ToPng(), now->Thumb->ToPng()) << file.Name();
  }

  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  fs::path mFolder;
};

}  // namespace

TEST_F(ImportPreparerTest, FilesTakenInAnyPatternComeOutAsReadOnTheSpot) {
  const auto files =
      Files({"landscape_1.jpg", "portrait_1.jpg", "corrupted.jpg", "Canon_40D.jpg",
             "invalid_image00971.jpg", "jolla.jpg", "no_exif.jpg", "landscape_2.jpg"});
  const auto stray = Files({"BlueSquare.jpg"}).front();
  struct Case {
    std::string name;
    std::vector<int> taken;  // indexes into files; -1 the file outside the plan
  };
  const Case cases[] = {
      {"in order", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"some passed over", {1, 4, 7}},
      {"one outside the plan between", {0, -1, 1, 2}},
      {"a file again after its turn", {3, 3, 2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int workers : {1, 3}) {
      ImportPreparer preparer(files, workers);
      for (int index : c.taken) {
        const plat::FolderItem& file = index < 0 ? *stray : *files[size_t(index)];
        ExpectAsReadNow(preparer.Take(file), file);
      }
    }
  }
}

TEST_F(ImportPreparerTest, APreparedFileHoldsItsProxyAsTheBytesItsSaveStores) {
  // Upright, turned by its EXIF block, and with a camera profile to convert from.
  const auto files = Files({"landscape_1.jpg", "portrait_1.jpg", "Canon_40D.jpg"});
  ImportPreparer preparer(files, 2);
  for (const auto& file : files) {
    const auto prepared = preparer.Take(*file);
    ASSERT_TRUE(prepared) << file->Name();
    // The proxy's pixels are not held while the record waits for its save...
    EXPECT_FALSE(prepared->Proxy->IsDecoded()) << file->Name();
    EXPECT_GT(prepared->Proxy->EncodedSize(), 0) << file->Name();
    // ...and its bytes are those pixels, the decode's own.
    const auto decoded = ImageHelper::ImportPictureToImageMBS(*file, true, {}, true);
    ASSERT_TRUE(decoded) << file->Name();
    EXPECT_EQ(prepared->Proxy->Width(), decoded->Proxy->Width()) << file->Name();
    EXPECT_EQ(prepared->Proxy->Height(), decoded->Proxy->Height()) << file->Name();
    EXPECT_EQ(std::as_const(*prepared->Proxy).Image(), decoded->Proxy->Image()) << file->Name();
  }
}

TEST_F(ImportPreparerTest, OnlyAFewFilesAreHeldAheadOfTheNextTaken) {
  std::vector<std::string> photos(12, "landscape_3.jpg");
  const auto files = Files(photos);
  ImportPreparer preparer(files, 2);
  ASSERT_EQ(preparer.Ahead(), 4);
  // Wait (bounded) until the tasks have filled what they may fill, then give them the time
  // to overreach if they would.
  for (int i = 0; i < 1000 && preparer.InFlight() < preparer.Ahead(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(preparer.InFlight(), preparer.Ahead());
  ExpectAsReadNow(preparer.Take(*files[0]), *files[0]);
  EXPECT_LE(preparer.InFlight(), preparer.Ahead());
}

TEST_F(ImportPreparerTest, ReleasingItMidwayStopsTheTasks) {
  std::vector<std::string> photos(10, "jolla.jpg");
  const auto files = Files(photos);
  {
    ImportPreparer preparer(files, 3);
    ExpectAsReadNow(preparer.Take(*files[0]), *files[0]);
  }
  // A task still reading when the preparer goes must neither touch it nor keep the files
  // it has not begun; the tear-down's clock then releases the tasks.
}

// A reading that throws on a task (an allocation failing under the memory of a large import)
// neither holds the window's take for ever nor stops the files after it: the file is read
// again when taken, and a read that throws there too is the caller's to report.
TEST_F(ImportPreparerTest, AFileWhoseReadingThrowsOnATaskIsReadAgainWhenTaken) {
  const auto files = Files({"landscape_1.jpg", "portrait_1.jpg", "Canon_40D.jpg", "jolla.jpg"});
  const std::string failing = files[1]->NativePath();
  for (const bool onTheSpotToo : {false, true}) {
    for (int workers : {1, 3}) {
      SCOPED_TRACE(std::string(onTheSpotToo ? "throws wherever read" : "throws on a task") +
                   ", workers " + std::to_string(workers));
      std::atomic<int> throws{0};
      const ImportPreparer::Reader read = [&](const plat::FolderItem& file) {
        if (file.NativePath() == failing && (onTheSpotToo || !plat::Threads::IsMainThread())) {
          ++throws;
          throw std::bad_alloc();
        }
        return ImportPreparer::Prepare(file);
      };
      ImportPreparer preparer(files, workers, read);
      for (int i = 0; i < 1000 && throws == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ASSERT_EQ(throws, 1) << "a task reached the file";
      ExpectAsReadNow(preparer.Take(*files[0]), *files[0]);
      if (onTheSpotToo)
        EXPECT_THROW(preparer.Take(*files[1]), std::bad_alloc);
      else
        ExpectAsReadNow(preparer.Take(*files[1]), *files[1]);
      for (size_t i = 2; i < files.size(); ++i) ExpectAsReadNow(preparer.Take(*files[i]), *files[i]);
    }
  }
}

// The readers are sized by the processors the process may use (a container's or taskset's
// share), not by every processor of the machine.
TEST_F(ImportPreparerTest, ReadersAreSizedByTheProcessorsTheProcessMayUse) {
  const struct {
    int cores;
    int workers;
  } cases[] = {{1, 1}, {2, 1}, {4, 2}, {8, 4}, {14, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cores);
    int workers = 0;
    if (!testsupport::RunOnCores(c.cores, [&] { workers = ImportPreparer::DefaultWorkers(); }))
      continue;  // a machine of fewer processors
    EXPECT_EQ(workers, c.workers);
  }
}
