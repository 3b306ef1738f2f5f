// The zone background row: where its widgets go, the opacity line against the colour's
// transparency byte, the swatch's choice with and without a visible background, and the two
// buffer lines, when set, dragged and typed.

#include <gtest/gtest.h>

#include <vector>

#include "EditorRowHost.h"
#include "canvas/BackgroundMenuItem.h"
#include "toolkit/FlatUIColorPicker.h"

namespace {

// The values double as the index of the line's slider and field among the row's children, and of
// its entry in the test's table of tops, so their order must match the row's.
enum Line { kOpacity = 0, kHorizontal = 1, kVertical = 2 };

struct BackgroundRowTest : EditorRowHost {
  std::shared_ptr<BackgroundMenuItem> row = AddRow<BackgroundMenuItem>();
  std::shared_ptr<FlatUIColorPicker> swatch = Child<FlatUIColorPicker>(*row);
  std::vector<plat::Color> colors;
  std::vector<double> hSpacings;
  std::vector<double> vSpacings;

  void SetUp() override {
    row->OnColorChanged.Bind([this](plat::Color c) { colors.push_back(c); });
    row->OnHSpacingChanged.Bind([this](double v) { hSpacings.push_back(v); });
    row->OnVSpacingChanged.Bind([this](double v) { vSpacings.push_back(v); });
  }
  FlatUISlider& Slider(Line line) { return *Child<FlatUISlider>(*row, line); }
  FlatUITextField& Field(Line line) { return *Child<FlatUITextField>(*row, line); }
  std::string Text(Line line) { return Field(line).Text; }
  // The colour the swatch shows, as the dialog is asked to start from it.
  plat::Color SwatchColor() {
    // Cancelling keeps the question free of effects: the dialog records the colour it was opened
    // with, and the row reports no choice.
    dialog->CancelNext();
    ClickAt(*swatch, 5, 5);
    return dialog->Requests().back().initial;
  }
  std::size_t ReportCount() const { return colors.size() + hSpacings.size() + vSpacings.size(); }
};

TEST_F(BackgroundRowTest, WidgetsArePlacedFromTheRowWidth) {
  EXPECT_EQ(120, row->Height());
  EXPECT_EQ(BackgroundMenuItem::kToolTip, row->ToolTip);
  EXPECT_EQ(164, swatch->Left());
  const int tops[] = {38, 65, 92};
  for (Line line : {kOpacity, kHorizontal, kVertical}) {
    // The three lines are 27 pixels apart, and the field sits 2 pixels above its slider.
    SCOPED_TRACE(line);
    EXPECT_EQ(164, Field(line).Left());
    EXPECT_EQ(tops[line] - 2, Field(line).Top());
    EXPECT_EQ(0, Field(line).LimitText);
    EXPECT_EQ(69, Slider(line).Left());
    EXPECT_EQ(tops[line], Slider(line).Top());
    EXPECT_EQ(89, Slider(line).Width());
  }
}

// Opacity is (255 - transparency) / 255 in percent. The knob cuts the fraction off while the text
// rounds it: 200 gives 21.57, so the knob stands at 21 and the field reads 22.
TEST_F(BackgroundRowTest, SettingAColourShowsItOpaqueAndItsOpacityWithoutReporting) {
  struct Case {
    int transparency;
    int knob;
    const char* text;
  } cases[] = {{255, 0, "0"}, {200, 21, "22"}, {128, 49, "50"}, {127, 50, "50"}, {0, 100, "100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transparency);
    row->SetColor(plat::Color(0x00336699u).WithTransparency(c.transparency));
    EXPECT_EQ(c.knob, Slider(kOpacity).Value());
    EXPECT_EQ(c.text, Text(kOpacity));
    EXPECT_EQ(plat::Color(0x00336699u), row->RGBAColor().WithTransparency(0));
    EXPECT_EQ(c.transparency, row->RGBAColor().Transparency());
  }
  EXPECT_EQ(plat::Color(0x00336699u), SwatchColor());
  EXPECT_EQ(0u, ReportCount());
}

// The way back cuts the byte down as well: an opacity of 1 gives 255 x 0.99 = 252.45, reported as
// 252, and 33.3 gives 170.085, reported as 170. Typed values are held to 0 to 100, and text that
// is no number counts as 0.
TEST_F(BackgroundRowTest, TheOpacityLineReportsTheColourWithItsTransparencyByte) {
  struct Case {
    int dragTo;         // -1: type instead
    const char* typed;  // the text typed and committed
    int transparency;
    int knob;
    const char* text;
  } cases[] = {
      {1, "", 252, 1, "1"},       {-1, "10", 229, 10, "10"},   {-1, "50", 127, 50, "50"},
      {99, "", 2, 99, "99"},      {100, "", 0, 100, "100"},    {0, "", 255, 0, "0"},
      {51, "", 124, 51, "51"},    {-1, "33.3", 170, 33, "33"}, {-1, "ab", 255, 0, "0"},
      {-1, "250", 0, 100, "100"},
  };
  row->SetColor(plat::Color(0x00112233u));
  // Each case starts from the opacity the one before left, and the table is ordered so that every
  // step is a real change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragTo >= 0 ? std::to_string(c.dragTo) : c.typed);
    colors.clear();
    if (c.dragTo >= 0)
      DragTo(Slider(kOpacity), c.dragTo);
    else
      Type(Field(kOpacity), c.typed);
    // The knob and the field update each other, yet one edit must lead to one report.
    ASSERT_EQ(1u, colors.size());
    EXPECT_EQ(plat::Color(0x00112233u).WithTransparency(c.transparency), colors[0]);
    EXPECT_EQ(c.knob, Slider(kOpacity).Value());
    EXPECT_EQ(c.text, Text(kOpacity));
  }
}

// Keeping an opacity of 0 would make the chosen colour invisible, so the choice raises it to 100.
// The swatch shows the colour without its transparency, here plain white.
TEST_F(BackgroundRowTest, AChosenColourOfAnInvisibleBackgroundComesWhole) {
  row->SetColor(plat::Color(0xFFFFFFFFu));  // a new zone's background
  EXPECT_EQ(plat::Color(0x00FFFFFFu), SwatchColor());
  EXPECT_EQ(0, Slider(kOpacity).Value());
  dialog->ConfirmNext(plat::Color(0x0000FF00u));
  ClickAt(*swatch, 5, 5);
  EXPECT_EQ(std::vector<plat::Color>{plat::Color(0x0000FF00u)}, colors);
  EXPECT_EQ(100, Slider(kOpacity).Value());
  EXPECT_EQ("100", Text(kOpacity));
}

TEST_F(BackgroundRowTest, AChosenColourOfAVisibleBackgroundKeepsItsOpacity) {
  // 0x99 is 153, and (255 - 153) / 255 is 40 percent. The chosen blue must come back with the same
  // byte, 0x990000FF.
  row->SetColor(plat::Color(0x99000000u));  // opacity 40
  ASSERT_EQ(40, Slider(kOpacity).Value());
  dialog->ConfirmNext(plat::Color(0x000000FFu));
  ClickAt(*swatch, 5, 5);
  EXPECT_EQ(std::vector<plat::Color>{plat::Color(0x990000FFu)}, colors);
  EXPECT_EQ(40, Slider(kOpacity).Value());
}

// The lines show thousandths: 0.0128 is 12.8, cut to 12 for the knob and rounded to 13 for the
// text. A value outside 0 to 100 stops the knob at the end, but the field still tells the real
// number.
TEST_F(BackgroundRowTest, SettingABufferShowsItUnclampedInTheField) {
  struct Case {
    double value;
    int knob;
    const char* text;
  } cases[] = {
      {0.0128, 12, "13"}, {0.05, 50, "50"}, {0, 0, "0"}, {0.15, 100, "150"}, {-0.01, 0, "-10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    row->SetHSpacing(c.value);
    row->SetVSpacing(c.value);
    for (Line line : {kHorizontal, kVertical}) {
      EXPECT_EQ(c.knob, Slider(line).Value());
      EXPECT_EQ(c.text, Text(line));
    }
  }
  EXPECT_EQ(0u, ReportCount());
}

// Unlike a value that is set, an edited one is held to 0 to 100 before it is reported: 250 becomes
// 100 and is sent as 0.1, and -4 becomes 0.
TEST_F(BackgroundRowTest, EachBufferLineReportsOnlyItsOwnEvent) {
  struct Case {
    Line line;
    int dragTo;         // -1: type instead
    const char* typed;  // the text typed and committed
    double value;
    const char* text;
  } cases[] = {
      {kHorizontal, 5, "", 0.005, "5"},   {kVertical, 51, "", 0.051, "51"},
      {kHorizontal, 100, "", 0.1, "100"}, {kVertical, -1, "250", 0.1, "100"},
      {kHorizontal, -1, "-4", 0, "0"},    {kVertical, -1, "12", 0.012, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " " << c.dragTo << " " << c.typed);
    // Both lists are emptied, so a report that went to the wrong event is seen in the other one.
    hSpacings.clear();
    vSpacings.clear();
    if (c.dragTo >= 0)
      DragTo(Slider(c.line), c.dragTo);
    else
      Type(Field(c.line), c.typed);
    const auto& own = c.line == kHorizontal ? hSpacings : vSpacings;
    const auto& other = c.line == kHorizontal ? vSpacings : hSpacings;
    ASSERT_EQ(1u, own.size());
    EXPECT_TRUE(other.empty());
    EXPECT_DOUBLE_EQ(c.value, own[0]);
    EXPECT_EQ(c.text, Text(c.line));
  }
  EXPECT_TRUE(colors.empty());
}

}  // namespace
