// Splitting a repaint into passes: every pass's areas cover its clip, clips never overlap,
// and few passes are made.

#include <gtest/gtest.h>

#include "toolkit/DirtyAreas.h"

namespace {

using plat::Rect;

// Rectangles go into Plan as x, y, width, height. The passes it must give back are listed in
// order, each a clip with the areas painted inside it.
struct PlanCase {
  const char* name;
  std::vector<Rect> areas;
  std::vector<DirtyAreas::Pass> expected;
};

class Plan : public testing::TestWithParam<PlanCase> {};

TEST_P(Plan, PassesCoverTheirClipsAndKeepApart) {
  const PlanCase& c = GetParam();
  const auto passes = DirtyAreas::Plan(c.areas);
  // A wrong count ends the test here, since the loop below reads both lists with one index.
  ASSERT_EQ(c.expected.size(), passes.size()) << c.name;
  for (std::size_t i = 0; i < passes.size(); ++i) {
    EXPECT_EQ(c.expected[i].Clip, passes[i].Clip) << c.name << " pass " << i;
    EXPECT_EQ(c.expected[i].Areas, passes[i].Areas) << c.name << " pass " << i;
  }
}

// A pass keeps its separate areas only where they fill its clip. {0, 0, 10, 20} and {5, 0, 10, 20}
// fill 15 by 20 and stay; {0, 0, 20, 10} and {10, 5, 20, 20} leave the top right of their 30 by 25
// box bare, so the box becomes the one area. Five separate areas give four passes: the two with a
// gap of 2 between them join into 0 to 22, bare gap included.
INSTANTIATE_TEST_SUITE_P(
    Cases, Plan,
    testing::Values(
        PlanCase{"one area", {{5, 5, 10, 10}}, {{{5, 5, 10, 10}, {{5, 5, 10, 10}}}}},
        PlanCase{"far apart areas paint apart",
                 {{0, 0, 10, 10}, {100, 100, 10, 10}},
                 {{{0, 0, 10, 10}, {{0, 0, 10, 10}}}, {{100, 100, 10, 10}, {{100, 100, 10, 10}}}}},
        PlanCase{"an area inside another keeps both for the tree",
                 {{0, 0, 100, 100}, {20, 20, 5, 5}},
                 {{{0, 0, 100, 100}, {{0, 0, 100, 100}, {20, 20, 5, 5}}}}},
        PlanCase{"repeated areas are one pass and one area",
                 {{0, 0, 50, 50}, {0, 0, 50, 50}, {0, 0, 50, 50}},
                 {{{0, 0, 50, 50}, {{0, 0, 50, 50}}}}},
        PlanCase{"two halves cover their box",
                 {{0, 0, 10, 20}, {5, 0, 10, 20}},
                 {{{0, 0, 15, 20}, {{0, 0, 10, 20}, {5, 0, 10, 20}}}}},
        PlanCase{"overlapping areas leaving a corner out repaint the whole box",
                 {{0, 0, 20, 10}, {10, 5, 20, 20}},
                 {{{0, 0, 30, 25}, {{0, 0, 30, 25}}}}},
        PlanCase{"empty areas are ignored", {{0, 0, 0, 10}, {3, 3, 4, 0}}, {}},
        PlanCase{
            "past the most passes the closest ones join",
            {{0, 0, 10, 10}, {12, 0, 10, 10}, {200, 0, 10, 10}, {400, 0, 10, 10}, {600, 0, 10, 10}},
            {{{0, 0, 22, 10}, {{0, 0, 22, 10}}},
             {{200, 0, 10, 10}, {{200, 0, 10, 10}}},
             {{400, 0, 10, 10}, {{400, 0, 10, 10}}},
             {{600, 0, 10, 10}, {{600, 0, 10, 10}}}}}),
    [](const testing::TestParamInfo<PlanCase>& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in a parameter name, so "one area"
      // becomes one_area. Two names must not become equal through this.
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(DirtyAreasPlan, ManyPiecesArePaintedAsTheBoxAroundThem) {
  std::vector<Rect> areas;
  // The pieces never touch. The last lies at 780,390 and is 5 wide and high, which puts the far
  // corner of the box at 785,395.
  for (int i = 0; i < 40; ++i) areas.push_back(Rect{i * 20, i * 10, 5, 5});
  const auto passes = DirtyAreas::Plan(areas);
  ASSERT_EQ(1u, passes.size());
  EXPECT_EQ((Rect{0, 0, 785, 395}), passes[0].Clip);
  EXPECT_EQ((std::vector<Rect>{{0, 0, 785, 395}}), passes[0].Areas);
}

TEST(DirtyAreasCover, TellsWhetherPiecesFillTheBox) {
  const Rect box{0, 0, 10, 10};
  EXPECT_TRUE(DirtyAreas::Cover({{0, 0, 10, 10}}, box));
  EXPECT_TRUE(DirtyAreas::Cover({{-5, -5, 30, 30}}, box));
  EXPECT_TRUE(DirtyAreas::Cover({{0, 0, 10, 5}, {0, 5, 10, 5}}, box));
  // Overlaps do no harm: the left piece ends at x 6 while the right ones start at 4, and those two
  // share row 3.
  EXPECT_TRUE(DirtyAreas::Cover({{0, 0, 6, 10}, {4, 0, 6, 4}, {4, 3, 6, 7}}, box));
  // Row 5 is bare: the upper piece ends at y 5 and the lower one starts at 6.
  EXPECT_FALSE(DirtyAreas::Cover({{0, 0, 10, 5}, {0, 6, 10, 4}}, box));
  EXPECT_FALSE(DirtyAreas::Cover({{0, 0, 5, 5}, {5, 5, 5, 5}}, box));
  EXPECT_FALSE(DirtyAreas::Cover({}, box));
}

}  // namespace
