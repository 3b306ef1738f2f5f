// The look's background and extension rows: where their widgets go, the colour shown
// without and reported with its transparency, the border and the extension size when set,
// dragged and typed, and the popup's sides in both directions.

#include <gtest/gtest.h>

#include <vector>

#include "EditorRowHost.h"
#include "canvas/StampraBGMenuItem.h"
#include "canvas/StampraExtensionMenuItem.h"
#include "toolkit/FlatUIColorPicker.h"

namespace {

using Side = StampraLook::Extension;

// Both rows share one host and stack in the order they are added, so the background has to be
// declared first. The widgets follow the rows because they are looked up in them.
struct StampraRowsTest : EditorRowHost {
  std::shared_ptr<StampraBGMenuItem> background = AddRow<StampraBGMenuItem>();
  std::shared_ptr<StampraExtensionMenuItem> extension = AddRow<StampraExtensionMenuItem>();
  std::shared_ptr<FlatUIColorPicker> swatch = Child<FlatUIColorPicker>(*background);
  std::shared_ptr<FlatUITextField> borderField = Child<FlatUITextField>(*background);
  std::shared_ptr<FlatUISlider> borderSlider = Child<FlatUISlider>(*background);
  std::shared_ptr<FlatUIPopupMenu> popup = Child<FlatUIPopupMenu>(*extension);
  std::shared_ptr<FlatUITextField> sizeField = Child<FlatUITextField>(*extension);
  std::shared_ptr<FlatUISlider> sizeSlider = Child<FlatUISlider>(*extension);
  std::vector<plat::Color> colors;
  std::vector<double> borders;
  std::vector<Side> sides;
  std::vector<double> sizes;

  // The four lists are kept apart, so a test can see which widget reported as well as how often.
  void SetUp() override {
    background->OnColorChanged.Bind([this](plat::Color c) { colors.push_back(c); });
    background->OnSpacingChanged.Bind([this](double v) { borders.push_back(v); });
    extension->OnDirectionChanged.Bind([this](Side s) { sides.push_back(s); });
    extension->OnSizeChanged.Bind([this](double v) { sizes.push_back(v); });
  }
  // A new look's values, loaded as the owner loads them.
  void LoadNewLook() {
    StampraLook look;
    background->SetColor(look.BackgroundColor);
    background->SetSpacing(look.Spacing);
    extension->SetSize(look.ExtensionAmount);
    extension->SetDirection(look.ExtensionSide);
  }
  // Reads the shown colour by a detour: a click opens the dialog, and the request records the
  // colour it started from. The dialog is cancelled, so looking at the colour does not add a
  // report.
  plat::Color SwatchColor() {
    dialog->CancelNext();
    ClickAt(*swatch, 5, 5);
    return dialog->Requests().back().initial;
  }
  std::size_t ReportCount() const {
    return colors.size() + borders.size() + sides.size() + sizes.size();
  }
};

TEST_F(StampraRowsTest, WidgetsArePlacedFromTheRowWidth) {
  EXPECT_EQ(66, background->Height());
  EXPECT_EQ(66, extension->Height());
  EXPECT_EQ(4, background->Top());
  // Directly under the background row: 4 + 66 = 70.
  EXPECT_EQ(70, extension->Top());
  EXPECT_EQ(164, swatch->Left());
  EXPECT_EQ(9, swatch->Top());
  // Field positions are relative to their own row, so both rows give the same numbers.
  for (const auto* field : {borderField.get(), sizeField.get()}) {
    EXPECT_EQ(164, field->Left());
    EXPECT_EQ(36, field->Top());
    EXPECT_EQ(0, field->LimitText);
  }
  for (const auto* slider : {borderSlider.get(), sizeSlider.get()}) {
    // Ends at 69 + 89 = 158, which leaves 6 before the field.
    EXPECT_EQ(69, slider->Left());
    EXPECT_EQ(38, slider->Top());
    EXPECT_EQ(89, slider->Width());
  }
  EXPECT_EQ(112, popup->Left());
  EXPECT_EQ(12, popup->Top());
  EXPECT_EQ(90, popup->Width());
  EXPECT_EQ((std::vector<std::string>{"Bottom", "Top", "Left", "Right"}), popup->List);
  // No side is chosen until the owner sets one.
  EXPECT_EQ(-1, popup->ListIndex());
}

TEST_F(StampraRowsTest, ANewLookLoadsWithoutReportingAnything) {
  LoadNewLook();
  EXPECT_EQ(plat::Color(0x000000u), SwatchColor());
  EXPECT_EQ(0, borderSlider->Value());
  EXPECT_EQ("0", std::string(borderField->Text));
  // The popup moves from no selection to its first row, and even that change must not be reported.
  EXPECT_EQ("Bottom", popup->Text());
  EXPECT_EQ(0, sizeSlider->Value());
  EXPECT_EQ("0", std::string(sizeField->Text));
  EXPECT_EQ(0u, ReportCount());
}

TEST_F(StampraRowsTest, TheColourShowsWithoutItsTransparencyAndIsReportedAsChosen) {
  // The top byte is the transparency. 0x80 is removed for display, while the 0x40 of the colour
  // confirmed below has to arrive in the report unchanged.
  background->SetColor(plat::Color(0x80FF0000u));
  EXPECT_EQ(plat::Color(0x00FF0000u), SwatchColor());
  dialog->ConfirmNext(plat::Color(0x40112233u));
  ClickAt(*swatch, 5, 5);
  EXPECT_EQ(std::vector<plat::Color>{plat::Color(0x40112233u)}, colors);
}

TEST_F(StampraRowsTest, SettingASizeShowsItUnclampedInTheField) {
  // The size is shown times 500: 0.0256 gives 12.8, which the field rounds to 13 and the knob cuts
  // to 12. At 0.25 the field reads 125 while the knob stops at 100.
  struct Case {
    double value;
    int knob;
    const char* text;
  } cases[] = {{0.0256, 12, "13"}, {0.25, 100, "125"}, {0.1, 50, "50"}, {0, 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    extension->SetSize(c.value);
    EXPECT_EQ(c.knob, sizeSlider->Value());
    EXPECT_EQ(c.text, std::string(sizeField->Text));
  }
  // The border has its own scale, times 1000, so 0.15 reads 150 with the knob again held at 100.
  background->SetSpacing(0.15);
  EXPECT_EQ(100, borderSlider->Value());
  EXPECT_EQ("150", std::string(borderField->Text));
  EXPECT_EQ(0u, ReportCount());
}

TEST_F(StampraRowsTest, BorderAndSizeReportTheirValueOncePerChange) {
  // Reports divide by the same factors: a border of 5 gives 5 / 1000 = 0.005, a size of 51 gives
  // 51 / 500 = 0.102. Typed input is held to 0 through 100 first, so a size of 300 reports 0.2 and
  // a border of -7 reports 0.
  struct Case {
    bool border;        // else the extension size
    int dragTo;         // -1: type instead
    const char* typed;  // the text typed and committed
    double value;
    const char* text;
  } cases[] = {
      {true, 5, "", 0.005, "5"},    {true, -1, "50", 0.05, "50"},   {true, 100, "", 0.1, "100"},
      {false, 25, "", 0.05, "25"},  {false, 51, "", 0.102, "51"},   {false, 100, "", 0.2, "100"},
      {false, -1, "50", 0.1, "50"}, {false, -1, "300", 0.2, "100"}, {true, -1, "ab", 0, "0"},
      {true, -1, "-7", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.border << " " << c.dragTo << " " << c.typed);
    borders.clear();
    sizes.clear();
    if (c.dragTo >= 0)
      DragTo(c.border ? *borderSlider : *sizeSlider, c.dragTo);
    else
      Type(c.border ? *borderField : *sizeField, c.typed);
    // The list that belongs to the changed row. With the total also at 1, the other row and the
    // colour and side lists must have stayed silent.
    const auto& own = c.border ? borders : sizes;
    ASSERT_EQ(1u, ReportCount());
    ASSERT_EQ(1u, own.size());
    EXPECT_DOUBLE_EQ(c.value, own[0]);
    EXPECT_EQ(c.text, std::string((c.border ? borderField : sizeField)->Text));
  }
}

TEST_F(StampraRowsTest, TheSideMapsBetweenPopupRowsAndTheLookInBothDirections) {
  // The popup lists Bottom before Top, unlike this table, so the cases go by row text and not by
  // position.
  struct Case {
    Side side;
    const char* row;
  } cases[] = {
      {Side::Top, "Top"}, {Side::Bottom, "Bottom"}, {Side::Left, "Left"}, {Side::Right, "Right"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    extension->SetDirection(c.side);
    EXPECT_EQ(c.row, popup->Text());
  }
  // A value outside the four sides matches no row, so the popup keeps Right from the last pass.
  extension->SetDirection(Side(7));  // no side: the selection stays
  EXPECT_EQ("Right", popup->Text());
  // Covers the five SetDirection calls above: setting a side from code is not reported.
  EXPECT_TRUE(sides.empty());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    sides.clear();
    // The popup still stands on Right, so the first pick, Top, is a real change, and each later
    // pick differs from the one before it.
    Pick(*popup, c.row);
    EXPECT_EQ(std::vector<Side>{c.side}, sides);
  }
}

}  // namespace
