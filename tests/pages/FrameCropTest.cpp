// The window of the picture a frame shows: cover direction, zoomed and source sizes, and the
// pan clamped so the picture always covers the frame.

#include <gtest/gtest.h>

#include <cmath>

#include "pages/FrameCrop.h"

namespace {

struct CropCase {
  const char* name;
  FrameCrop::Input in;
  bool byHeight;
  int G, D, E, F;
  double x0, centerX, centerY;
  int sx, sy;
};

FrameCrop::Input Frame(double w, double h, double iw, double ih, double pw, double ph,
                       double shiftX = 0) {
  FrameCrop::Input in;
  in.FrameWidth = w;
  in.FrameHeight = h;
  in.ImageWidth = iw;
  in.ImageHeight = ih;
  in.PictureWidth = pw;
  in.PictureHeight = ph;
  in.ShiftX = shiftX;
  return in;
}

class FrameCropTest : public testing::TestWithParam<CropCase> {};

TEST_P(FrameCropTest, SelectsTheWindow) {
  const auto& c = GetParam();
  const auto crop = FrameCrop::Compute(c.in);
  EXPECT_EQ(c.byHeight, crop.CoversByHeight);
  EXPECT_EQ(c.G, crop.ZoomedWidth);
  EXPECT_EQ(c.D, crop.ZoomedHeight);
  EXPECT_EQ(c.E, crop.SourceWidth);
  EXPECT_EQ(c.F, crop.SourceHeight);
  EXPECT_DOUBLE_EQ(c.x0, crop.WindowLeft);
  EXPECT_NEAR(c.centerX, crop.CenterX, 1e-4);
  EXPECT_NEAR(c.centerY, crop.CenterY, 1e-4);
  EXPECT_EQ(c.sx, crop.SourceLeft);
  EXPECT_EQ(c.sy, crop.SourceTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameCropTest,
    testing::Values(
        // A square frame on a landscape image stored larger than its proxy.
        CropCase{"SquareOnProxy", Frame(200, 200, 3000, 2000, 1500, 1000), true, 300, 200, 1000,
                 1000, 50, 0.5, 0.5, 250, 0},
        // A pan past the edge stops where the picture's edge meets the frame's.
        CropCase{"PanClamped", Frame(200, 200, 3000, 2000, 1500, 1000, 500), true, 300, 200, 1000,
                 1000, 100, 2.0 / 3.0, 0.5, 500, 0},
        CropCase{"PanClampedAtStart", Frame(200, 200, 3000, 2000, 1500, 1000, -500), true, 300, 200,
                 1000, 1000, 0, 1.0 / 3.0, 0.5, 0, 0},
        // Same proportions as the frame: the whole picture, either way round.
        CropCase{"LandscapeWhole", Frame(300, 200, 1500, 1000, 1500, 1000), true, 300, 200, 1500,
                 1000, 0, 0.5, 0.5, 0, 0},
        CropCase{"PortraitWhole", Frame(200, 300, 1000, 1500, 1000, 1500), false, 200, 300, 1000,
                 1500, 0, 0.5, 0.5, 0, 0},
        // Less than a pixel of the picture in the window is still one pixel of it, so a tiny
        // or one-pixel-thin picture fills its frame instead of leaving it empty.
        CropCase{"OnePixelInALandscapeFrame", Frame(200, 100, 1, 1, 1, 1), false, 200, 200, 1, 1, 0,
                 0.5, 0.5, 0, 0},
        CropCase{"OnePixelZoomedIn",
                 [] {
                   auto in = Frame(100, 100, 1, 1, 1, 1);
                   in.Scale = 3;
                   return in;
                 }(),
                 false, 300, 300, 1, 1, 100, 0.5, 0.5, 0, 0},
        CropCase{"OnePixelThinInAWideFrame", Frame(300, 100, 1, 50, 1, 50), false, 300, 15000, 1, 1,
                 0, 0.5, 0.5, 0, 24},
        // Nothing to divide by: zeros, and the centre stays where it was.
        CropCase{"ZeroFrame", Frame(0, 0, 3000, 2000, 1500, 1000), true, 0, 0, 0, 1000, 0, 0.5, 0.5,
                 750, 500},
        CropCase{"NaNScale",
                 [] {
                   auto in = Frame(200, 200, 3000, 2000, 1500, 1000);
                   in.Scale = std::nan("");
                   return in;
                 }(),
                 true, 0, 0, 0, 0, 0, 0.5, 0.5, 750, 500},
        CropCase{"NoPicture", Frame(200, 200, 0, 0, 0, 0), false, 200, 0, 0, 0, 0, 0.5, 0.5, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
