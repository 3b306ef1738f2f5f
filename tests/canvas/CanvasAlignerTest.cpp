// Where aligning and centring put an item: the cut inset on the sides a page has it, the
// neighbours wholly beside, above or below, and the fold of a double page.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "canvas/CanvasAligner.h"

namespace {

using Cut = CanvasAligner::CutSides;
using Mode = CanvasAligner::Mode;

struct AlignCase {
  const char* name;
  plat::Rect item;
  Mode mode;
  Cut cut;
  std::vector<plat::Rect> others;
  std::optional<double> fold;
  plat::Point place;
};

struct Align : testing::TestWithParam<AlignCase> {};

// A work area of 1000 x 600 with a cut inset of 10.
TEST_P(Align, PlacesTheItem) {
  const auto& c = GetParam();
  CanvasAligner::Situation s;
  s.Item = c.item;
  s.WorkArea = {0, 0, 1000, 600};
  s.CutInset = 10;
  s.Cut = c.cut;
  s.Neighbours = c.others;
  s.Neighbours.push_back(c.item);
  s.Fold = c.fold;
  EXPECT_EQ(c.place, CanvasAligner::Place(s, c.mode));
}

const plat::Rect kItem{300, 200, 100, 100};

INSTANTIATE_TEST_SUITE_P(
    Cases, Align,
    testing::Values(
        // Left and Right ignore the cut sideways; vertically it holds: 10 + 290 - 50.
        AlignCase{"LeftTouchesTheWorkArea", kItem, Mode::Left, Cut::Both, {}, {}, {0, 250}},
        AlignCase{"RightTouchesTheWorkArea", kItem, Mode::Right, Cut::Both, {}, {}, {900, 250}},
        AlignCase{"CenterBetweenBothCuts", kItem, Mode::Center, Cut::Both, {}, {}, {450, 250}},
        AlignCase{"CenterOnLastSinglePage", kItem, Mode::Center, Cut::LeftOnly, {}, {}, {455, 250}},
        AlignCase{
            "CenterOnOtherSinglePage", kItem, Mode::Center, Cut::RightOnly, {}, {}, {445, 250}},
        // Wholly left and wholly below: it limits the left and the bottom bound alike.
        AlignCase{"NeighbourLimitsBothAxes",
                  kItem,
                  Mode::Left,
                  Cut::Both,
                  {{50, 400, 100, 100}},
                  {},
                  {150, 155}},
        // Touching counts as beside: no gap is left.
        AlignCase{"TouchingNeighbourOnTheLeft",
                  kItem,
                  Mode::Left,
                  Cut::Both,
                  {{100, 200, 200, 100}},
                  {},
                  {300, 250}},
        // Above and overlapping horizontally: limits the top only.
        AlignCase{
            "OverlapLimitsNoAxis", kItem, Mode::Left, Cut::Both, {{320, 0, 50, 50}}, {}, {0, 270}},
        AlignCase{
            "RightNeighbour", kItem, Mode::Right, Cut::Both, {{700, 0, 50, 50}}, {}, {600, 270}},
        AlignCase{"FoldLimitsTheLeftHalf",
                  {100, 200, 100, 100},
                  Mode::Center,
                  Cut::Both,
                  {},
                  500.0,
                  {205, 250}},
        AlignCase{"FoldLimitsTheRightHalf",
                  {600, 200, 100, 100},
                  Mode::Center,
                  Cut::Both,
                  {},
                  500.0,
                  {695, 250}},
        AlignCase{"StraddlingIgnoresTheFold",
                  {450, 200, 100, 100},
                  Mode::Center,
                  Cut::Both,
                  {},
                  500.0,
                  {450, 250}},
        // A fold at a half pixel: the half is lost when the place is truncated.
        AlignCase{
            "HalfPixelFold", {600, 200, 100, 100}, Mode::Center, Cut::Both, {}, 500.5, {695, 250}},
        // Taller than the space between the cuts: equally far past both.
        AlignCase{
            "SpaceLowerThanTheItem", {300, 0, 100, 600}, Mode::Left, Cut::Both, {}, {}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlignMode, ReadsOnlyTheControlsTexts) {
  EXPECT_EQ(Mode::Left, CanvasAligner::ModeFromText("Left"));
  EXPECT_EQ(Mode::Right, CanvasAligner::ModeFromText("Right"));
  EXPECT_EQ(Mode::Center, CanvasAligner::ModeFromText("Center"));
  EXPECT_EQ(std::nullopt, CanvasAligner::ModeFromText("Middle"));
  EXPECT_EQ(std::nullopt, CanvasAligner::ModeFromText(""));
}

}  // namespace
