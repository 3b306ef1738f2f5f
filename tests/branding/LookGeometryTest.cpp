// The geometry of a look on a canvas: scale factors, the bar and extension areas, placing a
// rectangle at an anchor and finding the anchor of a moved one, all over plain geometry
// values, without a widget.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "branding/LookGeometry.h"

namespace {

using Corner = StampraLook::AnchorCorner;
using Type = StampraLook::AnchorType;
using Kind = LookGeometry::Kind;
using plat::Rect;

// The work area is the page's place inside a canvas of width x height, so any difference between
// the two is an extension band. The page size, zero unless given, matters to the export scale.
LookGeometry Geo(Kind kind, Rect workArea, int width, int height, int pageW = 0, int pageH = 0) {
  return LookGeometry{workArea, width, height, pageW, pageH, kind};
}

// A canvas that is just its page.
LookGeometry Plain(Kind kind, int w, int h) { return Geo(kind, {0, 0, w, h}, w, h, w, h); }

// Flattening to plain numbers lets cases returning a rectangle, an anchor or a few loose values
// share one result type, and a failure prints them.
std::vector<int> Numbers(const Rect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

// The order is type, corner, x, y. The types read as 0 colour bar, 1 page, 2 extension. The offset
// is dereferenced, so the anchor must have one.
std::vector<int> Numbers(const SMAnchorPoint& a) {
  return {static_cast<int>(a.Type), static_cast<int>(a.Corner), a.Offset->X, a.Offset->Y};
}

// Actual is a function rather than a value so that it runs inside the loop, under the trace that
// names its case. Each one builds its own look, so no case depends on another.
struct GeometryCase {
  const char* Name;
  std::function<std::vector<int>()> Actual;
  std::vector<int> Expected;
};

TEST(LookGeometryTest, WorkedCases) {
  const std::vector<GeometryCase> cases = {
      {"branding scale factor",
       [] { return std::vector{ScaleFactor(Plain(Kind::Branding, 3000, 2000))}; },
       {2000}},
      {"branding scale factor truncated",
       [] { return std::vector{ScaleFactor(Plain(Kind::Branding, 301, 200))}; },
       {200}},
      {"collage scale factor is the canvas width",
       [] {
         // The work area is only 500 wide, so 700 can come only from the canvas.
         return std::vector{ScaleFactor(Geo(Kind::Collage, {0, 0, 500, 900}, 700, 950))};
       },
       {700}},
      {"other canvases use the shorter side",
       [] { return std::vector{ScaleFactor(Plain(Kind::Other, 3000, 2000))}; },
       {2000}},
      {"export scale of each kind",
       [] {
         // One 300 x 200 canvas serves all three kinds; the results follow the 6000 x 4000 page
         // instead, by its width for a collage and by its shorter side for the others.
         const Rect wa{0, 0, 300, 200};
         return std::vector{ScaleFactorAtExport(Geo(Kind::Branding, wa, 300, 200, 6000, 4000)),
                            ScaleFactorAtExport(Geo(Kind::Collage, wa, 300, 200, 6000, 4000)),
                            ScaleFactorAtExport(Geo(Kind::Other, wa, 300, 200, 6000, 4000))};
       },
       {4000, 6000, 4000}},
      {"bar band inset by half the spacing on a branding canvas",
       [] {
         StampraLook look;
         // The expected inset of 50 is half of 0.1 x 1000, so the spacing is not measured against
         // the shorter side, which would give 40.
         look.Spacing = 0.1;
         return Numbers(ColorBarOuterRect(look, Plain(Kind::Branding, 1000, 800)));
       },
       {50, 50, 900, 700}},
      {"bar band is the work area on other canvases",
       [] {
         StampraLook look;
         // Spacing and keyline are set to show that they leave the band alone here: the result is
         // the work area, including its left edge at 20.
         look.Spacing = 0.1;
         look.KeylineThickness = 0.01;
         return Numbers(ColorBarOuterRect(look, Geo(Kind::Other, {20, 0, 1000, 800}, 1020, 800)));
       },
       {20, 0, 1000, 800}},
      {"bar measured up from the bottom",
       [] {
         StampraLook look;
         look.BarCorner = Corner::BottomLeft;
         // The shorter side, 200, scales both fractions: the gap is 0.05 x 200 = 10 and the height
         // 0.1 x 200 = 20, so the top is 200 - 10 - 20 = 170.
         look.BarY = 0.05;
         look.BarSize = 0.1;
         CalculateColorBarArea(look, Plain(Kind::Branding, 300, 200));
         return Numbers(*look.BarArea);
       },
       {0, 170, 300, 20}},
      {"bar measured down from the top",
       [] {
         StampraLook look;
         look.BarCorner = Corner::TopRight;
         look.BarY = 0.05;
         look.BarSize = 0.1;
         CalculateColorBarArea(look, Plain(Kind::Branding, 300, 200));
         return Numbers(*look.BarArea);
       },
       {0, 10, 300, 20}},
      {"no extension: the whole canvas",
       [] {
         StampraLook look;
         CalculateExtensionArea(look, Plain(Kind::Branding, 800, 600));
         return Numbers(*look.ExtensionArea);
       },
       {0, 0, 800, 600}},
      {"bottom extension",
       [] {
         StampraLook look;
         // The look's extension side is left at its default; the band is read from the geometry,
         // as the 100 rows between the page's bottom at 600 and the canvas's at 700.
         CalculateExtensionArea(look, Geo(Kind::Branding, {0, 0, 800, 600}, 800, 700));
         return Numbers(*look.ExtensionArea);
       },
       {0, 600, 800, 100}},
      {"left, right and top extensions",
       [] {
         StampraLook look;
         std::vector<int> out;
         // One look serves all three canvases, so each calculation has to replace the area left by
         // the one before.
         for (const auto& geo : {Geo(Kind::Other, {50, 0, 800, 600}, 850, 600),
                                 Geo(Kind::Other, {0, 0, 800, 600}, 850, 600),
                                 Geo(Kind::Other, {0, 70, 800, 600}, 800, 670)}) {
           CalculateExtensionArea(look, geo);
           for (int n : Numbers(*look.ExtensionArea)) out.push_back(n);
         }
         return out;
       },
       {0, 0, 50, 600, 800, 0, 50, 600, 0, 0, 800, 70}},
      {"right corner offset from the right edge",
       [] {
         // The first rectangle's left and top are offsets from the anchor corner, not a position:
         // the left edge becomes 1000 - 10 - 400 = 590.
         return Numbers(AlignRectToArea({10, 10, 400, 200}, {0, 0, 1000, 800}, Corner::TopRight,
                                        Plain(Kind::Other, 1000, 800)));
       },
       {590, 10, 400, 200}},
      {"a logo wider than the canvas shrinks to it",
       [] {
         // Both sides shrink by the same ratio, 300 / 400, so the height goes from 200 to 150.
         return Numbers(AlignRectToArea({0, 0, 400, 200}, {0, 0, 300, 800}, Corner::TopLeft,
                                        Plain(Kind::Other, 300, 800)));
       },
       {0, 0, 300, 150}},
      {"left and top anchors are kept inside the canvas",
       [] {
         // Unclamped, the right edge would be at 1050 and the bottom at 830; the rectangle is
         // moved back to 900, 750 and keeps its size.
         return Numbers(AlignRectToArea({950, 780, 100, 50}, {0, 0, 1000, 800}, Corner::TopLeft,
                                        Plain(Kind::Other, 1000, 800)));
       },
       {900, 750, 100, 50}},
      {"centred in the area, unclamped",
       [] {
         // A centred corner ignores the offsets 30, 40: left is 100 + (200 - 100) / 2 = 150 and
         // top is (100 - 50) / 2 = 25.
         return Numbers(AlignRectToArea({30, 40, 100, 50}, {100, 0, 200, 100}, Corner::Centre,
                                        Plain(Kind::Other, 1000, 800)));
       },
       {150, 25, 100, 50}},
      {"within 10 px of the centre centres; 11 px does not",
       [] {
         StampraLook look;
         const auto geo = Plain(Kind::Other, 1000, 800);
         auto within = FindAnchorForRect(look, geo, {460, 350, 100, 100});  // centre 510, 400
         // Past the tolerance the right half wins, giving middle right (7), and x becomes the gap
         // from the rectangle's right edge, 561, to the canvas's, 1000.
         auto beyond = FindAnchorForRect(look, geo, {461, 350, 100, 100});  // centre 511
         return std::vector{static_cast<int>(within.Corner), static_cast<int>(beyond.Corner),
                            beyond.Offset->X};
       },
       {8, 7, 1000 - 561}},
      {"overlapping the page edge by one pixel anchors to the extension",
       [] {
         StampraLook look;
         look.ExtensionSide = StampraLook::Extension::Left;
         const auto geo = Geo(Kind::Other, {100, 0, 1000, 800}, 1100, 800);
         CalculateExtensionArea(look, geo);
         // The rectangle's centre, 124, is beyond the middle of the 100 pixel band, yet the anchor
         // is its top left corner: the outer side of a left band is the one measured from.
         return Numbers(FindAnchorForRect(look, geo, {99, 10, 50, 50}));
       },
       {2, 0, 99, 10}},
      {"over a visible bar: anchored to the bar",
       [] {
         StampraLook look;
         look.ShowBar = true;
         // The bar's centre line is at 650, as is the rectangle's, so the anchor is middle left
         // (6) with no vertical offset.
         look.BarArea = Rect{0, 600, 1000, 100};
         return Numbers(FindAnchorForRect(look, Plain(Kind::Other, 1000, 800), {20, 630, 40, 40}));
       },
       {0, 6, 20, 0}},
      {"over a transparent or hidden bar: anchored to the page",
       [] {
         StampraLook look;
         look.ShowBar = true;
         // Alpha counts transparency here, so 255 is fully transparent. It goes back to 0 before
         // the bar is hidden, so that the second result depends on ShowBar alone.
         look.SetBarColorAlpha(255);
         look.BarArea = Rect{0, 600, 1000, 100};
         const auto geo = Plain(Kind::Other, 1000, 800);
         auto transparent = FindAnchorForRect(look, geo, {20, 630, 40, 40});
         look.SetBarColorAlpha(0);
         look.ShowBar = false;
         auto hidden = FindAnchorForRect(look, geo, {20, 630, 40, 40});
         return std::vector{static_cast<int>(transparent.Type), static_cast<int>(hidden.Type),
                            static_cast<int>(hidden.Corner), hidden.Offset->Y};
       },
       {1, 1, 2, 800 - 670}},
      {"centred in a top band, then drawn in a left band",
       [] {
         StampraLook look;
         look.ExtensionSide = StampraLook::Extension::Top;
         const auto top = Geo(Kind::Other, {0, 100, 1000, 800}, 1000, 900);
         CalculateExtensionArea(look, top);
         // The rectangle is centred on both axes of the 1000 x 100 band, yet the anchor still
         // carries 20, 20, its gap from the outer edge. That lets the same anchor work for a band
         // on another side.
         auto anchor = FindAnchorForRect(look, top, {480, 20, 40, 40});
         look.ExtensionSide = StampraLook::Extension::Left;
         const auto left = Geo(Kind::Other, {100, 0, 800, 1000}, 900, 1000);
         CalculateExtensionArea(look, left);
         // In a left band the centre becomes middle left (6), so the stored 20 is used as the
         // distance from the left edge, while the top is centred again: (1000 - 40) / 2 = 480.
         const Corner corner = ValidateCorner(look, anchor.Corner, anchor.Type);
         const Rect placed = AlignRectToArea({anchor.Offset->X, anchor.Offset->Y, 40, 40},
                                             *look.ExtensionArea, corner, left);
         return std::vector{static_cast<int>(anchor.Type),
                            static_cast<int>(anchor.Corner),
                            anchor.Offset->X,
                            anchor.Offset->Y,
                            static_cast<int>(corner),
                            placed.Left,
                            placed.Top};
       },
       {2, 8, 20, 20, 6, 20, 480}},
      {"colour bar anchors to the nearer half of its band",
       [] {
         StampraLook look;
         const auto geo = Plain(Kind::Other, 1000, 800);
         // The centre line at 125 is above the middle, 400, so the offset is the top, 100. The
         // lower bar is centred at 625 and is measured from the bottom: 800 - 650 = 150.
         auto upper = FindAnchorForColorBar(look, geo, {0, 100, 1000, 50});
         auto lower = FindAnchorForColorBar(look, geo, {0, 600, 1000, 50});
         auto out = Numbers(upper);
         for (int n : Numbers(lower)) out.push_back(n);
         return out;
       },
       {1, 0, 0, 100, 1, 2, 0, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Expected, c.Actual());
  }
}

// Corners of the bar and the page are drawn as stored; in the band the inner side moves to
// the outer side.
TEST(LookGeometryTest, OnlyTheBandMovesCorners) {
  StampraLook look;
  look.ExtensionSide = StampraLook::Extension::Bottom;
  for (int c = 0; c <= 8; ++c) {
    const auto corner = static_cast<Corner>(c);
    EXPECT_EQ(corner, ValidateCorner(look, corner, Type::ColorBar));
    EXPECT_EQ(corner, ValidateCorner(look, corner, Type::ImageArea));
  }
  EXPECT_EQ(Corner::BottomLeft, ValidateCorner(look, Corner::TopLeft, Type::Extension));
  EXPECT_EQ(Corner::BottomRight, ValidateCorner(look, Corner::TopRight, Type::Extension));
  EXPECT_EQ(Corner::BottomCentre, ValidateCorner(look, Corner::Centre, Type::Extension));
  // The middle left corner stays put even in a bottom band, unlike the top corners and the centre.
  EXPECT_EQ(Corner::MiddleLeft, ValidateCorner(look, Corner::MiddleLeft, Type::Extension));
}

TEST(LookGeometryTest, UnknownAreasGiveNoRectangle) {
  StampraLook look;
  const auto geo = Plain(Kind::Branding, 300, 200);
  EXPECT_FALSE(GetAnchorArea(look, geo, Type::ColorBar));  // before the first drawing
  // Comparing with the optional result also fails if it is empty, so no separate check is needed.
  EXPECT_EQ(geo.WorkArea, GetAnchorArea(look, geo, Type::ImageArea));
  for (int bad : {-1, 3, 99}) EXPECT_FALSE(GetAnchorArea(look, geo, static_cast<Type>(bad)));
  EXPECT_FALSE(LookGeometry::Of(look));  // never drawn, or its canvas is gone
}

// A rectangle left anywhere inside the page, found, stored as fractions and placed again
// lands where it was, to within a pixel, unless it was centred on an axis.
TEST(LookGeometryTest, AnchorRoundTripWithinOnePixel) {
  // A fixed seed repeats the same rectangles on each run, so a failure can be reproduced.
  std::mt19937 random(2026);
  const auto geo = Geo(Kind::Branding, {0, 0, 1200, 800}, 1200, 900, 6000, 4000);
  StampraLook look;
  look.ShowBar = true;
  look.ExtensionSide = StampraLook::Extension::Bottom;
  // Both areas are stored in the look before any search, because an anchor to the bar or the band
  // needs its area to be placed again.
  CalculateColorBarArea(look, geo);
  CalculateExtensionArea(look, geo);
  const double sf = ScaleFactor(geo);
  for (int i = 0; i < 500; ++i) {
    const int w = std::uniform_int_distribution(10, 300)(random);
    const int h = std::uniform_int_distribution(10, 200)(random);
    // The size is drawn first because it bounds the position. The rectangle stays within the
    // canvas, band included, so placing it needs no clamping or shrinking.
    const Rect rect{std::uniform_int_distribution(0, geo.Width - w)(random),
                    std::uniform_int_distribution(0, geo.Height - h)(random), w, h};
    SCOPED_TRACE(::testing::Message() << rect.Left << "," << rect.Top << " " << w << "x" << h);
    const SMAnchorPoint anchor = FindAnchorForRect(look, geo, rect);
    const double x = anchor.Offset->X / sf;
    const double y = anchor.Offset->Y / sf;
    const auto area = GetAnchorArea(look, geo, anchor.Type);
    // Stops the test here, since the area is dereferenced below.
    ASSERT_TRUE(area);
    const Corner corner = ValidateCorner(look, anchor.Corner, anchor.Type);
    // The casts cut off the fraction, so an offset that comes back as 56.999 instead of 57 lands
    // one pixel short; hence the tolerance of 1.
    const Rect placed = AlignRectToArea({static_cast<int>(sf * x), static_cast<int>(sf * y), w, h},
                                        *area, corner, geo);
    const int c = static_cast<int>(corner);
    // An axis that snapped to the centre may have moved by up to 10 pixels, so its position is not
    // compared. Corners 4, 5 and 8 are centred across, 6, 7 and 8 down.
    const bool centredX = c == 4 || c == 5 || c == 8;
    const bool centredY = c == 6 || c == 7 || c == 8;
    if (!centredX) {
      EXPECT_NEAR(rect.Left, placed.Left, 1);
    }
    if (!centredY) {
      EXPECT_NEAR(rect.Top, placed.Top, 1);
    }
    EXPECT_EQ(w, placed.Width);
    EXPECT_EQ(h, placed.Height);
  }
}

}  // namespace
