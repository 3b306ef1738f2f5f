/*
 * Checks the zones that each numbered layout preset places on a page, and the margins they are
 * built from. A PresetPage goes into Margins or Zones, and ExpectZones compares the result with
 * rectangles given as shares of the page, mostly derived from pixels. The tests cover landscape,
 * portrait, square and very wide pages. They end with the limits: margins that leave no room,
 * numbers that are no preset, and pages without pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "album/PageLayoutPresets.h"

namespace {

// Some expected values are written to eight decimals, such as 0.54166667 for 0.541666..., and the
// rounding has to fit within this.
constexpr double kTolerance = 1e-8;

struct Rect {
  double Left, Top, Width, Height;
  std::int32_t Ratio;
  bool Fill, Main;
};

void ExpectZones(const std::vector<PresetZone>& zones, const std::vector<Rect>& expected) {
  // A failed ASSERT leaves just this function, which is enough to keep the loop from reading past
  // the shorter list; the caller goes on.
  ASSERT_EQ(zones.size(), expected.size());
  for (std::size_t i = 0; i < zones.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(zones[i].Left, expected[i].Left, kTolerance);
    EXPECT_NEAR(zones[i].Top, expected[i].Top, kTolerance);
    EXPECT_NEAR(zones[i].Width, expected[i].Width, kTolerance);
    EXPECT_NEAR(zones[i].Height, expected[i].Height, kTolerance);
    EXPECT_EQ(zones[i].AspectRatio, expected[i].Ratio);
    EXPECT_EQ(zones[i].Fill, expected[i].Fill);
    EXPECT_EQ(zones[i].Main, expected[i].Main);
  }
}

// A 24 x 12 inch spread at 300 dpi, cut 0.125 inch, page buffer 150 pixels.
const PresetPage kSpread{7200, 3600, 300, 0.125, 150.0 / 3600};

TEST(PageLayoutPresets, MarginsOfALandscapeSpread) {
  const PresetMargins m = PageLayoutPresets::Margins(kSpread);
  // The trim is 0.125 x 300 = 37.5 pixels in both directions: 37.5 / 7200 across and 37.5 / 3600
  // down.
  EXPECT_NEAR(m.TrimX, 0.00520833, 1e-8);
  EXPECT_NEAR(m.TrimY, 0.01041667, 1e-8);
  EXPECT_NEAR(m.BufferY, 0.04166667, 1e-8);
  EXPECT_NEAR(m.BufferX, 0.02083333, 1e-8);
  // A margin is trim plus buffer: 37.5 + 150 = 187.5 pixels, over 7200 across and over 3600 down.
  EXPECT_NEAR(m.MarginX, 0.02604167, 1e-8);
  EXPECT_NEAR(m.MarginY, 0.05208333, 1e-8);
  // Half the page less the outer margin and one buffer at the fold: 0.5 - 0.02604167 - 0.02083333.
  EXPECT_DOUBLE_EQ(m.HalfWidth, 0.453125);
}

TEST(PageLayoutPresets, EveryPresetOnALandscapeSpread) {
  const double mx = 0.125 * 300 / 7200 + 150.0 / 7200;  // 187.5 pixels across
  const double my = 0.125 * 300 / 3600 + 150.0 / 3600;  // and down
  const double bx = 150.0 / 7200;
  const double tx = 0.125 * 300 / 7200;
  const double half = 0.453125;
  const double inside = 1 - 2 * my;
  // The position in this table is the preset's number, so rows must keep the order of the presets,
  // and a raised kCount needs a further row or the loop reads past the end. Where a zone starts at
  // 0 it runs to the page's edge and ignores the margin there. In preset 7 the lower zone starts
  // one buffer below the middle, 0.5 + 0.04166667, and ends at the margin, which leaves a height
  // of 0.40625.
  const std::vector<std::vector<Rect>> expected = {
      {{0, 0, 1, 1, 0, true, false}},
      {{0, 0, 0.5, 1, 0, true, false}, {0.5, 0, 0.5, 1, 0, true, false}},
      {{0, 0, 0.5, 1, 2, true, true}, {0.5 + bx, my, half, inside, 0, false, false}},
      {{0, 0, 0.7, 1, 2, true, true}, {0.7 + bx, my, 0.3 - tx - 2 * bx, inside, 0, false, false}},
      {{mx, my, 1 - 2 * mx, inside, 0, false, false}},
      {{0, 0.25, 1, 0.5, 0, true, false}},
      {{0, 0.25, 0.5, 0.5, 0, true, false}, {0.5, 0.25, 0.5, 0.5, 0, true, false}},
      {{0, 0, 1, 0.5, 2, true, true}, {mx, 0.54166667, 0.94791667, 0.40625, 0, true, false}},
      {{0, 0.1, 0.72, 0.8, 2, true, true}, {0.72 + bx, 0, 0.28 - tx - 2 * bx, 1, 0, true, false}},
      // 2,400 by 3,600 pixels: exactly 2:3.
      {{mx, 0, 1.0 / 3, 1, 0, true, true}, {0.52083333, my, half, inside, 0, true, false}},
      {{0.02604167, 0.05208333, half, 0.89583333, 0, false, false},
       {0.52083333, 0.05208333, half, 0.89583333, 0, false, false}},
      {{mx, my, half, inside, 0, true, true}, {0.5 + bx, my, half, inside, 0, false, false}},
  };
  for (std::int32_t preset = 0; preset < PageLayoutPresets::kCount; ++preset) {
    SCOPED_TRACE(preset);
    ExpectZones(PageLayoutPresets::Zones(preset, kSpread), expected[preset]);
  }
}

TEST(PageLayoutPresets, PortraitAndSquarePagesMeasureTheBufferOnTheirShorterSide) {
  // Portrait: the buffer is a share of the width across, the same distance down.
  const PresetPage portrait{3600, 7200, 300, 0.125, 150.0 / 3600};
  const PresetMargins p = PageLayoutPresets::Margins(portrait);
  EXPECT_NEAR(p.BufferX, 150.0 / 3600, kTolerance);
  EXPECT_NEAR(p.BufferY, 150.0 / 7200, kTolerance);
  EXPECT_NEAR(p.MarginX, 187.5 / 3600, kTolerance);
  EXPECT_NEAR(p.MarginY, 187.5 / 7200, kTolerance);
  // 0.5 - 187.5 / 3600 - 150 / 3600, the same rule as on the landscape page.
  EXPECT_NEAR(p.HalfWidth, 0.40625, kTolerance);
  // Two thirds of the height is wider than half the page here, so the limit does not bite.
  ExpectZones(PageLayoutPresets::Zones(9, portrait),
              {{187.5 / 3600, 0, 0.40625, 1, 0, true, true},
               {0.5 + 150.0 / 3600, 187.5 / 7200, 0.40625, 1 - 375.0 / 7200, 0, true, false}});

  // The buffer is 0.05 and the trim 37.5 / 3000 = 0.0125, so the margins are 0.0625 and the inside
  // is 0.875. Each half is 0.5 - 0.0625 - 0.05 = 0.3875 wide.
  const PresetPage square{3000, 3000, 300, 0.125, 0.05};
  const PresetMargins s = PageLayoutPresets::Margins(square);
  EXPECT_DOUBLE_EQ(s.BufferX, 0.05);
  EXPECT_DOUBLE_EQ(s.BufferY, 0.05);
  ExpectZones(PageLayoutPresets::Zones(4, square),
              {{0.0625, 0.0625, 0.875, 0.875, 0, false, false}});
  ExpectZones(PageLayoutPresets::Zones(10, square),
              {{0.0625, 0.0625, 0.3875, 0.875, 0, false, false},
               {0.55, 0.0625, 0.3875, 0.875, 0, false, false}});
}

TEST(PageLayoutPresets, AWideSpreadNarrowsTheMainZoneOfPresetNineToTwoThirdsOfItsHeight) {
  // 40 x 10 inches: half the page is far wider than 2:3.
  const PresetPage wide{12000, 3000, 300, 0.125, 0.05};
  const std::vector<PresetZone> zones = PageLayoutPresets::Zones(9, wide);
  // An ASSERT, because the next line reads the first zone.
  ASSERT_EQ(zones.size(), 2u);
  // Two thirds of 3000 pixels are 2000, while the half page between its margins would be 5662.5.
  // The share is turned back into pixels, which also enlarges rounding errors, hence the wider
  // tolerance.
  EXPECT_NEAR(zones[0].Width * 12000, 2000, 1e-6);
}

TEST(PageLayoutPresets, SidesAreRaisedToTheZoneMinimumAndUnknownNumbersMakeNothing) {
  // A page buffer larger than half the page leaves no room between the margins.
  const PresetPage crowded{3000, 3000, 300, 0.125, 0.3};
  // The margin is 0.3 + 0.0125 = 0.3125, so half a page would come to 0.5 - 0.3125 - 0.3 =
  // -0.1125. Such a side is raised to kMinSide and does not go negative.
  for (const PresetZone& zone : PageLayoutPresets::Zones(10, crowded))
    EXPECT_DOUBLE_EQ(zone.Width, PageLayoutPresets::kMinSide);
  // One below the first preset, one past the last, and one far outside.
  for (std::int32_t preset : {-1, 12, 100}) {
    SCOPED_TRACE(preset);
    EXPECT_FALSE(PageLayoutPresets::IsPreset(preset));
    EXPECT_TRUE(PageLayoutPresets::Zones(preset, kSpread).empty());
  }
}

TEST(PageLayoutPresets, APageOfNoPixelsGetsZonesOnThePageInEveryPreset) {
  // A stored size at 0 DPI measures 0 x 0; a damaged one may measure less.
  const PresetPage pages[] = {
      {0, 0, 0, 0.125, 0.05}, {0, 3000, 300, 0.125, 0.05}, {-10, -5, -300, 0.125, 0.05}};
  for (const PresetPage& page : pages) {
    for (std::int32_t preset = 0; preset < PageLayoutPresets::kCount; ++preset) {
      SCOPED_TRACE(::testing::Message() << page.Width << " x " << page.Height << ", " << preset);
      const std::vector<PresetZone> zones = PageLayoutPresets::Zones(preset, page);
      // Without this an empty result would pass, since the loop below would check nothing.
      ASSERT_FALSE(zones.empty());
      for (const PresetZone& zone : zones) {
        for (double side : {zone.Left, zone.Top, zone.Width, zone.Height}) {
          // Dividing by a width or height of 0 gives infinity or NaN, and neither may reach a
          // zone.
          EXPECT_TRUE(std::isfinite(side));
          EXPECT_GE(side, 0);
          EXPECT_LE(side, 1);
        }
      }
    }
  }
}

}  // namespace
