// The selection both text fields share: stored values clamped to the text when read, the
// ascending range of a selection dragged either way, and replacing it.

#include <gtest/gtest.h>

#include <string>

#include "toolkit/TextSelection.h"

namespace {

TEST(TextSelectionTest, StoredValuesAreReadWithinTheText) {
  struct Case {
    int start, length, textLength;
    int expectStart, expectLength;
    TextRange expectRange;
  } cases[] = {
      {2, 3, 10, 2, 3, {2, 3}},  {5, -3, 10, 5, -3, {2, 3}},  // dragged leftwards from 5 to 2
      {5, 0, 2, 2, 0, {2, 0}},   // the text was shortened under the caret
      {-1, 4, 3, 0, 3, {0, 3}},  // before the first paint the caret is stored as -1
      {8, 10, 10, 8, 2, {8, 2}}, {3, -9, 10, 3, -3, {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << "," << c.length << " in " << c.textLength);
    const TextSelection s{c.start, c.length};
    EXPECT_EQ(c.expectStart, s.StartIn(c.textLength));
    EXPECT_EQ(c.expectLength, s.LengthIn(c.textLength));
    EXPECT_EQ(c.expectRange, s.RangeIn(c.textLength));
  }
}

TEST(TextSelectionTest, ReplacingPutsTheCaretAfterTheNewText) {
  struct Case {
    int start, length;
    std::u32string selected, inserted, expectText;
    int expectCaret;
  } cases[] = {
      {5, -3, U"llo", U"x", U"hex", 3},
      {2, 3, U"llo", U"", U"he", 2},
      {0, 0, U"", U"ab", U"abhello", 2},
      {9, 0, U"", U"!", U"hello!", 6},
  };
  for (const Case& c : cases) {
    TextSelection s{c.start, c.length};
    std::u32string text = U"hello";
    EXPECT_TRUE(c.selected == s.SelectedOf(text)) << c.start << "," << c.length;
    s.Replace(text, c.inserted);
    EXPECT_TRUE(c.expectText == text) << c.start << "," << c.length;
    EXPECT_EQ(c.expectCaret, s.Start);
    EXPECT_EQ(0, s.Length);
  }
}

}  // namespace
