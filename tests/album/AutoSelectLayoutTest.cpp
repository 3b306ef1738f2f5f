/*
 * Checks how a page picks a preset for itself. PresetPool::Build returns a list in which a preset
 * occurs as often as its weight; AutoSelectLayout draws one entry from it, draws twice more for
 * mirroring, and lays the page out. The first test counts the pool's entries directly, while the
 * others script the draws and look at the ranges asked for and the zones that result. The upper
 * end of the first range gives away the pool's size, and with it which images were counted.
 */
#include <map>

#include "AlbumFixture.h"
#include "album/PageLayoutPresets.h"
#include "album/PresetPool.h"

namespace {

// A pool of 0 0 1 becomes {0: 2, 1: 1}. A preset that is not in the pool has no key, so comparing
// whole maps also catches one that should be missing.
std::map<std::int32_t, int> Weights(const std::vector<std::int32_t>& pool) {
  std::map<std::int32_t, int> weights;
  for (std::int32_t preset : pool) ++weights[preset];
  return weights;
}

TEST(PresetPool, WeightsFollowThePageShapeAndTheImagesOnIt) {
  struct Case {
    const char* Name;
    std::int32_t Width, Height;
    // The first flag stands for landscape images, the second for portraits; square ones set
    // neither.
    PoolCandidates Candidates;
    std::map<std::int32_t, int> Weights;
  };
  // These presets are in the pool whatever the images are, and their weights add up to 10.
  const std::map<std::int32_t, int> always = {{0, 2}, {1, 1}, {4, 3}, {5, 2}, {6, 1}, {10, 1}};
  // Adds to a copy of the base weights; a preset not in it yet starts from 0.
  auto with = [&](std::map<std::int32_t, int> more) {
    auto weights = always;
    for (auto [preset, n] : more) weights[preset] += n;
    return weights;
  };
  // At 24 x 12 presets 2 and 11 come with portraits, but at 30 x 12 they come with landscapes
  // instead, leaving portraits only preset 9. With both shapes the two page sizes give the same
  // pool, since no preset is added twice.
  const Case cases[] = {
      {"24 x 12, both shapes",
       7200,
       3600,
       {true, true},
       with({{2, 5}, {3, 5}, {7, 1}, {8, 4}, {9, 1}, {11, 3}})},
      {"24 x 12, landscapes only", 7200, 3600, {true, false}, with({{3, 5}, {7, 1}, {8, 4}})},
      {"24 x 12, portraits only", 7200, 3600, {false, true}, with({{2, 5}, {9, 1}, {11, 3}})},
      {"30 x 12, landscapes only",
       9000,
       3600,
       {true, false},
       with({{2, 5}, {3, 5}, {7, 1}, {8, 4}, {11, 3}})},
      {"30 x 12, portraits only", 9000, 3600, {false, true}, with({{9, 1}})},
      {"30 x 12, both shapes",
       9000,
       3600,
       {true, true},
       with({{2, 5}, {3, 5}, {7, 1}, {8, 4}, {9, 1}, {11, 3}})},
      {"square images only", 7200, 3600, {false, false}, always},
      {"a portrait page", 3000, 4500, {true, false}, with({{3, 5}, {7, 1}, {8, 4}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Weights(PresetPool::Build(c.Width, c.Height, c.Candidates)), c.Weights);
  }
  // The base of 10 gains 10 for landscapes and 9 for portraits at 24 x 12, hence 29, 20 and 19. At
  // 30 x 12 landscapes bring 18, hence 28.
  EXPECT_EQ(PresetPool::Build(7200, 3600, {true, true}).size(), 29u);
  EXPECT_EQ(PresetPool::Build(7200, 3600, {true, false}).size(), 20u);
  EXPECT_EQ(PresetPool::Build(7200, 3600, {false, true}).size(), 19u);
  EXPECT_EQ(PresetPool::Build(9000, 3600, {true, false}).size(), 28u);
}

// A 24 x 12 inch spread; the pool for both shapes then runs
// 0 0 1 4 4 4 5 5 6 10 | 3 3 3 3 3 7 8 8 8 8 | 9 | 2 2 2 2 2 11 11 11.
class AutoSelectLayoutTest : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    mPage = LoadSpreadWithNewPage();
  }
  // Whether the page's zones are those of the preset, mirrored as asked.
  void ExpectPreset(std::int32_t preset, bool acrossMirrored, bool downMirrored) {
    const PresetPage measures{7200, 3600, 300, 0.125, 150.0 / 3600};
    const auto expected = PageLayoutPresets::Zones(preset, measures);
    const auto zones = Zones(*mPage);
    ASSERT_EQ(zones.size(), expected.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
      const PresetZone& e = expected[i];
      // Mirroring swaps the gaps on either side and keeps the size: left 0.1 and width 0.3 become
      // left 1 - 0.4 = 0.6. The subtraction can round, so places get a tolerance.
      EXPECT_NEAR(zones[i]->LeftPercent, acrossMirrored ? 1 - (e.Left + e.Width) : e.Left, 1e-12);
      EXPECT_NEAR(zones[i]->TopPercent, downMirrored ? 1 - (e.Top + e.Height) : e.Top, 1e-12);
      EXPECT_DOUBLE_EQ(zones[i]->WidthPercent, e.Width);
    }
  }

  AlbumPagePtr mPage;
  ScriptedRandom mShuffle;
};

TEST_F(AutoSelectLayoutTest, TheDrawsPickAPoolEntryThenMirrorAcrossThenDown) {
  struct Case {
    std::int32_t Entry, Across, Down;
    std::int32_t Preset;
  };
  // Entries index the pool listed above the class: 16 is the first 8, and 21 the first 2. A draw
  // of 0 mirrors and a draw of 1 does not.
  const Case cases[] = {{0, 1, 1, 0},  {9, 1, 1, 10}, {10, 1, 1, 3},  {16, 0, 1, 8},
                        {20, 1, 0, 9}, {21, 0, 0, 2}, {28, 1, 1, 11}, {15, 1, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.Entry);
    mPage->Children.clear();
    // One landscape and one portrait bring in both groups, for the full 29 entries; the square
    // image adds nothing.
    AddZone(*mPage, {MakeImage(300, 200), MakeImage(200, 300), MakeImage(300, 300)});
    ScriptedRandom draws{c.Entry, c.Across, c.Down};
    // The choice and the dealing of images use separate sources, so the three scripted draws are
    // all that draws records.
    mPage->AutoSelectLayout(nullptr, draws, mShuffle);
    using Range = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(draws.Asked, (std::vector<Range>{{0, 28}, {0, 1}, {0, 1}}));
    ExpectPreset(c.Preset, c.Across == 0, c.Down == 0);
  }
}

TEST_F(AutoSelectLayoutTest, AfterMirroringPresetTwoAcrossItsMainZoneCoversTheRightHalf) {
  AddZone(*mPage, {MakeImage(300, 200), MakeImage(200, 300)});
  ScriptedRandom draws{21, 0, 1};
  mPage->AutoSelectLayout(nullptr, draws, mShuffle);
  const auto zones = Zones(*mPage);
  ASSERT_EQ(zones.size(), 2u);
  // The mirrored left is 1 - (Left + Width), so 0.5 means the main zone ended at the middle
  // before. The other zone ended one margin short of the right edge and now starts one margin from
  // the left.
  EXPECT_DOUBLE_EQ(zones[0]->LeftPercent, 0.5);
  EXPECT_NEAR(zones[1]->LeftPercent,
              PageLayoutPresets::Margins({7200, 3600, 300, 0.125, 150.0 / 3600}).MarginX, 1e-12);
}

TEST_F(AutoSelectLayoutTest, ThePoolSizeFollowsTheImagesOfTheZonesAndOfThePagesPool) {
  struct Case {
    const char* Name;
    std::vector<std::pair<int, int>> Framed, Pooled;
    bool MainIsPortrait, MainElsewhere;
    std::int32_t Entries;
  };
  // When a main image is given, the other images no longer count: a portrait main gives 19
  // although a landscape is framed beside it. A main image that is not on the page leaves only the
  // base of 10, even though it is a portrait.
  const Case cases[] = {
      {"landscapes only", {{300, 200}, {400, 300}}, {}, false, false, 20},
      {"portraits only", {{200, 300}, {300, 400}}, {}, false, false, 19},
      {"square images", {{300, 300}, {200, 200}}, {}, false, false, 10},
      {"images waiting in the pool count", {{300, 200}}, {{200, 300}}, false, false, 29},
      {"only the main image is a candidate", {{300, 200}, {200, 300}}, {}, true, false, 19},
      {"a main image not on the page", {{300, 200}, {200, 300}}, {}, false, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    mPage->Children.clear();
    std::vector<std::shared_ptr<Image>> framed;
    for (auto [w, h] : c.Framed) framed.push_back(MakeImage(w, h));
    AddZone(*mPage, framed);
    for (auto [w, h] : c.Pooled) mPage->Bucket->Bucket.push_back(MakeImage(w, h));
    std::shared_ptr<Image> main;
    // Relies on the case listing its portrait second.
    if (c.MainIsPortrait) main = framed[1];
    if (c.MainElsewhere) main = MakeImage(200, 300);
    ScriptedRandom draws;
    mPage->AutoSelectLayout(main, draws, mShuffle);
    ASSERT_FALSE(draws.Asked.empty());
    // The range includes both ends, so a pool of 29 entries is asked for as 0 to 28.
    EXPECT_EQ(draws.Asked[0].second, c.Entries - 1);
    // The loop clears the children but not this pool, so an image left waiting here would be
    // counted in the next case as well.
    EXPECT_TRUE(mPage->Bucket->Bucket.empty());
  }
}

TEST_F(AutoSelectLayoutTest, OneImageOrNoneGetsTheFullPageWithoutADraw) {
  for (int images : {0, 1}) {
    SCOPED_TRACE(images);
    mPage->Children.clear();
    // The old zone gets measures of its own, so the full-page preset has to change something
    // visible.
    if (images) AddZone(*mPage, {MakeImage(300, 200)}, 0.5, 0.5, 0.2, 0.2);
    mPage->SetThumbnail(plat::Picture::Create(4, 4));
    ScriptedRandom draws;
    mPage->AutoSelectLayout(nullptr, draws, mShuffle);
    // Neither the preset nor the mirroring may be drawn here.
    EXPECT_TRUE(draws.Asked.empty());
    ExpectPreset(0, false, false);
    // Without images the page still gets its one zone, holding no frames.
    EXPECT_EQ(FramesPerZone(*mPage), std::vector<std::size_t>{static_cast<std::size_t>(images)});
    EXPECT_EQ(mPage->Thumbnail(), nullptr);
  }
}

}  // namespace
