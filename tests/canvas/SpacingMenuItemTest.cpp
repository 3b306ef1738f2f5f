// The spacing row: where its widgets go, and its three scales (knob, field, reported
// thousandths) when the owner sets a spacing, when the knob is dragged and when a number is
// typed; each user change reports once, setting never does.

#include <gtest/gtest.h>

#include <vector>

#include "EditorRowHost.h"
#include "canvas/SpacingMenuItem.h"

namespace {

struct SpacingRowTest : EditorRowHost {
  std::shared_ptr<SpacingMenuItem> row = AddRow<SpacingMenuItem>();
  std::shared_ptr<FlatUITextField> field = Child<FlatUITextField>(*row);
  std::shared_ptr<FlatUISlider> slider = Child<FlatUISlider>(*row);
  std::vector<double> reported;

  void SetUp() override {
    row->OnValueChanged.Bind([this](double v) { reported.push_back(v); });
  }
  std::string FieldText() const { return field->Text; }
};

TEST_F(SpacingRowTest, WidgetsArePlacedFromTheRowWidthAndFollowItsRightEdge) {
  EXPECT_EQ(66, row->Height());
  EXPECT_EQ(SpacingMenuItem::kToolTip, row->ToolTip);
  EXPECT_EQ((plat::Rect{164, 36, 38, 20}), (plat::Rect{field->Left(), field->Top(), 38, 20}));
  EXPECT_EQ(38, field->Width());
  EXPECT_EQ(3, field->LimitText);
  EXPECT_EQ(9, slider->Left());
  EXPECT_EQ(38, slider->Top());
  EXPECT_EQ(153, slider->Width());
  EXPECT_EQ(14, slider->Height());

  row->SetWidth(300);
  EXPECT_EQ(244, field->Left());
  EXPECT_EQ(233, slider->Width());
}

TEST_F(SpacingRowTest, SettingAFractionShowsThousandthsWithoutReporting) {
  struct Case {
    double value;
    int knob;
    const char* text;
  } cases[] = {
      {0.05, 50, "50"},   {0, 0, ""},        {0.1, 100, "100"},
      {0.005, 5, "5"},    {0.0076, 7, "8"},   // the field rounds, the knob drops the fraction
      {0.25, 100, "250"}, {-0.005, 0, "-5"},  // only the knob is held to its range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    row->SetValue(c.value);
    EXPECT_EQ(c.knob, slider->Value());
    EXPECT_EQ(c.text, FieldText());
  }
  EXPECT_TRUE(reported.empty());
}

TEST_F(SpacingRowTest, DraggingTheKnobReportsEachNewPositionInThousandths) {
  struct Case {
    int position;
    const char* text;
  } cases[] = {{100, "100"}, {5, "5"}, {50, "50"}, {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    reported.clear();
    DragTo(*slider, c.position);
    ASSERT_EQ(1u, reported.size());
    EXPECT_DOUBLE_EQ(c.position, reported[0]);
    EXPECT_EQ(c.position, slider->Value());
    EXPECT_EQ(c.text, FieldText());
  }
}

TEST_F(SpacingRowTest, ATypedNumberIsHeldToTheSliderRangeBeforeItIsReported) {
  row->SetValue(0.02);
  struct Case {
    const char* typed;
    double reported;
    int knob;
    const char* text;
  } cases[] = {
      {"7.6", 7.6, 7, "8"}, {"250", 100, 100, "100"}, {"999", 100, 100, "100"},
      {"-5", 0, 0, ""},     {"ab", 0, 0, ""},         {"12", 12, 12, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    reported.clear();
    Type(*field, c.typed);
    ASSERT_EQ(1u, reported.size());
    EXPECT_DOUBLE_EQ(c.reported, reported[0]);
    EXPECT_EQ(c.knob, slider->Value());
    EXPECT_EQ(c.text, FieldText());
  }
}

TEST_F(SpacingRowTest, TheFieldRefusesAFourthCharacter) {
  field->SetHasFocus(true);
  for (const char* key : {"-", "9", "9", "9"}) surface.KeyDown(key);
  EXPECT_EQ("-99", FieldText());
  EXPECT_TRUE(reported.empty());
}

TEST_F(SpacingRowTest, ReturnAndThenLeavingTheFieldReportOneChange) {
  auto other = std::make_shared<FlatUIObject>();
  host->AddChild(other);
  Type(*field, "250");  // rewritten to 100, which the field would report again on leaving
  other->SetHasFocus(true);
  EXPECT_EQ(std::vector<double>{100}, reported);
}

}  // namespace
