// The page's own operations: drawing order, mirroring, counts and zone-wide settings.

#include <gtest/gtest.h>

#include <vector>

#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"

namespace {

DropZonePtr zoneWithFrames(std::size_t frames) {
  auto zone = std::make_shared<DropZone>();
  for (std::size_t i = 0; i < frames; ++i)
    zone->ImageFrames.push_back(std::make_shared<ImageFrame>());
  return zone;
}

struct OrderCase {
  std::size_t item;  // index among A, B, C, D; 4: an item that is not a child
  std::int32_t step;
  std::vector<std::size_t> want;
};

class OrderChildTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderChildTest, ExchangesWithTheChildStepPlacesAway) {
  const OrderCase c = GetParam();
  std::vector<ICanvasItemPtr> items;
  for (int i = 0; i < 5; ++i) items.push_back(std::make_shared<CanvasText>());
  CanvasContent page;
  page.Children.assign(items.begin(), items.begin() + 4);
  page.OrderChild(items[c.item], c.step);
  std::vector<ICanvasItemPtr> want;
  for (std::size_t i : c.want) want.push_back(items[i]);
  EXPECT_EQ(want, page.Children);
}

INSTANTIATE_TEST_SUITE_P(Steps, OrderChildTest,
                         ::testing::Values(OrderCase{1, 2, {0, 3, 2, 1}},
                                           OrderCase{1, 1, {0, 2, 1, 3}},
                                           OrderCase{2, -2, {2, 1, 0, 3}},
                                           OrderCase{3, 1, {0, 1, 2, 3}},   // past the top
                                           OrderCase{0, -1, {0, 1, 2, 3}},  // past the bottom
                                           OrderCase{4, 1, {0, 1, 2, 3}},   // not a child
                                           OrderCase{4, -1, {0, 1, 2, 3}}));

TEST(CanvasContentTest, ANewPageAnswersThePageDefaults) {
  CanvasContent page;
  EXPECT_EQ(100, page.GetWidth());
  EXPECT_EQ(100, page.GetHeight());
  EXPECT_EQ(300, page.DPI());
  EXPECT_DOUBLE_EQ(0.005, page.GetImageSpacing());
  EXPECT_EQ(plat::Color(0x00000000u), page.GetKeyLineColor());
  EXPECT_DOUBLE_EQ(0, page.GetKeyLineWidth());
  EXPECT_EQ(plat::Color(0x00FFFFFFu), page.GetBackgroundColor());
  EXPECT_EQ("", page.PageType);
  EXPECT_DOUBLE_EQ(0.5, page.GetMarginLine());
  EXPECT_DOUBLE_EQ(0.125, page.GetTrimLine());
  EXPECT_DOUBLE_EQ(0.05, page.GetWhitespaceBuffer());
  EXPECT_EQ(0, page.GetImageCount());
}

TEST(CanvasContentTest, CountsEveryFrameOfEveryZone) {
  CanvasContent page;
  page.Children = {zoneWithFrames(2), std::make_shared<CanvasText>(), zoneWithFrames(3)};
  EXPECT_EQ(5, page.GetImageCount());
}

TEST(CanvasContentTest, FlipsMirrorZonesAndLeaveTexts) {
  CanvasContent page;
  auto zone = zoneWithFrames(0);
  zone->LeftPercent = 0.25;
  zone->WidthPercent = 0.25;
  zone->TopPercent = 0.1;
  zone->HeightPercent = 0.3;
  auto text = std::make_shared<CanvasText>();
  page.Children = {zone, text};

  page.FlipHorizontally();
  EXPECT_DOUBLE_EQ(0.5, zone->LeftPercent);
  EXPECT_DOUBLE_EQ(0.1, zone->TopPercent);
  page.FlipHorizontally();
  EXPECT_DOUBLE_EQ(0.25, zone->LeftPercent);

  page.FlipVertically();
  EXPECT_DOUBLE_EQ(0.6, zone->TopPercent);
  EXPECT_DOUBLE_EQ(0.25, zone->LeftPercent);
  EXPECT_EQ(2u, page.Children.size());
}

TEST(CanvasContentTest, FitSparesZonesOfASingleFrame) {
  CanvasContent page;
  auto single = zoneWithFrames(1);
  auto three = zoneWithFrames(3);
  single->Fill = three->Fill = true;
  page.Children = {single, three};

  page.SetDropZoneFills(false);
  EXPECT_TRUE(single->Fill);
  EXPECT_FALSE(three->Fill);
  page.SetDropZoneFills(true);
  EXPECT_TRUE(single->Fill);
  EXPECT_TRUE(three->Fill);
}

TEST(CanvasContentTest, RatiosMakeEveryZoneFollowItsContent) {
  CanvasContent page;
  auto same = zoneWithFrames(1);
  auto other = zoneWithFrames(1);
  same->AspectRatio = 1;
  other->AspectRatio = 0;
  same->LayoutInvalid = other->LayoutInvalid = false;
  page.Children = {same, other};

  page.SetDropZoneRatios(1);
  EXPECT_TRUE(same->DynamicHeightMode);
  EXPECT_TRUE(other->DynamicHeightMode);
  EXPECT_EQ(1, other->AspectRatio);
  EXPECT_FALSE(same->LayoutInvalid);
  EXPECT_TRUE(other->LayoutInvalid);
}

}  // namespace
