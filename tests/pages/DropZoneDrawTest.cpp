// Pixel probes on drawn drop zones: background, empty-zone outline, drop shadow, keylines,
// corners and opacity, placeholders, captions, highlights, and which pictures survive a
// screen paint, a lost frame picture and an export.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "DrawFixture.h"
#include "FakePageCanvas.h"
#include "foundation/Theme.h"
#include "pages/DropZone.h"

namespace {

using drawtest::AlphaAt;
using plat::Color;

constexpr Color kWhite = Color::RGB(255, 255, 255);
constexpr Color kBlack = Color::RGB(0, 0, 0);
constexpr Color kHighlight = GlobalDefs::Theme::SelectionHighlight;

// A zone at (left, top) with frames placed by hand, drawn into a target of 200 x 200.
class ZoneDrawTest : public testing::Test {
 protected:
  ZoneDrawTest() : mHost(drawtest::Host(1000)) {
    mZone = std::make_shared<DropZone>();
    Place(10, 10, 100, 100);
  }

  void Place(double left, double top, double w, double h) {
    mZone->SetLeft(left);
    mZone->SetTop(top);
    mZone->SetWidth(w);
    mZone->SetHeight(h);
  }

  // A frame at zone-local (x, y); null image: an empty slot.
  ImageFrame& AddFrame(double x, double y, double w, double h, const ImagePtr& image) {
    auto frame = std::make_shared<ImageFrame>();
    frame->SetLeft(x);
    frame->SetTop(y);
    frame->SetWidth(w);
    frame->SetHeight(h);
    if (image) frame->SetImage(image);
    mZone->ImageFrames.push_back(frame);
    // The frames are placed here, not by a layout run.
    mZone->LayoutInvalid = false;
    return *frame;
  }
  ImageFrame& AddWhiteFrame(double x, double y, double w, double h) {
    return AddFrame(x, y, w, h, drawtest::SolidImage(int(w), int(h), kWhite));
  }

  plat::PicturePtr Draw(bool exportMode = false) {
    auto target = plat::Picture::Create(200, 200);
    auto g = plat::Graphics::ForPicture(target);
    mZone->Draw(g, exportMode, mHost);
    return target;
  }

  DropZonePtr mZone;
  ZoneDrawHost mHost;
};

TEST_F(ZoneDrawTest, ZoneWithoutSizeDrawsNothing) {
  for (double w : {0.0, -5.0, std::nan("")}) {
    Place(10, 10, w, 100);
    mHost.HighlightedDZ = mZone.get();
    auto picture = Draw();
    EXPECT_EQ(0, AlphaAt(*picture, 10, 50)) << w;
    EXPECT_EQ(0, AlphaAt(*picture, 12, 12)) << w;
    EXPECT_TRUE(mZone->LayoutInvalid);
  }
}

TEST_F(ZoneDrawTest, EmptyZoneOutlinedOnScreenOnly) {
  auto screen = Draw();
  EXPECT_EQ(Color(0xB0B0B0), screen->Pixel(10, 50));
  EXPECT_EQ(Color(0xB0B0B0), screen->Pixel(13, 50));
  EXPECT_EQ(0, AlphaAt(*screen, 14, 50));
  auto exported = Draw(true);
  EXPECT_EQ(0, AlphaAt(*exported, 10, 50));
}

TEST_F(ZoneDrawTest, PaintedBackgroundKeepsItsTransparency) {
  mZone->BackgroundColor = Color(0x80FF0000u);
  auto picture = Draw(true);
  EXPECT_EQ(Color::RGB(255, 0, 0), picture->Pixel(50, 50).WithTransparency(0));
  EXPECT_EQ(255 - 0x80, AlphaAt(*picture, 50, 50));
  EXPECT_EQ(0, AlphaAt(*picture, 9, 50));
  EXPECT_EQ(0, AlphaAt(*picture, 110, 50));
}

TEST_F(ZoneDrawTest, EmptyZoneWithBackgroundShowsTheDragHighlight) {
  mZone->BackgroundColor = Color(0x000000FFu);
  mHost.HighlightedDZ = mZone.get();
  auto screen = Draw();
  EXPECT_EQ(kHighlight, screen->Pixel(10, 50));
  EXPECT_EQ(kHighlight, screen->Pixel(13, 50));
  EXPECT_EQ(Color(0x0000FF), screen->Pixel(14, 50));
  EXPECT_EQ(Color(0x0000FF), Draw(true)->Pixel(10, 50));
}

struct ShadowCase {
  const char* name;
  double direction;
  int probeX, probeY;  // zone-local pixel covered by the shadow only
  int clearX, clearY;  // zone-local pixel the shadow does not reach
};

class ZoneShadowTest : public ZoneDrawTest, public testing::WithParamInterface<ShadowCase> {};

TEST_P(ZoneShadowTest, HardShadowIsOffsetAtHalfStrength) {
  const auto& c = GetParam();
  AddWhiteFrame(0, 0, 50, 50);
  mZone->DropShadowColor = Color(0x00FF0000u);
  mZone->DropShadowAmount = 0.5;
  mZone->DropShadowBlur = 0;
  mZone->DropShadowDistance = 0.02;  // 20 pixels of a MinWH of 1000
  mZone->DropShadowDirection = c.direction;
  auto picture = Draw();
  const Color shadow = picture->Pixel(10 + c.probeX, 10 + c.probeY);
  EXPECT_EQ(Color::RGB(255, 0, 0), shadow.WithTransparency(0));
  EXPECT_EQ(127, shadow.Alpha());
  EXPECT_EQ(0, AlphaAt(*picture, 10 + c.clearX, 10 + c.clearY));
  // The frame lies over its own shadow.
  EXPECT_EQ(kWhite, picture->Pixel(10 + 25, 10 + 25));
}

INSTANTIATE_TEST_SUITE_P(Directions, ZoneShadowTest,
                         testing::Values(ShadowCase{"Down", std::numbers::pi / 2, 25, 69, 25, 70},
                                         ShadowCase{"Right", 0, 69, 25, 70, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneDrawTest, BlurredShadowIsPaddedByItsRadiusAndMovesWithoutRebuilding) {
  AddWhiteFrame(0, 0, 100, 100);
  mZone->DropShadowAmount = 1;
  mZone->DropShadowBlur = 0.005;  // 5 pixels
  mZone->DropShadowDistance = 0;
  Draw();
  auto shadow = mZone->DropShadowCache();
  ASSERT_NE(nullptr, shadow);
  EXPECT_EQ(110, shadow->Width());
  EXPECT_EQ(110, shadow->Height());
  // Soft at the silhouette's edge, solid well inside it, clear in the corners of the pad.
  EXPECT_GT(AlphaAt(*shadow, 3, 55), 0);
  EXPECT_LT(AlphaAt(*shadow, 3, 55), 255);
  EXPECT_EQ(255, AlphaAt(*shadow, 55, 55));
  mZone->DropShadowDirection = 1;
  mZone->DropShadowDistance = 0.05;
  Draw();
  EXPECT_EQ(shadow, mZone->DropShadowCache());
}

struct KeylineCase {
  const char* name;
  double pixels;   // keyline width in pixels
  int edgeGrey;    // grey of the outermost pixel: black keyline over a white image
  int solidWidth;  // pixels from the edge at that grey
};

class ZoneKeylineTest : public ZoneDrawTest, public testing::WithParamInterface<KeylineCase> {};

TEST_P(ZoneKeylineTest, ThinKeylinesAreFaintAndThickOnesWhole) {
  const auto& c = GetParam();
  AddWhiteFrame(0, 0, 60, 60);
  mZone->KeylineColor = kBlack;
  mZone->KeylineThickness = c.pixels / 1000;
  auto picture = Draw();
  for (int i = 0; i < c.solidWidth; ++i) {
    EXPECT_EQ(c.edgeGrey, picture->Pixel(10 + i, 40).Red()) << i;
    EXPECT_EQ(255, AlphaAt(*picture, 10 + i, 40)) << i;
  }
  EXPECT_EQ(kWhite, picture->Pixel(10 + c.solidWidth, 40));
}

INSTANTIATE_TEST_SUITE_P(Widths, ZoneKeylineTest,
                         testing::Values(
                             // 0.4 pixel: one pixel at transparency 153, i.e. 102 of black.
                             KeylineCase{"Fraction", 0.4, 153, 1},
                             KeylineCase{"OnePixel", 1.0, 0, 1},
                             KeylineCase{"WholePartOnly", 2.7, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page whose keyline zones without their own take.
class KeylinedPage : public CanvasContent {
 public:
  double GetKeyLineWidth() const override { return 0.002; }
  plat::Color GetKeyLineColor() const override { return Color(0x0000FFu); }
};

TEST_F(ZoneDrawTest, KeylineFallsBackToThePage) {
  // Bound at fractions that keep the zone at (10, 10, 100, 100) of a 1000 pixel page.
  auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 1000, 1000}, 1000, 1000);
  canvas->mPage = std::make_shared<KeylinedPage>();
  mZone->LeftPercent = mZone->TopPercent = 0.01;
  mZone->WidthPercent = mZone->HeightPercent = 0.1;
  mZone->SetParentCanvasLink(canvas);
  AddWhiteFrame(0, 0, 60, 60);
  auto picture = Draw();
  EXPECT_EQ(Color(0x0000FFu), picture->Pixel(11, 40));
  EXPECT_EQ(kWhite, picture->Pixel(12, 40));
}

TEST_F(ZoneDrawTest, RoundedCornersAndOpacityMaskTheFrame) {
  AddWhiteFrame(0, 0, 100, 100);
  mZone->CornerRounding = 0.04;  // 40 pixels
  mZone->Opacity = 0.5;
  auto picture = Draw();
  EXPECT_EQ(0, AlphaAt(*picture, 10, 10));
  EXPECT_EQ(0, AlphaAt(*picture, 10 + 99, 10 + 99));
  EXPECT_EQ(128, AlphaAt(*picture, 60, 60));
  EXPECT_EQ(128, AlphaAt(*picture, 10, 60));
}

TEST_F(ZoneDrawTest, CornersLargerThanTheFrameGiveRoundEnds) {
  AddWhiteFrame(0, 0, 100, 40);
  mZone->CornerRounding = 1;  // 1000 pixels, cut to the frame's height
  auto picture = Draw();
  EXPECT_EQ(0, AlphaAt(*picture, 10 + 2, 10 + 2));
  EXPECT_EQ(255, AlphaAt(*picture, 10 + 50, 10 + 2));
  EXPECT_EQ(255, AlphaAt(*picture, 10 + 20, 10 + 20));
}

TEST_F(ZoneDrawTest, WithoutMaskTheFrameKeepsItsOwnTransparency) {
  AddFrame(0, 0, 50, 50, nullptr);
  // Exports show no empty slot.
  EXPECT_EQ(0, AlphaAt(*Draw(true), 35, 35));
  mZone->LayoutInvalid = false;
  auto picture = Draw();
  // The placeholder of an empty slot, translucent grey (premultiplied, so near 128).
  EXPECT_EQ(255 - 0xC0, AlphaAt(*picture, 35, 35));
  EXPECT_NEAR(128, picture->Pixel(35, 35).Red(), 3);
}

TEST_F(ZoneDrawTest, SwapHighlightOnTheFrameOnScreenOnly) {
  auto& frame = AddWhiteFrame(0, 0, 60, 60);
  mHost.HighlightedImage = &frame;
  auto screen = Draw();
  EXPECT_EQ(kHighlight, screen->Pixel(10, 40));
  EXPECT_EQ(kHighlight, screen->Pixel(11, 40));
  EXPECT_EQ(kWhite, screen->Pixel(12, 40));
  mZone->DropPictureCaches();
  frame.ImageCache.reset();
  EXPECT_EQ(kWhite, Draw(true)->Pixel(10, 40));
}

TEST_F(ZoneDrawTest, FileNameBandOnScreenFramesWithImagesOnly) {
  AddWhiteFrame(0, 0, 100, 60);
  AddFrame(100, 0, 40, 40, nullptr);  // no image: no caption
  int lookups = 0;
  mHost.ViewFileNames = [&] {
    ++lookups;
    return true;
  };
  auto screen = Draw();
  EXPECT_EQ(1, lookups);
  // Black at transparency &h88 over white, along the bottom edge at the left end.
  EXPECT_EQ(255 - (255 - 0x88), screen->Pixel(11, 10 + 58).Red());
  EXPECT_EQ(kWhite, screen->Pixel(11, 10 + 5));
  // Nothing is looked up again while the composed picture lasts, and exports carry no band.
  EXPECT_EQ(screen->Pixel(130, 10 + 20), screen->Pixel(130, 10 + 38));
  Draw();
  EXPECT_EQ(1, lookups);
  mZone->DropPictureCaches();
  EXPECT_EQ(kWhite, Draw(true)->Pixel(11, 10 + 58));
}

// The columns of the caption's ink (white text over the darkened band) in one row.
std::vector<int> CaptionInk(const plat::Picture& p, int left, int right, int row) {
  std::vector<int> columns;
  for (int x = left; x < right; ++x)
    if (p.Pixel(x, row).Red() > 200 && p.Pixel(x, row).Green() > 200) columns.push_back(x);
  return columns;
}

// The columns with ink in any row of the band between top and bottom.
std::pair<int, int> CaptionInkSpan(const plat::Picture& p, int left, int right, int top,
                                   int bottom) {
  int first = right, last = left - 1;
  for (int y = top; y < bottom; ++y)
    for (int x : CaptionInk(p, left, right, y)) {
      first = std::min(first, x);
      last = std::max(last, x);
    }
  return {first, last};
}

TEST_F(ZoneDrawTest, ACaptionStartsAtTheFramesLeftAndALongOneStopsShortOfTheRightEdge) {
  mHost.ViewFileNames = [] { return true; };
  const Color grey = Color::RGB(40, 40, 40);
  const struct {
    const char* name;
    bool cut;
  } cases[] = {{"a.jpg", false}, {"a_wedding_on_the_lighthouse_island_at_dusk.jpg", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mZone->ImageFrames.clear();
    mZone->DropPictureCaches();
    AddFrame(0, 0, 100, 60, drawtest::SolidImage(100, 60, grey, c.name));
    auto screen = Draw();
    // The reference: the name's start drawn at the left in the frame's own font.
    auto reference = plat::Picture::Create(100, 60);
    reference->Fill(grey);
    {
      auto g = plat::Graphics::ForPicture(reference);
      const int h = int(g.TextHeight());
      g.SetForeColor(Color(0x88000000u));
      g.FillRect(0, 60 - 4 - h, 100, h + 4);
      g.SetForeColor(kWhite);
      g.DrawString(c.name, 2, 60 - 4);
    }
    const int bandTop = 60 - 4 - int(plat::Graphics::ForPicture(reference).TextHeight());
    for (int y = bandTop; y < 60; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_EQ(reference->Pixel(x, y), screen->Pixel(10 + x, 10 + y)) << x << "," << y;
    const auto [first, last] = CaptionInkSpan(*screen, 10, 110, 10 + bandTop, 10 + 60);
    EXPECT_LE(first, 10 + 4);
    if (c.cut) {
      EXPECT_LE(last, 10 + 100 - 2);
    } else {
      EXPECT_LT(last, 10 + 50);
    }
  }
}

TEST_F(ZoneDrawTest, TheOversizeWarningStaysUncoveredByTheCaption) {
  Place(0, 0, 200, 200);
  // Far more output pixels than the image has: the frame warns, with an icon of 65 px.
  mHost.PageWidth = 100000;
  mHost.PageHeight = 100000;
  mHost.AlbumOpen = true;
  mHost.WarningIcon = plat::Picture::Create(10, 10);
  mHost.WarningIcon->Fill(Color::RGB(0, 255, 0));
  AddFrame(0, 0, 200, 200,
           drawtest::SolidImage(200, 200, Color::RGB(40, 40, 40),
                                "a_wedding_on_the_lighthouse_island_at_dusk_in_june.jpg"));
  for (bool names : {false, true}) {
    SCOPED_TRACE(names);
    mHost.ViewFileNames = [names] { return names; };
    mZone->DropPictureCaches();
    auto screen = Draw();
    const auto& frame = *mZone->ImageFrames[0];
    ASSERT_TRUE(frame.OversizeWarningRect.has_value());
    const plat::Rect icon = *frame.OversizeWarningRect;
    // The icon's lowest rows lie in the band and show undimmed.
    EXPECT_EQ(Color::RGB(0, 255, 0), screen->Pixel(icon.Left + 10, icon.Bottom() - 2));
    EXPECT_EQ(Color::RGB(0, 255, 0), screen->Pixel(icon.Right() - 2, icon.Bottom() - 2));
    if (names) {
      // The name ends before the icon.
      const auto span = CaptionInkSpan(*screen, 0, icon.Left, 200 - 18, 200);
      EXPECT_LT(span.first, 6);
      EXPECT_LE(span.second, icon.Left - 2);
    }
  }
}

TEST_F(ZoneDrawTest, ScreenPaintsReuseEveryPicture) {
  AddWhiteFrame(0, 0, 50, 50);
  mZone->DropShadowAmount = 0.5;
  Draw();
  auto composed = mZone->ImagesCache;
  auto shadow = mZone->DropShadowCache();
  auto framePicture = mZone->ImageFrames[0]->ImageCache;
  ASSERT_NE(nullptr, composed);
  ASSERT_NE(nullptr, shadow);
  ASSERT_NE(nullptr, framePicture);
  Draw();
  EXPECT_EQ(composed, mZone->ImagesCache);
  EXPECT_EQ(shadow, mZone->DropShadowCache());
  EXPECT_EQ(framePicture, mZone->ImageFrames[0]->ImageCache);
}

TEST_F(ZoneDrawTest, LostFramePictureRebuildsTheCompositionNotTheShadow) {
  AddWhiteFrame(0, 0, 50, 50);
  mZone->DropShadowAmount = 0.5;
  Draw();
  auto composed = mZone->ImagesCache;
  auto shadow = mZone->DropShadowCache();
  mZone->ImageFrames[0]->ImageCache.reset();
  Draw();
  EXPECT_NE(composed, mZone->ImagesCache);
  EXPECT_EQ(shadow, mZone->DropShadowCache());
  EXPECT_NE(nullptr, mZone->ImageFrames[0]->ImageCache);
}

TEST_F(ZoneDrawTest, ExportDropsEveryPictureAndInvalidatesTheLayout) {
  AddWhiteFrame(0, 0, 50, 50);
  mZone->DropShadowAmount = 0.5;
  Draw();
  auto exported = Draw(true);
  EXPECT_EQ(kWhite, exported->Pixel(35, 35));
  EXPECT_EQ(nullptr, mZone->ImagesCache);
  EXPECT_EQ(nullptr, mZone->DropShadowCache());
  EXPECT_EQ(nullptr, mZone->ImageFrames[0]->ImageCache);
  EXPECT_TRUE(mZone->LayoutInvalid);
  // The next screen paint lays the zone out again and builds every picture afresh.
  mHost.Layout.ImageSize = [](const ImageFrame&) -> std::optional<ImagePixelSize> {
    return ImagePixelSize{50, 50};
  };
  Draw();
  EXPECT_FALSE(mZone->LayoutInvalid);
  EXPECT_NE(nullptr, mZone->ImagesCache);
  EXPECT_NE(nullptr, mZone->DropShadowCache());
  EXPECT_NE(nullptr, mZone->ImageFrames[0]->ImageCache);
}

TEST_F(ZoneDrawTest, ResizedZoneIsLaidOutAgain) {
  AddWhiteFrame(0, 0, 50, 50);
  mHost.Layout.ImageSize = [](const ImageFrame&) -> std::optional<ImagePixelSize> {
    return ImagePixelSize{50, 50};
  };
  Draw();
  auto composed = mZone->ImagesCache;
  Place(10, 10, 120, 100);
  Draw();
  ASSERT_NE(nullptr, mZone->ImagesCache);
  EXPECT_NE(composed, mZone->ImagesCache);
  EXPECT_EQ(120, mZone->ImagesCache->Width());
  EXPECT_FALSE(mZone->LayoutInvalid);
}

TEST_F(ZoneDrawTest, ZoneRecolourReachesFramesWithoutTheirOwn) {
  const Color orange = Color::RGB(200, 100, 50);
  AddFrame(0, 0, 40, 40, drawtest::SolidImage(40, 40, orange));
  AddFrame(50, 0, 40, 40, drawtest::SolidImage(40, 40, orange)).RecolorType = 8;
  mZone->RecolorType = 3;  // plain average
  auto picture = Draw();
  EXPECT_NEAR(117, picture->Pixel(30, 30).Green(), 1);
  EXPECT_EQ(orange, picture->Pixel(80, 30));
}

TEST_F(ZoneDrawTest, FramesWithoutSizeAreLeftOut) {
  auto& flat = AddFrame(0, 0, 0, 40, drawtest::SolidImage(40, 40, kWhite));
  auto& nan = AddFrame(0, 50, std::nan(""), 40, drawtest::SolidImage(40, 40, kWhite));
  mZone->DropShadowAmount = 1;
  mZone->DropShadowBlur = 0;
  auto picture = Draw();
  EXPECT_EQ(nullptr, flat.ImageCache);
  EXPECT_EQ(nullptr, nan.ImageCache);
  EXPECT_EQ(0, AlphaAt(*picture, 10, 20));
  EXPECT_EQ(0, AlphaAt(*picture, 30, 80));
}

TEST_F(ZoneDrawTest, DrawingMakesTheZoneTheFramesParent) {
  auto& frame = AddWhiteFrame(0, 0, 50, 50);
  Draw();
  EXPECT_EQ(mZone, frame.ParentDZ());
}

}  // namespace
