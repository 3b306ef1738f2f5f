// The drop-shadow row: where its widgets go, the scales of its opacity, distance and blur
// lines when set, dragged and typed (typed values held to each line's range, so a typed
// blur of 99999 reaches the zone as 0.05), the dial's angle and the colour from the dialog.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EditorRowHost.h"
#include "canvas/ShadowMenuItem.h"
#include "foundation/Math.h"
#include "toolkit/FlatUIColorPicker.h"
#include "toolkit/FlatUIDirectionSpinner.h"

namespace {

// The values serve as indexes into the reported lists, as the position of a slider or field among
// the row's children of that type, and as the factor for its height. They must follow the order of
// the lines in the row.
enum Line { kOpacity = 0, kDistance = 1, kBlur = 2 };

// Members are initialised in the order they are declared, so the row has to stand before the dial
// and swatch that are looked up in it.
struct ShadowRowTest : EditorRowHost {
  std::shared_ptr<ShadowMenuItem> row = AddRow<ShadowMenuItem>();
  std::shared_ptr<FlatUIDirectionSpinner> dial = Child<FlatUIDirectionSpinner>(*row);
  std::shared_ptr<FlatUIColorPicker> swatch = Child<FlatUIColorPicker>(*row);
  // What each line reported, by line.
  std::vector<double> reported[3];
  std::vector<double> angles;
  std::vector<plat::Color> colors;

  // Each handler appends instead of overwriting, so a test can tell one report from two with the
  // same value.
  void SetUp() override {
    row->OnOpacityChanged.Bind([this](double v) { reported[kOpacity].push_back(v); });
    row->OnDistanceChanged.Bind([this](double v) { reported[kDistance].push_back(v); });
    row->OnBlurChanged.Bind([this](double v) { reported[kBlur].push_back(v); });
    row->OnDirectionChanged.Bind([this](double a) { angles.push_back(a); });
    row->OnColorChanged.Bind([this](plat::Color c) { colors.push_back(c); });
  }
  FlatUISlider& Slider(Line line) { return *Child<FlatUISlider>(*row, line); }
  FlatUITextField& Field(Line line) { return *Child<FlatUITextField>(*row, line); }
  void Set(Line line, double value) {
    switch (line) {
      case kOpacity: row->SetOpacity(value); break;
      case kDistance: row->SetDistance(value); break;
      case kBlur: row->SetBlur(value); break;
    }
  }
  // Counts the dial and the colour too. Expecting 1 therefore also rules out that changing one
  // line sets off a report from another widget.
  std::size_t ReportCount() const {
    return reported[0].size() + reported[1].size() + reported[2].size() + angles.size() +
           colors.size();
  }
};

TEST_F(ShadowRowTest, WidgetsArePlacedFromTheRowWidth) {
  EXPECT_EQ(100, row->Height());
  EXPECT_EQ(ShadowMenuItem::kToolTip, row->ToolTip);
  EXPECT_EQ(138, dial->Left());
  EXPECT_EQ(9, dial->Top());
  EXPECT_EQ(20, dial->Width());
  EXPECT_EQ(164, swatch->Left());
  for (Line line : {kOpacity, kDistance, kBlur}) {
    SCOPED_TRACE(line);
    // Opacity sits at 32, distance at 52 and blur at 72.
    const int y = 32 + 20 * line;
    EXPECT_EQ(164, Field(line).Left());
    EXPECT_EQ(y, Field(line).Top());
    EXPECT_EQ(0, Field(line).LimitText);
    EXPECT_EQ(65, Slider(line).Left());
    EXPECT_EQ(y + 2, Slider(line).Top());
    // The slider ends at 65 + 93 = 158, which leaves 6 before the field at 164. The dial ends at
    // 158 as well.
    EXPECT_EQ(93, Slider(line).Width());
  }
}

TEST_F(ShadowRowTest, SettingValuesShowsThemOnTheHundredScaleWithoutReporting) {
  // Opacity is shown times 100, distance times 1000 and blur times 2000, so 0.01 reads 10 as a
  // distance but 20 as a blur. The knob drops fractions (1.5 gives 1) and stops at 100, while the
  // field shows 200. In floating point 0.07 * 100 is slightly above 7, yet the text must be a
  // plain 7.
  struct Case {
    Line line;
    double value;
    const char* text;
    int knob;
  } cases[] = {
      {kOpacity, 0.5, "50", 50},    {kDistance, 0.01, "10", 10}, {kBlur, 0.01, "20", 20},
      {kBlur, 0.0125, "25", 25},    {kOpacity, 0.015, "1.5", 1}, {kOpacity, 0.07, "7", 7},
      {kDistance, 0.2, "200", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " " << c.value);
    Set(c.line, c.value);
    EXPECT_EQ(c.text, std::string(Field(c.line).Text));
    EXPECT_EQ(c.knob, Slider(c.line).Value());
  }
  row->SetColor(plat::Color(0x00336699u));
  row->SetDirection(Math::kPi / 4);
  // Covers the colour and direction set just above as well as the lines.
  EXPECT_EQ(0u, ReportCount());
  ASSERT_NE(nullptr, dial->Direction);
  // The dial keeps a direction, not an angle: an eighth of a turn gives cosine and sine of 0.707
  // each.
  EXPECT_NEAR(std::sqrt(0.5), dial->Direction->X, 1e-9);
  EXPECT_NEAR(std::sqrt(0.5), dial->Direction->Y, 1e-9);
}

TEST_F(ShadowRowTest, DraggingAndTypingReportOneValueOfThatLine) {
  // The scales run backwards here: blur 100 / 2000 = 0.05, distance 12.5 / 1000 = 0.0125. Typed
  // text is held to 0 through 100 before it is converted, and the field is rewritten to match, so
  // 150 becomes 100 and reports an opacity of 1. Text that is no number counts as 0.
  struct Case {
    Line line;
    int dragTo;         // -1: type instead
    const char* typed;  // the text typed and committed
    double value;
    const char* text;
    int knob;
  } cases[] = {
      {kBlur, 100, "", 0.05, "100", 100},     {kDistance, 1, "", 0.001, "1", 1},
      {kOpacity, -1, "7", 0.07, "7", 7},      {kDistance, -1, "12.5", 0.0125, "12.5", 12},
      {kOpacity, -1, "150", 1, "100", 100},    // held to the line's range
      {kBlur, -1, "99999", 0.05, "100", 100},  // a huge blur never reaches the zone
      {kDistance, -1, "-3", 0, "0", 0},       {kBlur, -1, "ab", 0, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " " << c.dragTo << " " << c.typed);
    for (auto& r : reported) r.clear();
    // The marker is -1 because 0 is itself a position on the slider.
    if (c.dragTo >= 0)
      DragTo(Slider(c.line), c.dragTo);
    else
      Type(Field(c.line), c.typed);
    // The first check says that nothing else reported, the second that the report came from this
    // line; it also guards the read of element 0.
    ASSERT_EQ(1u, ReportCount());
    ASSERT_EQ(1u, reported[c.line].size());
    EXPECT_DOUBLE_EQ(c.value, reported[c.line][0]);
    EXPECT_EQ(c.text, std::string(Field(c.line).Text));
    EXPECT_EQ(c.knob, Slider(c.line).Value());
  }
}

TEST_F(ShadowRowTest, DraggingOnTheDialReportsTheAngleClockwiseFromTheRight) {
  // Half of the dial's width of 20, which gives the centre the angles are measured from.
  const int cx = dial->AbsoluteLeft() + 10;
  const int cy = dial->AbsoluteTop() + 10;
  ASSERT_TRUE(surface.MouseDown(cx + 5, cy));
  surface.MouseDrag(cx, cy + 8);  // below the centre
  surface.MouseDrag(cx + 8, cy);  // right of it
  surface.MouseDrag(cx, cy - 8);  // above it
  surface.MouseUp(cx, cy - 8);
  // Three drags, three reports: neither the press nor the release adds one.
  ASSERT_EQ(3u, angles.size());
  // Screen y grows downwards, so a point below the centre gives a positive quarter turn and one
  // above it a negative one.
  EXPECT_NEAR(Math::kPi / 2, angles[0], 1e-6);
  EXPECT_NEAR(0, angles[1], 1e-9);
  EXPECT_NEAR(-Math::kPi / 2, angles[2], 1e-6);
}

TEST_F(ShadowRowTest, OnlyAConfirmedDialogReportsAColour) {
  // The answer must be set up before the click that opens the dialog. Since the list ends with
  // just the confirmed colour, the cancelled round reported nothing.
  dialog->CancelNext();
  ClickAt(*swatch, 5, 5);
  dialog->ConfirmNext(plat::Color(0x00224466u));
  ClickAt(*swatch, 5, 5);
  EXPECT_EQ(std::vector<plat::Color>{plat::Color(0x00224466u)}, colors);
}

}  // namespace
