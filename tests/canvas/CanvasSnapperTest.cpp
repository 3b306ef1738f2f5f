// One drag step of an item: move or resize, the snaps of a zone to other zones' edges, their
// spacing edges and guides, which zone's spacing it takes, and the clamp into the work area.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "canvas/CanvasSnapper.h"

namespace {

using Neighbour = CanvasSnapper::Neighbour;
using Write = CanvasSnapper::Write;

// A zone of the page as a snap candidate: its box and its spacing in pixels.
Neighbour Zone(double left, double top, double width, double height, double spacing) {
  return {left, top, left + width, top + height, spacing};
}

struct SnapCase {
  const char* name;
  plat::Rect current;
  CanvasSnapper::Request request;
  bool snapping;
  std::vector<Neighbour> zones;
  std::vector<CanvasGuideLine> guides;
  Write what;
  plat::Rect result;  // only read when something is written
  std::optional<std::size_t> spacingFrom;
  plat::Rect workArea = {0, 0, 1000, 1000};
};

struct SnapStep : testing::TestWithParam<SnapCase> {};

TEST_P(SnapStep, WritesTheSnappedAndClampedBox) {
  const auto& c = GetParam();
  CanvasSnapper::Situation s;
  s.Current = c.current;
  s.WorkArea = c.workArea;
  s.Snapping = c.snapping;
  s.Zones = c.zones;
  s.Guides = c.guides;
  const auto r = CanvasSnapper::Step(s, c.request);
  ASSERT_EQ(c.what, r.What);
  if (r.What == Write::Nothing) {
    EXPECT_FALSE(r.ResetsSpacing);
    return;
  }
  EXPECT_EQ(c.result, (plat::Rect{r.X, r.Y, r.W, r.H}));
  EXPECT_EQ(c.snapping, r.ResetsSpacing);
  EXPECT_EQ(c.spacingFrom, r.SpacingFrom);
}

const plat::Rect kItem{500, 500, 100, 100};
const Neighbour kA = Zone(100, 100, 200, 200, 10);

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapStep,
    testing::Values(
        // Everything rounds down to the item's own box: not even a snap in reach moves it.
        SnapCase{"RoundsDownToItself",
                 {306, 500, 100, 100},
                 {306.9, 500.5, 100.9, 100.2},
                 true,
                 {kA},
                 {},
                 Write::Nothing,
                 {},
                 std::nullopt},
        SnapCase{"LeftSnapsAtSeven",
                 kItem,
                 {107, 500, 100, 100},
                 true,
                 {kA},
                 {},
                 Write::Position,
                 {100, 500, 100, 100},
                 0},
        SnapCase{"LeftMissesPastSeven",
                 kItem,
                 {107.01, 500, 100, 100},
                 true,
                 {kA},
                 {},
                 Write::Position,
                 {107, 500, 100, 100},
                 std::nullopt},
        // A's left is 6 away and B's 1 away: the first zone in page order wins.
        SnapCase{"FirstCandidateInReachWins",
                 kItem,
                 {106, 500, 100, 100},
                 true,
                 {kA, Zone(105, 700, 50, 50, 3)},
                 {},
                 Write::Position,
                 {100, 500, 100, 100},
                 0},
        // One spacing below A, taking A's spacing.
        SnapCase{"TopToSpacingEdge",
                 kItem,
                 {500, 315, 100, 100},
                 true,
                 {kA},
                 {},
                 Write::Position,
                 {500, 310, 100, 100},
                 0},
        // Left snaps to A, top to B: the vertical snap's zone gives the spacing.
        SnapCase{"VerticalSnapGivesTheSpacing",
                 kItem,
                 {103, 224, 100, 100},
                 true,
                 {kA, Zone(700, 100, 100, 100, 20)},
                 {},
                 Write::Position,
                 {100, 220, 100, 100},
                 1},
        // Moved only down: the right edge is in reach of C's spacing edge, so C's spacing is
        // taken, but the zone does not move sideways.
        SnapCase{"UnchangedRightTakesSpacingOnly",
                 kItem,
                 {500, 550, 100, 100},
                 true,
                 {Zone(605, 0, 100, 50, 5)},
                 {},
                 Write::Position,
                 {500, 550, 100, 100},
                 0},
        SnapCase{"RightEdgeResizeSnaps",
                 kItem,
                 {500, 500, 96, 100},
                 true,
                 {Zone(603, 800, 50, 50, 0)},
                 {},
                 Write::Size,
                 {500, 500, 103, 100},
                 0},
        SnapCase{"ModifierOrTextDoesNotSnap",
                 kItem,
                 {107, 500, 100, 100},
                 false,
                 {kA},
                 {},
                 Write::Position,
                 {107, 500, 100, 100},
                 std::nullopt},
        // The centre of the item comes within 5 of a vertical guide: centred on it.
        SnapCase{"CentreOnVerticalGuide",
                 kItem,
                 {345, 500, 100, 100},
                 true,
                 {},
                 {VerticalGuide(400, 1000)},
                 Write::Position,
                 {350, 500, 100, 100},
                 std::nullopt},
        // Both guides are in reach of the centre in turn: the last one still in reach wins.
        SnapCase{"LastCentreGuideWins",
                 kItem,
                 {343, 500, 100, 100},
                 true,
                 {},
                 {VerticalGuide(398, 1000), VerticalGuide(402, 1000)},
                 Write::Position,
                 {352, 500, 100, 100},
                 std::nullopt},
        // A guide gives no spacing, and zones come before guides.
        SnapCase{"ZonesBeforeGuides",
                 kItem,
                 {104, 500, 100, 100},
                 true,
                 {kA},
                 {VerticalGuide(103, 1000)},
                 Write::Position,
                 {100, 500, 100, 100},
                 0},
        SnapCase{"GuideEdgeSnapGivesNoSpacing",
                 kItem,
                 {508, 705, 100, 100},
                 true,
                 {},
                 {HorizontalGuide(700, 1000)},
                 Write::Position,
                 {508, 700, 100, 100},
                 std::nullopt},
        // A top at most 1 below the work area's top takes no horizontal guide as a top
        // candidate; just past that it does.
        SnapCase{"GuideNotTopCandidateAtTheEdge",
                 {500, 20, 100, 100},
                 {500, 1, 100, 100},
                 true,
                 {},
                 {HorizontalGuide(3, 1000)},
                 Write::Position,
                 {500, 1, 100, 100},
                 std::nullopt},
        SnapCase{"GuideTopCandidatePastTheEdge",
                 {500, 20, 100, 100},
                 {500, 2, 100, 100},
                 true,
                 {},
                 {HorizontalGuide(3, 1000)},
                 Write::Position,
                 {500, 3, 100, 100},
                 std::nullopt},
        // Resizing from the left keeps the left edge a pixel left of the current right edge.
        SnapCase{"LeftResizeKeepsOnePixel",
                 kItem,
                 {650, 500, -50, 100},
                 false,
                 {},
                 {},
                 Write::PositionAndSize,
                 {599, 500, 1, 100},
                 std::nullopt},
        SnapCase{"StopsAtTheRightEdge",
                 kItem,
                 {950, 500, 100, 100},
                 false,
                 {},
                 {},
                 Write::Position,
                 {900, 500, 100, 100},
                 std::nullopt},
        SnapCase{"WiderThanTheWorkArea",
                 {0, 0, 1200, 100},
                 {10, 0, 1200, 100},
                 false,
                 {},
                 {},
                 Write::Position,
                 {-200, 0, 1200, 100},
                 std::nullopt},
        SnapCase{"BottomRightResizeWritesSize",
                 kItem,
                 {500, 500, 150, 120},
                 false,
                 {},
                 {},
                 Write::Size,
                 {500, 500, 150, 120},
                 std::nullopt},
        SnapCase{"TopLeftResizeWritesBoth",
                 kItem,
                 {480, 470, 120, 130},
                 false,
                 {},
                 {},
                 Write::PositionAndSize,
                 {480, 470, 120, 130},
                 std::nullopt},
        SnapCase{"ResizePastTheWorkAreaIsCut",
                 kItem,
                 {500, 500, 700, 100},
                 false,
                 {},
                 {},
                 Write::Size,
                 {500, 500, 500, 100},
                 std::nullopt},
        // A look's band above the page: the top edge stops at the work area.
        SnapCase{"WorkAreaBelowABand",
                 kItem,
                 {500, 20, 100, 100},
                 false,
                 {},
                 {},
                 Write::Position,
                 {500, 50, 100, 100},
                 std::nullopt,
                 {0, 50, 1000, 900}},
        // Halves round away from zero when written.
        SnapCase{"RoundsHalvesAway",
                 kItem,
                 {410.5, 500, 100.5, 100},
                 false,
                 {},
                 {},
                 Write::Position,
                 {411, 500, 101, 100},
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
