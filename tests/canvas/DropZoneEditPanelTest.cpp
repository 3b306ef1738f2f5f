// The drop-zone control's edit drop-down: opening and closing it, where it hangs, which rows
// each page holds (with and without a look, on a page that grows with its content), what
// they show, and each row's edit of the zone and the look with its undo point.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DropZonePanelHost.h"
#include "canvas/AdvancedLayoutMenuItem.h"
#include "canvas/LineCountMenuItem.h"
#include "canvas/LineTypeMenuItem.h"
#include "canvas/ShadowMenuItem.h"
#include "canvas/SpacingMenuItem.h"
#include "canvas/StrokeMenuItem.h"
#include "canvas/SubMenuTabbedPanel.h"
#include "foundation/Math.h"
#include "platform/Keys.h"
#include "toolkit/FlatUIDirectionSpinner.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPopupMenu.h"
#include "toolkit/FlatUISlider.h"

namespace {

using zonepanel::PanelControl;

// The tests here open the edit drop-down of a zone's control and check what its rows show and what
// their edits do. A test puts frames on the zone, sets values on the zone, page or canvas, opens a
// control with or without a look, and then presses Edit. Rows are found by type; their fields are
// read back, or their events are raised as if the user had worked them. The outcome is read from
// the zone, the look, a history on a manual clock and a counter of size changes. Values a row must
// show are set before the panel opens.
struct EditPanel : zonepanel::ZonePanelTest {
  // Gives null when nothing is open and also when the open drop-down is of another kind, because
  // the cast fails for a plain SubMenuPanel.
  SubMenuTabbedPanelPtr Panel() const {
    return std::dynamic_pointer_cast<SubMenuTabbedPanel>(mControl->DropDown());
  }
  // Presses Edit and returns the panel it opened.
  SubMenuTabbedPanelPtr OpenEdit() {
    // Edit is a toggle, so this helper needs the panel to be closed: on an open one it would close
    // it and return null. Tests that loop over cases therefore clear the drop-down or open a new
    // control in each round.
    mControl->Edit(mButton);
    auto panel = Panel();
    EXPECT_NE(nullptr, panel);
    return panel;
  }
  // The kinds of a page's rows, top to bottom.
  static std::vector<std::string> Kinds(const SubMenuPanel& page) {
    std::vector<std::string> kinds;
    for (const auto& child : page.Children) {
      // The casts are independent of each other, and a row of a kind not listed here adds nothing.
      // Comparing the result with a list therefore does not notice an extra row of some other
      // kind.
      if (std::dynamic_pointer_cast<SpacingMenuItem>(child)) kinds.push_back("Spacing");
      if (std::dynamic_pointer_cast<StrokeMenuItem>(child)) kinds.push_back("Stroke");
      if (std::dynamic_pointer_cast<ShadowMenuItem>(child)) kinds.push_back("Shadow");
      if (std::dynamic_pointer_cast<LineTypeMenuItem>(child)) kinds.push_back("LineType");
      if (std::dynamic_pointer_cast<LineCountMenuItem>(child)) kinds.push_back("LineCount");
      if (std::dynamic_pointer_cast<AdvancedLayoutMenuItem>(child)) kinds.push_back("Advanced");
    }
    return kinds;
  }
  // The caption of the line-count row.
  std::string LineCountCaption() { return Child<FlatUILabel>(*RowOf<LineCountMenuItem>())->Text(); }
  // Replaces a field's text by typing and commits it with Return.
  void Type(FlatUITextField& field, const std::string& text) {
    field.SetHasFocus(true);
    // Selecting from 0 over the whole current length makes the first typed character replace the
    // old text instead of joining it.
    field.SetSelStart(0);
    field.SetSelLength(int(std::string(field.Text).size()));
    // Each char is sent as a key of its own, so the text has to consist of single-byte characters.
    for (char c : text) mSurface.KeyDown(std::string(1, c));
    mSurface.KeyDown(std::string(1, plat::KeyCode::Return));
  }
};

TEST_F(EditPanel, EditOpensAFreshTabbedPanelUnderTheBarAndASecondPressClosesIt) {
  AddFrames(3);
  Open(false);
  // A drop-down of another kind is already open under its own id. Edit has to replace it with its
  // panel, not take it for its own and merely close it.
  auto other = std::make_shared<SubMenuPanel>();
  other->IdString = "BackgroundColor";
  mControl->SetDropDown(other);

  auto first = OpenEdit();
  EXPECT_EQ(nullptr, other->Parent());  // replaced
  EXPECT_EQ("Style", first->IdString);
  EXPECT_EQ(mControl->Menu, first->Parent());
  // The panel is a child of the bar, so its top is measured from the bar's top: the bar's height
  // plus a gap of 3 pixels.
  EXPECT_EQ(mControl->Menu->Height() + 3, first->Top());
  EXPECT_EQ(220, first->Width());

  mControl->Edit(mButton);
  EXPECT_EQ(nullptr, mControl->DropDown());
  EXPECT_EQ(nullptr, first->Parent());
  // The local pointer keeps the closed panel alive, so a new panel cannot land on the same address
  // and the comparison is meaningful.
  EXPECT_NE(first, OpenEdit());  // built afresh from the model
}

TEST_F(EditPanel, TheBarsEditButtonOpensAndClosesThePanel) {
  AddFrames(3);
  Open(false);
  // Goes through the button on the bar instead of calling Edit directly, so the button's binding
  // is covered too.
  PressBarButton(DropZoneControl::kEditToolTip());
  ASSERT_NE(nullptr, Panel());
  EXPECT_EQ("Style", Panel()->IdString);
  PressBarButton(DropZoneControl::kEditToolTip());
  EXPECT_EQ(nullptr, mControl->DropDown());
}

TEST_F(EditPanel, PanelIsCentredUnderThePressedButtonButKeptWithinTheBar) {
  AddFrames(3);
  Open(false);
  // A bar 400 wide and 40 high with a spacing of 1: the rightmost left is 400-220-1-40.
  const struct {
    // The wanted left is the button's middle less half of the panel's 220. A button at 0 gives 20
    // - 110 = -90, raised to 0; one at 300 gives 320 - 110 = 210, lowered to 139. For the bar of
    // 150 the right limit is itself negative, 150 - 261 = -111, and the lower limit of 0 wins.
    int menuWidth, buttonLeft, buttonWidth, left;
  } cases[] = {
      {400, 0, 40, 0},      // near the left end
      {400, 100, 40, 10},   // centred: 120 - 110
      {400, 101, 41, 11},   // 121.5 - 110 drops its fraction
      {400, 200, 40, 110},  // centred
      {400, 300, 40, 139},  // near the right end
      {150, 60, 40, 0},     // a bar narrower than the panel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttonLeft);
    mControl->Menu->SetWidth(c.menuWidth);
    mControl->Menu->SetHeight(40);
    mButton.SetLeft(c.buttonLeft);
    mButton.SetWidth(c.buttonWidth);
    // Closes the panel of the previous case, so that the next press opens one placed by the new
    // measurements.
    mControl->SetDropDown(nullptr);
    EXPECT_EQ(c.left, OpenEdit()->Left());
  }
}

TEST_F(EditPanel, PagesHoldTheirRowsAtThePanelsWidth) {
  AddFrames(3);
  const struct {
    bool look, dynamicHeight;
    std::vector<std::string> layout;
  } cases[] = {
      {false, false, {"LineType", "LineCount"}},
      {true, false, {"LineType", "LineCount"}},
      {false, true, {"LineCount"}},  // a growing page keeps its line type
      {true, true, {"LineCount"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "look " << c.look << ", dynamic " << c.dynamicHeight);
    // The mode is set before the control and its panel are opened, because it decides whether the
    // layout page gets a line-type row.
    mCanvas->DynamicHeightMode = c.dynamicHeight;
    Open(c.look);
    auto panel = OpenEdit();
    ASSERT_EQ(3u, panel->Tabs.size());
    ASSERT_EQ(3u, panel->Buttons.size());
    const std::string names[] = {"Style", "Layout", "Adv. Layout"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(names[i], panel->Tabs[i]->Name);
      EXPECT_EQ(names[i], panel->Buttons[i]->Text);
      EXPECT_EQ(i == 0, panel->Tabs[i]->Visible()) << names[i];
    }
    EXPECT_EQ(11, panel->Buttons[2]->TextSize);
    EXPECT_EQ(panel->Buttons[0]->TextSize, panel->Buttons[1]->TextSize);
    // Without this check the two before it would also pass if all three captions had the size 11.
    EXPECT_NE(11, panel->Buttons[0]->TextSize);

    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. The single-entry list two lines further down needs none.
    EXPECT_EQ((std::vector<std::string>{"Spacing", "Stroke", "Shadow"}), Kinds(*panel->Tabs[0]));
    EXPECT_EQ(c.layout, Kinds(*panel->Tabs[1]));
    EXPECT_EQ(std::vector<std::string>{"Advanced"}, Kinds(*panel->Tabs[2]));
    for (const auto& page : panel->Tabs)
      for (const auto& row : page->Children) EXPECT_EQ(220, row->Width());
  }
}

TEST_F(EditPanel, StyleRowsShowTheZonesValuesThroughItsGetters) {
  AddFrames(3);
  // Spacing and stroke weight are stored as fractions and shown in thousandths: 0.02 reads 20 and
  // 0.004 reads 4.
  mZone->ImageSpacing = 0.02;
  mZone->KeylineThickness = 0.004;
  mZone->KeylineColor = plat::Color(0x00336699u);
  mZone->DropShadowAmount = 0.5;
  mZone->DropShadowDistance = 0.02;
  // The three shadow fields have different factors: an amount of 0.5 reads 50, a distance of 0.02
  // reads 20, and a blur of 0.01 also reads 20, twice the distance's factor.
  mZone->DropShadowBlur = 0.01;
  mZone->DropShadowColor = plat::Color(0x00112233u);
  // An angle of a quarter turn must come out of the dial as the vector (0, 1). The cosine of this
  // double is not exactly 0, hence the comparison with a tolerance.
  mZone->DropShadowDirection = Math::kPi / 2;
  Open(false);
  OpenEdit();
  EXPECT_EQ(std::vector<std::string>{"20"}, Fields(*RowOf<SpacingMenuItem>()));
  EXPECT_EQ(std::vector<std::string>{"4"}, Fields(*RowOf<StrokeMenuItem>()));
  EXPECT_EQ(plat::Color(0x00336699u), SwatchColor(*RowOf<StrokeMenuItem>()));
  // Opacity, distance and blur, each on the row's hundred scale.
  EXPECT_EQ((std::vector<std::string>{"50", "20", "20"}), Fields(*RowOf<ShadowMenuItem>()));
  EXPECT_EQ(plat::Color(0x00112233u), SwatchColor(*RowOf<ShadowMenuItem>()));
  auto dial = Child<FlatUIDirectionSpinner>(*RowOf<ShadowMenuItem>());
  ASSERT_TRUE(dial && dial->Direction);
  EXPECT_NEAR(0, dial->Direction->X, 1e-9);
  EXPECT_NEAR(1, dial->Direction->Y, 1e-9);
}

TEST_F(EditPanel, AZoneWithoutItsOwnSpacingAndKeylineShowsThePagesValues) {
  AddFrames(3);
  // A negative value means that the zone has none of its own, and the row falls back to the page:
  // 0.005 is shown as 5.
  mZone->ImageSpacing = -1;      // the page's 0.005
  mZone->KeylineThickness = -1;  // the page's 0
  mZone->KeylineColor = plat::Color(0xFF000000u);
  Open(false);
  OpenEdit();
  EXPECT_EQ(std::vector<std::string>{"5"}, Fields(*RowOf<SpacingMenuItem>()));
  EXPECT_EQ(std::vector<std::string>{"0"}, Fields(*RowOf<StrokeMenuItem>()));
  // The expected colour is asked of the page, so the check does not depend on which colour a page
  // starts with.
  EXPECT_EQ(mPage->GetKeyLineColor(), SwatchColor(*RowOf<StrokeMenuItem>()));
}

TEST_F(EditPanel, WithALookTheStyleRowsShowTheLooksValuesButTheZonesKeylineColour) {
  AddFrames(3);
  mZone->ImageSpacing = 0.02;
  mZone->KeylineThickness = 0.004;
  mZone->KeylineColor = plat::Color(0x00336699u);
  mZone->DropShadowAmount = 0.5;
  mZone->DropShadowColor = plat::Color(0x00112233u);
  Open(true);
  // Each value differs from the zone's, so a row reading the wrong source is caught: spacing must
  // read 30, where the zone's 0.02 would give 20.
  mLook->ImageSpacing = 0.03;
  mLook->KeylineThickness = 0.007;
  mLook->KeylineColor = plat::Color(0x00AA0000u);
  mLook->DropShadowAmount = 0.25;
  mLook->DropShadowDistance = 0.05;
  mLook->DropShadowBlur = 0.02;
  mLook->DropShadowColor = plat::Color(0x0000BB00u);
  OpenEdit();
  EXPECT_EQ(std::vector<std::string>{"30"}, Fields(*RowOf<SpacingMenuItem>()));
  EXPECT_EQ(std::vector<std::string>{"7"}, Fields(*RowOf<StrokeMenuItem>()));
  // The exception among the style rows: weight comes from the look, while the swatch keeps the
  // zone's 0x00336699 and ignores the look's 0x00AA0000.
  EXPECT_EQ(plat::Color(0x00336699u), SwatchColor(*RowOf<StrokeMenuItem>()));
  EXPECT_EQ((std::vector<std::string>{"25", "50", "40"}), Fields(*RowOf<ShadowMenuItem>()));
  EXPECT_EQ(plat::Color(0x0000BB00u), SwatchColor(*RowOf<ShadowMenuItem>()));
}

TEST_F(EditPanel, LayoutRowsShowTheLineTypeCountLockAndHowManyLinesCanBeChosen) {
  const struct {
    int frames;
    bool dynamicHeight;
    int lineStyle;
    bool dynamicLineCount;
    const char* type;  // the line-type row's choice, "-" without that row
    const char* caption;
    bool locked;
    // The number of frames, raised to at least 1 and, on a growing page, cut to 5: 12 frames give
    // 12 or 5, 3 give 3 in both modes, and none gives 1.
    int maximum;
  } cases[] = {
      {0, false, 1, true, "Columns", "Columns", false, 1},  // no images: still one line
      {3, false, 0, false, "Rows", "Rows", true, 3},
      {12, false, 1, true, "Columns", "Columns", false, 12},
      {12, true, 0, false, "-", "Rows", true, 5},  // a growing page offers at most 5
      {3, true, 1, true, "-", "Columns", false, 3},
      {0, true, 0, true, "-", "Rows", false, 1},
      {2, false, 7, true, "Columns", "Columns", false, 2},  // any style but 0 is columns
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frames << " frames, dynamic " << c.dynamicHeight);
    // AddFrames adds to what is there, so the frames of the previous case have to go first.
    mZone->ImageFrames.clear();
    AddFrames(c.frames);
    mZone->LineStyle = c.lineStyle;
    mZone->DynamicLineCount = c.dynamicLineCount;
    // The same in every case, even where only one line can be chosen: the field shows the stored 2
    // and is not cut to the maximum.
    mZone->LineCount = 2;
    mCanvas->DynamicHeightMode = c.dynamicHeight;
    Open(false);
    OpenEdit();
    // Fetched as a list because the row is absent on a growing page; an empty list becomes the "-"
    // of the table.
    auto types = RowsOf<LineTypeMenuItem>();
    const std::string type = types.empty() ? "-" : Child<FlatUIPopupMenu>(*types.front())->Text();
    EXPECT_EQ(c.type, type);
    auto count = RowOf<LineCountMenuItem>();
    EXPECT_EQ(c.caption, LineCountCaption());
    EXPECT_EQ(c.locked, count->Locked());
    EXPECT_EQ(c.maximum, count->MaxLineCount());
    EXPECT_EQ(std::vector<std::string>{"2"}, Fields(*count));
  }
}

// ---- the style edits

// One style row's edit: what the row reports, the zone's and the look's field it lands in,
// and the action word of its undo key ("()": the empty key).
struct StyleCase {
  const char* name;
  std::function<void(EditPanel&)> report;
  // Both getters return a double, so that plain numbers and colours can share one comparison.
  std::function<double(const DropZone&)> zoneValue;
  std::function<double(const StampraLook&)> lookValue;
  double expected;
  // The words begin with a space because they follow an id in the key, as " Moved" does for a
  // drag.
  const char* action;
};

// The colours used here are whole numbers that a double holds exactly, and two different ones lie
// much further apart than EXPECT_DOUBLE_EQ tolerates.
double Bits(plat::Color c) { return double(c.Value()); }

const std::vector<StyleCase>& StyleCases() {
  // Built at the first call and shared by the tests that follow. The entries take the fixture as a
  // parameter instead of capturing it, since each test runs on a fixture of its own. Only the
  // spacing row reports thousandths, 25 for a stored 0.025; the other numeric rows report the
  // value as it is stored.
  static const std::vector<StyleCase> cases = {
      {"spacing", [](EditPanel& t) { t.RowOf<SpacingMenuItem>()->OnValueChanged.Raise(25); },
       [](const DropZone& z) { return z.ImageSpacing; },
       [](const StampraLook& l) { return l.ImageSpacing; }, 0.025, " Spacing"},
      {"stroke weight",
       [](EditPanel& t) { t.RowOf<StrokeMenuItem>()->OnWeightChanged.Raise(0.004); },
       [](const DropZone& z) { return z.KeylineThickness; },
       [](const StampraLook& l) { return l.KeylineThickness; }, 0.004, " StrokeWeight"},
      {"stroke colour",
       [](EditPanel& t) {
         t.RowOf<StrokeMenuItem>()->OnColorChanged.Raise(plat::Color(0x00445566u));
       },
       [](const DropZone& z) { return Bits(z.KeylineColor); },
       [](const StampraLook& l) { return Bits(l.KeylineColor); }, double(0x00445566u), "()"},
      {"shadow blur", [](EditPanel& t) { t.RowOf<ShadowMenuItem>()->OnBlurChanged.Raise(0.03); },
       [](const DropZone& z) { return z.DropShadowBlur; },
       [](const StampraLook& l) { return l.DropShadowBlur; }, 0.03, " ShadowBlur"},
      {"shadow colour",
       [](EditPanel& t) {
         // Unlike the stroke's colour, whose step has the empty key, the shadow's colour is
         // recorded under a word of its own.
         t.RowOf<ShadowMenuItem>()->OnColorChanged.Raise(plat::Color(0x00778899u));
       },
       [](const DropZone& z) { return Bits(z.DropShadowColor); },
       [](const StampraLook& l) { return Bits(l.DropShadowColor); }, double(0x00778899u),
       " ShadowColor"},
      {"shadow direction",
       [](EditPanel& t) { t.RowOf<ShadowMenuItem>()->OnDirectionChanged.Raise(1.25); },
       [](const DropZone& z) { return z.DropShadowDirection; },
       [](const StampraLook& l) { return l.DropShadowDirection; }, 1.25, " ShadowDirection"},
      {"shadow distance",
       [](EditPanel& t) { t.RowOf<ShadowMenuItem>()->OnDistanceChanged.Raise(0.07); },
       [](const DropZone& z) { return z.DropShadowDistance; },
       [](const StampraLook& l) { return l.DropShadowDistance; }, 0.07, " ShadowDistance"},
      {"shadow opacity",
       [](EditPanel& t) { t.RowOf<ShadowMenuItem>()->OnOpacityChanged.Raise(0.6); },
       [](const DropZone& z) { return z.DropShadowAmount; },
       [](const StampraLook& l) { return l.DropShadowAmount; }, 0.6, " ShadowOpacity"},
  };
  return cases;
}

TEST_F(EditPanel, EachStyleRowWritesTheZoneAfterOneUndoPointAndUndoRestoresIt) {
  AddFrames(3);
  Open(false);
  for (const StyleCase& c : StyleCases()) {
    SCOPED_TRACE(c.name);
    // Repeated for each row, so that the single point expected below belongs to this edit and is
    // not a running total.
    Track(mZone);
    OpenEdit();
    const double before = c.zoneValue(*mZone);
    // The result is dropped on purpose: reading the count here leaves only the repaints caused by
    // the edit for the check below.
    Repaints();
    c.report(*this);
    EXPECT_DOUBLE_EQ(c.expected, c.zoneValue(*mZone));
    EXPECT_EQ(1u, mHistory.Points());
    EXPECT_EQ(c.action, LastKeyAction());
    EXPECT_LT(0u, Repaints());
    History::Instance().Undo();
    EXPECT_DOUBLE_EQ(before, c.zoneValue(*mZone));
    mControl->SetDropDown(nullptr);
  }
}

TEST_F(EditPanel, WithALookEachStyleRowWritesTheLookAndTheZoneAndUndoRestoresTheLook) {
  AddFrames(3);
  Open(true);
  for (const StyleCase& c : StyleCases()) {
    SCOPED_TRACE(c.name);
    // The history follows the look here, not the zone, so the undo is checked on the look alone.
    Track(mLook);
    OpenEdit();
    const double before = c.lookValue(*mLook);
    c.report(*this);
    EXPECT_DOUBLE_EQ(c.expected, c.lookValue(*mLook));
    // The edit lands in both objects, although the row displays the look's value.
    EXPECT_DOUBLE_EQ(c.expected, c.zoneValue(*mZone));
    EXPECT_EQ(1u, mHistory.Points());
    EXPECT_EQ(c.action, LastKeyAction());
    History::Instance().Undo();
    EXPECT_DOUBLE_EQ(before, c.lookValue(*mLook));
    mControl->SetDropDown(nullptr);
  }
}

TEST_F(EditPanel, ATypedSpacingIsStoredInThousandthsOfTheShorterSide) {
  AddFrames(3);
  Open(true);
  OpenEdit();
  // Typing takes the way through the field and the row's own event, which the style table skips by
  // raising the event itself. 25 becomes 25 / 1000 = 0.025.
  Type(*Child<FlatUITextField>(*RowOf<SpacingMenuItem>()), "25");
  EXPECT_DOUBLE_EQ(0.025, mZone->ImageSpacing);
  EXPECT_DOUBLE_EQ(0.025, mLook->ImageSpacing);
}

TEST_F(EditPanel, ASpacingTypedAndLeftByAClickOnThePageIsKept) {
  AddFrames(3);
  mZone->ImageSpacing = -1;  // the page's 0.005
  Open(false);
  OpenEdit();
  auto& field = *Child<FlatUITextField>(*RowOf<SpacingMenuItem>());
  mSurface.PaintAreas({});
  const int x = field.AbsoluteLeft() + field.Width() / 2, y = field.AbsoluteTop() + 5;
  mSurface.MouseDown(x, y);
  mSurface.MouseUp(x, y);
  // The "a" with a modifier held selects the whole text, so the digits replace the page's 5. Added
  // beside it they would give 255 or 525, not 25.
  plat::Keys::SetEventModifiers({false, true, false, false});
  mSurface.KeyDown("a");
  // The modifiers stay set until they are changed, so they are cleared before the digits, which
  // would otherwise arrive as shortcuts too.
  plat::Keys::SetEventModifiers({});
  mSurface.KeyDown("2");
  mSurface.KeyDown("5");
  // No Return was pressed, so it is this click that has to commit the text before the control
  // closes. The field goes away with the control and is not touched after this.
  mSurface.MouseDown(850, 900);
  mSurface.MouseUp(850, 900);
  EXPECT_DOUBLE_EQ(0.025, mZone->ImageSpacing);
  EXPECT_EQ(1u, mHistory.Points());
  EXPECT_EQ(nullptr, mCanvas->ChildControls()) << "the click still deselects";
}

TEST_F(EditPanel, ASliderGestureIsOneUndoPointButEachColourPickIsItsOwn) {
  AddFrames(3);
  Open(false);
  OpenEdit();
  auto spacing = RowOf<SpacingMenuItem>();
  // Three reports under the same key, 200 ms apart, merge into one step. The two colour picks
  // below come at the same pace but have the empty key, which does not merge: 1 + 2 = 3.
  for (int v : {10, 20, 30}) {
    spacing->OnValueChanged.Raise(v);
    mHistory.Advance(200);
  }
  EXPECT_EQ(1u, mHistory.Points());
  auto stroke = RowOf<StrokeMenuItem>();
  stroke->OnColorChanged.Raise(plat::Color(0x00010203u));
  mHistory.Advance(200);
  stroke->OnColorChanged.Raise(plat::Color(0x00040506u));
  EXPECT_EQ(3u, mHistory.Points());
}

TEST_F(EditPanel, TwoSeparateDragsOfTheSpacingSliderAreTwoUndoPoints) {
  AddFrames(3);
  Open(false);
  Track(mZone);
  OpenEdit();
  auto slider = Child<FlatUISlider>(*RowOf<SpacingMenuItem>());
  ASSERT_NE(nullptr, slider);
  const auto drag = [&](int by) {
    // The middle of the ball, worked out anew for each drag because the drag before has moved it.
    const int x = slider->AbsoluteLeft() + slider->SliderPosition() + slider->BallDiameter() / 2;
    const int y = slider->AbsoluteTop() + slider->Height() / 2;
    ASSERT_TRUE(mSurface.MouseDown(x, y));
    for (int step = 1; step <= 3; ++step) {
      mSurface.MouseDrag(x + by * step, y);
      // The gap between the two drags is also 200 ms, no longer than the gap between steps. The
      // second undo point therefore comes from the release and not from the passing of time.
      mHistory.Advance(200);
    }
    mSurface.MouseUp(x + 3 * by, y);
  };
  drag(5);
  EXPECT_EQ(1u, mHistory.Points());
  // The release ended the gesture: a later drag of the same slider is a step of its own.
  drag(5);
  EXPECT_EQ(2u, mHistory.Points());
}

TEST_F(EditPanel, ASpacingEditTellsTheOwnerOnlyOnAPageThatGrowsWithItsContent) {
  AddFrames(3);
  for (bool dynamicHeight : {false, true}) {
    SCOPED_TRACE(dynamicHeight);
    mCanvas->DynamicHeightMode = dynamicHeight;
    Open(false);
    // The counter runs on across both rounds, so it is set back before the edits of each.
    mCanvasSizeChanges = 0;
    OpenEdit();
    RowOf<SpacingMenuItem>()->OnValueChanged.Raise(12);
    RowOf<StrokeMenuItem>()->OnWeightChanged.Raise(0.01);
    RowOf<ShadowMenuItem>()->OnBlurChanged.Raise(0.01);
    // Three edits are made but at most one call is expected: stroke weight and shadow blur do not
    // report a size change even on a growing page.
    EXPECT_EQ(dynamicHeight ? 1 : 0, mCanvasSizeChanges);
  }
}

// ---- the layout edits

TEST_F(EditPanel, ALineTypeOtherThanRowsLaysTheZoneOutInColumns) {
  AddFrames(6);
  // Starting in columns makes the first case, "Rows", a real change.
  mZone->LineStyle = 1;
  Open(false);
  const struct {
    const char* picked;
    int style;
    const char* caption;
  } cases[] = {{"Rows", 0, "Rows"}, {"Columns", 1, "Columns"}, {"Diagonal", 1, "Columns"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    Track(mZone);
    OpenEdit();
    // Marked invalid by hand, so that finding it valid afterwards proves that the edit itself laid
    // the zone out.
    mZone->LayoutInvalid = true;
    RowOf<LineTypeMenuItem>()->OnLineTypeChanged.Raise(c.picked);
    EXPECT_EQ(c.style, mZone->LineStyle);
    EXPECT_EQ(c.caption, LineCountCaption());
    EXPECT_FALSE(mZone->LayoutInvalid);  // laid out at once
    // The advanced row has to follow the new layout, with one line for each entry of RowSizes.
    EXPECT_EQ(mZone->RowSizes.size(), RowOf<AdvancedLayoutMenuItem>()->Lines().size());
    EXPECT_EQ(1u, mHistory.Points());
    EXPECT_EQ("()", LastKeyAction());  // the empty key
    mControl->SetDropDown(nullptr);
  }
}

TEST_F(EditPanel, ChoosingALineCountFixesItFreesEveryLineAndIsUndoneAsOneStep) {
  AddFrames(6);
  mZone->LineStyle = 0;
  mZone->DynamicLineCount = true;
  Open(false);
  // The layout fills the row sizes and their locks; before it there may be nothing to lock.
  mZone->GenerateLayout();
  ASSERT_FALSE(mZone->RowSizeLocked.empty());
  // With every line locked beforehand, the check that all are free afterwards can only pass if the
  // edit cleared the locks.
  mZone->RowSizeLocked.assign(mZone->RowSizeLocked.size(), true);
  const std::string rowsBefore = mZone->RowSizeString();
  const int countBefore = mZone->LineCount;
  // Always differs from the automatic count, so that the edit changes something: 3 becomes 2, and
  // any other count becomes 3.
  const int chosen = countBefore == 3 ? 2 : 3;
  Track(mZone);
  OpenEdit();
  RowOf<LineCountMenuItem>()->OnValueChanged.Raise(chosen);
  EXPECT_FALSE(mZone->DynamicLineCount);
  EXPECT_EQ(chosen, mZone->LineCount);
  EXPECT_EQ(std::vector<bool>(std::size_t(chosen), false), mZone->RowSizeLocked);
  EXPECT_EQ(std::size_t(chosen), RowOf<AdvancedLayoutMenuItem>()->Lines().size());
  EXPECT_EQ(" LineCount", LastKeyAction());
  EXPECT_EQ(0, mCanvasSizeChanges);

  History::Instance().Undo();
  EXPECT_TRUE(mZone->DynamicLineCount);
  EXPECT_EQ(countBefore, mZone->LineCount);
  EXPECT_EQ(rowsBefore, mZone->RowSizeString());
}

TEST_F(EditPanel, LockingTheCountKeepsItWithoutAnUndoPointUnlockingLaysOutAgain) {
  AddFrames(6);
  mZone->LineStyle = 0;
  Open(false);
  mZone->DynamicLineCount = true;
  mZone->GenerateLayout();
  const int automatic = mZone->LineCount;
  Track(mZone);
  OpenEdit();
  auto row = RowOf<LineCountMenuItem>();

  // Locking only fixes the count the layout has already found. The number of lines stays the same,
  // and no step is recorded.
  row->OnLockChanged.Raise(true);
  EXPECT_FALSE(mZone->DynamicLineCount);
  EXPECT_EQ(automatic, mZone->LineCount);
  EXPECT_EQ(0u, mHistory.Points());
  EXPECT_EQ(std::vector<std::string>{std::to_string(automatic)}, Fields(*row));

  // A count chosen by hand, then given back to the layout.
  mZone->LineCount = automatic + 1;
  // The count written by hand is one too many for the automatic layout. With an automatic 2 it was
  // 3, and unlocking must bring back 2 in the zone and in the open row's field.
  row->OnLockChanged.Raise(false);
  EXPECT_TRUE(mZone->DynamicLineCount);
  EXPECT_EQ(automatic, mZone->LineCount);
  EXPECT_FALSE(mZone->LayoutInvalid);
  EXPECT_EQ(std::vector<std::string>{std::to_string(automatic)}, Fields(*row));
  EXPECT_EQ(1u, mHistory.Points());
  EXPECT_EQ(" Unlocked", LastKeyAction());
  EXPECT_EQ(std::size_t(automatic), RowOf<AdvancedLayoutMenuItem>()->Lines().size());

  History::Instance().Undo();
  EXPECT_FALSE(mZone->DynamicLineCount);
  // Undo returns to the state just before the unlocking, with the hand-set count fixed, not to the
  // automatic count from before the lock.
  EXPECT_EQ(automatic + 1, mZone->LineCount);
}

TEST_F(EditPanel, OnAGrowingPageEveryLineCountEditTellsTheOwner) {
  AddFrames(6);
  mCanvas->DynamicHeightMode = true;
  Open(false);
  OpenEdit();
  auto row = RowOf<LineCountMenuItem>();
  row->OnValueChanged.Raise(2);
  row->OnLockChanged.Raise(true);
  row->OnLockChanged.Raise(false);
  // One call each for the count, the lock and the unlock. Locking counts as well, though it
  // records no undo step.
  EXPECT_EQ(3, mCanvasSizeChanges);
  // The advanced row has a size event of its own, which the control passes on to its owner as the
  // fourth call.
  RowOf<AdvancedLayoutMenuItem>()->OnCanvasSizeChanged.Raise();
  EXPECT_EQ(4, mCanvasSizeChanges);
}

// ---- binding

// A kind that replaces one edit, as the collage and branding kinds do.
class OwnSpacing : public PanelControl {
 public:
  using PanelControl::PanelControl;
  std::vector<double> mSpacings;

 protected:
  // Does not call the base version, so what that does, the conversion to a fraction, the write to
  // the zone and the undo point, does not happen. The value is kept as the row reported it.
  void SpacingChanged(SpacingMenuItem&, double value) override { mSpacings.push_back(value); }
};

TEST_F(EditPanel, ARowReachesTheReplacementOfADerivedKind) {
  AddFrames(3);
  mZone->ImageSpacing = 0.01;
  auto control = Open<OwnSpacing>(false);
  OpenEdit();
  RowOf<SpacingMenuItem>()->OnValueChanged.Raise(40);
  // The raw 40 arrives, not 0.04, which shows that the row's event leads to the override directly.
  EXPECT_EQ(std::vector<double>{40}, control->mSpacings);
  EXPECT_DOUBLE_EQ(0.01, mZone->ImageSpacing);
  EXPECT_EQ(0u, mHistory.Points());
}

TEST_F(EditPanel, AnOwnerMayCloseTheControlWhileARowsEditTellsItTheSizeChanged) {
  AddFrames(6);
  mZone->LineStyle = 0;
  mCanvas->DynamicHeightMode = true;
  Open(false);
  mZone->GenerateLayout();
  // Fixed after the layout has run, so that the unlocking below has a change to make and must lay
  // the zone out again.
  mZone->DynamicLineCount = false;
  OpenEdit();
  auto row = RowOf<LineCountMenuItem>();
  // The branding view clears the selection, which closes the control and its panel.
  mControl->OnCanvasSizeChanged.Bind([this] { mCanvas->SetChildControls(nullptr); });
  std::weak_ptr<DropZoneControl> control = mControl;
  // With the test's own pointer gone, closing the control from the callback can destroy it while
  // the edit that raised the event is still running. The weak pointer tells afterwards whether it
  // is gone.
  mControl.reset();

  row->OnLockChanged.Raise(false);
  EXPECT_TRUE(control.expired());
  // The test still holds the row, so it can be asked for its parent after the panel has been
  // closed.
  EXPECT_EQ(nullptr, row->Parent());
  // The edit reached the zone in full: the count is automatic again and the layout is valid,
  // although the control did not outlive the call.
  EXPECT_TRUE(mZone->DynamicLineCount);
  EXPECT_FALSE(mZone->LayoutInvalid);
}

}  // namespace
