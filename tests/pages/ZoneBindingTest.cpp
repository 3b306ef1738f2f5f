// A zone between its page fractions and the pixels of the canvas that shows it, the values it
// takes from the canvas's page, and its answer to the redraw event.

#include <gtest/gtest.h>

#include <memory>

#include "FakePageCanvas.h"
#include "ZoneFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"

namespace {

// Collects the zone's four sides so that one comparison covers them and a failure prints the whole
// rectangle. The comparison is exact, so the expected boxes below hold the rounded pixel values.
FrameBox BoxOf(const DropZone& zone) {
  return {zone.Left(), zone.Top(), zone.Width(), zone.Height()};
}

// The widget reaches from zero to the far edges of the work area, so {10, 20, 800, 600} gives a
// widget of 810 x 620. The caller must keep the returned pointer, because a zone does not keep its
// canvas alive.
std::shared_ptr<FakePageCanvas> CanvasWith(plat::Rect area) {
  return std::make_shared<FakePageCanvas>(area, area.Left + area.Width, area.Top + area.Height);
}

// An offset adds to the scaled fraction: left is 10 + 0.1 * 800 = 90 and top is 20 + 0.2 * 600 =
// 140. In the 5 x 5 case the products 0.5, 1.5, 2.5 and 3.5 become 1, 2, 3 and 4, where rounding
// halves to even would give 0, 2, 2 and 4. In the 3 x 3 case left and width both round 1.5 up to
// 2, so the right edge lands at 4, past the area.
TEST(ZoneBindingTest, PixelsFromFractionsOverTheWorkArea) {
  struct Case {
    const char* name;
    plat::Rect area;
    double left, top, width, height;
    FrameBox want;
  };
  const Case cases[] = {
      {"offset work area", {10, 20, 800, 600}, 0.1, 0.2, 0.5, 0.25, {90, 140, 400, 150}},
      {"whole page", {0, 0, 1000, 600}, 0, 0, 1, 1, {0, 0, 1000, 600}},
      {"halves round away from zero", {0, 0, 5, 5}, 0.1, 0.3, 0.5, 0.7, {1, 2, 3, 4}},
      {"each side rounded on its own", {0, 0, 3, 3}, 0.5, 0.5, 0.5, 0.5, {2, 2, 2, 2}},
      // a stored size past the page (a damaged file) is drawn no larger than the canvas
      // and the tenth of its longer side a shrink to the frames may pad past it
      {"twice the page", {0, 0, 1000, 600}, -0.5, 0, 2, 2, {-500, 0, 1100, 700}},
      {"sticking out", {10, 20, 800, 600}, 0.5, 0.5, 1, 1, {410, 320, 800, 600}},
  };
  for (const auto& c : cases) {
    auto zone = DropZone::Create(c.left, c.top, c.width, c.height, nullptr);
    auto canvas = CanvasWith(c.area);
    // Binding alone must place the zone, as no Resize call follows before the box is read.
    zone->SetParentCanvas(canvas);
    EXPECT_EQ(BoxOf(*zone), c.want) << c.name;
    EXPECT_EQ(zone->WidthPercent, c.width) << c.name;  // the stored fraction is kept
    EXPECT_EQ(zone->GetParentCanvas(), canvas) << c.name;
  }
}

// Create raises a size of zero or less to 0.01, here from 0 and -3, and gives the unbound zone a
// 100 x 100 rectangle. A zone made through New, as for loading, gets neither: its fractions and
// its rectangle stay zero.
TEST(ZoneBindingTest, NewZonesStartUnbound) {
  auto zone = DropZone::Create(0.1, 0.2, 0, -3, std::make_shared<Guid>());
  EXPECT_DOUBLE_EQ(zone->LeftPercent, 0.1);
  EXPECT_DOUBLE_EQ(zone->TopPercent, 0.2);
  EXPECT_DOUBLE_EQ(zone->WidthPercent, 0.01);
  EXPECT_DOUBLE_EQ(zone->HeightPercent, 0.01);
  ASSERT_TRUE(zone->PageId);
  ASSERT_TRUE(zone->Id);
  EXPECT_NE(*zone->Id, *zone->PageId);
  EXPECT_EQ(BoxOf(*zone), (FrameBox{0, 0, 100, 100}));
  EXPECT_TRUE(zone->LayoutInvalid);

  auto loaded = PersistentObject::New<DropZone>();
  EXPECT_FALSE(loaded->PageId);
  EXPECT_DOUBLE_EQ(loaded->WidthPercent, 0);
  EXPECT_EQ(BoxOf(*loaded), (FrameBox{0, 0, 0, 0}));
}

// Moving the work area shifts the zone to 40 + 0.1 * 800 = 120 but keeps it 400 x 150, so the
// frames inside still fit and the flag stays down. Widening the area to 900 makes the zone 450
// wide, which calls for a new layout.
TEST(ZoneBindingTest, OnlyAChangedPixelSizeInvalidatesTheLayout) {
  auto zone = DropZone::Create(0.1, 0.2, 0.5, 0.25, nullptr);
  auto canvas = CanvasWith({10, 20, 800, 600});
  zone->SetParentCanvas(canvas);
  // Create leaves the flag raised, so it has to be lowered here before Resize can show whether it
  // raises it.
  zone->LayoutInvalid = false;
  canvas->mWorkArea = {40, 0, 800, 600};
  zone->Resize();
  EXPECT_EQ(BoxOf(*zone), (FrameBox{120, 120, 400, 150}));
  EXPECT_FALSE(zone->LayoutInvalid);
  canvas->mWorkArea = {40, 0, 900, 600};
  zone->Resize();
  EXPECT_EQ(zone->Width(), 450);
  EXPECT_TRUE(zone->LayoutInvalid);
}

// A canvas rescaled to its page's own size takes the new work area before its widget grows
// (the collage view reopened): a zone within the page keeps its whole size, and a stored size
// past the page is held to the work area then.
TEST(ZoneBindingTest, AWidgetBehindItsWorkAreaCutsNoZoneWithinThePage) {
  // The widget is only 100 x 80 while the work area is already 1200 x 1500. The limit must come
  // from the larger work area plus a tenth of its longer side: 1200 + 150 = 1350 and 1500 + 150 =
  // 1650 for the doubled zone.
  auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 1200, 1500}, 100, 80);
  auto whole = DropZone::Create(0, 0, 1, 1, nullptr);
  auto twice = DropZone::Create(0, 0, 2, 2, nullptr);
  whole->SetParentCanvas(canvas);
  twice->SetParentCanvas(canvas);
  EXPECT_EQ(BoxOf(*whole), (FrameBox{0, 0, 1200, 1500}));
  EXPECT_EQ(BoxOf(*twice), (FrameBox{0, 0, 1350, 1650}));
}

TEST(ZoneBindingTest, AGoneCanvasLeavesTheFallbackRectangle) {
  auto zone = DropZone::Create(0.1, 0.2, 0.5, 0.25, nullptr);
  {
    // This is the only strong reference outside the zone, so leaving the block destroys the canvas
    // unless the zone owns it too.
    auto canvas = CanvasWith({10, 20, 800, 600});
    zone->SetParentCanvas(canvas);
    EXPECT_EQ(zone->Width(), 400);
  }
  EXPECT_FALSE(zone->ParentCanvas());
  zone->Resize();
  EXPECT_EQ(BoxOf(*zone), (FrameBox{0, 0, 100, 100}));
}

// The height passed to Resize, 0.3, is overruled by the mode and stored as 1.0. The other
// fractions count as usual: 0.1 * 800 = 80 for left and 0.8 * 800 = 640 for width.
TEST(ZoneBindingTest, DynamicHeightModeSpansTheWorkAreaHeight) {
  auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
  auto canvas = CanvasWith({0, 0, 800, 600});
  zone->SetParentCanvas(canvas);
  zone->DynamicHeightMode = true;
  zone->Resize(0.1, 0, 0.8, 0.3);
  EXPECT_DOUBLE_EQ(zone->HeightPercent, 1.0);
  EXPECT_EQ(BoxOf(*zone), (FrameBox{80, 0, 640, 600}));
}

// A move keeps the size and stops at the edges, so the furthest left is 10 + 800 - 400 = 410. A
// resize keeps the corner, so the widest is 810 - 90 = 720, and no side falls below 1 pixel. A
// zone larger than the area is aligned to the far edges, giving 810 - 900 = -90 and 620 - 700 =
// -80. Fractions are then worked back from the pixels: (-90 - 10) / 800 = -0.125.
TEST(ZoneBindingTest, MovesAndSizesStayInsideTheWorkArea) {
  enum class Op { Position, Size, PositionAndSize };
  struct Case {
    const char* name;
    Op op;
    std::int32_t x, y, w, h;
    FrameBox want;
    double leftPercent, topPercent, widthPercent, heightPercent;
  };
  // The zone starts at (90, 140) sized 400 x 150 on the work area (10, 20, 800, 600).
  const Case cases[] = {
      {"left of the work area",
       Op::Position,
       -50,
       300,
       0,
       0,
       {10, 300, 400, 150},
       0,
       0.4667,
       0.5,
       0.25},
      {"too far right and down",
       Op::Position,
       700,
       900,
       0,
       0,
       {410, 470, 400, 150},
       0.5,
       0.75,
       0.5,
       0.25},
      {"nothing left of size", Op::Size, 0, 0, 0, 0, {90, 140, 1, 1}, 0.1, 0.2, 0.00125, 0.001667},
      {"wider than the room",
       Op::Size,
       0,
       0,
       2000,
       100,
       {90, 140, 720, 100},
       0.1,
       0.2,
       0.9,
       0.1667},
      {"larger than the work area",
       Op::PositionAndSize,
       50,
       50,
       900,
       700,
       {-90, -80, 900, 700},
       -0.125,
       -0.1667,
       1.125,
       1.1667},
  };
  for (const auto& c : cases) {
    auto zone = DropZone::Create(0.1, 0.2, 0.5, 0.25, nullptr);
    auto canvas = CanvasWith({10, 20, 800, 600});
    zone->SetParentCanvas(canvas);
    zone->LayoutInvalid = false;
    switch (c.op) {
      case Op::Position: zone->SetPosition(c.x, c.y); break;
      case Op::Size: zone->SetSize(c.w, c.h); break;
      case Op::PositionAndSize: zone->SetPositionAndSize(c.x, c.y, c.w, c.h); break;
    }
    EXPECT_EQ(BoxOf(*zone), c.want) << c.name;
    // The table gives repeating fractions to about four digits, 280 / 600 as 0.4667 for example,
    // so an exact comparison would fail.
    EXPECT_NEAR(zone->LeftPercent, c.leftPercent, 1e-4) << c.name;
    EXPECT_NEAR(zone->TopPercent, c.topPercent, 1e-4) << c.name;
    EXPECT_NEAR(zone->WidthPercent, c.widthPercent, 1e-4) << c.name;
    EXPECT_NEAR(zone->HeightPercent, c.heightPercent, 1e-4) << c.name;
    // These calls leave the flag down even where the pixel size changes, as from 400 to 720 wide,
    // unlike Resize.
    EXPECT_FALSE(zone->LayoutInvalid) << c.name;
  }
}

TEST(ZoneBindingTest, PositionAndSizeAreWholePixels) {
  auto zone = DropZone::Create(0.1, 0.2, 0.5, 0.25, nullptr);
  auto canvas = CanvasWith({10, 20, 800, 600});
  zone->SetParentCanvas(canvas);
  EXPECT_EQ(zone->GetPosition(), (plat::Point{90, 140}));
  EXPECT_EQ(zone->GetSize(), (plat::Point{400, 150}));
}

// The last two arguments act as right and bottom edges, not as sizes. Left -20 and right 1300 are
// cut to 0 and 1000, and a bottom of 40 above the top of 50 leaves the least height, 1. The stored
// top is 50 / 500 = 0.1.
TEST(ZoneBindingTest, BoundingBoxIsKeptInsideTheCanvas) {
  auto zone = DropZone::Create(0.1, 0.2, 0.5, 0.25, nullptr);
  auto canvas = CanvasWith({0, 0, 1000, 500});
  zone->SetParentCanvas(canvas);
  zone->SetBoundingBox(-20, 50, 1300, 40);
  EXPECT_EQ(BoxOf(*zone), (FrameBox{0, 50, 1000, 1}));
  EXPECT_DOUBLE_EQ(zone->WidthPercent, 1.0);
  EXPECT_DOUBLE_EQ(zone->TopPercent, 0.1);
}

// A page whose values differ from the base page's, as album pages do.
class WidePage : public CanvasContent {
 public:
  double GetImageSpacing() const override { return 0.02; }
  double GetKeyLineWidth() const override { return 0.004; }
  plat::Color GetKeyLineColor() const override { return plat::Color(0x00FF0000u); }
};

// Without a canvas, or with a canvas that shows no page, the zone falls back to the base page's
// values instead of failing. LayoutCanvas must report the same spacing as ImageBuffer, or a layout
// would use another gap than the zone reports.
TEST(ZoneBindingTest, SettingsLeftToThePageComeFromThePageShown) {
  struct Case {
    const char* name;
    bool bound, withPage;
    double spacing, keylineWidth;
    plat::Color keylineColor;
  };
  const Case cases[] = {
      {"unbound zone: the base page's", false, false, 0.005, 0, plat::Color(0x00000000u)},
      {"canvas without a page: the base page's", true, false, 0.005, 0, plat::Color(0x00000000u)},
      {"the page the canvas shows", true, true, 0.02, 0.004, plat::Color(0x00FF0000u)},
  };
  for (const auto& c : cases) {
    auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
    auto canvas = CanvasWith({0, 0, 800, 600});
    if (c.withPage) canvas->mPage = std::make_shared<WidePage>();
    if (c.bound) zone->SetParentCanvas(canvas);
    EXPECT_DOUBLE_EQ(zone->ImageBuffer(), c.spacing) << c.name;
    EXPECT_DOUBLE_EQ(zone->EffectiveKeylineThickness(), c.keylineWidth) << c.name;
    EXPECT_EQ(zone->EffectiveKeylineColor(), c.keylineColor) << c.name;
    EXPECT_DOUBLE_EQ(zone->LayoutCanvas().PageImageSpacing, c.spacing) << c.name;
  }
}

TEST(ZoneBindingTest, TheZonesOwnSettingsWinOverThePage) {
  auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
  auto canvas = CanvasWith({0, 0, 800, 600});
  canvas->mPage = std::make_shared<WidePage>();
  zone->SetParentCanvas(canvas);
  zone->ImageSpacing = 0;
  zone->KeylineThickness = 0;
  zone->KeylineColor = plat::Color(0x00FFFFFFu);
  EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0);
  EXPECT_DOUBLE_EQ(zone->EffectiveKeylineThickness(), 0);
  EXPECT_EQ(zone->EffectiveKeylineColor(), plat::Color(0x00FFFFFFu));
  zone->TempImageBuffer = 0.03;
  EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.03);
}

// -1 marks an unset spacing. Committing while the temporary value is unset changes nothing, while
// a temporary 0 is a real value: it is stored, the temporary one returns to -1 and the layout is
// invalidated.
TEST(ZoneBindingTest, CommittingTheTemporarySpacing) {
  auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
  zone->LayoutInvalid = false;
  zone->CommitImageBufferChanges();
  EXPECT_DOUBLE_EQ(zone->ImageSpacing, -1);
  EXPECT_FALSE(zone->LayoutInvalid);
  zone->TempImageBuffer = 0;
  zone->LayoutInvalid = false;
  zone->CommitImageBufferChanges();
  EXPECT_DOUBLE_EQ(zone->ImageSpacing, 0);
  EXPECT_DOUBLE_EQ(zone->TempImageBuffer, -1);
  EXPECT_TRUE(zone->LayoutInvalid);
}

// The longer and shorter side come from the work area, 1000 and 600, while WidgetWidth comes from
// the widget, 1200. The dynamic height flag is set on the canvas alone, so the zone must read it
// from there.
TEST(ZoneBindingTest, LayoutReadsTheBoundCanvas) {
  auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
  auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 1000, 600}, 1200, 700);
  canvas->mDynamicHeight = true;
  zone->SetParentCanvas(canvas);
  const ZoneCanvas values = zone->LayoutCanvas();
  EXPECT_EQ(values.MaxWH, 1000);
  EXPECT_EQ(values.MinWH, 600);
  EXPECT_EQ(values.WidgetWidth, 1200);
  EXPECT_TRUE(values.DynamicHeightMode);
}

// A page whose spacing gives 6 pixels on a 600-pixel side.
class SpacedPage : public CanvasContent {
 public:
  double GetImageSpacing() const override { return 0.01; }
};

// The gap is 0.01 * 600 = 6, so each of the two frames is (1000 - 6) / 2 = 497 wide and the second
// starts at 503. At a ratio of 3:2 the height is 497 / 1.5, about 331, and the row is centred at a
// top of 134.
TEST(ZoneBindingTest, ABoundZoneLaysOutWithItsCanvasPageAndImages) {
  auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
  auto canvas = CanvasWith({0, 0, 1000, 600});
  canvas->mPage = std::make_shared<SpacedPage>();
  zone->SetParentCanvas(canvas);
  zone->LineStyle = 0;
  zone->AspectRatio = 0;
  zone->DynamicLineCount = false;
  zone->LineCount = 1;
  for (int i = 0; i < 2; ++i) {
    auto image = PersistentObject::New<Image>();
    image->SetOriginalWidth(6000);
    image->SetOriginalHeight(4000);
    zone->AddImage(image);
  }
  zone->GenerateLayout();
  std::vector<FrameBox> boxes;
  for (const auto& f : zone->ImageFrames)
    boxes.push_back({f->Left(), f->Top(), f->Width(), f->Height()});
  EXPECT_EQ(boxes, (std::vector<FrameBox>{{0, 134, 497, 331}, {503, 134, 497, 331}}));
  EXPECT_FALSE(zone->LayoutInvalid);
}

// The event manager is shared through AppServices, so it is reset on both sides of each test.
// Otherwise handlers from zones of other tests could hear the event or be found by the handler
// check.
class ZoneRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override { AppServices::SetEventManager(nullptr); }
  void TearDown() override { AppServices::SetEventManager(nullptr); }
  static void FireRedraw() {
    AppServices::GetEventManager()->FireEvent(
        std::make_shared<EventObject>(EventCode::FileNamesToggled));
  }
};

// The zone without a canvas must answer too, by raising its flag only. The repaint count runs from
// the canvas's creation, so 1 also shows that binding the zone asked for no repaint.
TEST_F(ZoneRedrawTest, EveryMadeZoneAnswersTheRedrawEvent) {
  auto shown = DropZone::Create(0, 0, 1, 1, nullptr);
  auto canvas = CanvasWith({0, 0, 800, 600});
  shown->SetParentCanvas(canvas);
  auto loaded = PersistentObject::New<DropZone>();
  for (auto* zone : {shown.get(), loaded.get()}) zone->LayoutInvalid = false;
  FireRedraw();
  EXPECT_TRUE(shown->LayoutInvalid);
  EXPECT_TRUE(loaded->LayoutInvalid);
  EXPECT_EQ(canvas->mRepaints, 1);
}

// The expired pointer shows that listening for the event does not keep a zone alive. The handler
// check follows a firing, so it holds whether the handler goes with the zone or is dropped when
// the event is fired.
TEST_F(ZoneRedrawTest, AGoneZoneHearsNothing) {
  std::weak_ptr<DropZone> gone;
  {
    auto zone = DropZone::Create(0, 0, 1, 1, nullptr);
    gone = zone;
  }
  EXPECT_TRUE(gone.expired());
  FireRedraw();
  EXPECT_FALSE(AppServices::GetEventManager()->CheckForHandlers(EventCode::FileNamesToggled));
}

}  // namespace
