/*
 * Checks the two calls that rearrange the images of an album page. AutoLayout replaces the page's
 * zones with those of a numbered preset and deals the images into them, while ShuffleImages keeps
 * the zones and redistributes the images among their frames. Each test puts zones on the spread
 * that SetUp loads, runs one of the calls and reads the outcome back from the page. The source of
 * randomness is passed in, and since the dealing order may vary, images are mostly compared as
 * unordered sets.
 */
#include <algorithm>
#include <random>
#include <set>

#include "AlbumFixture.h"
#include "album/AlbumSinglePage.h"
#include "album/PageLayoutPresets.h"
#include "pages/CanvasText.h"

namespace {

// A 24 x 12 inch album at 300 dpi with the default cut and page buffer.
class AutoLayoutTest : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    mPage = LoadSpreadWithNewPage();
  }
  // Widths count up from 300 at a height of 200, so n = 3 gives 300 x 200, 301 x 200 and 302 x
  // 200: all wider than tall, and each a separate object.
  std::vector<std::shared_ptr<Image>> Landscapes(int n) {
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < n; ++i) images.push_back(MakeImage(300 + i, 200));
    return images;
  }
  // Ignores order but keeps repeats, so an image lost or dealt twice makes two sets differ. The
  // pointers own nothing.
  static std::multiset<Image*> Set(const std::vector<std::shared_ptr<Image>>& images) {
    std::multiset<Image*> set;
    for (const auto& image : images) set.insert(image.get());
    return set;
  }

  AlbumPagePtr mPage;
  // Records in Asked the ranges drawn from it, which lets a test prove that no draw was made.
  ScriptedRandom mShuffle;
};

TEST_F(AutoLayoutTest, ImagesAreDealtIntoTheNewZones) {
  struct Case {
    std::int32_t Preset;
    int Images;
    std::vector<std::size_t> Frames;
  };
  // Frames lists the count per new zone. Presets 1, 6 and 10 split evenly with the odd image going
  // to the first zone (5 gives 3 and 2), while 2, 3, 7, 9 and 11 put one image in the first zone
  // and the rest in the second. A zone that gets no image still exists, with 0 frames.
  const Case cases[] = {
      {0, 7, {7}},     {1, 5, {3, 2}},  {2, 5, {1, 4}},  {3, 5, {1, 4}}, {4, 3, {3}},
      {5, 4, {4}},     {6, 5, {3, 2}},  {7, 5, {1, 4}},  {8, 2, {1, 1}}, {9, 5, {1, 4}},
      {10, 1, {1, 0}}, {10, 5, {3, 2}}, {11, 5, {1, 4}}, {2, 0, {0, 0}}, {11, 1, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "preset " << c.Preset << ", " << c.Images << " images");
    mPage->Children.clear();
    const auto images = Landscapes(c.Images);
    // Spread over two old zones, so the pool has to gather them.
    const auto middle = images.begin() + c.Images / 2;
    // Five images split into 2 and 3. With one image the first old zone is empty, and with none
    // both are, so gathering has to cope with empty zones too.
    AddZone(*mPage, {images.begin(), middle});
    AddZone(*mPage, {middle, images.end()});
    // A picture has to be there beforehand, or the null check below would prove nothing about the
    // layout dropping it.
    mPage->SetThumbnail(plat::Picture::Create(4, 4));

    mPage->AutoLayout(c.Preset, nullptr, mShuffle);
    EXPECT_EQ(FramesPerZone(*mPage), c.Frames);
    EXPECT_EQ(Set(ImagesOn(*mPage)), Set(images));
    EXPECT_TRUE(mPage->Bucket->Bucket.empty());
    EXPECT_EQ(mPage->Thumbnail(), nullptr);
  }
}

TEST_F(AutoLayoutTest, TheNewZonesAreThePresetsOnThePagesOwnSize) {
  // The sizes are in pixels: 24 inches at 300 dpi are 7200, and 12 inches are 3600.
  const std::pair<AlbumPagePtr, PresetPage> pages[] = {
      {mPage, {7200, 3600, 300, 0.125, 150.0 / 3600}},
      // A single page of 12 x 12 inches takes its own size, cut on all four sides.
      {AlbumSinglePage::Create(mAlbum->Id), {3600, 3600, 300, 0.125, 150.0 / 3600}},
  };
  // The last two numbers are the size of a single page; they make it 3600 pixels wide where the
  // spread has 7200.
  mAlbum->SetPrintSize(MakeSize(24, 12, 300, "Inches", 12, 12));
  mAlbum->Pages = {mAlbum->Pages.front(), mPage, mAlbum->Pages.back()};
  for (const auto& [page, measures] : pages) {
    for (std::int32_t preset = 0; preset < PageLayoutPresets::kCount; ++preset) {
      SCOPED_TRACE(testing::Message() << page->PageType << " preset " << preset);
      // Each round lays out over the zones of the preset before it, so the matching count also
      // shows that none of those stayed behind.
      page->AutoLayout(preset, nullptr, mShuffle);
      const auto expected = PageLayoutPresets::Zones(preset, measures);
      const auto zones = Zones(*page);
      ASSERT_EQ(zones.size(), expected.size());
      for (std::size_t i = 0; i < zones.size(); ++i) {
        EXPECT_DOUBLE_EQ(zones[i]->LeftPercent, expected[i].Left);
        EXPECT_DOUBLE_EQ(zones[i]->TopPercent, expected[i].Top);
        EXPECT_DOUBLE_EQ(zones[i]->WidthPercent, expected[i].Width);
        EXPECT_DOUBLE_EQ(zones[i]->HeightPercent, expected[i].Height);
        EXPECT_EQ(zones[i]->AspectRatio, expected[i].AspectRatio);
        EXPECT_EQ(zones[i]->Fill, expected[i].Fill);
        EXPECT_EQ(*zones[i]->PageId, *page->Id);
      }
    }
  }
}

TEST_F(AutoLayoutTest, TextsStayInOrderAndTheOldZonesTakeTheirStylesWithThem) {
  auto first = PersistentObject::New<CanvasText>();
  auto second = PersistentObject::New<CanvasText>();
  const auto images = Landscapes(2);
  // The null makes an empty frame. Zones and texts alternate on the page, so the texts have to be
  // picked out from between the zones.
  auto styled = AddZone(*mPage, {images[0], nullptr});
  mPage->Children.push_back(first);
  AddZone(*mPage, {images[1], images[1]});
  mPage->Children.push_back(second);
  AddZone(*mPage, {});
  // Every value set here differs from what a new zone is expected to hold, so a style carried over
  // would show.
  styled->SetImageBuffer(0.3);
  styled->SetKeylineThickness(0.02);
  styled->SetKeylineColor(plat::Color(0x00FF0000u));
  styled->SetDropShadowAmount(0.5);
  styled->SetRecolorType(2);
  styled->ImageFrames[0]->Scale = 3;

  // Preset 4 has a single zone, hence three children: the two texts in their old order, then the
  // zone.
  mPage->AutoLayout(4, nullptr, mShuffle);
  ASSERT_EQ(mPage->Children.size(), 3u);
  EXPECT_EQ(mPage->Children[0], first);
  EXPECT_EQ(mPage->Children[1], second);
  auto zone = std::dynamic_pointer_cast<DropZone>(mPage->Children[2]);
  ASSERT_TRUE(zone);
  EXPECT_NE(zone, styled);
  // The empty frame is not carried over; the image shown twice is shown twice.
  EXPECT_EQ(Set(ImagesOn(*mPage)), Set({images[0], images[1], images[1]}));
  EXPECT_DOUBLE_EQ(zone->ImageSpacing, -1);
  EXPECT_DOUBLE_EQ(zone->KeylineThickness, -1);
  EXPECT_TRUE(zone->UsesPageKeylineColor());
  EXPECT_DOUBLE_EQ(zone->DropShadowAmount, 0);
  EXPECT_EQ(zone->RecolorType, 0);
  for (const auto& frame : zone->ImageFrames) EXPECT_DOUBLE_EQ(frame->Scale, 1);
}

// Presets run from 0 to 11, so -1 and 12 are the nearest numbers outside. Children are compared by
// pointer: the very same zones must remain, not equal copies.
TEST_F(AutoLayoutTest, APresetOutsideTheTwelveChangesNothing) {
  const auto images = Landscapes(3);
  auto zone = AddZone(*mPage, images);
  auto thumbnail = plat::Picture::Create(4, 4);
  mPage->SetThumbnail(thumbnail);
  const auto before = mPage->Children;
  for (std::int32_t preset : {-1, 12}) {
    SCOPED_TRACE(preset);
    mPage->AutoLayout(preset, nullptr, mShuffle);
    EXPECT_EQ(mPage->Children, before);
    EXPECT_EQ(ImagesOn(*mPage), images);
    EXPECT_TRUE(mPage->Bucket->Bucket.empty());
    EXPECT_EQ(mPage->Thumbnail(), thumbnail);
  }
}

TEST_F(AutoLayoutTest, TheSameTwiceGivesNewZonesOfTheSameShape) {
  AddZone(*mPage, Landscapes(5));
  mPage->AutoLayout(2, nullptr, mShuffle);
  // These zones are still read after the second layout has taken them off the page, so this list
  // has to keep them alive.
  const auto first = Zones(*mPage);
  mPage->AutoLayout(2, nullptr, mShuffle);
  const auto second = Zones(*mPage);
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NE(first[i], second[i]);
    EXPECT_NE(*first[i]->Id, *second[i]->Id);
    EXPECT_DOUBLE_EQ(first[i]->LeftPercent, second[i]->LeftPercent);
    EXPECT_DOUBLE_EQ(first[i]->WidthPercent, second[i]->WidthPercent);
  }
  EXPECT_EQ(FramesPerZone(*mPage), (std::vector<std::size_t>{1, 4}));
}

// ---------------------------------------------------------------- shuffling

TEST_F(AutoLayoutTest, ShufflingKeepsEachZonesCountAndCanPutAnyImageAnywhere) {
  const auto images = Landscapes(5);
  AddZone(*mPage, {images[0]});
  AddZone(*mPage, {images[1], images[2], images[3], images[4]});
  // The fixed seed makes the rounds repeatable. If every image is equally likely to come first,
  // one given image misses the first place in all 200 rounds with a chance of 0.8 to the power of
  // 200, about 4e-20.
  std::mt19937 engine(7);
  EngineRandom random(engine);
  std::set<Image*> seenFirst;
  for (int round = 0; round < 200; ++round) {
    mPage->ShuffleImages(random);
    ASSERT_EQ(FramesPerZone(*mPage), (std::vector<std::size_t>{1, 4}));
    ASSERT_EQ(Set(ImagesOn(*mPage)), Set(images));
    // The first zone has one frame, so entry 0 is the image that landed alone in it.
    seenFirst.insert(ImagesOn(*mPage)[0].get());
  }
  EXPECT_EQ(seenFirst.size(), 5u);
}

TEST_F(AutoLayoutTest, ShufflingDealsTheFramesAfreshAndLeavesEmptyFramesWhereTheyAre) {
  const auto images = Landscapes(3);
  auto first = AddZone(*mPage, {images[0], nullptr, images[1]});
  auto second = AddZone(*mPage, {images[2]});
  const ImageFramePtr empty = first->ImageFrames[1];
  // A scale other than 1 shows whether a frame's old crop survives the shuffle.
  first->ImageFrames[0]->Scale = 2.5;
  // An id that no image answers to is kept like an empty frame.
  auto lost = PersistentObject::New<ImageFrame>();
  lost->ImageId = std::make_shared<Guid>();
  // The frame is pushed onto the zone by hand, so its parent has to be set by hand as well.
  lost->SetParentDZ(second);
  second->ImageFrames.push_back(lost);

  std::mt19937 engine(3);
  EngineRandom random(engine);
  for (int round = 0; round < 20; ++round) {
    mPage->ShuffleImages(random);
    ASSERT_EQ(FramesPerZone(*mPage), (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(first->ImageFrames[1], empty);
    EXPECT_EQ(second->ImageFrames[1], lost);
    const auto shown = ImagesOn(*mPage);
    // The list has one entry per frame across both zones. Entries 1 and 4 belong to the empty and
    // the lost frame, which leaves 0, 2 and 3 for the three real images.
    EXPECT_EQ(Set({shown[0], shown[2], shown[3]}), Set(images));
    for (const auto& frame : {first->ImageFrames[0], first->ImageFrames[2]})
      EXPECT_DOUBLE_EQ(frame->Scale, 1);
  }
}

TEST_F(AutoLayoutTest, ShufflingAPageWithoutImagesChangesNothing) {
  AddZone(*mPage, {nullptr, nullptr});
  // Holds the frame objects themselves, so replacing an empty frame with another empty one would
  // also fail.
  const auto frames = Zones(*mPage)[0]->ImageFrames;
  mPage->ShuffleImages(mShuffle);
  EXPECT_EQ(Zones(*mPage)[0]->ImageFrames, frames);
  EXPECT_TRUE(mShuffle.Asked.empty());
}

}  // namespace
