// Caret offsets measured in runs must agree with measuring each prefix whole, also across
// the joints of the runs of a long text.

#include <gtest/gtest.h>

#include "platform/Font.h"
#include "toolkit/TextAdvances.h"
#include "toolkit/TextChars.h"

namespace {

// There is one offset before each character and one after the last, so "ab cd" gives 6 offsets for
// 5 characters and the empty text gives one.
TEST(TextAdvances, OffsetsMatchTheWidthsOfThePrefixes) {
  const plat::Font font("System", 13);
  const std::vector<std::string> texts = {
      "",
      "a",
      "ab cd",
      "trailing space ",
      "  leading",
      "A sentence long enough to be measured in several runs, with words of every length "
      "and Averyveryveryveryveryveryveryveryveryveryveryveryverylongwordthatneedsasplitsomewhere.",
      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 done",
  };
  for (const std::string& text : texts) {
    const std::u32string chars = TextChars::ToChars(text);
    const std::vector<double> offsets = TextAdvances::MeasureOnce(font, chars);
    // Stops the test here on a wrong count, since the loop below indexes offsets up to
    // chars.size().
    ASSERT_EQ(chars.size() + 1, offsets.size());
    for (size_t i = 0; i <= chars.size(); ++i) {
      // The prefix is cut in whole characters and only then encoded, so no UTF-8 sequence is
      // split.
      const double whole = font.StringWidth(TextChars::ToUtf8(chars.substr(0, i)));
      EXPECT_NEAR(whole, offsets[i], 1.0) << text << " at " << i;
    }
  }
}

// One object measures a new text, a new font and then the first pair again. A result kept from the
// previous call would fail one of the comparisons.
TEST(TextAdvances, TheKeptMeasurementFollowsTheTextAndTheFont) {
  TextAdvances advances;
  const plat::Font small("System", 10);
  const plat::Font large("System", 20);
  const double a = advances.Measure(small, U"WW").back();
  EXPECT_GT(advances.Measure(small, U"WWW").back(), a);
  EXPECT_GT(advances.Measure(large, U"WW").back(), a);
  EXPECT_EQ(a, advances.Measure(small, U"WW").back());
}

}  // namespace
