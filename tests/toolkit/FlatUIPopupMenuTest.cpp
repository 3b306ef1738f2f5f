// The popup menu: its selection number, opening down or up by the host's size and fitting
// inside it, hovering, choosing a row only by a press on it, and painting with and without
// its pictures.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TextTestSupport.h"
#include "foundation/Theme.h"
#include "toolkit/FlatUIPopupMenu.h"
#include "toolkit/ToolkitPictures.h"

using namespace texttest;

namespace {

// Pictures standing in for the resources: an opaque arrows square and a green check.
plat::PicturePtr TestPicture(const std::string& name) {
  // Two sizes, so the tests can tell scaling from plain copying: the arrows are 32 pixels square
  // although the control shows its mark 16 high. An unknown name gets null, as the null provider
  // case does for every name.
  if (name == "UpDownArrowsIcon") {
    auto arrows = plat::Picture::Create(32, 32);
    arrows->Fill(plat::Color(0x00FF0000u));
    return arrows;
  }
  if (name == "MiniCheckIcon") {
    auto check = plat::Picture::Create(8, 8);
    check->Fill(plat::Color(0x0000FF00u));
    return check;
  }
  return nullptr;
}

// The menu sits in a container, not directly on the root, so its place on the screen is the sum of
// two offsets: 60 + 40 = 100 across and 30 + 20 = 50 down. Mouse coordinates in the tests are
// screen ones and rely on that sum, and moving the container moves the menu without touching its
// own Left or Top.
struct PopupMenuTest : HostTest {
  std::shared_ptr<FlatUIObject> panel = std::make_shared<FlatUIObject>();
  std::shared_ptr<FlatUIPopupMenu> menu = std::make_shared<FlatUIPopupMenu>();
  std::vector<std::string> changes;

  PopupMenuTest() {
    ToolkitPictures::SetProvider(TestPicture);
    panel->Reposition(60, 30, 400, 400);
    root->AddChild(panel);
    menu->Reposition(40, 20, 90, 20);  // absolute (100, 50)
    panel->AddChild(menu);
    // An empty list is the tests' proof that nothing was chosen, since choosing reports the row's
    // text even when the selection stays the same.
    menu->OnChange.Bind([this](const std::string& text) { changes.push_back(text); });
  }
  // The provider is set through a static call and would outlive this fixture, so it is cleared for
  // whichever test runs next.
  ~PopupMenuTest() override { ToolkitPictures::SetProvider(nullptr); }

  void ThreeRows() { menu->AddRows({"One", "Two", "Three"}); }
  // Presses and releases 20 pixels right and 5 down from the menu's corner. The press opens the
  // list with a row lying over that very point, and the release then falls on the row without
  // choosing it. The point is fixed, so a test that moves the control has to click by other means.
  void Open() {
    surface.MouseDown(120, 55);
    surface.MouseUp(120, 55);
  }
  // The popup is a child of the root, so its own Left and Top are already screen coordinates. The
  // list must be open, because the popup is dereferenced unchecked.
  plat::Rect PanelBox() const {
    const auto& p = menu->Popup();
    return plat::Rect{p->Left(), p->Top(), p->Width(), p->Height()};
  }
};

// Six rows would make 5 a valid index, naming "6", yet it does not come back to life. The index is
// read here while it is out of range, before the rows are added; the next test sets one with no
// rows at all and reads it only after they exist.
TEST_F(PopupMenuTest, AnIndexOutsideTheListReadsMinusOneAndStaysSo) {
  ThreeRows();
  menu->SetListIndex(5);
  EXPECT_EQ(-1, menu->ListIndex());
  menu->AddRows({"4", "5", "6"});
  EXPECT_EQ(-1, menu->ListIndex());
  EXPECT_EQ("", menu->Text());
}

TEST_F(PopupMenuTest, AnIndexSetBeforeTheRowsBecomesValidOnceTheyExist) {
  menu->SetListIndex(1);
  ThreeRows();
  EXPECT_EQ(1, menu->ListIndex());
  EXPECT_EQ("Two", menu->Text());
  // Index 1 named "Two"; with row 0 gone the list is "Two", "Three", and the same 1 names "Three".
  // Neither setting the index nor removing a row from code raises OnChange.
  menu->RemoveRow(0);
  EXPECT_EQ("Three", menu->Text()) << "the number stays, naming the next row";
  EXPECT_TRUE(changes.empty());
}

// Inserting accepts 0 up to and including the row count, so 3 appends to three rows, while
// removing stops at the last row, 2. The exact list at the end also shows that the refused calls
// changed nothing.
TEST_F(PopupMenuTest, RowsOutsideTheListAreRefused) {
  ThreeRows();
  EXPECT_THROW(menu->InsertRow(4, "x"), std::exception);
  EXPECT_THROW(menu->RemoveRow(3), std::exception);
  EXPECT_THROW(menu->RemoveRow(-1), std::exception);
  menu->InsertRow(3, "Four");
  EXPECT_EQ((std::vector<std::string>{"One", "Two", "Three", "Four"}), menu->List);
}

TEST_F(PopupMenuTest, ThePanelOpensDownwardWithTheFirstRowOverTheControl) {
  ThreeRows();
  Open();
  ASSERT_TRUE(menu->Popup());
  // From the control at (100, 50), 90 by 20: the panel starts 2 pixels in and 2 up, is 90 - 4 = 86
  // wide and 3 * 20 + 4 = 64 high. With its 2-pixel margin, row 0 then lands at y 50, exactly over
  // the control.
  EXPECT_EQ((plat::Rect{102, 48, 86, 64}), PanelBox());
  EXPECT_EQ(root, menu->Popup()->Parent());
  EXPECT_EQ(menu->Popup(), root->Children.back());
  for (int i = 0; i < 3; ++i) {
    const auto& row = menu->PopupRows()[size_t(i)];
    EXPECT_EQ((plat::Rect{2, 2 + 20 * i, 82, 20}),
              (plat::Rect{row->Left(), row->Top(), row->Width(), row->Height()}));
    // The row's text starts at 16, which leaves the space to its left for the check picture.
    EXPECT_EQ(16, row->Children.front()->Left());
  }
  EXPECT_EQ(0, menu->MouseOverIndex());
  EXPECT_TRUE(menu->HasFocus());
}

// Downward the panel would end at 48 + 64 = 112, below a host 100 high. Upward the last row is the
// one laid over the control: its offset in the panel is 2 + 2 * 20 = 42, so the panel's top is 50
// - 42 = 8, and that last row starts out highlighted.
TEST_F(PopupMenuTest, NearTheHostsBottomThePanelOpensUpward) {
  ThreeRows();
  surface.Resize(1000, 100);
  Open();
  EXPECT_EQ((plat::Rect{102, 8, 86, 64}), PanelBox());
  EXPECT_EQ(50, menu->Popup()->Top() + menu->PopupRows().back()->Top());
  EXPECT_EQ(2, menu->MouseOverIndex());
}

// Eight rows need 8 * 20 + 4 = 164 pixels. Opening upward from the control would put the top at 72
// - 164 = -92, so it is held at 0.
TEST_F(PopupMenuTest, AnUpwardPanelStaysInsideTheHost) {
  for (int i = 0; i < 8; ++i) menu->AddRow("Row " + std::to_string(i));
  surface.Resize(1000, 120);
  Open();
  EXPECT_EQ(0, menu->Popup()->Top());
  EXPECT_EQ(7, menu->MouseOverIndex());
}

TEST_F(PopupMenuTest, AListTallerThanTheHostIsCutToItAndScrollsWithTheHighlightInView) {
  for (int i = 0; i < 8; ++i) menu->AddRow("Row " + std::to_string(i));
  surface.Resize(1000, 120);
  Open();
  ASSERT_TRUE(menu->Popup());
  EXPECT_EQ((plat::Rect{102, 0, 86, 120}), PanelBox()) << "164 pixels of rows in a 120-pixel host";
  // Row positions are relative to the panel and change as the list scrolls, so they are computed
  // afresh on each call.
  const auto rowBox = [this](int i) {
    const auto& row = menu->PopupRows()[size_t(i)];
    return plat::Rect{menu->Popup()->Left() + row->Left(), menu->Popup()->Top() + row->Top(),
                      row->Width(), row->Height()};
  };
  EXPECT_EQ(7, menu->MouseOverIndex());
  EXPECT_GE(rowBox(7).Top, 0);
  EXPECT_LE(rowBox(7).Bottom(), 120) << "the highlighted row is on the screen";

  // Row 0 lies above the host until the wheel brings it down.
  EXPECT_LT(rowBox(0).Top, 0);
  // Ten steps are more than the 44 pixels (164 - 120) that the rows overhang, so both turns of the
  // wheel run into an end. At the top row 0 rests at the 2-pixel margin; at the bottom row 7 ends
  // at 162 - 44 = 118, the same margin from the lower edge.
  surface.MouseWheel(120, 60, 0, -10);
  EXPECT_EQ(2, rowBox(0).Top);
  surface.MouseWheel(120, 60, 0, 10);
  EXPECT_EQ(118, rowBox(7).Bottom()) << "scrolling stops at the last row";
  surface.MouseWheel(120, 60, 0, -10);
  // Scrolled to the top, row 0 covers y 2 to 21, so 12 hits it. The hit test has to follow the
  // scrolled positions for the press below to choose "Row 0".
  surface.MouseMove(120, 12);
  EXPECT_EQ(0, menu->MouseOverIndex());
  surface.MouseDown(120, 12);
  EXPECT_EQ((std::vector<std::string>{"Row 0"}), changes);
  EXPECT_FALSE(menu->Popup());
}

TEST_F(PopupMenuTest, AMenuWithoutRowsTakesTheFocusAndOpensNothing) {
  Open();
  EXPECT_TRUE(menu->HasFocus());
  EXPECT_FALSE(menu->Popup());
}

TEST_F(PopupMenuTest, APressOnARowChoosesItOnceAndCloses) {
  ThreeRows();
  Open();
  // Holding the panel here lets the test ask for its parent after the menu has let go of it.
  const FlatUIObjectPtr opened = menu->Popup();
  surface.MouseMove(120, 90);  // over row 2 ("Three")
  EXPECT_EQ(2, menu->MouseOverIndex());
  surface.MouseDown(120, 90);
  surface.MouseUp(120, 90);
  EXPECT_EQ((std::vector<std::string>{"Three"}), changes);
  EXPECT_EQ(2, menu->ListIndex());
  EXPECT_FALSE(menu->Popup());
  EXPECT_FALSE(opened->Parent());
  EXPECT_FALSE(menu->HasFocus());
}

// OnChange reports the act of choosing, not a difference: index 0 was already set, and picking row
// 0 still raises it.
TEST_F(PopupMenuTest, ChoosingTheSelectedRowAgainReportsItAgain) {
  ThreeRows();
  menu->SetListIndex(0);
  Open();
  surface.MouseDown(120, 55);
  EXPECT_EQ((std::vector<std::string>{"One"}), changes);
}

TEST_F(PopupMenuTest, LosingTheFocusWithARowStillHighlightedChoosesNothing) {
  // The first row is highlighted at opening although the pointer never went there.
  const auto clickElsewhere = [this] { surface.MouseDown(700, 600); };
  const auto otherWidgetTakesFocus = [this] {
    auto other = std::make_shared<FlatUIObject>();
    root->AddChild(other);
    other->SetHasFocus(true);
  };
  // Both ways of losing the focus must close the list while row 0 is still highlighted, since the
  // highlight alone is no choice. The rows are deleted after each pass so that the next one starts
  // with three again.
  for (const auto& loseFocus :
       std::vector<std::function<void()>>{clickElsewhere, otherWidgetTakesFocus}) {
    ThreeRows();
    Open();
    ASSERT_EQ(0, menu->MouseOverIndex());
    loseFocus();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(-1, menu->ListIndex());
    EXPECT_FALSE(menu->Popup());
    menu->DeleteAllRows();
  }
}

// Unlike the test above, the pointer really enters the rows and leaves them, which clears the
// highlight to -1 before the click that closes the list.
TEST_F(PopupMenuTest, LeavingTheRowsThenClickingElsewhereChoosesNothing) {
  ThreeRows();
  Open();
  surface.MouseMove(120, 55);
  surface.MouseMove(700, 600);
  EXPECT_EQ(-1, menu->MouseOverIndex());
  surface.MouseDown(700, 600);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(menu->Popup());
}

TEST_F(PopupMenuTest, DeletePopupClosesWithoutChoosing) {
  ThreeRows();
  Open();
  menu->DeletePopup();
  EXPECT_FALSE(menu->Popup());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(panel, root->Children.back());
}

// The open list owns the keyboard: Escape closes it choosing nothing, and no key reaches
// the widgets beneath (a window's own Escape or Return). A later press on the control opens
// the list again instead of picking the row that lay over it.
TEST_F(PopupMenuTest, EscapeClosesTheOpenListChoosingNothingAndNoKeyLeaksBeneath) {
  std::vector<std::string> beneath;
  // Returning false marks the key as not handled; the handler only records what reaches the root
  // past the open list.
  root->OnKeyDown.Bind([&beneath](const std::string& key) {
    beneath.push_back(key);
    return false;
  });
  ThreeRows();
  Open();
  surface.MouseMove(120, 75);  // over the second row
  for (const char key : {kDown[0], kUp[0], 'x'}) {
    Press(std::string(1, key));
    EXPECT_TRUE(menu->Popup()) << int(key);
  }
  Press(kEscape);
  EXPECT_FALSE(menu->Popup());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(-1, menu->ListIndex());
  EXPECT_TRUE(beneath.empty());
  Open();
  EXPECT_TRUE(menu->Popup());
  EXPECT_TRUE(changes.empty());
  Press(kEscape);
  Press(kEscape);  // closed, the control takes no keys
  EXPECT_EQ(std::vector<std::string>{kEscape}, beneath);
}

// The arrows move the highlight from where it is, stopping at the ends, and Return chooses
// it as a press on it would; with no row highlighted Return chooses nothing.
TEST_F(PopupMenuTest, ArrowsMoveTheHighlightAndReturnChoosesIt) {
  // Each case opens with row 0 highlighted. Four Downs go 1, 2, 2, 2, and Down, Up, Up goes 1, 0,
  // 0: the highlight stops at an end and does not wrap round.
  ThreeRows();
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int highlighted;     // before Return
    const char* chosen;  // null: nothing
  };
  const Case cases[] = {
      {"Down from the first row", {kDown}, 1, "Two"},
      {"Down past the last row stops there", {kDown, kDown, kDown, kDown}, 2, "Three"},
      {"Up past the first row stops there", {kDown, kUp, kUp}, 0, "One"},
      {"Return at once chooses the row over the control", {}, 0, "One"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    Open();
    ASSERT_TRUE(menu->Popup());
    for (const std::string& key : c.keys) EXPECT_TRUE(Press(key));
    EXPECT_EQ(c.highlighted, menu->MouseOverIndex());
    EXPECT_TRUE(Press(kReturn));
    EXPECT_FALSE(menu->Popup());
    EXPECT_FALSE(menu->HasFocus());
    EXPECT_EQ(std::vector<std::string>{c.chosen}, changes);
    EXPECT_EQ(c.chosen, menu->Text());
  }
  changes.clear();
  Open();
  // The pointer has to enter the rows before it can leave them; going out takes the highlight from
  // row 0 to none.
  surface.MouseMove(120, 55);
  surface.MouseMove(700, 600);  // off the rows: nothing highlighted
  Press(kReturn);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(menu->Popup()) << "Return without a highlight keeps the list open";
  Press(kUp);
  EXPECT_EQ(2, menu->MouseOverIndex()) << "Up from no highlight starts at the last row";
}

// In a list cut to the host's height the arrows scroll the rows so that the highlighted one
// stays on the screen.
TEST_F(PopupMenuTest, ArrowsScrollACutListToKeepTheHighlightInView) {
  for (int i = 0; i < 8; ++i) menu->AddRow("Row " + std::to_string(i));
  surface.Resize(1000, 120);
  Open();
  ASSERT_EQ(7, menu->MouseOverIndex());
  // The whole row of 20 pixels must lie within the host, so a partly cut row counts as off the
  // screen.
  const auto rowOnScreen = [this](int i) {
    const auto& row = menu->PopupRows()[size_t(i)];
    const int top = menu->Popup()->Top() + row->Top();
    return top >= 0 && top + row->Height() <= 120;
  };
  for (int i = 6; i >= 0; --i) {
    Press(kUp);
    EXPECT_EQ(i, menu->MouseOverIndex());
    EXPECT_TRUE(rowOnScreen(i)) << i;
  }
  for (int i = 1; i <= 7; ++i) {
    Press(kDown);
    EXPECT_TRUE(rowOnScreen(i)) << i;
  }
  Press(kReturn);
  EXPECT_EQ((std::vector<std::string>{"Row 7"}), changes);
}

// The popup hangs on the root and not on the closed container, so it would stay behind unless the
// control took it away while closing. The empty root shows that both are gone.
TEST_F(PopupMenuTest, ClosingTheControlTakesItsOpenPanelAway) {
  ThreeRows();
  Open();
  const FlatUIObjectPtr opened = menu->Popup();
  ASSERT_TRUE(opened);
  int closes = 0;
  menu->OnClose.Bind([&closes] { ++closes; });
  panel->Close();
  EXPECT_FALSE(opened->Parent());
  EXPECT_TRUE(root->Children.empty());
  EXPECT_FALSE(menu->Popup());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(1, closes) << "owners still hear the control close";
}

// The popup does not follow the control, as it is placed in root coordinates at opening, so any
// change of the control's screen position closes it. The cases run on the same menu, each starting
// where the one before left it, hence the clicks worked out from its current position.
TEST_F(PopupMenuTest, MovingTheControlOnTheScreenClosesThePanelAndChoosesNothing) {
  struct Case {
    const char* what;
    std::function<void()> move;
  };
  const std::vector<Case> cases = {
      {"the window grows and the control's container is anchored right",
       [this] {
         // Anchored to the right only, the container shifts as the host widens, which moves the
         // menu although its own Left stays the same.
         panel->LockLeft = false;
         panel->LockRight = true;
         surface.Resize(1100, 700);
       }},
      {"the container moves", [this] { panel->SetTop(panel->Top() + 5); }},
      {"the control moves", [this] { menu->SetLeft(menu->Left() - 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clickControl = [this] {
      surface.MouseDown(menu->AbsoluteLeft() + 20, menu->AbsoluteTop() + 5);
      surface.MouseUp(menu->AbsoluteLeft() + 20, menu->AbsoluteTop() + 5);
    };
    ThreeRows();
    clickControl();
    const FlatUIObjectPtr opened = menu->Popup();
    ASSERT_TRUE(opened);
    c.move();
    EXPECT_FALSE(menu->Popup());
    EXPECT_FALSE(opened->Parent()) << "the panel left the tree";
    EXPECT_TRUE(changes.empty());
    clickControl();
    ASSERT_TRUE(menu->Popup()) << "the control opens again where it now is";
    EXPECT_EQ(menu->AbsoluteLeft() + 2, menu->Popup()->Left());
    menu->DeletePopup();
    menu->DeleteAllRows();
  }
}

// The counterpart of the test above: a sibling moving, or a resize that leaves the menu where it
// was, must not close the list.
TEST_F(PopupMenuTest, MovesThatLeaveTheControlInPlaceKeepThePanelOpen) {
  ThreeRows();
  Open();
  auto sibling = std::make_shared<FlatUIObject>();
  root->AddChild(sibling);
  sibling->SetLeft(300);
  surface.Resize(1100, 800);  // the container is anchored to the top left
  EXPECT_TRUE(menu->Popup());
}

TEST_F(PopupMenuTest, TheClosedControlShowsTheArrowsMarkInBlack) {
  ThreeRows();
  surface.PaintAreas({});
  ASSERT_TRUE(menu->Icon);
  // The 32-pixel picture is brought down to 16. The sampled point is (180, 60), the middle of the
  // mark, and it is black although the picture is not: the mark is recoloured.
  EXPECT_EQ(16, menu->Icon->Height());
  // The mark's box starts at (W - H + 2, 2) of the control.
  EXPECT_EQ(plat::Color(0x000000u), Pixel(100 + 90 - 20 + 2 + 8, 50 + 2 + 8));
}

TEST_F(PopupMenuTest, TheSelectedRowCarriesTheCheckAndTheHoveredRowIsTinted) {
  ThreeRows();
  // Selection and highlight are separate: row 1 is selected, but the list opens with row 0
  // highlighted because that row lies over the control.
  menu->SetListIndex(1);
  Open();
  surface.PaintAreas({});
  // Panel at (102, 48): row 1 is the check row, row 0 is highlighted.
  EXPECT_EQ(plat::Color(0x0000FF00u), Pixel(104 + 2, 48 + 22 + 10));
  // Twelve pixels into the row is still left of the text at 16, so no glyph can disturb the
  // sampled background.
  EXPECT_EQ(GlobalDefs::Theme::PopupMenuHoverBg, Pixel(104 + 12, 48 + 2 + 1));
  EXPECT_EQ(plat::Color(0xFFFFFFu), Pixel(104 + 12, 48 + 42 + 1));
}

TEST_F(PopupMenuTest, MissingPicturesDrawNothingInTheirPlace) {
  // This replaces the fixture's provider before the list is opened or painted. The point sampled
  // below is the one that shows the check in the test above, here plain white.
  ToolkitPictures::SetProvider(nullptr);
  ThreeRows();
  menu->SetListIndex(1);
  Open();
  surface.PaintAreas({});
  EXPECT_FALSE(menu->Icon);
  EXPECT_EQ(plat::Color(0xFFFFFFu), Pixel(104 + 2, 48 + 22 + 10));
}

}  // namespace
