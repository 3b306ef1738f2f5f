// The collage item and its page: construction, the fixed geometry, the one zone, page
// copies for trying layouts, and what the item reports about its images.
#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "CollageFixture.h"
#include "pages/StampraLook.h"
#include "persistence/ClassInfo.h"
#include "persistence/PropertyInfo.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using CollageTest = CollageFixture;

// Collects the keys in the container's own order and checks on the way that each value is true.
// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
std::vector<std::string> Keys(const ImageStats& stats) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : stats) {
    EXPECT_TRUE(value) << key;
    keys.push_back(key);
  }
  return keys;
}

TEST_F(CollageTest, ANewCollageHasABlackPageWithItsLookAndNoZone) {
  auto collage = PersistentObject::New<Collage>();
  EXPECT_EQ(collage->ItemType, GlobalDefs::EnumSubProjects::Collage);
  ASSERT_NE(collage->Page, nullptr);
  EXPECT_EQ(collage->Page->DZ(), nullptr);
  // The ids are held by pointer: this line asks for the very same id object, while the
  // dereferenced checks compare the id values.
  EXPECT_EQ(collage->Page->ProjectItemId, collage->Id);
  EXPECT_NE(*collage->Page->Id, *collage->Id);
  EXPECT_EQ(collage->Page->GetBackgroundColor(), plat::Color(0x00000000u));
  ASSERT_NE(collage->Page->Look(), nullptr);
  EXPECT_EQ(*collage->Page->Look()->Id, *collage->Page->LookId);
  ASSERT_NE(collage->Page->Bucket, nullptr);
  EXPECT_THAT(collage->Page->Bucket->Bucket, IsEmpty());
  EXPECT_THAT(collage->GetPages(), ElementsAre(collage->Page));
  // Neither query may fail for want of a zone: both must come back empty.
  EXPECT_THAT(collage->GetImageReferences(), IsEmpty());
  EXPECT_THAT(Keys(collage->GetImageStats("FolderPath")), IsEmpty());
}

TEST_F(CollageTest, ThePageIsAlwaysFiveThousandByTenThousand) {
  auto page = CollagePage::Create(std::make_shared<Guid>());
  // The stored size keeps the page default and takes no part.
  EXPECT_EQ(page->GetWidth(), 5000);
  EXPECT_EQ(page->GetHeight(), 10000);
  for (const char* stored : {"Width", "Height"}) {
    // Reads the stored value by property name, past GetWidth() and GetHeight(), which answer 5000
    // and 10000 while the property holds 100.
    const PropertyInfo* property = page->ClassDescription().FindProperty(stored);
    ASSERT_NE(property, nullptr) << stored;
    EXPECT_EQ(property->GetValue(*page).ToInt32(), 100) << stored;
  }
}

TEST_F(CollageTest, SettingTheZoneAddsItOnceOrReplacesTheFirstChild) {
  auto page = CollagePage::Create(std::make_shared<Guid>());
  auto first = DropZone::Create(0, 0, 1, 1, page->Id);
  page->SetDZ(first);
  EXPECT_EQ(page->DZ(), first);
  auto second = DropZone::Create(0, 0, 1, 1, page->Id);
  page->SetDZ(second);
  EXPECT_EQ(page->DZ(), second);
  // DZ() alone would not reveal a first zone left behind among the children, so they are counted
  // too.
  EXPECT_EQ(page->Children.size(), 1u);
}

TEST_F(CollageTest, ACopyKeepsTheIdsAndZoneSettingsWithFreshFramesOfTheSameImages) {
  auto page = CollagePage::Create(std::make_shared<Guid>());
  const auto images = Photos(3);
  auto zone = AddZone(*page, images);
  // Line count, aspect ratio and the rest are given values a fresh zone does not have, such as
  // false for DynamicLineCount, which starts as true. A copy that merely built a new zone would
  // fail.
  zone->LineCount = 2;
  zone->DynamicLineCount = false;
  zone->SetAspectRatio(1);
  zone->RowSizes = {2, 1};
  zone->RowSizeLocked = {true, false};
  zone->Opacity = 0.5;
  // Only the middle frame is edited. The copy must drop these edits, and the source must still
  // have them at the end.
  auto& edited = *zone->ImageFrames[1];
  edited.Scale = 1.8;
  edited.Tilt = 12;
  edited.CenterX = 0.2;
  edited.FlipHorizontally = true;
  edited.Opacity = 0.4;
  edited.RecolorType = 2;

  auto copy = page->CopyPage();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, page);
  // Page and zone copies are new objects under the old ids, so code that tells pages apart by id
  // sees the copy and its source as one.
  EXPECT_EQ(*copy->Id, *page->Id);
  EXPECT_EQ(*copy->ProjectItemId, *page->ProjectItemId);
  EXPECT_EQ(*copy->LookId, *page->LookId);
  EXPECT_EQ(copy->GetBackgroundColor(), page->GetBackgroundColor());
  ASSERT_EQ(copy->Children.size(), 1u);
  auto zoneCopy = copy->DZ();
  ASSERT_NE(zoneCopy, nullptr);
  EXPECT_NE(zoneCopy, zone);
  EXPECT_EQ(*zoneCopy->Id, *zone->Id);
  EXPECT_EQ(zoneCopy->LineCount, 2);
  EXPECT_FALSE(zoneCopy->DynamicLineCount);
  EXPECT_EQ(zoneCopy->AspectRatio, 1);
  EXPECT_EQ(zoneCopy->RowSizeString(), zone->RowSizeString());
  EXPECT_DOUBLE_EQ(zoneCopy->Opacity, 0.5);

  ASSERT_EQ(zoneCopy->ImageFrames.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& fresh = zoneCopy->ImageFrames[i];
    EXPECT_NE(fresh, zone->ImageFrames[i]);
    // Frames differ from page and zone here: each gets a new id.
    EXPECT_NE(*fresh->Id, *zone->ImageFrames[i]->Id);
    // The image record itself is shared, not duplicated; the frame takes its size from it.
    EXPECT_EQ(fresh->Image(), images[i]);
    // This id also matches the zone copy, since both zones carry the same one.
    EXPECT_EQ(*fresh->DropzoneId, *zone->Id);
    EXPECT_DOUBLE_EQ(fresh->Width(), images[i]->Width());
    EXPECT_DOUBLE_EQ(fresh->Height(), images[i]->Height());
    EXPECT_DOUBLE_EQ(fresh->Scale, 1);
    EXPECT_DOUBLE_EQ(fresh->Tilt, 0);
    EXPECT_DOUBLE_EQ(fresh->CenterX, 0.5);
    EXPECT_DOUBLE_EQ(fresh->CenterY, 0.5);
    EXPECT_FALSE(fresh->FlipHorizontally);
    EXPECT_DOUBLE_EQ(fresh->Opacity, 1);
    EXPECT_EQ(fresh->RecolorType, 0);
  }
  // The source keeps its own frames as they were.
  EXPECT_DOUBLE_EQ(zone->ImageFrames[1]->Scale, 1.8);
  EXPECT_EQ(zone->ImageFrames[1]->Image(), images[1]);
}

TEST_F(CollageTest, AFrameWaitingForAnImageIsCopiedEmptyInItsPlace) {
  auto page = CollagePage::Create(std::make_shared<Guid>());
  const auto images = Photos(2);
  auto zone = AddZone(*page, {images[0]});
  // Built by hand because the frame has no image; it is placed between two filled frames so that a
  // shift in position would show.
  auto waiting = PersistentObject::New<ImageFrame>();
  waiting->SetImage(nullptr);
  waiting->SetParentDZ(zone);
  zone->ImageFrames.push_back(waiting);
  zone->ImageFrames.push_back(ImageFrame::Create(images[1], zone));

  auto copy = page->CopyPage();
  const auto& frames = copy->DZ()->ImageFrames;
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0]->Image(), images[0]);
  EXPECT_EQ(frames[1]->Image(), nullptr);
  EXPECT_NE(frames[1], waiting);
  EXPECT_NE(*frames[1]->Id, *waiting->Id);
  EXPECT_EQ(*frames[1]->DropzoneId, *zone->Id);
  EXPECT_EQ(frames[2]->Image(), images[1]);

  // The waiting frame takes a place in the rows like any other.
  std::mt19937 random(5);
  copy->GenerateLayout(random);
  EXPECT_EQ(copy->DZ()->ImageFrames.size(), 3u);
  // The sizes add up to 3, not 2, so the empty frame was counted. The seed does not matter, as the
  // sum equals the frame count for any draw.
  EXPECT_EQ(std::accumulate(copy->DZ()->RowSizes.begin(), copy->DZ()->RowSizes.end(), 0), 3);
}

TEST_F(CollageTest, APageWithoutAZoneCopiesWithoutOneAndKeepsItsLayout) {
  auto page = CollagePage::Create(std::make_shared<Guid>());
  auto thumbnail = plat::Picture::Create(2, 2);
  page->SetThumbnail(thumbnail);
  auto copy = page->CopyPage();
  EXPECT_EQ(*copy->Id, *page->Id);
  EXPECT_THAT(copy->Children, IsEmpty());
  // No zone means nothing to lay out. A completed layout clears the thumbnail, so finding it still
  // there shows that the call returned without doing its work.
  page->GenerateLayout();
  EXPECT_THAT(page->Children, IsEmpty());
  EXPECT_EQ(page->Thumbnail(), thumbnail);

  // A zone without frames has no row count to draw from.
  auto zone = AddZone(*page, {});
  const std::string rows = zone->RowSizeString();
  page->GenerateLayout();
  // A layout leaves an aspect ratio of 0 or 1 and a fixed line count, so 2 and true show that the
  // zone was not touched.
  EXPECT_EQ(zone->AspectRatio, 2);
  EXPECT_TRUE(zone->DynamicLineCount);
  EXPECT_EQ(zone->RowSizeString(), rows);
  EXPECT_EQ(page->Thumbnail(), thumbnail);
  EXPECT_THAT(page->CopyPage()->DZ()->ImageFrames, IsEmpty());
}

// An image framed twice is listed twice, and a frame without an image adds no entry: four frames
// give three ids, in frame order.
TEST_F(CollageTest, ImageReferencesListEveryFramedImageInOrder) {
  auto collage = PersistentObject::New<Collage>();
  auto twice = Photo(300, 200);
  auto once = Photo(200, 300);
  auto zone = AddZone(*collage->Page, {twice, once, twice});
  auto empty = PersistentObject::New<ImageFrame>();
  empty->SetImage(nullptr);
  zone->ImageFrames.push_back(empty);
  EXPECT_THAT(collage->GetImageReferences(), ElementsAre(twice->Id, once->Id, twice->Id));
}

TEST_F(CollageTest, ImageStatsGiveTheDistinctValuesOfTheFramedImages) {
  auto collage = PersistentObject::New<Collage>();
  AddZone(*collage->Page, {Photo(300, 200, "/a"), Photo(300, 200, "/b"), Photo(200, 300, "/a")});
  // Three images lie in two folders, and "/a" is reported once. The order of the keys is left
  // open.
  EXPECT_THAT(Keys(collage->GetImageStats("FolderPath")), UnorderedElementsAre("/a", "/b"));
}

}  // namespace
