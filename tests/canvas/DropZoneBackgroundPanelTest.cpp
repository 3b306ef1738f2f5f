// The drop-zone control's background drop-down: opening and closing it, its rows for a zone
// edited alone or with a look, what they show, and each row's edit with its undo point (or,
// for the look's border and extension, none, and the owner told the canvas may resize).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DropZonePanelHost.h"
#include "canvas/BackgroundMenuItem.h"
#include "canvas/StampraBGMenuItem.h"
#include "canvas/StampraExtensionMenuItem.h"
#include "toolkit/FlatUIPopupMenu.h"

namespace {

using Side = StampraLook::Extension;

// Opens the drop-zone control on a zone of three frames and works its background panel from both
// ends: the rows must show what the zone or look holds, and events raised on a row must write back
// to it. Open(false) edits the zone alone and Open(true) edits it with mLook, which decides the
// kinds of rows. Open comes first, then OpenBackground, then RowOf, since rows exist only while
// the panel is open. mHistory counts undo points on a manual clock, and mCanvasSizeChanges counts
// what the owner was told.
struct BackgroundPanel : zonepanel::ZonePanelTest {
  BackgroundPanel() { AddFrames(3); }
  // Calls the bar button's handler directly. The handler toggles, so calling this while the
  // background panel is already open would close it and fail the check; loops clear the drop-down
  // first.
  SubMenuPanelPtr OpenBackground() {
    mControl->BackColorButton(mButton);
    auto panel = mControl->DropDown();
    EXPECT_NE(nullptr, panel);
    return panel;
  }
  // The kinds of the panel's rows, top to bottom.
  std::vector<std::string> Kinds() const {
    // Needs an open panel. Children of other kinds add nothing to the result.
    std::vector<std::string> kinds;
    for (const auto& child : mControl->DropDown()->Children) {
      if (std::dynamic_pointer_cast<BackgroundMenuItem>(child)) kinds.push_back("Background");
      if (std::dynamic_pointer_cast<StampraBGMenuItem>(child)) kinds.push_back("LookBackground");
      if (std::dynamic_pointer_cast<StampraExtensionMenuItem>(child)) kinds.push_back("Extension");
    }
    return kinds;
  }
};

TEST_F(BackgroundPanel, TheButtonOpensAFreshPanelUnderTheBarAndASecondPressClosesIt) {
  Open(false);
  mControl->Edit(mButton);
  auto edit = mControl->DropDown();
  ASSERT_EQ("Style", edit->IdString);

  auto first = OpenBackground();
  EXPECT_EQ(nullptr, edit->Parent());  // the edit panel is replaced
  EXPECT_EQ("BackgroundColor", first->IdString);
  EXPECT_EQ(mControl->Menu, first->Parent());
  // The panel is a child of the bar, so its top counts from the bar's top: the bar's height and a
  // gap of 3.
  EXPECT_EQ(mControl->Menu->Height() + 3, first->Top());
  EXPECT_EQ(220, first->Width());

  mControl->BackColorButton(mButton);
  EXPECT_EQ(nullptr, mControl->DropDown());
  // The first panel is still held here, so its address can't be reused and the inequality proves a
  // new object.
  EXPECT_NE(first, OpenBackground());
}

TEST_F(BackgroundPanel, TheBarsBackgroundButtonOpensAndClosesThePanel) {
  Open(false);
  // Goes through the button on the bar, found by its tooltip, and so covers the wiring that
  // OpenBackground bypasses.
  PressBarButton(DropZoneControl::kBackColorToolTip());
  ASSERT_NE(nullptr, mControl->DropDown());
  EXPECT_EQ("BackgroundColor", mControl->DropDown()->IdString);
  PressBarButton(DropZoneControl::kBackColorToolTip());
  EXPECT_EQ(nullptr, mControl->DropDown());
}

TEST_F(BackgroundPanel, PanelIsCentredUnderThePressedButtonButKeptWithinTheBar) {
  Open(false);
  // Centring gives 200 + 20 - 110 = 110. A button at 0 would give -90, which becomes 0. At 300 the
  // centred 210 is held back to 400 - 220 - 40 - 1 = 139, the 40 being the bar's height. A bar of
  // 150 is narrower than the panel, and the left edge stays at 0.
  const struct {
    int menuWidth, buttonLeft, left;
  } cases[] = {{400, 0, 0}, {400, 200, 110}, {400, 300, 139}, {150, 60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttonLeft);
    mControl->Menu->SetWidth(c.menuWidth);
    mControl->Menu->SetHeight(40);
    mButton.SetLeft(c.buttonLeft);
    // Closes the panel of the previous case; otherwise the next press would only close it.
    mControl->SetDropDown(nullptr);
    EXPECT_EQ(c.left, OpenBackground()->Left());
  }
}

TEST_F(BackgroundPanel, AZoneAloneHasOneRowShowingItsBackgroundAndBuffers) {
  mZone->BackgroundColor = plat::Color(0x80336699u);
  mZone->OuterBufferHorizontal = 0.02;
  mZone->OuterBufferVertical = 0.07;
  Open(false);
  auto panel = OpenBackground();
  EXPECT_EQ(std::vector<std::string>{"Background"}, Kinds());
  auto row = RowOf<BackgroundMenuItem>();
  EXPECT_EQ(220, row->Width());
  EXPECT_EQ(4 + row->Height(), panel->Height());
  EXPECT_EQ(plat::Color(0x80336699u), row->RGBAColor());
  // Opacity, horizontal and vertical buffer.
  EXPECT_EQ((std::vector<std::string>{"50", "20", "70"}), Fields(*row));
}

TEST_F(BackgroundPanel, WithALookTheLooksBackgroundRowLiesAboveItsExtensionRow) {
  Open(true);
  // Set after the control has opened but before the panel has: the rows take their values when the
  // panel is built.
  mLook->BackgroundColor = plat::Color(0x00445566u);
  mLook->Spacing = 0.03;
  mLook->ExtensionAmount = 0.1;
  mLook->ExtensionSide = Side::Left;
  auto panel = OpenBackground();
  EXPECT_EQ((std::vector<std::string>{"LookBackground", "Extension"}), Kinds());
  auto background = RowOf<StampraBGMenuItem>();
  auto extension = RowOf<StampraExtensionMenuItem>();
  EXPECT_EQ(220, background->Width());
  EXPECT_EQ(220, extension->Width());
  EXPECT_EQ(4, background->Top());
  EXPECT_EQ(background->Top() + background->Height(), extension->Top());
  EXPECT_EQ(plat::Color(0x00445566u), SwatchColor(*background));
  EXPECT_EQ(std::vector<std::string>{"30"}, Fields(*background));
  // The extension field has another scale than the border: 0.1 shows as 50, a factor of 500, while
  // the border's 0.03 shows as 30.
  EXPECT_EQ(std::vector<std::string>{"50"}, Fields(*extension));
  EXPECT_EQ("Left", Child<FlatUIPopupMenu>(*extension)->Text());
}

// ---- the edits

TEST_F(BackgroundPanel, EachZoneRowWritesTheZoneAfterOneUndoPointAndUndoRestoresIt) {
  const struct {
    const char* name;
    std::function<void(BackgroundPanel&)> report;
    // Reads the edited value as a double so colours and buffers share one comparison; a 32-bit
    // colour fits in a double exactly.
    std::function<double(const DropZone&)> value;
    double expected;
    const char* action;
  } cases[] = {
      {"colour",
       [](BackgroundPanel& t) {
         t.RowOf<BackgroundMenuItem>()->OnColorChanged.Raise(plat::Color(0x40112233u));
       },
       [](const DropZone& z) { return double(z.BackgroundColor.Value()); }, double(0x40112233u),
       " BackColor"},
      {"horizontal buffer",
       [](BackgroundPanel& t) { t.RowOf<BackgroundMenuItem>()->OnHSpacingChanged.Raise(0.04); },
       [](const DropZone& z) { return z.OuterBufferHorizontal; }, 0.04, " HSpacing"},
      {"vertical buffer",
       [](BackgroundPanel& t) { t.RowOf<BackgroundMenuItem>()->OnVSpacingChanged.Raise(0.06); },
       [](const DropZone& z) { return z.OuterBufferVertical; }, 0.06, " VSpacing"},
  };
  Open(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Track(mZone);
    OpenBackground();
    const double before = c.value(*mZone);
    // Cleared after the panel has opened, so a true value below can only come from the edit.
    mZone->LayoutInvalid = false;
    c.report(*this);
    EXPECT_DOUBLE_EQ(c.expected, c.value(*mZone));
    EXPECT_TRUE(mZone->LayoutInvalid);  // the zone is drawn again
    EXPECT_EQ(1u, mHistory.Points());
    EXPECT_EQ(c.action, LastKeyAction());
    EXPECT_EQ(0, mCanvasSizeChanges);
    History::Instance().Undo();
    EXPECT_DOUBLE_EQ(before, c.value(*mZone));
    // Leaves no panel open, so the next case's press opens one instead of closing it.
    mControl->SetDropDown(nullptr);
  }
}

TEST_F(BackgroundPanel, ABufferDragIsOneUndoPointAndTheOtherBufferStartsANewOne) {
  Open(false);
  OpenBackground();
  auto row = RowOf<BackgroundMenuItem>();
  // The steps lie 200 ms apart and still merge. The vertical edit follows after the same 200 ms,
  // so its new undo point comes from the change of action, not from the pause.
  for (double v : {0.01, 0.02, 0.03}) {
    row->OnHSpacingChanged.Raise(v);
    mHistory.Advance(200);
  }
  EXPECT_EQ(1u, mHistory.Points());
  row->OnVSpacingChanged.Raise(0.01);
  EXPECT_EQ(2u, mHistory.Points());
}

TEST_F(BackgroundPanel, WithALookTheChosenColourGoesToTheLookAndTheZonePaintsNone) {
  // Starts as solid white, so the test can see the zone's own colour being taken away.
  mZone->BackgroundColor = plat::Color(0x00FFFFFFu);
  Open(true);
  Track(mLook);
  OpenBackground();
  RowOf<StampraBGMenuItem>()->OnColorChanged.Raise(plat::Color(0x00102030u));
  EXPECT_EQ(plat::Color(0x00102030u), mLook->BackgroundColor);
  // A high byte of FF is fully transparent and 00 is solid, so the look's colour isn't covered by
  // the zone's.
  EXPECT_EQ(plat::Color(0xFF000000u), mZone->BackgroundColor);
  EXPECT_EQ(" BackColor", LastKeyAction());
  History::Instance().Undo();
  EXPECT_EQ(plat::Color(0x00000000u), mLook->BackgroundColor);
}

TEST_F(BackgroundPanel, TheLooksBorderAndExtensionTakeNoUndoPointAndTellTheOwnerEachTime) {
  Open(true);
  Track(mLook);
  OpenBackground();
  auto background = RowOf<StampraBGMenuItem>();
  auto extension = RowOf<StampraExtensionMenuItem>();

  mZone->LayoutInvalid = false;
  background->OnSpacingChanged.Raise(0.05);
  EXPECT_DOUBLE_EQ(0.05, mLook->Spacing);
  // The value belongs to the look, but it is the zone that has to be laid out again.
  EXPECT_TRUE(mZone->LayoutInvalid);
  EXPECT_EQ(1, mCanvasSizeChanges);

  extension->OnDirectionChanged.Raise(Side::Right);
  EXPECT_EQ(Side::Right, mLook->ExtensionSide);
  EXPECT_EQ(2, mCanvasSizeChanges);

  extension->OnSizeChanged.Raise(0.15);
  // The same size a second time is still passed on: two calls before, two here, four in all.
  extension->OnSizeChanged.Raise(0.15);
  EXPECT_DOUBLE_EQ(0.15, mLook->ExtensionAmount);
  EXPECT_EQ(4, mCanvasSizeChanges);
  EXPECT_EQ(0u, mHistory.Points());
}

TEST_F(BackgroundPanel, AnOwnerMayCloseTheControlWhileTheBorderEditTellsIt) {
  Open(true);
  OpenBackground();
  auto background = RowOf<StampraBGMenuItem>();
  mControl->OnCanvasSizeChanged.Bind([this] { mCanvas->SetChildControls(nullptr); });
  std::weak_ptr<DropZoneControl> control = mControl;
  // Drops the test's own reference, leaving the control to its other owners, so the handler above
  // can end its life in the middle of the event. The row is held separately and outlives the
  // Raise.
  mControl.reset();
  background->OnSpacingChanged.Raise(0.02);
  EXPECT_TRUE(control.expired());
  // The look keeps the new border although the control went away during the edit.
  EXPECT_DOUBLE_EQ(0.02, mLook->Spacing);
}

}  // namespace
