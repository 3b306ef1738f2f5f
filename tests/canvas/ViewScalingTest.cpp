// The view scale: work area and canvas size after each scaling operation, the look's
// extension band, rounding, dynamic height, and pictures rendered at given sizes.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "CanvasTestSupport.h"
#include "canvas/FullResolutionScope.h"
#include "pages/StampraLook.h"
#include "projects/ProjectManager.h"

namespace {

using canvastest::AddFrame;
using canvastest::AddZone;
using canvastest::MakePage;
using canvastest::SolidImage;
using plat::Rect;
using Side = StampraLook::Extension;

// In the cases below the band is the amount times the page's height, even for a left or right
// band, with the fraction dropped: 0.1 x 2000 = 200, while 0.0004 x 2000 = 0.8 leaves no band.
struct LookBand {
  double amount;
  Side side;
};

// The canvas is the work area plus the band. A left or top band also moves the work area's origin,
// as in LookLeft with {200, 0, 3000, 2000} on a canvas 3200 wide; a right or bottom band leaves it
// at 0, 0.
struct ScaleCase {
  const char* name;
  int pageWidth, pageHeight;
  std::optional<LookBand> look;
  std::function<void(KorvoCanvas&)> scale;
  Rect workArea;
  int canvasWidth, canvasHeight;
};

struct ViewScaling : canvastest::ManualClock, testing::WithParamInterface<ScaleCase> {};

TEST_P(ViewScaling, GivesWorkAreaAndCanvasSize) {
  const auto& c = GetParam();
  auto page = MakePage(c.pageWidth, c.pageHeight);
  auto canvas = KorvoCanvas::Create();
  canvas->SetPage(page);
  if (c.look) {
    auto look = std::make_shared<StampraLook>();
    look->ExtensionAmount = c.look->amount;
    look->ExtensionSide = c.look->side;
    canvas->SetLook(look);
  }
  c.scale(*canvas);
  EXPECT_EQ(c.workArea, canvas->WorkArea);
  EXPECT_EQ(c.canvasWidth, canvas->Width());
  EXPECT_EQ(c.canvasHeight, canvas->Height());
  // MaxWH and MinWH follow the work area without the band: 3000 and 2000 for LookLeft, though its
  // canvas is 3200 wide.
  EXPECT_EQ(std::max(c.workArea.Width, c.workArea.Height), canvas->MaxWH());
  EXPECT_EQ(std::min(c.workArea.Width, c.workArea.Height), canvas->MinWH());
}

auto Original() {
  return [](KorvoCanvas& k) { k.ScaleToOriginal(); };
}
// The smaller of the two ratios is used, so the page stays inside the box: for Fit(1000, 300), 300
// / 2000 = 0.15 is below 1000 / 3000 and gives 450 x 300. The numbers are captured by value
// because the function runs after Fit has returned.
auto Fit(int w, int h) {
  return [=](KorvoCanvas& k) { k.ScaleToFit(w, h); };
}
// The width asked for includes the look's band: 640 covers 3000 + 200, so the page itself comes
// out 600 wide.
auto ToWidth(int w) {
  return [=](KorvoCanvas& k) { k.ScaleToWidth(w); };
}
auto ToHeight(int h) {
  return [=](KorvoCanvas& k) { k.ScaleToHeight(h); };
}
// Width and height get scales of their own, so the ratio may change: 1500 x 500 is 0.5 across and
// 0.25 down.
auto Exact(int w, int h) {
  return [=](KorvoCanvas& k) { k.ScaleToExact(w, h); };
}

// The last argument turns the case's name into the test's name; GoogleTest needs those to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewScaling,
    testing::Values(
        ScaleCase{"Original", 3000, 2000, {}, Original(), {0, 0, 3000, 2000}, 3000, 2000},
        // 600 / 2000 is not below 600 / 3000: the width decides.
        ScaleCase{"FitByWidth", 3000, 2000, {}, Fit(600, 600), {0, 0, 600, 400}, 600, 400},
        ScaleCase{"FitByHeight", 3000, 2000, {}, Fit(1000, 300), {0, 0, 450, 300}, 450, 300},
        ScaleCase{"FitEqualRatios", 3000, 2000, {}, Fit(300, 200), {0, 0, 300, 200}, 300, 200},
        ScaleCase{"ToHeight", 3000, 2000, {}, ToHeight(500), {0, 0, 750, 500}, 750, 500},
        ScaleCase{"ExactBoth", 3000, 2000, {}, Exact(1500, 500), {0, 0, 1500, 500}, 1500, 500},
        ScaleCase{
            "ExactHeightOnly", 3000, 2000, {}, Exact(3000, 500), {0, 0, 3000, 500}, 3000, 500},
        // Exact stretches drop the fraction: 2000 x 333 / 2000 = 333, 3000 x 0.333... = 999.
        ScaleCase{"ExactTruncates", 3000, 2000, {}, Exact(999, 333), {0, 0, 999, 333}, 999, 333},
        ScaleCase{"LookLeft",
                  3000,
                  2000,
                  LookBand{0.1, Side::Left},
                  Original(),
                  {200, 0, 3000, 2000},
                  3200,
                  2000},
        ScaleCase{"LookTop",
                  3000,
                  2000,
                  LookBand{0.1, Side::Top},
                  Original(),
                  {0, 200, 3000, 2000},
                  3000,
                  2200},
        ScaleCase{"LookBottom",
                  3000,
                  2000,
                  LookBand{0.1, Side::Bottom},
                  Original(),
                  {0, 0, 3000, 2000},
                  3000,
                  2200},
        ScaleCase{"LookRight",
                  3000,
                  2000,
                  LookBand{0.1, Side::Right},
                  Original(),
                  {0, 0, 3000, 2000},
                  3200,
                  2000},
        // The band scales with the page: s = 640 / 3200 = 0.2.
        ScaleCase{"LookLeftToWidth",
                  3000,
                  2000,
                  LookBand{0.1, Side::Left},
                  ToWidth(640),
                  {40, 0, 600, 400},
                  640,
                  400},
        // 0.1 x 1999 = 199.9 gives a band of 199.
        ScaleCase{"LookBandTruncates",
                  3000,
                  1999,
                  LookBand{0.1, Side::Bottom},
                  Original(),
                  {0, 0, 3000, 1999},
                  3000,
                  2198},
        ScaleCase{"NoLookBandBelowOnePixel",
                  3000,
                  2000,
                  LookBand{0.0004, Side::Left},
                  Original(),
                  {0, 0, 3000, 2000},
                  3000,
                  2000},
        // 81 x 0.5 = 40.5 rounds away from zero.
        ScaleCase{"UniformScaleRoundsHalvesUp", 81, 100, {}, ToHeight(50), {0, 0, 41, 50}, 41, 50},
        // Scales start afresh each time: a fit after a stretch is the plain fit.
        ScaleCase{"NoAccumulation",
                  3000,
                  2000,
                  {},
                  [](KorvoCanvas& k) {
                    // If the fit worked on the stretched 100 x 900 instead of the page's 3000 x
                    // 2000, it would give about 67 x 600.
                    k.ScaleToExact(100, 900);
                    k.ScaleToFit(600, 600);
                  },
                  {0, 0, 600, 400},
                  600,
                  400}),
    [](const auto& info) { return std::string(info.param.name); });

struct ViewScalingWithoutPage : canvastest::ManualClock {};

TEST_F(ViewScalingWithoutPage, TakesTheCanvasSizeAsWorkArea) {
  auto canvas = KorvoCanvas::Create();
  EXPECT_EQ(0, canvas->MaxWH());
  // With no page, the size set by hand is what the scale starts from, and it becomes the work
  // area.
  canvas->SetWidth(300);
  canvas->SetHeight(200);
  canvas->ScaleToOriginal();
  EXPECT_EQ((Rect{0, 0, 300, 200}), canvas->WorkArea);
  EXPECT_EQ(300, canvas->Width());
}

// A canvas with a side of no extent (no page and no size yet, or a collage without content)
// has nothing to scale from: every operation leaves it as it is instead of dividing by zero.
TEST_F(ViewScalingWithoutPage, ASideOfNoExtentIsNotScaled) {
  struct Case {
    const char* name;
    int width, height;
    std::function<void(KorvoCanvas&)> scale;
  };
  const Case cases[] = {
      {"width from no width", 0, 0, [](KorvoCanvas& k) { k.ScaleToWidth(600); }},
      {"height from no height", 300, 0, [](KorvoCanvas& k) { k.ScaleToHeight(200); }},
      {"fit into a box", 0, 0, [](KorvoCanvas& k) { k.ScaleToFit(200, 100); }},
      {"fit beside no height", 300, 0, [](KorvoCanvas& k) { k.ScaleToFit(600, 100); }},
      {"exact from nothing", 0, 0, [](KorvoCanvas& k) { k.ScaleToExact(600, 400); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto canvas = KorvoCanvas::Create();
    canvas->SetWidth(c.width);
    canvas->SetHeight(c.height);
    c.scale(*canvas);
    // A scale divided by zero is infinite or not a number, and converting that to int is undefined
    // and often gives a large negative value; hence the checks against 0.
    EXPECT_GE(canvas->Width(), 0);
    EXPECT_GE(canvas->Height(), 0);
    EXPECT_GE(canvas->WorkArea.Width, 0);
    EXPECT_GE(canvas->WorkArea.Height, 0);
    EXPECT_EQ(0, canvas->MinWH());
  }
}

struct DynamicHeight : canvastest::CanvasTest {};

TEST_F(DynamicHeight, TakesThePageHeightFromTheFirstZoneEvenBehindAText) {
  auto text = CanvasText::ForPage(mPage->Id);
  // The text goes in first, so the zone is not the first child and has to be found past it.
  mPage->Children.push_back(text);
  auto zone = AddZone(*mPage, 0.2, 0.2, 0.5, 0.5);
  zone->LineStyle = 0;  // rows: their heights add up to the zone's
  for (int i = 0; i < 3; ++i) AddFrame(zone, 0, 0, 10, 10, SolidImage(300, 200, plat::Color(0)));
  mCanvas->DynamicHeightMode = true;
  mCanvas->ScaleToOriginal();
  // The zone was added at half the page each way; the mode has spread it over the whole page.
  EXPECT_DOUBLE_EQ(1, zone->WidthPercent);
  EXPECT_DOUBLE_EQ(1, zone->HeightPercent);
  EXPECT_TRUE(zone->Fill);
  EXPECT_TRUE(zone->LayoutInvalid);  // laid out again normally at the next draw
  EXPECT_FALSE(zone->DynamicHeightMode);
  EXPECT_EQ(3000, mCanvas->WorkArea.Width);
  EXPECT_EQ(static_cast<int>(zone->Height()), mCanvas->WorkArea.Height);
  // Without this, a zone that had simply come out at the page's own 2000 would pass the check
  // above.
  EXPECT_NE(2000, mCanvas->WorkArea.Height);
  EXPECT_EQ(mCanvas->WorkArea.Height, mCanvas->Height());
}

// With no zone to measure, the fit uses the page's 3000 x 2000: 600 / 3000 = 0.2 gives 600 x 400.
TEST_F(DynamicHeight, PageWithoutZoneKeepsItsOwnHeight) {
  mPage->Children.push_back(CanvasText::ForPage(mPage->Id));
  mCanvas->DynamicHeightMode = true;
  mCanvas->ScaleToFit(600, 600);
  EXPECT_EQ((Rect{0, 0, 600, 400}), mCanvas->WorkArea);
}

// ---- rendering to pictures

// An item whose drawing fails.
struct ThrowingItem : canvastest::ProbeItem {
  ThrowingItem() : ProbeItem(Rect{}, plat::Color(0)) {}
  // Thrown from inside the drawing, when the canvas already has its temporary scale or flags, so
  // the tests can see whether they are put back.
  void Draw(plat::Graphics&, bool) override { throw std::runtime_error("draw failed"); }
};

struct Rendering : canvastest::CanvasTest {
  Rendering() {
    mProbe = std::make_shared<canvastest::ProbeItem>(Rect{0, 0, 10, 10}, plat::Color(0xFF0000u));
    mPage->Children.push_back(mProbe);
  }
  std::shared_ptr<canvastest::ProbeItem> mProbe;
};

// A side of 0 or less is left open and follows from the other by the page's ratio: width 2400
// gives 2400 / 3000 x 2000 = 1600. With both open the canvas keeps its current size, and with both
// given the page is stretched if need be, as in 600 x 300.
TEST_F(Rendering, PicturesHaveTheSizeAskedFor) {
  struct Case {
    const char* name;
    std::function<void(KorvoCanvas&)> before;
    int width, height;
    int pictureWidth, pictureHeight;
    Rect drawnWorkArea;
  };
  const Case cases[] = {
      {"own size", Original(), -1, -1, 3000, 2000, {0, 0, 3000, 2000}},
      {"width only", Original(), 2400, -1, 2400, 1600, {0, 0, 2400, 1600}},
      {"height only", Original(), 0, 400, 600, 400, {0, 0, 600, 400}},
      {"both, one side already right", Fit(600, 600), 600, 300, 600, 300, {0, 0, 600, 300}},
      // Already at the size asked for: drawn at the current work area, not rescaled.
      {"already that size", Exact(600, 600), 600, 600, 600, 600, {0, 0, 600, 600}},
      {"width already right", Fit(600, 600), 600, -1, 600, 400, {0, 0, 600, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(*mCanvas);
    // Emptied after the view scaling, so the single entry expected below is the draw of the
    // picture itself.
    mProbe->mWorkAreas.clear();
    auto picture = mCanvas->RenderToImage(c.width, c.height);
    ASSERT_TRUE(picture);
    EXPECT_EQ(c.pictureWidth, picture->Width());
    EXPECT_EQ(c.pictureHeight, picture->Height());
    ASSERT_EQ(1u, mProbe->mWorkAreas.size());
    // This is the work area the probe saw while it was drawn, not the one the canvas has after the
    // render.
    EXPECT_EQ(c.drawnWorkArea, mProbe->mWorkAreas[0]);
    EXPECT_EQ(plat::Color(0xFF0000u), picture->Pixel(5, 5));
  }
}

TEST_F(Rendering, PutsTheViewScaleBackForTheScreen) {
  mCanvas->ScaleToFit(600, 600);
  auto picture = mCanvas->RenderToImage(2400, -1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(2400, picture->Width());
  EXPECT_EQ(600, mCanvas->Width());
  EXPECT_EQ(400, mCanvas->Height());
  EXPECT_EQ((Rect{0, 0, 600, 400}), mCanvas->WorkArea);
  EXPECT_EQ(400, mCanvas->MinWH());
}

TEST_F(Rendering, PutsTheViewScaleBackWhenDrawingFails) {
  mCanvas->ScaleToFit(600, 600);
  mPage->Children.push_back(std::make_shared<ThrowingItem>());
  // The exception has to reach the caller and still leave the view at 600 x 400, so the scale must
  // be put back while the stack unwinds.
  EXPECT_ANY_THROW(mCanvas->RenderToImage(2400, -1));
  EXPECT_EQ((Rect{0, 0, 600, 400}), mCanvas->WorkArea);
  EXPECT_EQ(600, mCanvas->Width());
}

TEST_F(Rendering, AFailedExportStillRestoresBothFlags) {
  auto manager = ProjectManager::Instance();
  mPage->Children.push_back(std::make_shared<ThrowingItem>());
  EXPECT_ANY_THROW(mCanvas->GetFullResolutionExport());
  EXPECT_FALSE(mCanvas->ExportMode);
  // This flag lives in the shared ProjectManager, so left on it would reach beyond this canvas and
  // this test.
  EXPECT_FALSE(manager->UseFullResolutionImages);
}

TEST_F(Rendering, NoPictureForACanvasWithoutArea) {
  auto empty = MakePage(0, 0);
  mCanvas->SetPage(empty);
  // 50 x 40 differs from the page's 0 x 0, so a canvas resized by the refused render would show.
  mCanvas->SetWidth(50);
  mCanvas->SetHeight(40);
  EXPECT_EQ(nullptr, mCanvas->RenderToImage(-1, -1));
  EXPECT_EQ(50, mCanvas->Width());
  EXPECT_EQ(40, mCanvas->Height());
}

TEST_F(Rendering, FullResolutionExportDrawsForExportAndRestoresBothFlags) {
  auto manager = ProjectManager::Instance();
  // All four combinations are run, because the flags have to return to what they were and not
  // simply to false.
  for (const bool exportBefore : {false, true}) {
    for (const bool fullBefore : {false, true}) {
      SCOPED_TRACE(testing::Message() << "export " << exportBefore << " full " << fullBefore);
      mCanvas->ExportMode = exportBefore;
      manager->UseFullResolutionImages = fullBefore;
      mProbe->mDraws.clear();
      auto picture = mCanvas->GetFullResolutionExport();
      ASSERT_TRUE(picture);
      EXPECT_EQ(3000, picture->Width());
      ASSERT_EQ(1u, mProbe->mDraws.size());
      EXPECT_TRUE(mProbe->mDraws[0]);
      EXPECT_EQ(exportBefore, mCanvas->ExportMode);
      EXPECT_EQ(fullBefore, manager->UseFullResolutionImages);
    }
  }
  // The last round leaves the shared flag at true, which later tests would inherit.
  manager->UseFullResolutionImages = false;
}

TEST_F(Rendering, AFullResolutionRenderInsideAnotherLeavesTheOuterOneAtFullResolution) {
  auto manager = ProjectManager::Instance();
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "the inner render throws" : "the inner render returns");
    {
      FullResolutionScope outer;
      try {
        // The inner scope finds the flag already on and has to leave it on; one that simply
        // cleared it would end the outer scope's full resolution early.
        FullResolutionScope inner;
        if (throws) throw std::runtime_error("the page could not be drawn");
      } catch (const std::runtime_error&) {
      }
      // The catch sits inside the outer scope, so in the throwing round too the inner scope is
      // gone and the outer one still alive at this check.
      EXPECT_TRUE(manager->UseFullResolutionImages);
      // A canvas's own full-resolution export inside it puts the flag back the same way.
      ASSERT_TRUE(mCanvas->GetFullResolutionExport());
      EXPECT_TRUE(manager->UseFullResolutionImages);
    }
    EXPECT_FALSE(manager->UseFullResolutionImages);
  }
}

TEST_F(Rendering, FullResolutionExportSendsZonesBackToScreenDrawing) {
  auto zone = AddZone(*mPage, 0, 0, 0.5, 0.5);
  AddFrame(zone, 0, 0, 100, 100, SolidImage(100, 100, plat::Color(0x00FF00u)));
  mCanvas->ScaleToFit(600, 600);
  mCanvas->GetFullResolutionExport();
  // With its layout invalid and no cached images, the zone has to build both anew for the screen
  // instead of reusing those of the export.
  EXPECT_TRUE(zone->LayoutInvalid);
  EXPECT_EQ(nullptr, zone->ImagesCache);
}

TEST_F(Rendering, ZoomSetsTheCanvasSelectedFrame) {
  auto zone = AddZone(*mPage, 0, 0, 0.5, 0.5);
  auto frame = AddFrame(zone, 0, 0, 100, 100, SolidImage(100, 100, plat::Color(0x00FF00u)));
  // A picture has to be present first, or the check that the zoom drops it would hold from the
  // start.
  frame->ImageCache = plat::Picture::Create(4, 4);
  mCanvas->SetSelectedChild(zone);
  mCanvas->SetSelectedImage(frame);
  mCanvas->ZoomChanged(2.5);
  EXPECT_DOUBLE_EQ(2.5, frame->Scale);
  EXPECT_EQ(nullptr, frame->ImageCache);
}

TEST_F(Rendering, ZoomWithoutSelectedFrameFails) { EXPECT_ANY_THROW(mCanvas->ZoomChanged(2)); }

}  // namespace
