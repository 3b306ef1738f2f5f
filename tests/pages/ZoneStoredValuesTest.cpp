// What a zone makes of the values a project file hands it: the line-size text, the opacity
// and locked line sizes that no editor would have written.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ZoneFixture.h"
#include "pages/DropZone.h"
#include "pages/PageClasses.h"
#include "persistence/ClassInfo.h"
#include "persistence/DatabaseRecord.h"
#include "persistence/PropertyInfo.h"
#include "persistence/Registry.h"

namespace {

// Finds a zone's property by its registered name, so that tests set and read values through the
// property table and not through the field. Registering on each call means no test depends on
// another having run first.
const PropertyInfo& ZoneProperty(const char* name) {
  PageClasses::Register();
  const ClassInfo* cls = Registry::Instance().Find<DropZone>();
  EXPECT_NE(cls, nullptr);
  const PropertyInfo* p = cls ? cls->FindProperty(name) : nullptr;
  EXPECT_NE(p, nullptr) << name;
  return *p;
}

// Each part between commas gives one size and one lock, so the lists stay equally long whatever
// the text holds. An empty part keeps its place as an unlocked 0. A single T in either case locks,
// and anything else, such as TT, does not. Sizes are cut to whole numbers, 2.9 to 2, unreadable
// ones become 0, and too large ones stop at the 32-bit maximum.
TEST(ZoneStoredValuesTest, LineSizeTextReadsIntoTwoListsOfOneLength) {
  struct Case {
    const char* text;
    std::vector<std::int32_t> sizes;
    std::vector<bool> locked;
  };
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const Case cases[] = {
      {"", {}, {}},
      {"3-F,2-T,3-F", {3, 2, 3}, {false, true, false}},
      {"2-t", {2}, {true}},
      {"2-X", {2}, {false}},
      {"2-TT", {2}, {false}},
      {"7", {7}, {false}},
      {"3-F,,2-T", {3, 0, 2}, {false, false, true}},
      {"x-T,2.9-F", {0, 2}, {true, false}},
      {"99999999999-T", {kMax}, {true}},
      {"nan-T", {0}, {true}},
  };
  for (const auto& c : cases) {
    DropZone zone;
    // The lists start filled and of unequal length, which shows that reading replaces both and
    // does not append.
    zone.RowSizes = {9, 9, 9, 9};
    zone.RowSizeLocked = {true};
    zone.LayoutInvalid = false;
    ZoneProperty("RowSizeString").SetValue(zone, Variant(std::string(c.text)));
    EXPECT_EQ(zone.RowSizes, c.sizes) << c.text;
    EXPECT_EQ(zone.RowSizeLocked, c.locked) << c.text;
    // Reading stored sizes must not mark the zone for a new layout.
    EXPECT_FALSE(zone.LayoutInvalid) << c.text;
  }
}

// Composing reverses the reading: size, dash, T or F, joined by commas, with no text for a zone
// without lines. A locked 0 is still written, because leaving it out would shift the lines after
// it.
TEST(ZoneStoredValuesTest, LineSizeTextIsComposedPerLine) {
  DropZone zone;
  EXPECT_EQ(ZoneProperty("RowSizeString").GetValue(zone).ToText(), "");
  zone.SetRowSizeString("3-F,2-T,3-F");
  EXPECT_EQ(zone.RowSizeString(), "3-F,2-T,3-F");
  zone.RowSizes = {12, 0};
  zone.RowSizeLocked = {true, true};
  EXPECT_EQ(ZoneProperty("RowSizeString").GetValue(zone).ToText(), "12-T,0-T");
}

// Values outside the range go to the nearer end. NaN compares false with both ends, so it needs a
// result of its own, and that is 1, fully opaque.
TEST(ZoneStoredValuesTest, LoadedOpacityIsKeptWithinZeroAndOne) {
  struct Case {
    double stored, want;
  };
  const Case cases[] = {{0.4, 0.4},  {0, 0},
                        {1, 1},      {1.5, 1},
                        {-0.2, 0},   {std::nan(""), 1},
                        {-1e300, 0}, {std::numeric_limits<double>::infinity(), 1}};
  for (const auto& c : cases) {
    DropZone zone;
    ZoneProperty("Opacity").SetValue(zone, Variant(c.stored));
    EXPECT_DOUBLE_EQ(zone.Opacity, c.want) << c.stored;
  }
}

// A locked size below 1 takes nothing off the frames to share. With the lowest value and two
// unlocked lines, all 4 frames are shared out as sizes 2 and 2; subtracting the negative size from
// 4 would overflow 32 bits. A huge locked size leaves nothing to share, yet an unlocked line keeps
// a size of 1. When all lines are locked, the negative one is rewritten so that the sizes add up
// to 4.
TEST(ZoneStoredValuesTest, LockedSizesFarOutOfRangeStillDealEveryFrameOnce) {
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // A locked line below 1 fills like a locked empty line: it keeps every frame it is given.
  struct Case {
    const char* name;
    std::vector<std::int32_t> sizes;
    std::vector<bool> locked;
    std::vector<std::int32_t> wantSizes;  // unlocked lines share only the frames there are
    // May differ from the sizes: an unlocked line can be given size 4 and still end up empty,
    // because the locked line before it keeps every frame.
    std::vector<std::size_t> wantFramesPerLine;
  };
  const Case cases[] = {
      {"near minus two to the 31", {kMin + 1, 1}, {true, false}, {kMin + 1, 4}, {4, 0}},
      {"lowest value", {kMin, 1, 1}, {true, false, false}, {kMin, 2, 2}, {4, 0, 0}},
      {"all locked, one hugely negative", {kMin, 2}, {true, true}, {2, 2}, {2, 2}},
      {"highest value", {kMax, 1}, {true, false}, {kMax, 1}, {4, 0}},
  };
  for (const auto& c : cases) {
    ZoneFixture fx(100, 100, 100, 100);
    for (int i = 0; i < 4; ++i) fx.AddFrame(std::nullopt);
    fx.Zone().RowSizes = c.sizes;
    fx.Zone().RowSizeLocked = c.locked;
    // AssignImagesToLines fills the lines it is handed, so there has to be one for each size
    // beforehand.
    std::vector<AutoLayoutLine> lines(c.sizes.size());
    fx.Zone().AssignImagesToLines(lines);
    std::vector<std::size_t> perLine;
    for (const auto& line : lines) perLine.push_back(line.Images.size());
    EXPECT_EQ(perLine, c.wantFramesPerLine) << c.name;
    EXPECT_EQ(fx.Zone().RowSizes, c.wantSizes) << c.name;
    EXPECT_EQ(fx.Zone().RowSizes.size(), fx.Zone().RowSizeLocked.size()) << c.name;
  }
}

}  // namespace

namespace {

// Every column of the table gets the zone's own value when the zone is written.
TEST(ZoneStoredValuesTest, EveryColumnOfTheRowCarriesTheZonesValue) {
  // The fractions set below all differ, so a value written to the wrong column shows up. Some
  // columns are not named like their fields: Index goes to ItemIndex, AspectRatio to
  // ImageAspectRatio and the line-size text to RowSize. The two flags are read back as 0 and 1.
  PageClasses::Register();
  DropZone zone;
  zone.PageId = std::make_shared<Guid>();
  zone.HeightPercent = 0.25;
  zone.WidthPercent = 0.5;
  zone.TopPercent = 0.125;
  zone.LeftPercent = 0.0625;
  zone.Index = 3;
  zone.AspectRatio = 1;
  zone.DynamicLineCount = false;
  zone.LineCount = 4;
  zone.LineStyle = 0;
  zone.ImageSpacing = 0.02;
  zone.KeylineThickness = 0.003;
  zone.DropShadowDistance = 0.04;
  zone.DropShadowAmount = 0.7;
  zone.DropShadowDirection = 1.5;
  zone.Opacity = 0.8;
  zone.Fill = true;
  zone.SetRowSizeString("3-F,2-T");
  zone.DropShadowBlur = 0.05;
  zone.RecolorType = 6;
  zone.OuterBufferHorizontal = 0.01;
  zone.OuterBufferVertical = 0.03;

  DatabaseRecord row;
  zone.ToRecord(row);
  std::map<std::string, SqlValue> columns(row.Values().begin(), row.Values().end());
  const std::pair<const char*, double> numbers[] = {
      {"HeightPercent", 0.25},
      {"WidthPercent", 0.5},
      {"TopPercent", 0.125},
      {"LeftPercent", 0.0625},
      {"ItemIndex", 3},
      {"ImageAspectRatio", 1},
      {"DynamicLineCount", 0},
      {"LineCount", 4},
      {"LineStyle", 0},
      {"ImageSpacing", 0.02},
      {"KeylineThickness", 0.003},
      {"DropShadowDistance", 0.04},
      {"DropShadowAmount", 0.7},
      {"DropShadowDirection", 1.5},
      {"Opacity", 0.8},
      {"Fill", 1},
      {"DropShadowBlur", 0.05},
      {"RecolorType", 6},
      {"OuterBufferHorizontal", 0.01},
      {"OuterBufferVertical", 0.03},
  };
  for (const auto& [column, want] : numbers) {
    // Stops here when a column is absent, since at() would throw and hide which one it was.
    ASSERT_TRUE(columns.count(column)) << column;
    EXPECT_DOUBLE_EQ(columns.at(column).AsDouble(), want) << column;
  }
  EXPECT_EQ(columns.at("RowSize").AsText(), "3-F,2-T");
  // The three colours have different alpha bytes, 0x00, 0x20 and 0x80, so a text form that lost
  // the transparency would fail.
  zone.KeylineColor = plat::Color(0x00112233u);
  zone.DropShadowColor = plat::Color(0x20445566u);
  zone.BackgroundColor = plat::Color(0x80778899u);
  DatabaseRecord coloured;
  zone.ToRecord(coloured);
  columns = std::map<std::string, SqlValue>(coloured.Values().begin(), coloured.Values().end());
  const std::pair<const char*, plat::Color> colours[] = {{"KeylineColor", zone.KeylineColor},
                                                         {"DropShadowColor", zone.DropShadowColor},
                                                         {"BackgroundColor", zone.BackgroundColor}};
  for (const auto& [column, want] : colours) {
    ASSERT_TRUE(columns.count(column)) << column;
    plat::Color read;
    // The text is parsed back and the colours are compared, which leaves the exact wording of the
    // stored text open.
    ASSERT_TRUE(plat::Color::FromText(columns.at(column).AsText(), read)) << column;
    EXPECT_EQ(read, want) << column;
  }
  EXPECT_EQ(columns.at("PageId").AsText(), zone.PageId->GuidString());
}

}  // namespace
