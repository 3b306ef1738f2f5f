// Moving a zone's frames as a block to its middle, and shrinking a zone around its frames.

#include <gtest/gtest.h>

#include <vector>

#include "FakePageCanvas.h"
#include "ZoneFixture.h"
#include "pages/DropZone.h"

namespace {

TEST(ZoneCentringTest, TheBlockMovesToTheMiddle) {
  struct Case {
    const char* name;
    double zoneWidth;
    std::vector<std::pair<double, double>> spans;  // left and width of each frame
    std::vector<double> wantLefts;
  };
  const Case cases[] = {
      {"narrower block", 1000, {{0, 480}, {500, 480}}, {10, 510}},
      {"block wider than the zone", 1000, {{0, 500}, {503, 500}}, {-1, 502}},
      {"block already shifted", 1000, {{25, 460}, {505, 480}}, {20, 500}},
      {"fractions dropped", 1000, {{0.7, 480}, {500.9, 480}}, {10, 510}},
  };
  for (const auto& c : cases) {
    ZoneFixture fx(c.zoneWidth, c.zoneWidth, 1000, 1000);
    for (auto [left, width] : c.spans) {
      ImageFrame& f = fx.AddFrame(std::nullopt);
      f.SetLeft(left);
      f.SetWidth(width);
      // The same span downwards, so one table checks both directions.
      f.SetTop(left);
      f.SetHeight(width);
    }
    fx.Zone().CenterAllObjectsHorizontally();
    fx.Zone().CenterAllObjectsVertically();
    std::vector<double> lefts, tops;
    for (const auto& box : fx.Boxes()) {
      lefts.push_back(box.left);
      tops.push_back(box.top);
    }
    EXPECT_EQ(lefts, c.wantLefts) << c.name;
    EXPECT_EQ(tops, c.wantLefts) << c.name;
  }
}

TEST(ZoneCollapseTest, ShrinksToTheFramesWidenedByTheBuffers) {
  struct Case {
    const char* name;
    plat::Rect workArea;
    int canvasW, canvasH;
    double leftPercent, topPercent;  // the zone is the work area's size
    double bufferH, bufferV;
    FrameBox want;
  };
  // Frames span (10, 183) to (990, 617) in a zone of 1000 x 800; MaxWH is 1000.
  const Case cases[] = {
      {"equal buffers",
       {0, 0, 1000, 800},
       1000,
       800,
       0.1,
       0.0625,
       0.02,
       0.02,
       {100, 223, 1000, 454}},
      // The horizontal buffer pads above and below, as the layout that follows keeps it.
      {"horizontal buffer only",
       {0, 0, 1000, 800},
       1000,
       800,
       0.1,
       0.0625,
       0.04,
       0,
       {110, 213, 980, 474}},
      {"vertical buffer only",
       {0, 0, 1000, 800},
       1000,
       800,
       0.1,
       0.0625,
       0,
       0.04,
       {90, 233, 1020, 434}},
      // A look's band left of and above the page: fractions are of the work area.
      {"work area inside a larger canvas",
       {100, 40, 1000, 800},
       1300,
       900,
       0,
       0.0125,
       0.02,
       0.02,
       {100, 223, 1000, 454}},
  };
  for (const auto& c : cases) {
    auto zone = DropZone::Create(c.leftPercent, c.topPercent, 1, 1, nullptr);
    auto canvas = std::make_shared<FakePageCanvas>(c.workArea, c.canvasW, c.canvasH);
    zone->SetParentCanvas(canvas);
    ASSERT_EQ(zone->Width(), 1000) << c.name;
    zone->OuterBufferHorizontal = c.bufferH;
    zone->OuterBufferVertical = c.bufferV;
    zone->DynamicLineCount = false;
    zone->LineCount = 1;
    for (auto [left, right] : {std::pair{10.0, 490.0}, std::pair{510.0, 990.0}}) {
      auto frame = PersistentObject::New<ImageFrame>();
      frame->SetLeft(left);
      frame->SetWidth(right - left);
      frame->SetTop(183);
      frame->SetHeight(434);
      zone->ImageFrames.push_back(frame);
    }
    zone->CollapseToImages();
    EXPECT_EQ((FrameBox{zone->Left(), zone->Top(), zone->Width(), zone->Height()}), c.want)
        << c.name;
    EXPECT_TRUE(zone->Fill) << c.name;
    EXPECT_FALSE(zone->LayoutInvalid) << c.name;
  }
}

TEST(ZoneCollapseTest, AZoneWithoutFramesStaysAsItIs) {
  auto zone = DropZone::Create(0.1, 0.1, 0.5, 0.5, nullptr);
  auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 1000, 800}, 1000, 800);
  zone->SetParentCanvas(canvas);
  zone->CollapseToImages();
  EXPECT_EQ((FrameBox{zone->Left(), zone->Top(), zone->Width(), zone->Height()}),
            (FrameBox{100, 80, 500, 400}));
  EXPECT_FALSE(zone->Fill);
}

}  // namespace
