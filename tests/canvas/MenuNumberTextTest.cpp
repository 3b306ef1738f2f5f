// How the value fields write numbers (whole with a pattern, plain decimal without) and read
// typed text in the user's locale, including texts that are not numbers.

#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "canvas/MenuNumberText.h"

namespace {

// Switches the process's default locale for one test.
struct LocaleScope {
  explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
  ~LocaleScope() { QLocale::setDefault(mPrevious); }
  QLocale mPrevious;
};

}  // namespace

TEST(MenuNumberTextTest, WholeNumbersAreRoundedAndZeroIsEmpty) {
  struct Case {
    double value;
    std::string text;
  } cases[] = {{0, ""},      {0.4, ""},      {12, "12"},       {12.4, "12"}, {12.5, "13"},
               {-3.6, "-4"}, {1000, "1000"}, {99999, "99999"}, {-0.2, ""}};
  for (const Case& c : cases) EXPECT_EQ(c.text, MenuNumberText::Whole(c.value)) << c.value;
}

TEST(MenuNumberTextTest, TypedTextReadsTheNumberItBeginsWith) {
  LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"12", 12},     {"12.5", 12.5}, {" 7 ", 7},    {"-3", -3},       {"+4", 4},
      {"0.25", 0.25}, {".5", 0.5},    {"12abc", 12}, {"5.", 5},        {"", 0},
      {"abc", 0},     {"-", 0},       {"1,000", 1},  {"99999", 99999},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, MenuNumberText::Read(c.text)) << c.text;
}

TEST(MenuNumberTextTest, DecimalsFollowTheUserLocale) {
  LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    std::string text;
    double value;
  } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"1.000", 1}, {"3", 3}, {"x", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, MenuNumberText::Read(c.text)) << c.text;
  EXPECT_EQ("12,5", MenuNumberText::General(12.5));
}

TEST(MenuNumberTextTest, GeneralTextIsTheShortestPlainDecimal) {
  LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    double value;
    std::string text;
  } cases[] = {{5, "5"},    {12.5, "12.5"}, {0.25, "0.25"},       {0, "0"},
               {-0.0, "0"}, {-2.5, "-2.5"}, {1234567, "1234567"}, {0.0001, "0.0001"}};
  for (const Case& c : cases) EXPECT_EQ(c.text, MenuNumberText::General(c.value)) << c.value;
}
