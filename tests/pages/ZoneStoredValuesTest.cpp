// What a zone makes of the values a project file hands it: the line-size text, the opacity
// and locked line sizes that no editor would have written.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ZoneFixture.h"
#include "pages/DropZone.h"
#include "pages/PageClasses.h"
#include "persistence/ClassInfo.h"
#include "persistence/PropertyInfo.h"
#include "persistence/Registry.h"

namespace {

const PropertyInfo& ZoneProperty(const char* name) {
  PageClasses::Register();
  const ClassInfo* cls = Registry::Instance().Find<DropZone>();
  EXPECT_NE(cls, nullptr);
  const PropertyInfo* p = cls ? cls->FindProperty(name) : nullptr;
  EXPECT_NE(p, nullptr) << name;
  return *p;
}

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
    zone.RowSizes = {9, 9, 9, 9};
    zone.RowSizeLocked = {true};
    zone.LayoutInvalid = false;
    ZoneProperty("RowSizeString").SetValue(zone, Variant(std::string(c.text)));
    EXPECT_EQ(zone.RowSizes, c.sizes) << c.text;
    EXPECT_EQ(zone.RowSizeLocked, c.locked) << c.text;
    EXPECT_FALSE(zone.LayoutInvalid) << c.text;
  }
}

TEST(ZoneStoredValuesTest, LineSizeTextIsComposedPerLine) {
  DropZone zone;
  EXPECT_EQ(ZoneProperty("RowSizeString").GetValue(zone).ToText(), "");
  zone.SetRowSizeString("3-F,2-T,3-F");
  EXPECT_EQ(zone.RowSizeString(), "3-F,2-T,3-F");
  zone.RowSizes = {12, 0};
  zone.RowSizeLocked = {true, true};
  EXPECT_EQ(ZoneProperty("RowSizeString").GetValue(zone).ToText(), "12-T,0-T");
}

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

TEST(ZoneStoredValuesTest, LockedSizesFarOutOfRangeStillDealEveryFrameOnce) {
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // A locked line below 1 fills like a locked empty line: it keeps every frame it is given.
  struct Case {
    const char* name;
    std::vector<std::int32_t> sizes;
    std::vector<bool> locked;
    std::vector<std::int32_t> wantSizes;  // unlocked lines share only the frames there are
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
