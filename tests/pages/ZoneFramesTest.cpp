// Changing a zone's frames: adding images and frames, removing, replacing and swapping, and
// what a save then writes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "database/ProjectSchema.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/PageClasses.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/PersistenceManager.h"

namespace {

ImagePtr MakeImage(int width, int height) {
  auto image = PersistentObject::New<Image>();
  image->SetOriginalWidth(width);
  image->SetOriginalHeight(height);
  return image;
}

// A frame with an image, or an empty one with the shape it was last drawn in.
ImageFramePtr MakeFrame(const DropZonePtr& zone, const ImagePtr& image, double lastRatio = 1) {
  // The frame goes straight into the list, past AddImage and its choice of a place, so tests
  // decide the order themselves. The parent must therefore be set by hand.
  auto frame = PersistentObject::New<ImageFrame>();
  frame->SetImage(image);
  frame->LastAspectRatio = lastRatio;
  frame->SetParentDZ(zone);
  zone->ImageFrames.push_back(frame);
  return frame;
}

DropZonePtr MakeZone() { return DropZone::Create(0, 0, 1, 1, std::make_shared<Guid>()); }

// AddImage looks for a free frame whose last shape matches the image, then for the first free one,
// and appends only when none is free. A shape is landscape only when wider than high, so a 3000 x
// 3000 image takes the frame of 0.667, and a frame still at ratio 1 is passed over for a 4000 x
// 3000 image while one of 1.5 is free. Whether a frame is free depends on the image it can show,
// not on its ImageId.
TEST(ZoneFramesTest, AnImageGoesToAFreeFrameOfItsOrientation) {
  struct Case {
    const char* name;
    std::vector<double> freeRatios;  // last shapes of the frames; 0: shows an image,
                                     // -1: names an image the project lacks
    int width, height;
    std::size_t wantPlace;
  };
  const Case cases[] = {
      {"landscape into the landscape frame", {0, 0.667, 1.5}, 4000, 3000, 2},
      {"portrait into the portrait frame", {0, 0.667, 1.5}, 3000, 4000, 1},
      {"square counts as portrait", {0, 0.667, 1.5}, 3000, 3000, 1},
      {"no frame of its orientation: the first free", {1.5, 1.5}, 3000, 4000, 0},
      {"never laid out is not landscape", {0, 1, 1.5}, 4000, 3000, 2},
      {"ratio 1 taken when nothing else is free", {0, 1}, 4000, 3000, 1},
      {"all frames show images: appended", {0, 0}, 4000, 3000, 2},
      {"an image the project does not hold leaves the frame free", {0, -1}, 4000, 3000, 1},
  };
  for (const auto& c : cases) {
    auto zone = MakeZone();
    for (double ratio : c.freeRatios) {
      auto frame = MakeFrame(zone, ratio == 0 ? MakeImage(10, 10) : nullptr, ratio);
      if (ratio < 0) frame->ImageId = std::make_shared<Guid>();  // as loaded from a row
    }
    // A copy of the list, so that the loop below can tell whether the same frame objects still
    // stand in the same places.
    const std::vector<ImageFramePtr> before = zone->ImageFrames;
    zone->LayoutInvalid = false;
    auto image = MakeImage(c.width, c.height);
    zone->AddImage(image);
    ASSERT_LT(c.wantPlace, zone->ImageFrames.size()) << c.name;
    EXPECT_EQ(zone->ImageFrames[c.wantPlace]->Image(), image) << c.name;
    EXPECT_TRUE(zone->LayoutInvalid) << c.name;
    // Filled frames keep their place; only a full zone grows.
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(zone->ImageFrames[i], before[i]) << c.name;
  }
}

// Until a layout runs, a new frame has the image's pixel size at the origin. Its last ratio stays
// 1 rather than 600 / 400 = 1.5, which marks it as not yet laid out. A null image is refused with
// an exception.
TEST(ZoneFramesTest, ANewFrameTakesTheImagesSizeAndTheZone) {
  auto zone = MakeZone();
  zone->AddImage(MakeImage(600, 400));
  ASSERT_EQ(zone->ImageFrames.size(), 1u);
  const ImageFrame& frame = *zone->ImageFrames[0];
  EXPECT_EQ((std::vector<double>{frame.Left(), frame.Top(), frame.Width(), frame.Height()}),
            (std::vector<double>{0, 0, 600, 400}));
  EXPECT_EQ(frame.ParentDZ(), zone);
  ASSERT_TRUE(frame.DropzoneId);
  EXPECT_EQ(*frame.DropzoneId, *zone->Id);
  EXPECT_DOUBLE_EQ(frame.LastAspectRatio, 1);
  EXPECT_THROW(zone->AddImage(nullptr), FException);
}

// Unlike AddImage, which fills the free frame, AddImageFrame puts the moved object in its place.
// Either way the zone ends with two frames and the moved one second: the free frame is replaced,
// or the list grows from one.
TEST(ZoneFramesTest, AFrameFromAnotherZoneArrivesAsANewRow) {
  struct Case {
    const char* name;
    bool freeFrame;
    std::size_t wantCount;
  };
  const Case cases[] = {{"replaces the free frame", true, 2}, {"appended", false, 2}};
  PageClasses::Register();
  for (const auto& c : cases) {
    auto zone = MakeZone();
    MakeFrame(zone, MakeImage(10, 10));
    if (c.freeFrame) MakeFrame(zone, nullptr, 1.5);
    auto other = MakeZone();
    auto moved = MakeFrame(other, MakeImage(600, 400));
    moved->SetWidth(600);
    moved->SetHeight(400);
    // Set by hand so that the check below has a cached copy to see dropped.
    moved->CachedCopy = moved->Clone();
    // Copies the value, not the pointer, so the comparison still works if the id object itself is
    // changed.
    const Guid oldId = *moved->Id;
    zone->AddImageFrame(moved);
    EXPECT_EQ(zone->ImageFrames.size(), c.wantCount) << c.name;
    EXPECT_EQ(zone->ImageFrames[1], moved) << c.name;
    EXPECT_NE(*moved->Id, oldId) << c.name;
    EXPECT_FALSE(moved->CachedCopy) << c.name;
    EXPECT_EQ(moved->ParentDZ(), zone) << c.name;
    EXPECT_TRUE(moved->Image()) << c.name;
  }
}

// Images are matched by identity, so another 10 x 10 image removes nothing and leaves the flag
// down. RemoveImage takes out only the first frame that shows the image: with a, b, a, b the last
// b stays. Emptying the zone does not raise the flag.
TEST(ZoneFramesTest, RemovingFrames) {
  auto zone = MakeZone();
  auto a = MakeImage(10, 10);
  auto b = MakeImage(10, 10);
  std::vector<ImageFramePtr> frames = {MakeFrame(zone, a), MakeFrame(zone, b), MakeFrame(zone, a),
                                       MakeFrame(zone, b)};
  zone->LayoutInvalid = false;
  zone->RemoveImage(MakeImage(10, 10));
  EXPECT_EQ(zone->ImageFrames.size(), 4u);
  EXPECT_FALSE(zone->LayoutInvalid);
  zone->RemoveImage(b);
  EXPECT_EQ(zone->ImageFrames, (std::vector<ImageFramePtr>{frames[0], frames[2], frames[3]}));
  EXPECT_TRUE(zone->LayoutInvalid);
  zone->LayoutInvalid = false;
  zone->RemoveAllImages();
  EXPECT_TRUE(zone->ImageFrames.empty());
  EXPECT_FALSE(zone->LayoutInvalid);
}

// Replacing with null differs from RemoveImage in that the frame stays in the list, still counts
// in the layout and can be given an image later.
TEST(ZoneFramesTest, ReplacingWithNothingLeavesAnEmptyFrame) {
  auto zone = MakeZone();
  auto frame = MakeFrame(zone, MakeImage(10, 10));
  zone->LayoutInvalid = false;
  zone->ReplaceImage(frame, nullptr);
  EXPECT_EQ(zone->ImageFrames, std::vector<ImageFramePtr>{frame});
  EXPECT_FALSE(frame->Image());
  EXPECT_TRUE(zone->LayoutInvalid);
  auto image = MakeImage(10, 10);
  zone->ReplaceImage(frame, image);
  EXPECT_EQ(frame->Image(), image);
}

// A frame that shows an image takes the other's place in the list, while an empty frame is dropped
// when the swap crosses zones. With an empty target, f1 moves to the end of B and A shrinks to a0,
// a2. With both empty, both vanish. Within one zone the two just trade places.
TEST(ZoneFramesTest, SwapOutcomes) {
  struct Case {
    const char* name;
    bool sameZone;
    bool image1, image2;  // whether the dragged and the target frame show images
    std::vector<std::string> wantA, wantB;
  };
  // Zone A holds a0, f1, a2; zone B holds b0, f2 (in the same-zone case f2 is A's last).
  const Case cases[] = {
      {"same zone", true, true, true, {"a0", "f2", "a2", "f1"}, {"b0"}},
      {"both show images", false, true, true, {"a0", "f2", "a2"}, {"b0", "f1"}},
      {"target empty", false, true, false, {"a0", "a2"}, {"b0", "f1"}},
      {"dragged empty", false, false, true, {"a0", "f2", "a2"}, {"b0"}},
      {"both empty", false, false, false, {"a0", "a2"}, {"b0"}},
  };
  for (const auto& c : cases) {
    auto a = MakeZone();
    auto b = MakeZone();
    std::map<ImageFramePtr, std::string> names;
    auto add = [&](const DropZonePtr& zone, const char* name, bool withImage) {
      auto frame = MakeFrame(zone, withImage ? MakeImage(10, 10) : nullptr);
      // Names belong to the frame objects, so the result shows that the objects move and not
      // merely the images in them.
      names[frame] = name;
      return frame;
    };
    add(a, "a0", true);
    auto f1 = add(a, "f1", c.image1);
    add(a, "a2", true);
    add(b, "b0", true);
    auto f2 = add(c.sameZone ? a : b, "f2", c.image2);
    const Guid id1 = *f1->Id;
    const Guid id2 = *f2->Id;
    a->LayoutInvalid = b->LayoutInvalid = false;
    a->SwapImages(f1, f2);
    auto namesOf = [&](const DropZonePtr& zone) {
      std::vector<std::string> out;
      for (const auto& f : zone->ImageFrames) out.push_back(names[f]);
      return out;
    };
    EXPECT_EQ(namesOf(a), c.wantA) << c.name;
    EXPECT_EQ(namesOf(b), c.wantB) << c.name;
    // A swapped frame keeps its id even in another zone, unlike one that arrives through
    // AddImageFrame.
    EXPECT_EQ(*f1->Id, id1) << c.name;
    EXPECT_EQ(*f2->Id, id2) << c.name;
    EXPECT_TRUE(a->LayoutInvalid) << c.name;
    // The swap is called on A but must also invalidate B when B takes part. In the same-zone case
    // B is not involved and its flag has to stay down.
    EXPECT_EQ(b->LayoutInvalid, !c.sameZone) << c.name;
    // Every listed frame names the zone that lists it.
    for (const auto& zone : {a, b})
      for (const auto& f : zone->ImageFrames) EXPECT_EQ(f->ParentDZ(), zone) << c.name;
  }
}

// Here both arguments name one list entry, so taking one out before placing the other could lose
// or double it. The flag is raised all the same.
TEST(ZoneFramesTest, SwappingAFrameWithItselfChangesNothingButTheLayoutFlag) {
  auto zone = MakeZone();
  auto f = MakeFrame(zone, MakeImage(10, 10));
  const Guid id = *f->Id;
  zone->LayoutInvalid = false;
  zone->SwapImages(f, f);
  EXPECT_EQ(zone->ImageFrames, std::vector<ImageFramePtr>{f});
  EXPECT_EQ(*f->Id, id);
  EXPECT_TRUE(zone->LayoutInvalid);
}

// A project database in a fresh folder, standing for the open project.
class PageTestDb : public DatabaseProvider {
 public:
  // The schema is created before a connection can be asked for, since ProjectDb only opens the
  // file.
  PageTestDb() : mFile(testsupport::FreshFolder("zones") / "project.ksd") {
    ProjectSchema::Create(mFile, kKey,
                          {"6F9619FF-8B86-D011-B42D-00C04FC964FF", "Zones", "", std::nullopt});
  }
  // Both databases are the same file here, so code that asks for the application's data also gets
  // a working connection.
  SqlConnectionPtr AppDataDb() override { return ProjectDb(); }
  SqlConnectionPtr ProjectDb() override { return SqlConnection::Make(mFile, kKey); }
  SimpleLock& AppDbLock() override { return mAppLock; }
  SimpleLock& ProjDbLock() override { return mProjectLock; }

 private:
  // The file must be opened with the key it was created with, so both places use this constant.
  static constexpr const char* kKey = "zones-test-key";
  std::filesystem::path mFile;
  SimpleLock mAppLock{"AppDb"};
  SimpleLock mProjectLock{"ProjectDb"};
};

class ZoneSwapSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageClasses::Register();
    PersistenceManager::SetDatabaseProvider(std::make_shared<PageTestDb>());
  }
  // The provider is global, so it is cleared to keep later tests from reaching this test's
  // database.
  void TearDown() override { PersistenceManager::SetDatabaseProvider(nullptr); }
};

// Frames of two zones, told apart by their zoom, saved, swapped and saved again: read back,
// each id carries its own frame's values in the zone the frame was moved to.
TEST_F(ZoneSwapSaveTest, ASavedSwapComesBackWithEachFrameWhole) {
  struct Case {
    const char* name;
    bool sameZone;
    bool targetShowsImage;
  };
  const Case cases[] = {{"between zones", false, true},
                        {"within a zone", true, true},
                        {"onto an empty frame of another zone", false, false}};
  for (const auto& c : cases) {
    auto page = PersistentObject::New<CanvasContent>();
    auto a = MakeZone();
    auto b = MakeZone();
    // MakeZone gives each zone a page id of its own. It is replaced by this page's id, so the
    // saved zones belong to the page that is loaded below.
    for (const auto& zone : {a, b}) zone->PageId = page->Id;
    page->Children = {a, b};
    std::map<std::string, double> scaleOf;  // frame id -> its zoom
    auto add = [&](const DropZonePtr& zone, double scale, double tilt, bool withImage = true) {
      auto frame = MakeFrame(zone, withImage ? MakeImage(10, 10) : nullptr);
      frame->Scale = scale;
      frame->Tilt = tilt;
      // Recorded before the swap, so the later check does not depend on what the swap did to the
      // frames in memory.
      scaleOf[frame->Id->GuidString()] = scale;
      return frame;
    };
    add(a, 1.25, 1);
    auto f1 = add(a, 1.5, 2);
    auto f2 = add(c.sameZone ? a : b, 2.5, 3, c.targetShowsImage);
    add(b, 3.5, 4);
    // The first save writes the rows in their old zones, so the second has to move existing frames
    // and not just insert new ones.
    ASSERT_TRUE(page->Save());
    a->SwapImages(f1, f2);
    ASSERT_TRUE(page->Save());

    // A new object with the same id, so the values compared come from the database and not from
    // the page still in memory.
    auto loaded = PersistentObject::New<CanvasContent>(page->Id);
    loaded->Load(false);
    ASSERT_EQ(loaded->Children.size(), 2u) << c.name;
    for (std::size_t z = 0; z < 2; ++z) {
      auto saved = std::dynamic_pointer_cast<DropZone>(page->Children[z]);
      auto read = std::dynamic_pointer_cast<DropZone>(loaded->Children[z]);
      ASSERT_TRUE(read) << c.name;
      // Between zones, the zooms should read 1.25, 2.5 in the first and 1.5, 3.5 in the second.
      // With an empty target its frame is gone, which leaves 1.25 and 1.5, 3.5.
      ASSERT_EQ(read->ImageFrames.size(), saved->ImageFrames.size()) << c.name;
      for (std::size_t i = 0; i < read->ImageFrames.size(); ++i) {
        const ImageFrame& want = *saved->ImageFrames[i];
        const ImageFrame& got = *read->ImageFrames[i];
        EXPECT_EQ(got.Id->GuidString(), want.Id->GuidString())
            << c.name << " zone " << z << " frame " << i;
        // This ties each id to the zoom it had before the swap, while the next line compares with
        // the page in memory. If a swap exchanged ids in memory, the two pages could still agree,
        // and only this check would notice.
        EXPECT_DOUBLE_EQ(got.Scale, scaleOf[got.Id->GuidString()]) << c.name;
        EXPECT_DOUBLE_EQ(got.Scale, want.Scale) << c.name;
        EXPECT_DOUBLE_EQ(got.Tilt, want.Tilt) << c.name;
        // Both ids can be dereferenced even in the case with an empty target, because the swap
        // dropped the one frame without an image.
        EXPECT_EQ(*got.ImageId, *want.ImageId) << c.name;
      }
    }
  }
}

}  // namespace
