// An image frame's picture: recolour kinds on fixed pixels, mirror, opacity, the placeholder
// of an empty frame, the commit of a pan, what an export leaves behind and the oversize
// warning.

#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawFixture.h"
#include "common/DamagedPng.h"
#include "pages/ImageFrame.h"

namespace {

using drawtest::AlphaAt;
using plat::Color;

ImageFramePtr FrameShowing(const ImagePtr& image, double w, double h) {
  auto frame = std::make_shared<ImageFrame>();
  frame->SetWidth(w);
  frame->SetHeight(h);
  frame->SetImage(image);
  return frame;
}

// Draws the frame into a fresh picture of its size and hands the picture back.
plat::PicturePtr Drawn(ImageFrame& frame, const ZoneDrawHost& host, bool exportMode = false,
                       std::int32_t zoneRecolour = 0) {
  auto target = plat::Picture::Create(int(frame.Width()), int(frame.Height()));
  auto g = plat::Graphics::ForPicture(target);
  frame.Draw(g, exportMode, zoneRecolour, host);
  return target;
}

// Draws the frame for an export, then on screen, expecting the empty look: nothing in the
// export and nothing kept from it, the grey placeholder on screen, which is handed back.
plat::PicturePtr DrawnEmpty(ImageFrame& frame, const ZoneDrawHost& host) {
  auto exported = Drawn(frame, host, true);
  EXPECT_EQ(0, AlphaAt(*exported, 10, 5));
  EXPECT_EQ(nullptr, frame.ImageCache);
  auto screen = Drawn(frame, host);
  EXPECT_EQ(255 - 0xC0, AlphaAt(*screen, 10, 5));
  return screen;
}

struct RecolourCase {
  const char* name;
  std::int32_t zoneKind;
  std::int32_t frameKind;
  Color input;
  Color expected;
};

class RecolourTest : public testing::TestWithParam<RecolourCase> {};

TEST_P(RecolourTest, GivesTheKindsColours) {
  const auto& c = GetParam();
  auto frame = FrameShowing(drawtest::SolidImage(60, 40, c.input), 30, 20);
  frame->RecolorType = c.frameKind;
  auto picture = Drawn(*frame, drawtest::Host(500), false, c.zoneKind);
  const Color got = picture->Pixel(15, 10);
  // The effects round on their own; one step either way is the same colour.
  EXPECT_NEAR(c.expected.Red(), got.Red(), 1);
  EXPECT_NEAR(c.expected.Green(), got.Green(), 1);
  EXPECT_NEAR(c.expected.Blue(), got.Blue(), 1);
  EXPECT_EQ(255, got.Alpha());
}

constexpr Color kOrange = Color::RGB(200, 100, 50);
constexpr Color kGrey = Color::RGB(128, 128, 128);

INSTANTIATE_TEST_SUITE_P(
    Kinds, RecolourTest,
    testing::Values(RecolourCase{"None", 0, 0, kOrange, kOrange},
                    RecolourCase{"Bt601", 1, 0, kOrange, Color::RGB(124, 124, 124)},
                    RecolourCase{"Bt709", 2, 0, kOrange, Color::RGB(118, 118, 118)},
                    RecolourCase{"Average", 3, 0, kOrange, Color::RGB(117, 117, 117)},
                    RecolourCase{"Weighted", 4, 0, kOrange, Color::RGB(122, 122, 122)},
                    RecolourCase{"Sepia15", 5, 0, kGrey, Color::RGB(158, 143, 113)},
                    RecolourCase{"Sepia10", 6, 0, kGrey, Color::RGB(148, 138, 118)},
                    RecolourCase{"Sepia20", 7, 0, kGrey, Color::RGB(168, 148, 108)},
                    RecolourCase{"UnknownKindLeavesColours", 42, 0, kOrange, kOrange},
                    // The frame's own kind wins over the zone's, and 8 keeps the colours.
                    RecolourCase{"FrameKeepsColour", 2, 8, kOrange, kOrange},
                    RecolourCase{"FrameOverridesZone", 2, 1, kOrange, Color::RGB(124, 124, 124)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFrameDrawTest, MirrorShowsTheSameWindowReversed) {
  const Color red = Color::RGB(255, 0, 0), blue = Color::RGB(0, 0, 255);
  auto frame = FrameShowing(drawtest::SplitImage(200, 100, red, blue), 40, 20);
  auto host = drawtest::Host(500);
  EXPECT_EQ(red, Drawn(*frame, host)->Pixel(2, 10));
  frame->ImageCache.reset();
  frame->FlipHorizontally = true;
  auto flipped = Drawn(*frame, host);
  EXPECT_EQ(blue, flipped->Pixel(2, 10));
  EXPECT_EQ(red, flipped->Pixel(37, 10));
}

TEST(ImageFrameDrawTest, OpacityFadesThroughAGreyMask) {
  auto frame = FrameShowing(drawtest::SolidImage(60, 40, kOrange), 30, 20);
  frame->Opacity = 0.5;
  // Mask grey trunc(0.5 x 255) = 127 leaves 128 of 255.
  EXPECT_EQ(128, AlphaAt(*Drawn(*frame, drawtest::Host(500)), 15, 10));
}

TEST(ImageFrameDrawTest, EmptyFrameShowsPlaceholderOnScreenOnly) {
  auto frame = std::make_shared<ImageFrame>();
  frame->SetWidth(20);
  frame->SetHeight(10);
  auto host = drawtest::Host(500);

  auto screen = DrawnEmpty(*frame, host);
  EXPECT_NEAR(128, screen->Pixel(10, 5).Red(), 3);  // premultiplied at low alpha
  // The outline lies over the fill, two pixels wide.
  EXPECT_GT(AlphaAt(*screen, 1, 5), AlphaAt(*screen, 10, 5));
  EXPECT_EQ(AlphaAt(*screen, 2, 5), AlphaAt(*screen, 10, 5));

  // An export keeps the placeholder it had cached.
  auto cached = frame->ImageCache;
  Drawn(*frame, host, true);
  EXPECT_EQ(cached, frame->ImageCache);
}

// An image whose file can no longer be read and that holds no proxy or thumbnail, or only
// stored ones whose bytes turn out damaged, gives no picture to crop from: the frame shows
// the empty look on screen and nothing in an export.
TEST(ImageFrameDrawTest, AnImageWithoutAnyPictureDrawsTheEmptyLook) {
  using testsupport::UndecodablePng;
  struct Case {
    const char* what;
    QByteArray proxy, thumb;  // stored bytes; empty for none
  } cases[] = {
      {"no pictures", {}, {}},
      {"a damaged proxy", UndecodablePng(1500, 1000), {}},
      {"a damaged proxy and thumbnail", UndecodablePng(1500, 1000), UndecodablePng(525, 350)},
      {"a damaged thumbnail", {}, UndecodablePng(525, 350)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = std::make_shared<Image>();
    image->SetOriginalWidth(3000);
    image->SetOriginalHeight(2000);
    image->SetFileName("gone.jpg");
    if (!c.proxy.isEmpty()) image->SetProxy(plat::Picture::FromEncoded(c.proxy));
    if (!c.thumb.isEmpty()) image->SetThumb(plat::Picture::FromEncoded(c.thumb));
    DrawnEmpty(*FrameShowing(image, 20, 10), drawtest::Host(500));
  }
}

TEST(ImageFrameDrawTest, ExportLeavesNoPictureAndNoWarning) {
  auto frame = FrameShowing(drawtest::SolidImage(150, 100, kOrange), 120, 80);
  auto host = drawtest::Host(500);
  host.AlbumOpen = true;
  host.PageWidth = host.PageHeight = 1e6;  // far more pixels than the image has
  auto picture = Drawn(*frame, host, true);
  EXPECT_EQ(kOrange, picture->Pixel(60, 40));
  EXPECT_EQ(nullptr, frame->ImageCache);
  EXPECT_FALSE(frame->OversizeWarningRect.has_value());
}

TEST(ImageFrameDrawTest, ScreenDrawsReuseTheCachedPicture) {
  auto frame = FrameShowing(drawtest::SolidImage(150, 100, kOrange), 120, 80);
  auto host = drawtest::Host(500);
  Drawn(*frame, host);
  auto cached = frame->ImageCache;
  ASSERT_NE(nullptr, cached);
  EXPECT_EQ(1.5, frame->LastAspectRatio);
  // A later zone recolour does not reach a cached picture.
  EXPECT_EQ(kOrange, Drawn(*frame, host, false, 1)->Pixel(60, 40));
  EXPECT_EQ(cached, frame->ImageCache);
}

TEST(ImageFrameDrawTest, CommitStoresTheClampedCentreOnly) {
  auto image = drawtest::SolidImage(1500, 1000, kOrange);
  image->SetOriginalWidth(3000);
  image->SetOriginalHeight(2000);
  auto frame = FrameShowing(image, 200, 200);
  frame->ShiftCenterX = 500;
  frame->LastAspectRatio = 0;
  frame->CommitCenterChanges();
  EXPECT_NEAR(2.0 / 3.0, frame->CenterX, 1e-4);
  EXPECT_DOUBLE_EQ(0.5, frame->CenterY);
  EXPECT_EQ(0, frame->ShiftCenterX);
  EXPECT_EQ(1.0, frame->LastAspectRatio);
  EXPECT_EQ(nullptr, frame->ImageCache);
}

// An album page of pageW x pageH output pixels on a canvas of 1200 x 800, which gives a
// warning icon of max(60, 80) = 80, softened to 55.
ZoneDrawHost AlbumCanvas(double pageW, double pageH) {
  ZoneDrawHost host = drawtest::Host(800);
  host.CanvasWidth = 1200;
  host.CanvasHeight = 800;
  host.PageWidth = pageW;
  host.PageHeight = pageH;
  host.AlbumOpen = true;
  return host;
}

struct WarningCase {
  const char* name;
  double frameW, frameH;
  bool album;
  bool warns;
};

class OversizeWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(OversizeWarningTest, NeedsRoomAnAlbumAndTooFewPixels) {
  const auto& c = GetParam();
  auto frame = FrameShowing(drawtest::SolidImage(300, 200, kOrange), c.frameW, c.frameH);
  // Ten output pixels per canvas pixel: always too few.
  ZoneDrawHost host = AlbumCanvas(12000, 8000);
  host.AlbumOpen = c.album;
  Drawn(*frame, host);
  ASSERT_EQ(c.warns, frame->OversizeWarningRect.has_value());
  if (c.warns) {
    const auto r = *frame->OversizeWarningRect;
    EXPECT_EQ((plat::Rect{int(c.frameW) - 55 - 4, int(c.frameH) - 55 - 4, 55, 55}), r);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OversizeWarningTest,
                         testing::Values(WarningCase{"TooNarrowForTheIcon", 62, 400, true, false},
                                         WarningCase{"JustWideEnough", 64, 400, true, true},
                                         WarningCase{"TooLowForTheIcon", 400, 63, true, false},
                                         WarningCase{"NoAlbum", 64, 400, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFrameDrawTest, WarningToolTipGivesBothSizes) {
  auto frame = FrameShowing(drawtest::SolidImage(3000, 2000, kOrange), 300, 160);
  // Output needs of 18000 / 1200 x 300 = 4500 by 12000 / 800 x 160 = 2400 pixels.
  ZoneDrawHost host = AlbumCanvas(18000, 12000);
  Drawn(*frame, host);
  ASSERT_TRUE(frame->OversizeWarningRect.has_value());
  const std::string tip = frame->WarningToolTip();
  EXPECT_NE(std::string::npos, tip.find("exported at 4500x3000."));
  EXPECT_NE(std::string::npos, tip.find("original image is 3000x2000."));
}

TEST(ImageFrameDrawTest, WarningIconIsDrawnIntoItsRectangle) {
  auto frame = FrameShowing(drawtest::SolidImage(300, 200, kOrange), 200, 200);
  ZoneDrawHost host = AlbumCanvas(12000, 8000);
  host.WarningIcon = plat::Picture::Create(10, 10);
  host.WarningIcon->Fill(Color::RGB(0, 255, 0));
  auto picture = Drawn(*frame, host);
  EXPECT_EQ(Color::RGB(0, 255, 0), picture->Pixel(200 - 4 - 27, 200 - 4 - 27));
  EXPECT_EQ(kOrange, picture->Pixel(200 - 4 - 56, 200 - 4 - 27));
}

}  // namespace
