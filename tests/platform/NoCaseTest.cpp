/*
 * Pins two families of case-blind comparison: the ASCII one, whose three-way order, equality test
 * and less-than functor must agree on every pair, and the Unicode one, which also folds letters
 * outside ASCII.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/NoCase.h"

namespace {

TEST(NoCase, NamesCompareButForAsciiCase) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // sign of the comparison
  };
  const Case cases[] = {
      {"Proxy", "proxy", 0},    {"ab", "ABC", -1},   {"abc", "AB", 1}, {"", "", 0},
      {"Inches", "Points", -1}, {".KSD", ".ksd", 0}, {"a", "B", -1},
  };
  for (const auto& c : cases) {
    const int order = plat::CompareNoCase(c.a, c.b);
    // Only the sign of the result is pinned, so it is reduced to -1, 0 or 1: a result of 32 gives
    // 1 - 0 = 1.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(plat::SameNoCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    EXPECT_EQ(plat::NoCaseLess()(c.a, c.b), c.order < 0) << c.a << " / " << c.b;
  }
}

TEST(NoCase, LowerAsciiLeavesOtherBytesAlone) {
  EXPECT_EQ(plat::LowerAscii("IMG_0001.JPG"), "img_0001.jpg");
  EXPECT_EQ(plat::LowerAscii("\xC3\x84pfel.Jpg"), "\xC3\x84pfel.jpg");
}

TEST(NoCase, ReadableTextsCompareOverUnicode) {
  EXPECT_TRUE(plat::SameTextNoCase("\xC3\x84pfel", "\xC3\xA4PFEL"));  // Äpfel, äPFEL
  EXPECT_FALSE(plat::SameNoCase("\xC3\x84pfel", "\xC3\xA4PFEL"));
  EXPECT_FALSE(plat::SameTextNoCase("Undo", "Redo"));
  std::map<std::string, int, plat::TextNoCaseLess> keys{{"Name", 1}};
  EXPECT_EQ(keys.count("NAME"), 1u);
}

}  // namespace
