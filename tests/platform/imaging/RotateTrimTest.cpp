/*
 * Checks Rotate and Trim on small pictures built in memory, so sizes and pixels can be worked out
 * by hand. Each test fills a picture, marks a few pixels, and looks for those marks in the result
 * at the coordinates the geometry predicts. Both operations hand back a pointer that tests false
 * when there is no picture to give, so tests that expect one assert it before reading from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/imaging/ImageEffects.h"

namespace fx = plat::ImageEffects;
using plat::Color;
using plat::Picture;

namespace {

const Color kRed = Color::RGB(255, 0, 0);
const Color kGreen = Color::RGB(0, 255, 0);
const Color kBlue = Color::RGB(0, 0, 255);
const Color kWhite = Color::RGB(255, 255, 255);
const Color kBlack = Color::RGB(0, 0, 0);

// A 3 x 2 picture with a distinct colour in three corners, so any wrong turn shows.
plat::PicturePtr cornerPicture() {
  auto p = Picture::Create(3, 2);
  p->Fill(kWhite);
  p->SetPixel(0, 0, kRed);
  p->SetPixel(2, 0, kGreen);
  p->SetPixel(0, 1, kBlue);
  return p;
}

}  // namespace

// A 90 degree turn takes (x, y) of the 3 x 2 source to (y, 2 - x): red (0, 0) lands on (0, 2),
// green (2, 0) on (0, 0) and blue (0, 1) on (1, 2). 270 must equal -90, and 360 must give the
// source layout back.
TEST(RotateTest, QuarterTurnsMovePixelsExactly) {
  auto source = cornerPicture();
  struct Case {
    double degrees;
    int width, height;
    QPoint red, green, blue;
  };
  // Positive angles turn counter-clockwise as seen on screen.
  const Case cases[] = {
      {90, 2, 3, {0, 2}, {0, 0}, {1, 2}},  {-90, 2, 3, {1, 0}, {1, 2}, {0, 0}},
      {180, 3, 2, {2, 1}, {0, 1}, {2, 0}}, {270, 2, 3, {1, 0}, {1, 2}, {0, 0}},
      {360, 3, 2, {0, 0}, {2, 0}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    auto out = fx::Rotate(*source, c.degrees, kBlack);
    ASSERT_TRUE(out);
    // The size checks are fatal because the pixel positions below only make sense in a picture of
    // that size.
    ASSERT_EQ(out->Width(), c.width);
    ASSERT_EQ(out->Height(), c.height);
    EXPECT_EQ(out->Pixel(c.red.x(), c.red.y()), kRed);
    EXPECT_EQ(out->Pixel(c.green.x(), c.green.y()), kGreen);
    EXPECT_EQ(out->Pixel(c.blue.x(), c.blue.y()), kBlue);
  }
}

TEST(RotateTest, ObliqueAngleHoldsWholeSourceWithBackgroundCorners) {
  auto source = Picture::Create(200, 100);
  source->Fill(kRed);
  auto out = fx::Rotate(*source, 30, kBlue);
  ASSERT_TRUE(out);
  const double rad = M_PI / 6;
  // The box around the turned picture, rounded up: 173.2 + 50 gives 224 wide, 100 + 86.6 gives 187
  // high.
  EXPECT_EQ(out->Width(), int(std::ceil(200 * std::cos(rad) + 100 * std::sin(rad))));
  EXPECT_EQ(out->Height(), int(std::ceil(200 * std::sin(rad) + 100 * std::cos(rad))));
  EXPECT_EQ(out->Pixel(0, 0), kBlue);
  EXPECT_EQ(out->Pixel(out->Width() - 1, out->Height() - 1), kBlue);
  EXPECT_EQ(out->Pixel(out->Width() / 2, out->Height() / 2), kRed);
}

TEST(RotateTest, InvisibleBackgroundLeavesCornersTransparentAndSizesMatch) {
  // A colour picture and its mask are turned separately and must line up.
  auto colour = Picture::Create(123, 57);
  colour->Fill(kGreen);
  auto mask = Picture::Create(123, 57);
  mask->Fill(kBlack);
  const Color invisibleWhite = kWhite.WithTransparency(255);
  for (double degrees : {1.0, 7.5, -13.0, 45.0, 100.0}) {
    SCOPED_TRACE(degrees);
    auto a = fx::Rotate(*colour, degrees, invisibleWhite);
    auto b = fx::Rotate(*mask, degrees, invisibleWhite);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Width(), b->Width());
    EXPECT_EQ(a->Height(), b->Height());
    EXPECT_EQ(a->Pixel(0, 0).Transparency(), 255);
  }
}

TEST(RotateTest, NullSourceGivesNull) { EXPECT_FALSE(fx::Rotate(Picture(0, 0), 10, kBlack)); }

TEST(TrimTest, CutsOneColouredBorder) {
  auto p = Picture::Create(20, 10);
  p->Fill(kWhite);
  p->SetPixel(4, 3, kBlack);
  p->SetPixel(9, 6, kRed);
  struct Case {
    int edge;
    QRect expected;  // in source coordinates
  };
  // The marks span x 4 to 9 and y 3 to 6, so edge 0 keeps 6 x 4. Edge 5 would reach from -1 to 14
  // across and -2 to 11 down, cut to 0 to 14 and 0 to 9. A negative edge counts as 0.
  const Case cases[] = {
      {0, QRect(4, 3, 6, 4)},
      {2, QRect(2, 1, 10, 8)},
      {5, QRect(0, 0, 15, 10)},  // grown edges stop at the picture's sides
      {-3, QRect(4, 3, 6, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    auto out = fx::Trim(*p, kWhite, c.edge);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Width(), c.expected.width());
    EXPECT_EQ(out->Height(), c.expected.height());
    // Subtracting the kept area's corner turns source coordinates into output ones: with edge 2
    // the black pixel moves from (4, 3) to (2, 2).
    EXPECT_EQ(out->Pixel(4 - c.expected.x(), 3 - c.expected.y()), kBlack);
    EXPECT_EQ(out->Pixel(9 - c.expected.x(), 6 - c.expected.y()), kRed);
  }
}

TEST(TrimTest, ComparesColourNotTransparency) {
  auto p = Picture::Create(8, 8);
  p->Fill(kBlue);
  p->SetPixel(3, 3, kBlue.WithTransparency(100));  // same colour, half see-through
  p->SetPixel(5, 2, kRed);
  // Were transparency compared too, the pixel at (3, 3) would count as content and the result
  // would be 3 x 2 instead of the red pixel alone.
  auto out = fx::Trim(*p, kBlue);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Width(), 1);
  EXPECT_EQ(out->Height(), 1);
  EXPECT_EQ(out->Pixel(0, 0), kRed);
}

TEST(TrimTest, OnlyTrimColourGivesNull) {
  auto p = Picture::Create(5, 5);
  p->Fill(kWhite);
  EXPECT_FALSE(fx::Trim(*p, kWhite));
  EXPECT_FALSE(fx::Trim(Picture(0, 0), kWhite));
}
