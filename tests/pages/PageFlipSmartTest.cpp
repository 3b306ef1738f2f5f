// A smart flip mirrors the page left to right, and top to bottom as well when mirroring left
// to right moved nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FakePageCanvas.h"
#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"

namespace {

struct Fractions {
  double left, top, width, height;
};

// One page layout with what the flip should do to it. The last list has one entry per zone, in the
// same order as the zones.
struct FlipCase {
  const char* name;
  std::vector<Fractions> zones;
  bool flipsVertically;
  std::vector<bool> placedAgain;  // per zone: its pixel rectangle follows its new fractions
};

class PageFlipSmartTest : public ::testing::TestWithParam<FlipCase> {};

TEST_P(PageFlipSmartTest, FlipsVerticallyOnlyWhenNoChildMoved) {
  const FlipCase& c = GetParam();
  auto page = std::make_shared<CanvasContent>();
  // The page area starts at 10 and is 400 wide, which gives the factor 400 and the offset 10 in
  // the expected pixel positions below.
  auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{10, 10, 400, 300}, 420, 320);
  canvas->mPage = page;
  auto text = std::make_shared<CanvasText>();
  // The text is off centre on purpose: it must neither move nor count as something that moved, so
  // a page with only a text still flips vertically.
  text->X = 0.1;
  page->Children.push_back(text);
  std::vector<DropZonePtr> zones;
  std::vector<double> leftsBefore;
  for (const Fractions& f : c.zones) {
    auto zone = DropZone::Create(f.left, f.top, f.width, f.height, page->Id);
    zone->SetParentCanvas(canvas);
    // Kept from before the flip, to recognise a zone whose pixels were left alone.
    leftsBefore.push_back(zone->Left());
    zones.push_back(zone);
    page->Children.push_back(zone);
  }

  page->FlipSmart();

  for (std::size_t i = 0; i < zones.size(); ++i) {
    const Fractions& f = c.zones[i];
    // The fractions are mirrored for every zone, including those whose pixels are not updated. A
    // zone at 0 with width 0.3 goes to 1 - 0.3 = 0.7.
    EXPECT_DOUBLE_EQ(1 - (f.left + f.width), zones[i]->LeftPercent) << i;
    EXPECT_DOUBLE_EQ(c.flipsVertically ? 1 - (f.top + f.height) : f.top, zones[i]->TopPercent) << i;
    const double placed = std::round(zones[i]->LeftPercent * 400) + 10;
    EXPECT_DOUBLE_EQ(c.placedAgain[i] ? placed : leftsBefore[i], zones[i]->Left()) << i;
  }
  EXPECT_DOUBLE_EQ(0.1, text->X);
}

// In the centred pair, 1 - (0.25 + 0.5) = 0.25 and 1 - (0.1 + 0.8) = 0.1, so neither zone moves
// sideways. The tops are then mirrored, and 0 and 0.5 change places.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageFlipSmartTest,
    ::testing::Values(
        FlipCase{"FullWidth", {{0, 0, 1, 0.5}}, true, {true}},
        FlipCase{"LeftHalf", {{0, 0.25, 0.5, 0.5}}, false, {true}},
        FlipCase{"CentredPair", {{0.25, 0, 0.5, 0.5}, {0.1, 0.5, 0.8, 0.5}}, true, {true, true}},
        // The first zone moves: the flip stops there and leaves the second for the next paint.
        FlipCase{"MovedFirst", {{0, 0, 0.3, 1}, {0.1, 0, 0.2, 1}}, false, {true, false}},
        FlipCase{"MovedSecond", {{0.25, 0, 0.5, 1}, {0, 0, 0.3, 1}}, false, {true, true}},
        FlipCase{"OnlyAText", {}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageFlipTest, AnEmptyPageFlipsWithoutChange) {
  CanvasContent page;
  page.FlipSmart();
  EXPECT_TRUE(page.Children.empty());
}

TEST(PageBackgroundTest, SettingTheColourKeepsTheThumbnail) {
  CanvasContent page;
  auto thumbnail = plat::Picture::Create(4, 4);
  page.SetThumbnail(thumbnail);
  page.SetBackgroundColor(plat::Color(0x00102030u));
  EXPECT_EQ(plat::Color(0x00102030u), page.GetBackgroundColor());
  EXPECT_EQ(thumbnail, page.Thumbnail());
}

}  // namespace
