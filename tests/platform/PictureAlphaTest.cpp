// Whole-picture transparency work: the box around a picture's covered pixels and the
// tint that keeps coverage.

#include <gtest/gtest.h>

#include "platform/PictureAlpha.h"

namespace {

using plat::Color;
using plat::Picture;

TEST(PictureAlpha, CoveredBoundsHoldEveryPixelThatIsNotClear) {
  struct Case {
    const char* name;
    std::vector<QPoint> covered;
    QRect expected;
  };
  // The box counts both end pixels: for "two apart", x runs from 2 to 7 and y from 1 to 4, so it
  // is 7 - 2 + 1 = 6 wide and 4 high, and its top left (2, 1) is no covered pixel itself.
  const std::vector<Case> cases = {
      {"none", {}, QRect()},
      {"one corner", {{0, 0}}, QRect(0, 0, 1, 1)},
      {"far corner", {{9, 5}}, QRect(9, 5, 1, 1)},
      {"two apart", {{7, 1}, {2, 4}}, QRect(2, 1, 6, 4)},
      {"left on a lower row", {{5, 0}, {1, 3}, {8, 2}}, QRect(1, 0, 8, 4)},
  };
  for (const auto& c : cases) {
    Picture picture(10, 6);
    // The top byte is transparency, so 0xFE leaves an alpha of 255 - 254 = 1: the faintest
    // coverage still counts.
    for (const auto& p : c.covered) picture.SetPixel(p.x(), p.y(), Color(0xFE123456u));
    EXPECT_EQ(c.expected, plat::PictureAlpha::CoveredBounds(picture)) << c.name;
  }
  EXPECT_EQ(QRect(), plat::PictureAlpha::CoveredBounds(Picture(0, 0)));
}

TEST(PictureAlpha, TintKeepsCoverageAndTakesTheColour) {
  Picture picture(3, 1);
  picture.SetPixel(0, 0, Color(0x000000u));    // opaque ink
  picture.SetPixel(1, 0, Color(0x80000000u));  // half covered
  plat::PictureAlpha::TintCoverage(picture, Color(0xCC3311u));
  EXPECT_EQ(Color(0xCC3311u), picture.Pixel(0, 0));
  const Color half = picture.Pixel(1, 0);  // premultiplied: the colour within rounding
  EXPECT_NEAR(0xCC, half.Red(), 2);
  EXPECT_NEAR(0x33, half.Green(), 2);
  EXPECT_NEAR(0x11, half.Blue(), 2);
  // The pixel's own transparency survives, since this tint is opaque.
  EXPECT_NEAR(0x80, half.Transparency(), 2);
  EXPECT_EQ(255, picture.Pixel(2, 0).Transparency());             // clear stays clear
  // Pixel 0 is still fully covered after the first tint, so the transparency it shows next comes
  // from the second tint alone.
  plat::PictureAlpha::TintCoverage(picture, Color(0x80FFFFFFu));  // a see-through tint
  EXPECT_NEAR(0x80, picture.Pixel(0, 0).Transparency(), 2);
}

}  // namespace
