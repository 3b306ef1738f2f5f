// The random row layout of the collage page: what every run leaves in the zone, the row
// rules its results keep, the dead ends where the last try stands, and its repeatability.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>

#include "CollageFixture.h"
#include "shell/App.h"

using ::testing::AnyOf;
using ::testing::Each;
using ::testing::ElementsAre;

namespace {

class CollageLayoutTest : public CollageFixture {
 protected:
  // A page whose zone holds n frames of Photos(n).
  CollagePagePtr PageOf(int n) {
    auto page = CollagePage::Create(std::make_shared<Guid>());
    AddZone(*page, Photos(n, false));
    return page;
  }
  // One layout of n frames from the seed.
  CollagePagePtr Layout(int n, unsigned seed) {
    auto page = PageOf(n);
    std::mt19937 random(seed);
    page->GenerateLayout(random);
    return page;
  }
};

std::string Describe(const std::vector<std::int32_t>& sizes) {
  std::ostringstream out;
  out << "[";
  for (std::size_t i = 0; i < sizes.size(); ++i) out << (i ? ", " : "") << sizes[i];
  out << "]";
  return out.str();
}

// The row rules, read from what the zone holds: no two single rows side by side,
// neighbours within one image, and below the first row no more than (n - 1) / (rows - 1) + 1.
bool RowRulesHold(const std::vector<std::int32_t>& sizes, int n) {
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    if (sizes[i] == 1 && sizes[i - 1] == 1) return false;
    if (std::abs(sizes[i] - sizes[i - 1]) > 1) return false;
    if (sizes[i] > (n - 1.0) / (sizes.size() - 1.0) + 1) return false;
  }
  return true;
}

// No portrait frame stands alone in its row, unless the frames are square.
bool NoPortraitAlone(const DropZone& zone) {
  if (zone.AspectRatio == 1) return true;
  std::size_t next = 0;
  for (std::int32_t size : zone.RowSizes) {
    for (std::int32_t k = 0; k < size; ++k, ++next) {
      const auto& frame = *zone.ImageFrames.at(next);
      if (size == 1 && frame.Width() < frame.Height()) return false;
    }
  }
  return true;
}

// The only assignment of these counts breaks the rules, so after the last try it stands.
bool DeadEnd(int n, std::int32_t rows) { return (n == 2 && rows == 2) || (n == 4 && rows == 3); }

TEST_F(CollageLayoutTest, EveryRunLeavesALockedRowLayoutOfTheSameFramesWithinTheRules) {
  constexpr unsigned kSeeds = 300;
  int square = 0;
  int runs = 0;
  for (int n = 1; n <= 15; ++n) {
    const int lower = std::min(5, 1 + (n - 1) / 3);
    const int upper = std::min({lower + 1, n, 5});
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
      auto page = PageOf(n);
      const auto before = page->DZ()->ImageFrames;
      page->SetThumbnail(plat::Picture::Create(2, 2));
      // A stream of its own for every count, so the first draws differ from count to count.
      std::mt19937 random(seed * 16 + static_cast<unsigned>(n));
      page->GenerateLayout(random);
      const DropZone& zone = *page->DZ();
      const std::string where = "n = " + std::to_string(n) + ", seed " + std::to_string(seed) +
                                ", rows " + Describe(zone.RowSizes);
      ++runs;

      ASSERT_GE(zone.LineCount, lower) << where;
      ASSERT_LE(zone.LineCount, upper) << where;
      ASSERT_FALSE(zone.DynamicLineCount) << where;
      ASSERT_EQ(zone.RowSizes.size(), static_cast<std::size_t>(zone.LineCount)) << where;
      ASSERT_EQ(zone.RowSizeLocked.size(), zone.RowSizes.size()) << where;
      ASSERT_THAT(zone.RowSizeLocked, Each(true)) << where;
      ASSERT_THAT(zone.RowSizes, Each(::testing::Ge(1))) << where;
      ASSERT_EQ(std::accumulate(zone.RowSizes.begin(), zone.RowSizes.end(), 0), n) << where;
      ASSERT_THAT(zone.AspectRatio, AnyOf(0, 1)) << where;
      if (zone.AspectRatio == 1) ++square;
      ASSERT_EQ(page->Thumbnail(), nullptr) << where;
      auto sorted = [](std::vector<ImageFramePtr> frames) {
        std::sort(frames.begin(), frames.end());
        return frames;
      };
      ASSERT_EQ(sorted(zone.ImageFrames), sorted(before)) << where;

      if (DeadEnd(n, zone.LineCount)) continue;
      ASSERT_TRUE(RowRulesHold(zone.RowSizes, n)) << where;
      // A single landscape image has nothing to trade places with; otherwise a shuffle finds
      // an order without a lone portrait.
      ASSERT_TRUE(NoPortraitAlone(zone)) << where;
    }
  }
  // Square frames about one time in six.
  EXPECT_NEAR(static_cast<double>(square) / runs, 1.0 / 6, 0.03);
}

TEST_F(CollageLayoutTest, WhereNoAssignmentKeepsTheRulesTheLastOneStands) {
  struct Case {
    int n;
    std::int32_t rows;
    std::vector<std::int32_t> expected;
  };
  const std::vector<Case> cases = {{2, 2, {1, 1}}, {4, 3, {2, 1, 1}}};
  for (const auto& c : cases) {
    int seen = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
      auto page = Layout(c.n, seed);
      if (page->DZ()->LineCount != c.rows) continue;
      ++seen;
      EXPECT_EQ(page->DZ()->RowSizes, c.expected) << "n = " << c.n << ", seed " << seed;
    }
    EXPECT_GT(seen, 0) << "n = " << c.n << ": no seed drew " << c.rows << " rows";
  }
}

TEST_F(CollageLayoutTest, ALonePortraitImageStaysInItsOneRow) {
  auto page = CollagePage::Create(std::make_shared<Guid>());
  auto zone = AddZone(*page, {Photo(200, 300)});
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    page->GenerateLayout(random);
    EXPECT_EQ(zone->LineCount, 1);
    EXPECT_THAT(zone->RowSizes, ElementsAre(1));
    EXPECT_EQ(zone->ImageFrames.size(), 1u);
  }
}

TEST_F(CollageLayoutTest, FiveImagesInThreeRowsAndFifteenInFiveKeepTheRules) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    auto five = Layout(5, seed);
    if (five->DZ()->LineCount != 3) continue;
    EXPECT_THAT(five->DZ()->RowSizes, AnyOf(ElementsAre(2, 2, 1), ElementsAre(2, 1, 2)))
        << "seed " << seed;
  }
  std::map<std::vector<std::int32_t>, int> counts;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    auto fifteen = Layout(15, seed);
    EXPECT_EQ(fifteen->DZ()->LineCount, 5) << "seed " << seed;
    ++counts[fifteen->DZ()->RowSizes];
  }
  const auto commonest =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_THAT(commonest->first, ElementsAre(3, 3, 3, 3, 3));
  // A row of four may stand below the first row: (15 - 1) / (5 - 1) + 1 = 4.5.
  EXPECT_GT(counts.size(), 1u);
}

TEST_F(CollageLayoutTest, OneSeedGivesOneLayout) {
  for (unsigned seed : {7u, 1234u}) {
    auto page = PageOf(11);
    auto copy = page->CopyPage();
    std::mt19937 first(seed);
    std::mt19937 second(seed);
    page->GenerateLayout(first);
    copy->GenerateLayout(second);
    const DropZone& a = *page->DZ();
    const DropZone& b = *copy->DZ();
    EXPECT_EQ(a.AspectRatio, b.AspectRatio);
    EXPECT_EQ(a.RowSizeString(), b.RowSizeString());
    ASSERT_EQ(a.ImageFrames.size(), b.ImageFrames.size());
    for (std::size_t i = 0; i < a.ImageFrames.size(); ++i)
      EXPECT_EQ(a.ImageFrames[i]->Image(), b.ImageFrames[i]->Image()) << i;
  }
}

TEST_F(CollageLayoutTest, TheApplicationsSharedGeneratorIsTheOneDrawnFrom) {
  App app;
  app.Register();
  ASSERT_EQ(&CollagePage::SharedRandomizer(), &app.Randomizer);
  app.Randomizer.seed(99);
  auto shared = PageOf(9);
  auto seeded = shared->CopyPage();
  shared->GenerateLayout();
  std::mt19937 random(99);
  seeded->GenerateLayout(random);
  EXPECT_EQ(shared->DZ()->AspectRatio, seeded->DZ()->AspectRatio);
  EXPECT_EQ(shared->DZ()->RowSizeString(), seeded->DZ()->RowSizeString());
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(shared->DZ()->ImageFrames[i]->Image(), seeded->DZ()->ImageFrames[i]->Image()) << i;
}

}  // namespace
