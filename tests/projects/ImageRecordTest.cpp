// The image record over a project database: what a record made from an imported picture
// holds, the lazy reads of a record read without its pictures, and the imported-image event.
#include <chrono>
#include <ctime>
#include <fstream>

#include "LifecycleFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/ImageImportedEvent.h"
#include "images/Image.h"
#include "platform/Picture.h"
#include "projects/History.h"

// Each test starts with project Alpha added and current, so records have a database to be saved to
// and read back from. Records are built in memory by Image::FromPicture; where stored values
// matter, the record is saved and met again as a second object with the same id, which keeps the
// first one's memory out of the result.
class ImageRecordTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    ASSERT_TRUE(Manager().AddProject("Alpha"));
  }
};

// The thumbnail's shorter side is brought to 350 and small pictures are enlarged: 800 x 400 is
// scaled by 350/400 to 700 x 350, and 200 x 400 by 350/200 to 350 x 700. LastModified comes from
// the file at the path, not from the date passed in, so the missing file leaves it empty.
TEST_F(ImageRecordTest, ARecordFromAPictureHasAThumbnailAndTheFilesDate) {
  const auto file = Folder() / "photo.jpg";
  // The content need not be an image, as the pixels come from the Picture; the file only has to
  // exist and have a date.
  std::ofstream(file) << "x";
  struct Case {
    int width, height, thumbWidth, thumbHeight;
    std::string path;
    bool dated;
  } cases[] = {
      {800, 400, 700, 350, file.string(), true},
      {200, 400, 350, 700, (Folder() / "missing.jpg").string(), false},
  };
  for (const Case& c : cases) {
    auto image = Image::FromPicture(plat::Picture::Create(c.width, c.height), "photo.jpg", c.path,
                                    Date(2024, 1, 1));
    ASSERT_TRUE(image->HasThumb());
    EXPECT_EQ(image->Thumb()->Width(), c.thumbWidth) << c.path;
    EXPECT_EQ(image->Thumb()->Height(), c.thumbHeight) << c.path;
    EXPECT_EQ(image->OriginalWidth(), c.width);
    EXPECT_NE(image->Proxy(), nullptr);
    EXPECT_EQ(image->LastModified().has_value(), c.dated) << c.path;
  }
}

// The record keeps the file's modification time as local wall-clock fields.
TEST_F(ImageRecordTest, TheFilesDateIsItsLocalModificationTime) {
  const auto file = Folder() / "dated.jpg";
  std::ofstream(file) << "x";
  // tm counts years from 1900 and months from 0, so month 4 is May.
  std::tm local{};
  local.tm_year = 2021 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 4;
  local.tm_hour = 3;
  local.tm_min = 2;
  local.tm_sec = 1;
  // A negative value lets mktime work out whether summer time applies; 0 would move the moment by
  // an hour where it is in force.
  local.tm_isdst = -1;
  const auto moment = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // The file clock may count from another zero than the system clock, so the moment is converted
  // first.
  std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(moment));
  auto image =
      Image::FromPicture(plat::Picture::Create(40, 30), "dated.jpg", file.string(), std::nullopt);
  EXPECT_EQ(image->LastModified(), Date(2021, 5, 4, 3, 2, 1));
}

TEST_F(ImageRecordTest, ARecordWithOnlyItsIdReadsTheRestOnFirstUse) {
  auto stored = Image::FromPicture(plat::Picture::Create(40, 30), "photo.jpg", "/photos/photo.jpg",
                                   Date(2023, 6, 1));
  stored->Save();

  auto image = PersistentObject::New<Image>(stored->Id);
  // Asked before Thumb, which reads the stored picture; HasThumb itself loads nothing.
  EXPECT_FALSE(image->HasThumb());
  EXPECT_EQ(image->FileName(), "photo.jpg");
  EXPECT_EQ(image->FolderPath(), "/photos/photo.jpg");
  EXPECT_EQ(image->CaptureDate(), Date(2023, 6, 1));
  EXPECT_EQ(image->Proxy(), nullptr);
  ASSERT_NE(image->Thumb(), nullptr);
  EXPECT_EQ(image->Thumb()->Height(), Image::kThumbSide);
}

TEST_F(ImageRecordTest, AnImportedImageJoinsTheListWithItsThumbnail) {
  auto stored = Image::FromPicture(plat::Picture::Create(40, 30), "new.jpg", "/photos/new.jpg",
                                   Date(2023, 6, 1));
  stored->Save();
  // The event carries only the id, so the manager lists an object of its own, with the thumbnail
  // but without the proxy that the stored record got from FromPicture.
  AppServices::GetEventManager()->FireEvent(std::make_shared<ImageImportedEvent>(stored->Id));

  ASSERT_EQ(Manager().Images.size(), 1u);
  EXPECT_NE(Manager().Images[0], stored);
  EXPECT_TRUE(Manager().Images[0]->HasThumb());
  EXPECT_EQ(Manager().Images[0]->Proxy(), nullptr);
}

// The history is one shared instance, and its Subject would otherwise still hold the project that
// was left.
TEST_F(ImageRecordTest, SwitchingProjectsResetsTheUndoHistory) {
  History::Instance().Subject = Manager().CurrentProject();
  ASSERT_TRUE(Manager().AddProject("Beta"));
  EXPECT_EQ(History::Instance().Subject, nullptr);
}
