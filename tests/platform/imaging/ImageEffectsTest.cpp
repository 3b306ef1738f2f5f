#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ImagingFixtures.h"
#include "platform/imaging/ImageEffects.h"

namespace fx = plat::ImageEffects;
using imagingtest::Solid;
using plat::Color;
using plat::Picture;

TEST(GaussianBlurTest, SpreadsAnEdgeOverAboutTheRadiusAndKeepsFlatAreas) {
  // The drop-shadow case: black silhouette on white, padded by the radius.
  const int radius = 12;
  auto p = Solid(100, 40, Color::RGB(255, 255, 255));
  for (int y = 0; y < 40; ++y)
    for (int x = 50; x < 100; ++x) p->SetPixel(x, y, Color::RGB(0, 0, 0));
  auto blurred = fx::GaussianBlur(*p, radius);
  ASSERT_TRUE(blurred);
  ASSERT_EQ(blurred->Width(), 100);
  ASSERT_EQ(blurred->Height(), 40);
  const int y = 20;
  // Far from the edge nothing changes; extended edges keep the sides flat too.
  EXPECT_EQ(blurred->Pixel(0, y), Color::RGB(255, 255, 255));
  EXPECT_EQ(blurred->Pixel(99, y), Color::RGB(0, 0, 0));
  EXPECT_EQ(blurred->Pixel(50 - radius - 2, y).Red(), 255);
  EXPECT_EQ(blurred->Pixel(50 + radius + 2, y).Red(), 0);
  // The middle of the edge is half way, and the ramp falls steadily across it.
  EXPECT_NEAR(blurred->Pixel(49, y).Red() + blurred->Pixel(50, y).Red(), 255, 8);
  for (int x = 50 - radius; x < 50 + radius; ++x)
    EXPECT_GE(blurred->Pixel(x, y).Red(), blurred->Pixel(x + 1, y).Red()) << x;
  EXPECT_GT(blurred->Pixel(50 - radius / 2, y).Red(), 200);
  EXPECT_LT(blurred->Pixel(50 - radius / 2, y).Red(), 255);
}

// How far a blur spreads a hard black-on-white edge across rows (or down columns): the summed
// change of the pixels on a line that crosses it.
int edgeSpread(int radius, bool downColumns) {
  const int length = 600, across = 5;
  auto p = downColumns ? Solid(across, length, Color::RGB(255, 255, 255))
                       : Solid(length, across, Color::RGB(255, 255, 255));
  for (int i = length / 2; i < length; ++i)
    for (int j = 0; j < across; ++j)
      downColumns ? p->SetPixel(j, i, Color::RGB(0, 0, 0)) : p->SetPixel(i, j, Color::RGB(0, 0, 0));
  const auto blurred = fx::GaussianBlur(*p, radius);
  int total = 0;
  for (int i = 0; i < length; ++i) {
    const int x = downColumns ? across / 2 : i, y = downColumns ? i : across / 2;
    total += std::abs(blurred->Pixel(x, y).Red() - p->Pixel(x, y).Red());
  }
  return total;
}

TEST(GaussianBlurTest, EveryRadiusBlursAndALargerOneBlursMore) {
  // Small radii are the soft edges of small drop shadows; large ones those of print sizes.
  std::vector<int> radii;
  for (int r = 1; r <= 24; ++r) radii.push_back(r);
  for (int r : {36, 72, 144}) radii.push_back(r);
  for (bool downColumns : {false, true}) {
    SCOPED_TRACE(downColumns ? "down the columns" : "along the rows");
    int previous = 0;
    for (int radius : radii) {
      const int spread = edgeSpread(radius, downColumns);
      EXPECT_GT(spread, previous) << "radius " << radius;
      previous = spread;
    }
  }
}

TEST(GaussianBlurTest, BlursTransparencyWithoutDarkFringes) {
  auto p = Picture::Create(40, 1);  // transparent
  for (int x = 20; x < 40; ++x) p->SetPixel(x, 0, Color::RGB(255, 0, 0));
  auto blurred = fx::GaussianBlur(*p, 6);
  ASSERT_TRUE(blurred);
  const Color edge = blurred->Pixel(19, 0);
  EXPECT_GT(edge.Transparency(), 60);
  EXPECT_LT(edge.Transparency(), 200);
  // Premultiplied blurring keeps the visible colour red, not red mixed with black.
  EXPECT_GT(edge.Red(), 240);
}

TEST(GaussianBlurTest, RadiusBelowOneCopiesAndNullGivesNull) {
  auto p = Solid(5, 5, Color::RGB(1, 2, 3));
  p->SetPixel(2, 2, Color::RGB(200, 100, 50));
  for (int radius : {0, -4}) {
    auto copy = fx::GaussianBlur(*p, radius);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), p.get());
    EXPECT_EQ(copy->Pixel(2, 2), Color::RGB(200, 100, 50));
  }
  EXPECT_FALSE(fx::GaussianBlur(Picture(0, 0), 3));
}

TEST(GreyscaleTest, EachKindWeighsTheChannelsItsOwnWay) {
  const Color colour = Color::RGB(200, 100, 50, 40);
  struct Case {
    fx::GreyKind kind;
    double grey;
  };
  const Case cases[] = {
      {fx::GreyKind::BT601, 0.299 * 200 + 0.587 * 100 + 0.114 * 50},
      {fx::GreyKind::BT709, 0.2126 * 200 + 0.7152 * 100 + 0.0722 * 50},
      {fx::GreyKind::Average, (200 + 100 + 50) / 3.0},
      {fx::GreyKind::Weighted, (3 * 200 + 4 * 100 + 2 * 50) / 9.0},
  };
  auto p = Solid(2, 2, colour);
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    auto out = fx::Greyscale(*p, c.kind);
    ASSERT_TRUE(out);
    const Color g = out->Pixel(1, 1);
    // Premultiplied storage rounds a little at this transparency.
    EXPECT_NEAR(g.Red(), c.grey, 1.5);
    EXPECT_EQ(g.Red(), g.Green());
    EXPECT_EQ(g.Green(), g.Blue());
    EXPECT_NEAR(g.Transparency(), 40, 1);
  }
  EXPECT_EQ(p->Pixel(0, 0).Red(), 200);  // the source is left alone
}

TEST(SepiaTest, WarmsTheGreyByTheIntensityWithinItsRange) {
  auto p = Solid(2, 2, Color::RGB(100, 100, 100));
  struct Case {
    int intensity, depth;
  };
  const Case cases[] = {{10, 10}, {20, 20}, {55, 55}, {0, 10}, {90, 55}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intensity);
    auto out = fx::Sepia(*p, c.intensity);
    ASSERT_TRUE(out);
    const Color s = out->Pixel(0, 0);
    EXPECT_EQ(s.Red(), 100 + 2 * c.depth);
    EXPECT_EQ(s.Green(), 100 + c.depth);
    EXPECT_EQ(s.Blue(), 100 - c.depth);
  }
  // Channels stop at their ends instead of wrapping.
  auto white = fx::Sepia(*Solid(1, 1, Color::RGB(255, 255, 255)), 55);
  EXPECT_EQ(white->Pixel(0, 0), Color::RGB(255, 255, 200));
  auto black = fx::Sepia(*Solid(1, 1, Color::RGB(0, 0, 0)), 55);
  EXPECT_EQ(black->Pixel(0, 0), Color::RGB(110, 55, 0));
}

TEST(FlipHorizontalTest, MirrorsLeftAndRight) {
  auto p = Solid(3, 2, Color::RGB(0, 0, 0));
  p->SetPixel(0, 0, Color::RGB(255, 0, 0));
  p->SetPixel(2, 1, Color::RGB(0, 0, 255));
  auto out = fx::FlipHorizontal(*p);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Pixel(2, 0), Color::RGB(255, 0, 0));
  EXPECT_EQ(out->Pixel(0, 1), Color::RGB(0, 0, 255));
  EXPECT_EQ(out->Pixel(0, 0), Color::RGB(0, 0, 0));
  EXPECT_FALSE(fx::FlipHorizontal(Picture(0, 0)));
  EXPECT_FALSE(fx::Greyscale(Picture(0, 0), fx::GreyKind::BT601));
  EXPECT_FALSE(fx::Sepia(Picture(0, 0), 20));
}
