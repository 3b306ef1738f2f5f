/*
 * Deals a zone's frames to a given number of lines and checks the line sizes, the lock flags and
 * the frames that land on each line. Dealing writes back into the zone's own lists, so each case
 * builds a new zone and sets those lists before the call.
 */
#include <gtest/gtest.h>

#include "ZoneFixture.h"

namespace {

TEST(LineDealingTest, SizesLocksAndFramesPerLine) {
  struct Case {
    const char* name;
    int frames, lines;
    std::vector<std::int32_t> sizes;
    std::vector<bool> locked;
    std::vector<std::int32_t> wantSizes;
    std::vector<bool> wantLocked;
    std::vector<std::size_t> wantFramesPerLine;
  };
  // With nine frames and a middle line locked at 4, the other 5 split into 3 and 2. When all lines
  // are locked but hold too few, as 2 + 2 for six frames, the first is unlocked and grows to 4. A
  // locked size beyond the frames stays as written, though the line receives only the 3 there are.
  const Case cases[] = {
      {"outer lines first", 7, 3, {}, {}, {3, 2, 2}, {false, false, false}, {3, 2, 2}},
      {"four lines", 10, 4, {}, {}, {3, 2, 2, 3}, {false, false, false, false}, {3, 2, 2, 3}},
      {"middle locked",
       9,
       3,
       {1, 4, 1},
       {false, true, false},
       {3, 4, 2},
       {false, true, false},
       {3, 4, 2}},
      {"all locked, too few", 6, 2, {2, 2}, {true, true}, {4, 2}, {false, true}, {4, 2}},
      {"lists lengthened", 4, 3, {2}, {false}, {2, 1, 1}, {false, false, false}, {2, 1, 1}},
      {"locked zero takes the rest", 3, 2, {0, 5}, {true, true}, {0, 5}, {true, true}, {3, 0}},
      {"locked beyond frames", 3, 2, {5, 1}, {true, false}, {5, 1}, {true, false}, {3, 0}},
  };
  for (const auto& c : cases) {
    ZoneFixture fx(100, 100, 100, 100);
    for (int i = 0; i < c.frames; ++i) fx.AddFrame(std::nullopt);
    fx.Zone().RowSizes = c.sizes;
    fx.Zone().RowSizeLocked = c.locked;
    std::vector<AutoLayoutLine> lines(static_cast<std::size_t>(c.lines));
    fx.Zone().AssignImagesToLines(lines);
    EXPECT_EQ(fx.Zone().RowSizes, c.wantSizes) << c.name;
    EXPECT_EQ(fx.Zone().RowSizeLocked, c.wantLocked) << c.name;
    std::vector<std::size_t> perLine;
    std::vector<ImageFrame*> dealt;
    for (const auto& line : lines) {
      perLine.push_back(line.Images.size());
      dealt.insert(dealt.end(), line.Images.begin(), line.Images.end());
    }
    EXPECT_EQ(perLine, c.wantFramesPerLine) << c.name;
    // The lengths must agree before the loop compares by index.
    ASSERT_EQ(dealt.size(), fx.Zone().ImageFrames.size()) << c.name;
    for (std::size_t i = 0; i < dealt.size(); ++i)
      EXPECT_EQ(dealt[i], fx.Zone().ImageFrames[i].get()) << c.name << ": zone order kept";
  }
}

}  // namespace
