#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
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
  // The file's import once its reading is over, asking as the window's ticks do (bounded).
  static ImportPreparer::Prepared TakeWhenRead(ImportPreparer& preparer,
                                               const plat::FolderItem& file) {
    for (int i = 0; i < 2000; ++i) {
      if (auto taken = preparer.Take(file)) return std::move(*taken);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << file.Name() << " was never read";
    return {};
  }
  // The same file as read on the spot.
  static void ExpectAsReadNow(const ImportPreparer::Prepared& taken, const plat::FolderItem& file) {
    const auto now = ImportPreparer::Prepare(file).Image;
    const auto& prepared = taken.Image;
    ASSERT_EQ(prepared.has_value(), now.has_value()) << file.Name();
    if (!now) {
      EXPECT_FALSE(taken.Failure.empty()) << file.Name() << " fails with the decoder's reason";
      return;
    }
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
      std::vector<std::string> takenPaths;
      for (int index : c.taken) {
        const plat::FolderItem& file = index < 0 ? *stray : *files[size_t(index)];
        const bool again = std::count(takenPaths.begin(), takenPaths.end(), file.NativePath()) > 0;
        takenPaths.push_back(file.NativePath());
        const auto taken = TakeWhenRead(preparer, file);
        // A file the window never planned, or takes again, is a fault of the caller: it
        // fails, and the files after it are read all the same.
        if (index < 0 || again) {
          EXPECT_FALSE(taken.Image) << file.Name();
          EXPECT_FALSE(taken.Failure.empty()) << file.Name();
        } else {
          ExpectAsReadNow(taken, file);
        }
      }
    }
  }
}

TEST_F(ImportPreparerTest, APreparedFileHoldsItsProxyAsTheBytesItsSaveStores) {
  // Upright, turned by its EXIF block, and with a camera profile to convert from.
  const auto files = Files({"landscape_1.jpg", "portrait_1.jpg", "Canon_40D.jpg"});
  ImportPreparer preparer(files, 2);
  for (const auto& file : files) {
    const auto prepared = TakeWhenRead(preparer, *file).Image;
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
    // The thumbnail keeps the pixels it was made with beside its bytes, so the record can
    // let them go and have them decoded from the bytes when next drawn.
    EXPECT_TRUE(prepared->Thumb->IsDecoded()) << file->Name();
    EXPECT_EQ(std::as_const(*prepared->Thumb).Image(), decoded->Thumb->Image()) << file->Name();
    const auto undecoded = prepared->Thumb->Undecoded();
    ASSERT_TRUE(undecoded) << file->Name();
    EXPECT_EQ(std::as_const(*undecoded).Image(), decoded->Thumb->Image()) << file->Name();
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
  ExpectAsReadNow(TakeWhenRead(preparer, *files[0]), *files[0]);
  EXPECT_LE(preparer.InFlight(), preparer.Ahead());
}

TEST_F(ImportPreparerTest, ReleasingItMidwayStopsTheTasks) {
  std::vector<std::string> photos(10, "jolla.jpg");
  const auto files = Files(photos);
  {
    ImportPreparer preparer(files, 3);
    ExpectAsReadNow(TakeWhenRead(preparer, *files[0]), *files[0]);
  }
  // A task still reading when the preparer goes must neither touch it nor keep the files
  // it has not begun; the tear-down's clock then releases the tasks.
}

// A reading whose allocation fails (the memory of a large import running short) is tried
// once more on a task; when that fails too, the file fails alone with its reason, and the
// files after it are read as ever.
TEST_F(ImportPreparerTest, AFileWhoseAllocationFailsIsTriedOnceMoreThenFailsAlone) {
  const auto files = Files({"landscape_1.jpg", "portrait_1.jpg", "Canon_40D.jpg", "jolla.jpg"});
  const std::string failing = files[1]->NativePath();
  for (const int failures : {1, 2}) {
    for (int workers : {1, 3}) {
      SCOPED_TRACE("allocation fails " + std::to_string(failures) + " times, workers " +
                   std::to_string(workers));
      std::atomic<int> throws{0};
      const ImportPreparer::Reader read = [&](const plat::FolderItem& file) {
        EXPECT_FALSE(plat::Threads::IsMainThread()) << "the window's thread reads nothing";
        if (file.NativePath() == failing && throws < failures) {
          ++throws;
          throw std::bad_alloc();
        }
        return ImportPreparer::Prepare(file);
      };
      ImportPreparer preparer(files, workers, read);
      ExpectAsReadNow(TakeWhenRead(preparer, *files[0]), *files[0]);
      const auto taken = TakeWhenRead(preparer, *files[1]);
      EXPECT_EQ(throws, failures);
      if (failures == 1) {
        ExpectAsReadNow(taken, *files[1]);
      } else {
        EXPECT_FALSE(taken.Image);
        EXPECT_EQ(taken.Failure, "not enough memory to read it");
      }
      for (size_t i = 2; i < files.size(); ++i)
        ExpectAsReadNow(TakeWhenRead(preparer, *files[i]), *files[i]);
    }
  }
}

// A reader that never comes back (one waiting for a thread that cannot be made) never holds
// the window: a take while it reads hands back nothing at once, the file fails once the
// deadline has passed, and a new task reads the files after it.
TEST_F(ImportPreparerTest, AReaderThatNeverEndsFailsItsFileAfterTheDeadlineAndTheRestAreRead) {
  const auto files = Files({"landscape_1.jpg", "portrait_1.jpg", "Canon_40D.jpg", "no_exif.jpg"});
  const std::string blocked = files[1]->NativePath();
  // The blocked reader is let go at the end, so the test leaves no thread behind.
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto reached = std::make_shared<std::atomic<bool>>(false);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  const ImportPreparer::Reader read = [released, reached, ended,
                                       blocked](const plat::FolderItem& file) {
    if (file.NativePath() != blocked) return ImportPreparer::Prepare(file);
    *reached = true;
    released.wait();
    *ended = true;
    return ImportPreparer::Prepared{};
  };
  constexpr std::chrono::milliseconds kDeadline{2000};
  {
    ImportPreparer preparer(files, 1, read, kDeadline);
    ExpectAsReadNow(TakeWhenRead(preparer, *files[0]), *files[0]);
    for (int i = 0; i < 1000 && !*reached; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(*reached);
    EXPECT_FALSE(preparer.Take(*files[1])) << "still within the deadline";
    const auto taken = TakeWhenRead(preparer, *files[1]);
    EXPECT_FALSE(taken.Image);
    EXPECT_THAT(taken.Failure, ::testing::HasSubstr("did not end within"));
    for (size_t i = 2; i < files.size(); ++i)
      ExpectAsReadNow(TakeWhenRead(preparer, *files[i]), *files[i]);
  }
  release->set_value();
  for (int i = 0; i < 1000 && !*ended; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Released (the import cancelled or its window closed) while a reading hangs, long before
// its deadline: the release waits only briefly, so a Cancel never holds the window for a
// read that may never end. With the deadline's wait it hung for the hour.
TEST_F(ImportPreparerTest, ReleasingItWhileAReadingHangsDoesNotWaitForTheDeadline) {
  const auto files = Files({"landscape_1.jpg", "portrait_1.jpg"});
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto reached = std::make_shared<std::atomic<bool>>(false);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  const ImportPreparer::Reader read = [released, reached, ended](const plat::FolderItem&) {
    *reached = true;
    released.wait();
    *ended = true;
    return ImportPreparer::Prepared{};
  };
  {
    ImportPreparer preparer(files, 1, read, std::chrono::hours(1));
    for (int i = 0; i < 1000 && !*reached; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(*reached);
  }
  EXPECT_FALSE(*ended) << "the release waited for the reading";
  release->set_value();
  for (int i = 0; i < 1000 && !*ended; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The readers are sized by the processors the process may use (a container's or taskset's
// share), not by every processor of the machine: all of them but one.
TEST_F(ImportPreparerTest, ReadersAreSizedByTheProcessorsTheProcessMayUse) {
  const struct {
    int cores;
    int workers;
  } cases[] = {{1, 1}, {2, 1}, {4, 3}, {5, 4}, {8, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cores);
    int workers = 0;
    if (!testsupport::RunOnCores(c.cores, [&] { workers = ImportPreparer::DefaultWorkers(); }))
      continue;  // a machine of fewer processors
    EXPECT_EQ(workers, c.workers);
  }
}
