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

// A zone bound to its canvas as zones are: attaching it places its pixel rectangle from its
// fractions of the work area. It counts the attachments.
class AttachedZone : public DropZone {
 public:
  IPageCanvasPtr GetParentCanvas() const override { return mCanvas.lock(); }
  void SetParentCanvas(const IPageCanvasPtr& canvas) override {
    mCanvas = canvas;
    ++mAttachments;
    const plat::Rect area = canvas ? canvas->WorkArea() : plat::Rect{0, 0, 100, 100};
    SetLeft(std::round(LeftPercent * area.Width) + area.Left);
    SetTop(std::round(TopPercent * area.Height) + area.Top);
    SetWidth(std::round(WidthPercent * area.Width));
    SetHeight(std::round(HeightPercent * area.Height));
  }
  plat::Point GetPosition() const override {
    return {static_cast<int>(Left()), static_cast<int>(Top())};
  }

  std::weak_ptr<IPageCanvas> mCanvas;
  int mAttachments = 0;
};

struct Fractions {
  double left, top, width, height;
};

struct FlipCase {
  const char* name;
  std::vector<Fractions> zones;
  bool flipsVertically;
  std::vector<int> attachedAgain;  // per zone, by the flip
};

class PageFlipSmartTest : public ::testing::TestWithParam<FlipCase> {};

TEST_P(PageFlipSmartTest, FlipsVerticallyOnlyWhenNoChildMoved) {
  const FlipCase& c = GetParam();
  auto page = std::make_shared<CanvasContent>();
  auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{10, 10, 400, 300}, 420, 320);
  canvas->mPage = page;
  auto text = std::make_shared<CanvasText>();
  text->X = 0.1;
  page->Children.push_back(text);
  std::vector<std::shared_ptr<AttachedZone>> zones;
  for (const Fractions& f : c.zones) {
    auto zone = std::make_shared<AttachedZone>();
    zone->LeftPercent = f.left;
    zone->TopPercent = f.top;
    zone->WidthPercent = f.width;
    zone->HeightPercent = f.height;
    zone->SetParentCanvas(canvas);
    zone->mAttachments = 0;
    zones.push_back(zone);
    page->Children.push_back(zone);
  }

  page->FlipSmart();

  for (std::size_t i = 0; i < zones.size(); ++i) {
    const Fractions& f = c.zones[i];
    EXPECT_DOUBLE_EQ(1 - (f.left + f.width), zones[i]->LeftPercent) << i;
    EXPECT_DOUBLE_EQ(c.flipsVertically ? 1 - (f.top + f.height) : f.top, zones[i]->TopPercent) << i;
    EXPECT_EQ(c.attachedAgain[i], zones[i]->mAttachments) << i;
  }
  EXPECT_DOUBLE_EQ(0.1, text->X);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageFlipSmartTest,
    ::testing::Values(
        FlipCase{"FullWidth", {{0, 0, 1, 0.5}}, true, {1}},
        FlipCase{"LeftHalf", {{0, 0.25, 0.5, 0.5}}, false, {1}},
        FlipCase{"CentredPair", {{0.25, 0, 0.5, 0.5}, {0.1, 0.5, 0.8, 0.5}}, true, {1, 1}},
        // The first zone moves: the flip stops there and leaves the second for the next paint.
        FlipCase{"MovedFirst", {{0, 0, 0.3, 1}, {0.25, 0, 0.5, 1}}, false, {1, 0}},
        FlipCase{"MovedSecond", {{0.25, 0, 0.5, 1}, {0, 0, 0.3, 1}}, false, {1, 1}},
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
