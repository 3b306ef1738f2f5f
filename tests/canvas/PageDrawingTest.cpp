// Drawing a page: the background over the whole canvas, the items in order and bound to
// the canvas, guide lines or the album cover template, the look's two phases, and zones
// drawn through the item interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "canvas/CanvasPageHooks.h"
#include "foundation/Theme.h"
#include "pages/StampraLook.h"

namespace {

using canvastest::AddFrame;
using canvastest::AddZone;
using canvastest::ProbeItem;
using plat::Color;
using plat::Rect;

constexpr Color kBackground{0x336699u};
constexpr Color kGuide = Color::RGB(54, 171, 233);

// A canvas with a guide of each direction, as the album canvas builds them.
class GuidedCanvas : public KorvoCanvas {
 public:
  std::vector<CanvasGuideLine> GetGuides() override {
    return {HorizontalGuide(50, Height()), VerticalGuide(WorkArea.Left + 30, Width())};
  }
  plat::PicturePtr CoverTemplate() const { return CoverTemplateCache; }
};

struct PageDrawing : canvastest::ManualClock {
  PageDrawing() {
    mPage->SetBackgroundColor(kBackground);
    mCanvas->SetPage(mPage);
  }
  ~PageDrawing() override { CanvasPageHooks::Instance() = CanvasPageHooks{}; }
  // A look whose band lies left of the page: 0.1 x 200 = 20 pixels.
  void AddLeftBand() {
    auto look = std::make_shared<StampraLook>();
    look->ExtensionAmount = 0.1;
    look->ExtensionSide = StampraLook::Extension::Left;
    mCanvas->SetLook(look);
  }
  plat::PicturePtr Paint() {
    auto target = plat::Picture::Create(mCanvas->Width(), mCanvas->Height());
    auto g = plat::Graphics::ForPicture(target);
    mCanvas->Draw(g);
    return target;
  }
  std::shared_ptr<canvastest::SizedPage> mPage = canvastest::MakePage(300, 200);
  std::shared_ptr<GuidedCanvas> mCanvas = KorvoCanvas::Create<GuidedCanvas>();
};

TEST_F(PageDrawing, BackgroundCoversTheLookBandToo) {
  AddLeftBand();
  mCanvas->ScaleToOriginal();
  ASSERT_EQ(320, mCanvas->Width());
  auto picture = Paint();
  EXPECT_EQ(kBackground, picture->Pixel(5, 100));
  EXPECT_EQ(kBackground, picture->Pixel(319, 199));
}

TEST_F(PageDrawing, ItemsAreBoundAndDrawnInOrderWithTheExportFlag) {
  mCanvas->ScaleToOriginal();
  auto lower = std::make_shared<ProbeItem>(Rect{10, 10, 50, 50}, Color(0xFF0000u));
  auto upper = std::make_shared<ProbeItem>(Rect{40, 40, 50, 50}, Color(0x00FF00u));
  mPage->Children = {lower, upper};
  for (const bool exportMode : {false, true}) {
    mCanvas->ExportMode = exportMode;
    auto picture = Paint();
    EXPECT_EQ(Color(0xFF0000u), picture->Pixel(20, 20));
    EXPECT_EQ(Color(0x00FF00u), picture->Pixel(45, 45));  // the later item lies on top
    EXPECT_EQ(exportMode, lower->mDraws.back());
    EXPECT_EQ(mCanvas->PageLink(), lower->GetParentCanvas());
  }
  EXPECT_EQ(2u, upper->mWorkAreas.size());  // bound again at every draw
}

TEST_F(PageDrawing, GuideLinesSpanTheWorkAreaOnScreenOnly) {
  AddLeftBand();
  mCanvas->ScaleToOriginal();  // work area (20, 0, 300, 200)
  struct Case {
    const char* name;
    bool showGuides, exportMode;
    bool drawn;
  };
  const Case cases[] = {
      {"shown", true, false, true},
      {"not shown", false, false, false},
      {"export", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mCanvas->ShowGuides = c.showGuides;
    mCanvas->ExportMode = c.exportMode;
    auto picture = Paint();
    const Color on = c.drawn ? kGuide : kBackground;
    EXPECT_EQ(on, picture->Pixel(20, 50));           // horizontal, from the work area's left
    EXPECT_EQ(on, picture->Pixel(318, 50));          // to its right edge
    EXPECT_EQ(kBackground, picture->Pixel(10, 50));  // not across the band
    EXPECT_EQ(on, picture->Pixel(50, 0));            // vertical at 20 + 30, the full height
    EXPECT_EQ(on, picture->Pixel(50, 199));
    EXPECT_EQ(kBackground, picture->Pixel(51, 100));  // one pixel wide
  }
}

TEST_F(PageDrawing, PlainCanvasHasNoGuides) {
  auto plain = KorvoCanvas::Create();
  plain->SetPage(mPage);
  plain->ScaleToOriginal();
  plain->ShowGuides = true;
  EXPECT_TRUE(plain->GetGuides().empty());
  auto target = plat::Picture::Create(300, 200);
  auto g = plat::Graphics::ForPicture(target);
  plain->Draw(g);
  for (int x = 0; x < 300; x += 7)
    for (int y = 0; y < 200; y += 7) ASSERT_EQ(kBackground, target->Pixel(x, y)) << x << "," << y;
}

TEST_F(PageDrawing, AlbumCoverShowsItsTemplateInPlaceOfGuides) {
  auto cover = plat::Picture::Create(60, 40);
  cover->Fill(Color(0x000000u));
  int asked = 0;
  CanvasPageHooks::Instance().mCoverPicture = [&](const CanvasContent& page) {
    ++asked;
    return &page == mPage.get() ? cover : nullptr;
  };
  mCanvas->ScaleToFit(150, 100);
  mCanvas->ShowGuides = true;
  auto picture = Paint();
  // Black at 85 of 255 over the background, scaled over the whole work area.
  const Color blended = picture->Pixel(100, 75);
  EXPECT_NEAR(0x33 * 170 / 255, blended.Red(), 2);
  EXPECT_NEAR(0x99 * 170 / 255, blended.Blue(), 2);
  EXPECT_EQ(blended, picture->Pixel(1, 1));
  EXPECT_NE(kGuide, picture->Pixel(50, 0));  // no guide lines
  const auto firstTemplate = mCanvas->CoverTemplate();
  ASSERT_TRUE(firstTemplate);
  EXPECT_EQ(60, firstTemplate->Width());
  Paint();
  EXPECT_EQ(firstTemplate, mCanvas->CoverTemplate());  // built once
  mCanvas->SetPage(mPage);
  EXPECT_EQ(nullptr, mCanvas->CoverTemplate());  // attaching drops it
  EXPECT_EQ(2, asked);
}

TEST_F(PageDrawing, LookPhasesWrapEverythingElse) {
  std::vector<std::string> order;
  auto probe = std::make_shared<ProbeItem>(Rect{0, 0, 5, 5}, Color(0));
  mPage->Children = {probe};
  auto& hooks = CanvasPageHooks::Instance();
  hooks.mLookPreProcess = [&](KorvoCanvas&, StampraLook&) {
    order.push_back("pre " + std::to_string(probe->mDraws.size()));
  };
  hooks.mLookPostProcess = [&](KorvoCanvas&, StampraLook&, plat::Graphics& g) {
    order.push_back("post " + std::to_string(probe->mDraws.size()));
    g.SetForeColor(Color(0xFFFFFFu));
    g.FillRect(0, 40, 300, 20);  // over the horizontal guide
  };
  mCanvas->ScaleToOriginal();
  mCanvas->ShowGuides = true;
  Paint();
  EXPECT_TRUE(order.empty());  // no look, no phases
  AddLeftBand();
  mCanvas->ScaleToOriginal();
  auto picture = Paint();
  EXPECT_EQ((std::vector<std::string>{"pre 1", "post 2"}), order);
  EXPECT_EQ(Color(0xFFFFFFu), picture->Pixel(100, 50));
}

TEST_F(PageDrawing, ZonesDrawThroughTheItemInterfaceWithTheCanvasHighlights) {
  mCanvas->ScaleToOriginal();
  auto zone = AddZone(*mPage, 0.1, 0.1, 0.5, 0.5);  // (30, 20, 150, 100)
  // One frame of the zone's own shape: laid out, it covers the zone.
  AddFrame(zone, 0, 0, 10, 10, canvastest::SolidImage(150, 100, Color(0x00FF00u)));
  auto picture = Paint();
  EXPECT_EQ(Color(0x00FF00u), picture->Pixel(30 + 75, 20 + 50));
  EXPECT_EQ(Color(0x00FF00u), picture->Pixel(30, 20));
  EXPECT_EQ(kBackground, picture->Pixel(30 + 151, 20 + 50));
  mCanvas->SetHighlightedDZ(zone);
  picture = Paint();
  EXPECT_EQ(GlobalDefs::Theme::SelectionHighlight, picture->Pixel(30, 20));
  EXPECT_EQ(Color(0x00FF00u), picture->Pixel(30 + 75, 20 + 50));
  mCanvas->ExportMode = true;
  picture = Paint();
  EXPECT_EQ(Color(0x00FF00u), picture->Pixel(30, 20));
}

TEST_F(PageDrawing, FramesDrawThroughTheItemInterfaceOnlyWhenTheirZoneIsShown) {
  mCanvas->ScaleToOriginal();
  auto zone = AddZone(*mPage, 0.1, 0.1, 0.5, 0.5);
  auto frame = AddFrame(zone, 0, 0, 40, 30, canvastest::SolidImage(40, 30, Color(0x00FF00u)));
  const ICanvasItemPtr item = frame;
  for (const bool bound : {false, true}) {
    SCOPED_TRACE(bound ? "zone shown" : "zone not shown");
    if (bound) canvastest::BindItems(*mCanvas);
    auto target = plat::Picture::Create(40, 30);
    auto g = plat::Graphics::ForPicture(target);
    item->Draw(g, false);
    EXPECT_EQ(bound ? 255 : 0, target->Pixel(20, 15).Alpha());
  }
}

TEST_F(PageDrawing, FlipMirrorsTheZonesAndDeselects) {
  auto zone = AddZone(*mPage, 0.1, 0.2, 0.3, 0.3);
  auto text = std::make_shared<ProbeItem>(Rect{1, 2, 3, 4}, Color(0));
  mPage->Children.push_back(text);
  mCanvas->SetSelectedChild(zone);
  mCanvas->FlipPageHorizontally();
  EXPECT_NEAR(0.6, zone->LeftPercent, 1e-12);
  EXPECT_DOUBLE_EQ(0.2, zone->TopPercent);
  EXPECT_EQ((Rect{1, 2, 3, 4}), text->mBox);
  EXPECT_EQ(nullptr, mCanvas->SelectedChild());
}

// Between one page and the next (a switch of project or item) a canvas can be painted
// without a page: it shows its background and draws nothing over it.
struct BetweenPages : canvastest::HostedCanvasTest {};

TEST_F(BetweenPages, ACanvasWithoutAPageShowsItsBackgroundOnly) {
  mCanvas->BackColor = kBackground;
  mCanvas->SetPage(nullptr);
  EXPECT_NO_THROW(mSurface.PaintAreas({}));
  EXPECT_EQ(kBackground, mSurface.Screen()->Pixel(10, 10));
  EXPECT_EQ(kBackground, mSurface.Screen()->Pixel(990, 990));
}

}  // namespace
