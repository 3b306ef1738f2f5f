// A page's image pool: collecting the images of old zones and handing them to new ones.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ImageBucket.h"

namespace {

// Gives the tests images with readable names, so pool contents and zone contents can be compared
// as lists of strings.
class ImageBucketTest : public ::testing::Test {
 protected:
  // Named images: "L" landscape, "P" portrait, "Q" square, by their first letter.
  ImagePtr Named(const std::string& name) {
    auto image = PersistentObject::New<Image>();
    // L gives 3000 x 2000, P gives 2000 x 3000, and Q, like any other letter, 3000 x 3000.
    const char kind = name[0];
    image->SetOriginalWidth(kind == 'P' ? 2000 : 3000);
    image->SetOriginalHeight(kind == 'L' ? 2000 : 3000);
    // The key is the image object itself, so an image that turns up twice reads back under the
    // same name both times.
    mNames[image] = name;
    return image;
  }
  std::vector<ImagePtr> Images(const std::vector<std::string>& names) {
    std::vector<ImagePtr> out;
    for (const auto& n : names) out.push_back(Named(n));
    return out;
  }
  std::vector<std::string> NamesOf(const std::vector<ImagePtr>& images) {
    std::vector<std::string> out;
    // An image that Named did not make is listed with a blank name instead of throwing, and the
    // comparison then fails.
    for (const auto& i : images) out.push_back(mNames[i]);
    return out;
  }
  std::vector<std::string> Shown(const DropZone& zone) {
    std::vector<std::string> out;
    for (const auto& f : zone.ImageFrames)
      out.push_back(mNames[std::dynamic_pointer_cast<Image>(f->Image())]);
    return out;
  }
  static DropZonePtr Zone(double width, double height) {
    // There is no canvas to take a size from, so width and height are written directly.
    auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
    zone->SetWidth(width);
    zone->SetHeight(height);
    return zone;
  }

  std::map<ImagePtr, std::string> mNames;
};

// Entries already in the pool stay in front. An image is added once per frame that shows it, so La
// appears twice, and the frame without an image adds nothing.
TEST_F(ImageBucketTest, LoadingTakesEveryShownImageInOrder) {
  auto first = Zone(100, 100);
  auto second = Zone(100, 100);
  auto a = Named("La");
  first->AddImage(a);
  first->AddImage(Named("Pb"));
  second->AddImage(Named("Lc"));
  second->AddImage(a);
  second->ImageFrames.push_back(PersistentObject::New<ImageFrame>());  // no image
  ImageBucket pool;
  pool.Bucket = Images({"Lold"});
  pool.LoadBucket({first, second});
  EXPECT_EQ(NamesOf(pool.Bucket), (std::vector<std::string>{"Lold", "La", "Pb", "Lc", "La"}));
}

// A zone taller than wide takes a portrait; a square or wide one takes a landscape. If the pool
// has no such image, its last entry goes instead, as L2 does for the 100 x 200 zone.
TEST_F(ImageBucketTest, AMainZoneGetsAnImageOfItsShape) {
  struct Case {
    const char* name;
    double width, height;
    std::vector<std::string> pool;
    std::string wantGiven;
    std::vector<std::string> wantLeft;
  };
  const Case cases[] = {
      {"tall zone", 100, 200, {"L1", "P1", "Q1"}, "P1", {"L1", "Q1"}},
      {"square zone", 100, 100, {"P1", "L1", "Q1"}, "L1", {"P1", "Q1"}},
      {"no portrait: the last", 100, 200, {"L1", "Q1", "L2"}, "L2", {"L1", "Q1"}},
      {"squares only leave as the last", 200, 100, {"Q1", "Q2"}, "Q2", {"Q1"}},
      // Not shown on a canvas yet, a new zone is 100 x 100: it takes a landscape image.
      {"unbound zone", 0, 0, {"P1", "L1"}, "L1", {"P1"}},
  };
  for (const auto& c : cases) {
    // A width of 0 marks the unbound case. Its 0.2 by 0.9 arguments do not make it count as tall.
    auto zone = c.width > 0 ? Zone(c.width, c.height) : DropZone::Create(0, 0, 0.2, 0.9, nullptr);
    ImageBucket pool;
    pool.Bucket = Images(c.pool);
    // Passing null leaves the choice to the pool.
    pool.AddMainImage(*zone, nullptr);
    EXPECT_EQ(Shown(*zone), std::vector<std::string>{c.wantGiven}) << c.name;
    EXPECT_EQ(NamesOf(pool.Bucket), c.wantLeft) << c.name;
  }
}

// The given image wins over the shape rule: the zone is tall and P1 is available, yet L2 is shown.
// Only one of the two L2 entries is used up.
TEST_F(ImageBucketTest, AChosenMainImageLeavesThePool) {
  auto zone = Zone(100, 200);
  ImageBucket pool;
  pool.Bucket = Images({"L1", "P1", "L2"});
  // Copied out of the vector first, because a reference into it could dangle once push_back
  // reallocates.
  ImagePtr chosen = pool.Bucket[2];
  pool.Bucket.push_back(chosen);
  pool.AddMainImage(*zone, chosen);
  EXPECT_EQ(Shown(*zone), std::vector<std::string>{"L2"});
  EXPECT_EQ(NamesOf(pool.Bucket), (std::vector<std::string>{"L1", "P1", "L2"}));
}

// With no entries in the pool, even an explicitly chosen image is not placed.
TEST_F(ImageBucketTest, AnEmptyPoolGivesNothing) {
  auto zone = Zone(100, 200);
  ImageBucket pool;
  pool.AddMainImage(*zone, Named("L1"));
  pool.FillDropZones({zone});
  EXPECT_TRUE(zone->ImageFrames.empty());
}

TEST_F(ImageBucketTest, TheRestIsDealtRoundRobin) {
  auto first = Zone(100, 100);
  auto second = Zone(100, 100);
  ImageBucket pool;
  pool.Bucket = Images({"L1", "L2", "L3", "L4", "L5"});
  pool.Bucket.push_back(pool.Bucket[0]);  // shown by two frames before: handed out twice
  // Six entries over two zones: positions 0, 2 and 4 go to the first, 1, 3 and 5 to the second,
  // and the pool ends up empty.
  pool.FillDropZones({first, second});
  EXPECT_EQ(Shown(*first), (std::vector<std::string>{"L1", "L3", "L5"}));
  EXPECT_EQ(Shown(*second), (std::vector<std::string>{"L2", "L4", "L1"}));
  EXPECT_TRUE(pool.Bucket.empty());
}

}  // namespace
