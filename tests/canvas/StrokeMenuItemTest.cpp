// The keyline row: where its widgets go, the weight's three scales when set, dragged and
// typed (a typed weight held to 0..0.1), and the colour reported only from the dialog.

#include <gtest/gtest.h>

#include <vector>

#include "EditorRowHost.h"
#include "canvas/StrokeMenuItem.h"
#include "toolkit/FlatUIColorPicker.h"

namespace {

struct StrokeRowTest : EditorRowHost {
  // Members are built in declaration order, so the row has to stay above the three lookups, which
  // dereference it.
  std::shared_ptr<StrokeMenuItem> row = AddRow<StrokeMenuItem>();
  std::shared_ptr<FlatUIColorPicker> swatch = Child<FlatUIColorPicker>(*row);
  std::shared_ptr<FlatUITextField> field = Child<FlatUITextField>(*row);
  std::shared_ptr<FlatUISlider> slider = Child<FlatUISlider>(*row);
  std::vector<double> weights;
  std::vector<plat::Color> colors;

  void SetUp() override {
    row->OnWeightChanged.Bind([this](double w) { weights.push_back(w); });
    row->OnColorChanged.Bind([this](plat::Color c) { colors.push_back(c); });
  }
  std::string FieldText() const { return field->Text; }
};

// The slider ends at 9 + 153 = 162, two pixels short of the field's left edge at 164.
TEST_F(StrokeRowTest, WidgetsArePlacedFromTheRowWidth) {
  EXPECT_EQ(66, row->Height());
  EXPECT_EQ(StrokeMenuItem::kToolTip, row->ToolTip);
  EXPECT_EQ(164, swatch->Left());
  EXPECT_EQ(9, swatch->Top());
  EXPECT_EQ(164, field->Left());
  EXPECT_EQ(36, field->Top());
  EXPECT_EQ(3, field->LimitText);
  EXPECT_EQ(9, slider->Left());
  EXPECT_EQ(38, slider->Top());
  EXPECT_EQ(153, slider->Width());
}

// The field shows the weight times 1000 as it is, while the knob drops the fraction and stops at 0
// and 100: 0.0125 gives "12.5" and 12, 0.25 gives "250" and 100. The field's limit of 3 does not
// cut text set this way, since "12.5" has four characters.
TEST_F(StrokeRowTest, SettingAWeightShowsItWithoutReporting) {
  struct Case {
    double weight;
    const char* text;
    int knob;
  } cases[] = {
      {0.005, "5", 5},   {0.1, "100", 100},
      {0, "0", 0},       {0.0125, "12.5", 12},  // the knob drops the fraction
      {-0.001, "-1", 0}, {0.25, "250", 100},    // only the knob is held to its range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    row->SetWeight(c.weight);
    EXPECT_EQ(c.text, FieldText());
    EXPECT_EQ(c.knob, slider->Value());
  }
  row->SetColor(plat::Color(0x00FF8800u));
  EXPECT_TRUE(weights.empty());
  EXPECT_TRUE(colors.empty());
}

// A typed number is divided by 1000 and the field is rewritten from the weight that was kept:
// "500" ends as 0.1 and is shown as "100". Text that is no number counts as 0.
TEST_F(StrokeRowTest, DraggingAndTypingReportOneWeightPerChange) {
  struct Case {
    int dragTo;         // -1: type instead
    const char* typed;  // the text typed and committed
    double weight;
    const char* text;
    int knob;
  } cases[] = {
      {50, "", 0.05, "50", 50},      {1, "", 0.001, "1", 1},
      {-1, "2.5", 0.0025, "2.5", 2}, {-1, "500", 0.1, "100", 100},  // held to the slider's range
      {-1, "ab", 0, "0", 0},         {-1, "7", 0.007, "7", 7},
      {-1, "", 0, "0", 0},  // an emptied field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragTo >= 0 ? std::to_string(c.dragTo) : c.typed);
    weights.clear();
    if (c.dragTo >= 0)
      DragTo(*slider, c.dragTo);
    else
      Type(*field, c.typed);
    // Slider and field follow one another, so a count of two would mean that the follow-up change
    // was reported as well.
    ASSERT_EQ(1u, weights.size());
    EXPECT_DOUBLE_EQ(c.weight, weights[0]);
    EXPECT_EQ(c.text, FieldText());
    EXPECT_EQ(c.knob, slider->Value());
  }
}

TEST_F(StrokeRowTest, OnlyAConfirmedDialogReportsAColour) {
  row->SetColor(plat::Color(0x00102030u));
  // The answer is queued first because the dialog is answered within the click.
  dialog->CancelNext();
  ClickAt(*swatch, 5, 5);
  EXPECT_TRUE(colors.empty());
  dialog->ConfirmNext(plat::Color(0x00FF0000u));
  ClickAt(*swatch, 5, 5);
  // The cancelled request counts too, and its initial colour is the one given to SetColor.
  ASSERT_EQ(2u, dialog->Requests().size());
  EXPECT_EQ(plat::Color(0x00102030u), dialog->Requests()[0].initial);
  EXPECT_EQ(std::vector<plat::Color>{plat::Color(0x00FF0000u)}, colors);
  EXPECT_TRUE(weights.empty());
}

}  // namespace
