/*
 * Checks the size SetFrameAspectRatios gives a frame under each value of the zone's AspectRatio.
 * The size comes from the image's pixels or, without an image, from the frame's LastAspectRatio.
 * Each case builds a fresh fixture, so no size or rule carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZoneFixture.h"

namespace {

TEST(FrameAspectTest, StartingSizesByRule) {
  struct Case {
    std::int32_t rule;
    std::optional<ImagePixelSize> image;
    double lastAspect;
    double width, height;
  };
  // Rule 0 shortens one side to reach 3:2 or 2:3. A 4000 x 3000 image keeps its width and gets
  // this height, while 1600 x 900 keeps 900 and narrows to 1350.
  const double twoThirdsOf4000 = 8000.0 / 3;
  const Case cases[] = {
      {0, ImagePixelSize{6000, 4000}, 1, 6000, 4000},
      {0, ImagePixelSize{4000, 6000}, 1, 4000, 6000},
      {0, ImagePixelSize{3000, 3000}, 1, 3000, 2000},
      {0, ImagePixelSize{4000, 3000}, 1, 4000, twoThirdsOf4000},
      {0, ImagePixelSize{3000, 4000}, 1, twoThirdsOf4000, 4000},
      {0, ImagePixelSize{1600, 900}, 1, 1350, 900},
      {0, ImagePixelSize{900, 1600}, 1, 900, 1350},
      {0, std::nullopt, 1.2, 900, 600},
      {0, std::nullopt, 1, 600, 900},
      {1, ImagePixelSize{6000, 4000}, 1, 4000, 4000},
      {1, std::nullopt, 1, 1000, 1000},
      {2, ImagePixelSize{6000, 4000}, 1, 6000, 4000},
      {2, std::nullopt, 1.5, 1500, 1000},
      // a damaged or degenerate stored shape still gives a frame a layout can place
      {2, std::nullopt, 0, 1000, 1000},
      {2, std::nullopt, -2, 1000, 1000},
      {2, std::nullopt, std::nan(""), 1000, 1000},
      {2, std::nullopt, 1e300, 100000, 1000},
      {2, std::nullopt, 1e-300, 10, 1000},
      {7, ImagePixelSize{6000, 4000}, 1, 12, 34},  // unknown rule: the frame keeps its size
  };
  for (const auto& c : cases) {
    ZoneFixture fx(1000, 1000, 1000, 1000);
    ImageFrame& frame = fx.AddFrame(c.image);
    frame.LastAspectRatio = c.lastAspect;
    // Neither 12 nor 34 is a result of a known rule, so a side left unwritten shows up.
    frame.SetWidth(12);
    frame.SetHeight(34);
    fx.Zone().AspectRatio = c.rule;
    fx.Zone().SetFrameAspectRatios(fx.Canvas());
    EXPECT_DOUBLE_EQ(frame.Width(), c.width) << "rule " << c.rule;
    EXPECT_DOUBLE_EQ(frame.Height(), c.height) << "rule " << c.rule;
  }
}

}  // namespace
