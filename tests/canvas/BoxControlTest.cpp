// The selection frame: the bar's placement and drop-down slot, the press rule on handles
// and bands, the corner resize rules (ratio, about the centre, clamps), side moves and
// double clicks, driven through a fake host as a window would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasBoxControl.h"
#include "canvas/MiniMenu.h"
#include "canvas/SubMenuPanel.h"
#include "platform/Cursor.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "platform/Rect.h"
#include "toolkit/FlatUIRoot.h"

namespace {

using plat::Rect;

// A kind that lays itself over an item rectangle and applies every drag step to it, as
// the real kinds do through the model.
class ProbeBox : public CanvasBoxControl {
 public:
  explicit ProbeBox(Rect item) : mItem(item) {}
  // Lays the control over the current item. Since the drag hooks below write the item, the control
  // follows a drag step by step.
  void ResyncPosition() override {
    ResetPosition(mItem.Left, mItem.Top, mItem.Width, mItem.Height);
  }
  Rect mItem;
  std::vector<Rect> mCorners;
  std::vector<std::pair<std::string, Math::Vector2D>> mSides;
  int mDoubleClicks = 0;
  int mPaints = 0;
  int mUps = 0;
  bool mDragStateAtUp = false;

 protected:
  // Takes the offered rectangle as it is, so the list holds exactly what the frame computed after
  // its ratio and clamping rules.
  void CornerDragged(int left, int top, int width, int height) override {
    mCorners.push_back({left, top, width, height});
    mItem = {left, top, width, height};
  }
  // The delta is a movement since the last step, so it is added to the item and not set.
  void SideDragged(const std::string& side, Math::Vector2D& delta) override {
    mSides.emplace_back(side, delta);
    mItem.Left += static_cast<int>(delta.X);
    mItem.Top += static_cast<int>(delta.Y);
  }
  void FrameDoubleClicked() override { ++mDoubleClicks; }
  void BoxPaint(plat::Graphics&, const std::vector<Rect>&) override { ++mPaints; }
  // Notes whether the drag point is still there, as a kind may need the gesture's state to finish
  // its work on release.
  void BoxMouseUp(int, int) override {
    ++mUps;
    mDragStateAtUp = DragPoint.has_value();
  }
};

// An item at (20, 30, 100, 50) in a 400 x 300 parent at the host's origin: the control
// lies at (14, 24), 112 x 62, with corners (6, 6), (106, 6), (106, 56), (6, 56).
struct BoxControl : ::testing::Test {
  plat::FakeHostSurface mSurface{800, 600};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  FlatUIObjectPtr mParent = std::make_shared<FlatUIObject>();
  std::shared_ptr<ProbeBox> mBox;

  BoxControl() {
    mParent->Reposition(0, 0, 400, 300);
    mHost->FlatUI->AddChild(mParent);
    Attach(Rect{20, 30, 100, 50});
  }
  // The override points at a member of this fixture, so it has to be taken back before that member
  // is gone.
  ~BoxControl() override { plat::Keys::OverrideAsyncModifiers(nullptr); }

  // Replaces the control under test. The spacing must be set before AddChild, because opening the
  // control already lays it out.
  void Attach(Rect item, int extraSpacing = 0) {
    if (mBox) mBox->Close();
    mBox = std::make_shared<ProbeBox>(item);
    mBox->ExtraSpacing = extraSpacing;
    mParent->AddChild(mBox);
  }
  // Control coordinates to host coordinates.
  int HX(double x) const { return mBox->AbsoluteLeft() + static_cast<int>(x); }
  int HY(double y) const { return mBox->AbsoluteTop() + static_cast<int>(y); }
  // Starts from no keys at all, so a key held earlier does not linger.
  void Hold(bool shift, bool option) {
    mKeys = plat::Modifiers{};
    mKeys.Shift = shift;
    mKeys.Option = option;
    plat::Keys::OverrideAsyncModifiers(&mKeys);
  }
  plat::Modifiers mKeys;
};

// The control reaches 6 pixels past the item on each side, plus the extra spacing: 20 - 6 = 14 and
// 100 + 12 = 112, or with a spacing of 4, 20 - 10 = 10 and 100 + 20 = 120. The corners stay 6
// pixels inside the control's edge, so P1 is at 6 either way while P3 moves to 120 - 6 = 114.
TEST_F(BoxControl, ResetPositionGrowsTheItemByTheOffset) {
  EXPECT_EQ(Rect(14, 24, 112, 62), Rect(mBox->Left(), mBox->Top(), mBox->Width(), mBox->Height()));
  Attach(Rect{20, 30, 100, 50}, 4);
  EXPECT_EQ(Rect(10, 20, 120, 70), Rect(mBox->Left(), mBox->Top(), mBox->Width(), mBox->Height()));
  EXPECT_EQ(6, mBox->P1->X);
  EXPECT_EQ(6, mBox->P1->Y);
  EXPECT_EQ(114, mBox->P3->X);
  EXPECT_EQ(64, mBox->P3->Y);
  EXPECT_EQ(6, mBox->P4->X);
  EXPECT_EQ(64, mBox->P4->Y);
}

// For a centred bar OriginalLeft holds the middle and not the left edge: the control starts at 14
// and half its width is 56, so 70.
TEST_F(BoxControl, OpeningMakesACentredBarOnTheRoot) {
  ASSERT_TRUE(mBox->Menu);
  EXPECT_EQ(mHost->FlatUI, mBox->Menu->Parent());
  EXPECT_TRUE(mBox->Menu->Centered);
  EXPECT_EQ(28, mBox->Menu->Height());
  // Centred on the control, its bottom edge 1 pixel below the control's top.
  EXPECT_EQ(14 + 56, mBox->Menu->OriginalLeft);
  EXPECT_EQ(24 + 1 - 28, mBox->Menu->Top());
}

// Handles need both settings: turning the border off hides them too, even when they are asked for.
// The kind's own painting runs once in all three cases.
TEST_F(BoxControl, PaintsTheBorderAndHandlesAsAllowed) {
  const struct {
    bool showHandles, disableBorder, border, handle;
  } cases[] = {{true, false, true, true}, {false, false, true, false}, {true, true, false, false}};
  const plat::Color kBorder = mBox->BorderColor;
  mParent->BackColor = plat::Color(0x00FFFFFFu);  // each paint starts from white
  for (const auto& c : cases) {
    mBox->ShowResizeHandles = c.showHandles;
    mBox->DisableBorder = c.disableBorder;
    mBox->mPaints = 0;
    mSurface.PaintAreas({});
    // On the left border line, and on the top-left disc above the border.
    EXPECT_EQ(c.border, mSurface.Screen()->Pixel(HX(7), HY(30)) == kBorder) << c.showHandles;
    EXPECT_EQ(c.handle, mSurface.Screen()->Pixel(HX(8), HY(3)) == kBorder) << c.showHandles;
    EXPECT_EQ(1, mBox->mPaints);
  }
}

struct PressCase {
  const char* name;
  int x, y;  // control coordinates
  bool taken;
  const char* side;
  // Zero picks the null entry at the head of the table in the test, so the corners can keep
  // counting from 1.
  int corner;  // 1..4, or 0 for none
};

class PressRule : public BoxControl, public ::testing::WithParamInterface<PressCase> {};

// A press on a handle sets the corner and leaves the side empty, a press on a band does the
// reverse, and a press inside is declined so that what lies below can have it.
TEST_P(PressRule, HandlesBandsAndTheInside) {
  const PressCase& c = GetParam();
  EXPECT_EQ(c.taken, mSurface.MouseDown(HX(c.x), HY(c.y)));
  EXPECT_EQ(c.side, mBox->DragSide);
  const CanvasBoxControl::Corner corners[] = {nullptr, mBox->P1, mBox->P2, mBox->P3, mBox->P4};
  EXPECT_EQ(corners[c.corner], mBox->DragCorner);
  mSurface.MouseUp(HX(c.x), HY(c.y));
}

// A handle reaches 6 pixels from its corner with the bound included: P1 at (6, 6) takes 0 to 12,
// and x = 13 already belongs to the band. Handles win over bands where they overlap. The side
// names are not the pressed edge: the top band gives "Right", the bottom band "Left", and both
// upright bands "Bottom".
INSTANTIATE_TEST_SUITE_P(Cases, PressRule,
                         ::testing::Values(PressCase{"P1HandleBoundIncluded", 12, 12, true, "", 1},
                                           PressCase{"P1HandleOtherSide", 0, 0, true, "", 1},
                                           PressCase{"OnePixelPastTheHandle", 13, 12, true, "Right",
                                                     0},
                                           PressCase{"P2Handle", 106, 6, true, "", 2},
                                           PressCase{"P3Handle", 100, 50, true, "", 3},
                                           PressCase{"P4Handle", 6, 56, true, "", 4},
                                           PressCase{"TopBand", 56, 3, true, "Right", 0},
                                           PressCase{"BottomBand", 56, 56, true, "Left", 0},
                                           PressCase{"LeftBand", 6, 31, true, "Bottom", 0},
                                           PressCase{"RightBand", 106, 31, true, "Bottom", 0},
                                           PressCase{"InsideTheItem", 56, 31, false, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hiding the handles or disabling the border is enough by itself to make the control passive. The
// point used is the middle of P1, which would otherwise be taken.
TEST_F(BoxControl, APassiveControlDeclinesPressesAndLeavesTheCursor) {
  const struct { bool showHandles, disableBorder; } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    mBox->ShowResizeHandles = c.showHandles;
    mBox->DisableBorder = c.disableBorder;
    // Cleared first, so a cursor set by the move would be noticed.
    mBox->MouseCursor = nullptr;
    mSurface.MouseMove(HX(6), HY(6));
    EXPECT_EQ(nullptr, mBox->MouseCursor) << c.showHandles;
    EXPECT_FALSE(mSurface.MouseDown(HX(6), HY(6))) << c.showHandles;
    mSurface.MouseUp(HX(6), HY(6));
    EXPECT_TRUE(mBox->DragSide.empty());
  }
}

// The cursor follows the same areas as a press: a diagonal on a handle, leaning by corner, the
// hand on a band, and none inside the item, where a press is declined.
TEST_F(BoxControl, HoverShowsTheResizeOrMoveCursor) {
  using Shape = plat::Cursor::Shape;
  mSurface.MouseMove(HX(56), HY(31));  // entering the control
  mSurface.MouseMove(HX(6), HY(6));
  EXPECT_EQ(plat::Cursor::Standard(Shape::SizeDiagonalDown), mBox->MouseCursor);
  mSurface.MouseMove(HX(106), HY(6));
  EXPECT_EQ(plat::Cursor::Standard(Shape::SizeDiagonalUp), mBox->MouseCursor);
  mSurface.MouseMove(HX(56), HY(56));
  EXPECT_EQ(plat::Cursor::OpenHand(), mBox->MouseCursor);
  mSurface.MouseMove(HX(56), HY(31));
  EXPECT_EQ(nullptr, mBox->MouseCursor);
}

// One drag from a corner of the item, with the rectangle the kind should be offered. The item is
// in the parent's coordinates, dx and dy are the pointer's way since the press.
struct ResizeCase {
  const char* name;
  Rect item;
  int corner;  // 1..4
  int dx, dy;
  bool shift, option, lock;
  Rect expected;
};

class CornerResize : public BoxControl, public ::testing::WithParamInterface<ResizeCase> {};

// The lock and the keys are set before the press, and the corner is copied by value because the
// control moves during the drag. A single drag must offer a single rectangle.
TEST_P(CornerResize, OneStep) {
  const ResizeCase& c = GetParam();
  Attach(c.item);
  mBox->LockWHRatio = c.lock;
  Hold(c.shift, c.option);
  const CanvasBoxControl::Corner corners[] = {mBox->P1, mBox->P2, mBox->P3, mBox->P4};
  const Math::Vector2D at = *corners[c.corner - 1];
  const int x = HX(at.X), y = HY(at.Y);
  ASSERT_TRUE(mSurface.MouseDown(x, y));
  mSurface.MouseDrag(x + c.dx, y + c.dy);
  ASSERT_EQ(1u, mBox->mCorners.size());
  EXPECT_EQ(c.expected, mBox->mCorners[0]);
  mSurface.MouseUp(x + c.dx, y + c.dy);
}

// With a kept ratio the smaller growth decides: 100 x 50 dragged by (20, 5) could be 120 wide or
// 55 high, and 55 x 2 gives 110 x 55. About the centre the movement counts on both sides, so (10,
// 5) gives 120 x 60 starting at (10, 25). At the parent's edge the dragged side stops and the
// opposite one stays: P1 pulled by (-30, -40) ends at (0, 0), with the right side still at 120 and
// the bottom at 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornerResize,
    ::testing::Values(
        ResizeCase{"Free", {20, 30, 100, 50}, 3, 10, 5, false, false, false, {20, 30, 110, 55}},
        ResizeCase{"ShiftKeepsTheRatio",
                   {20, 30, 100, 50},
                   3,
                   20,
                   5,
                   true,
                   false,
                   false,
                   {20, 30, 110, 55}},
        ResizeCase{"LockKeepsTheRatio",
                   {20, 30, 100, 50},
                   3,
                   20,
                   5,
                   false,
                   false,
                   true,
                   {20, 30, 110, 55}},
        ResizeCase{"OptionAboutTheCentre",
                   {20, 30, 100, 50},
                   3,
                   10,
                   5,
                   false,
                   true,
                   false,
                   {10, 25, 120, 60}},
        ResizeCase{"ShiftOnTheTopRight",
                   {20, 30, 100, 50},
                   2,
                   20,
                   -5,
                   true,
                   false,
                   false,
                   {20, 25, 110, 55}},
        ResizeCase{"StopsAtTheParentsTopLeft",
                   {20, 30, 100, 50},
                   1,
                   -30,
                   -40,
                   false,
                   false,
                   false,
                   {0, 0, 120, 80}},
        ResizeCase{"StopsAtTheParentsRight",
                   {20, 30, 100, 50},
                   3,
                   500,
                   0,
                   false,
                   false,
                   false,
                   {20, 30, 380, 50}},
        // Past the opposite side the item keeps one pixel, the fixed side staying put.
        ResizeCase{
            "AtLeastOnePixel", {20, 30, 100, 50}, 1, 150, 0, false, false, false, {119, 30, 1, 50}},
        ResizeCase{"AtLeastOnePixelAfterTheRatio",
                   {20, 30, 100, 50},
                   1,
                   150,
                   0,
                   true,
                   false,
                   false,
                   {119, 79, 1, 1}},
        // About the centre the far side would leave the parent: it stops at the edge.
        ResizeCase{"CentreKeptInsideTheParent",
                   {20, 30, 100, 50},
                   3,
                   350,
                   0,
                   false,
                   true,
                   false,
                   {0, 30, 400, 50}},
        // A recorded width of 0 has no ratio: the drag resizes freely.
        ResizeCase{
            "NoRatioOfAThinItem", {20, 30, 0, 50}, 3, 10, 5, true, false, false, {20, 30, 10, 55}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second rectangle is the first item plus the whole way since the press, 100 + 30 by 50 + 10.
// Adding up the steps would give 140 x 65, and measuring from the moved control would drift in the
// same way. The control ends 12 pixels larger than the item, at 142 x 72.
TEST_F(BoxControl, ResizeStepsMeasureFromThePress) {
  const int x = HX(106), y = HY(56);
  ASSERT_TRUE(mSurface.MouseDown(x, y));
  mSurface.MouseDrag(x + 10, y + 5);
  mSurface.MouseDrag(x + 30, y + 10);  // the control has grown meanwhile
  mSurface.MouseDrag(x + 30, y + 10);  // no movement: no step
  ASSERT_EQ(2u, mBox->mCorners.size());
  EXPECT_EQ(Rect(20, 30, 130, 60), mBox->mCorners[1]);
  EXPECT_EQ(Rect(14, 24, 142, 72), Rect(mBox->Left(), mBox->Top(), mBox->Width(), mBox->Height()));
}

// Side moves are steps, unlike corner drags: the pointer goes to 4 and then to 9, so the deltas
// are 4 and 5 and add up to 9, which takes the item from 20 to 29.
TEST_F(BoxControl, SideDragsReportTheMovementSinceTheLastStep) {
  const int x = HX(56), y = HY(3);
  ASSERT_TRUE(mSurface.MouseDown(x, y));
  mSurface.MouseDrag(x, y);  // the press position itself raises nothing
  EXPECT_TRUE(mBox->mSides.empty());
  mSurface.MouseDrag(x + 4, y);
  mSurface.MouseDrag(x + 9, y);
  ASSERT_EQ(2u, mBox->mSides.size());
  EXPECT_EQ("Right", mBox->mSides[0].first);
  EXPECT_EQ(4, mBox->mSides[0].second.X);
  EXPECT_EQ(0, mBox->mSides[0].second.Y);
  EXPECT_EQ(5, mBox->mSides[1].second.X);
  EXPECT_EQ(29, mBox->mItem.Left);
  mSurface.MouseUp(x + 9, y);
  EXPECT_EQ(1, mBox->mUps);
  // The order on release matters: the kind's hook runs first, and the drag point, corner and side
  // are cleared after it.
  EXPECT_TRUE(mBox->mDragStateAtUp);  // the kind still sees the gesture
  EXPECT_FALSE(mBox->DragPoint);
  EXPECT_EQ(nullptr, mBox->DragCorner);
  EXPECT_TRUE(mBox->DragSide.empty());
}

// A corner counts when the click lies on its x or on its y, and the hook is raised once per such
// corner. At (6, 30) P1 and P4 share the x, which makes 2. At (6, 6) P2 joins them through its y,
// which makes 3. A kind's double click handler must therefore bear being called several times in a
// row.
TEST_F(BoxControl, DoubleClicksCountTheMatchingCorners) {
  const struct { int x, y, raised; } cases[] = {{6, 30, 2}, {6, 6, 3}};
  for (const auto& c : cases) {
    mBox->mDoubleClicks = 0;
    mSurface.MouseDown(HX(c.x), HY(c.y));
    mSurface.MouseUp(HX(c.x), HY(c.y));
    mSurface.DoubleClick(HX(c.x), HY(c.y));
    EXPECT_EQ(c.raised, mBox->mDoubleClicks) << c.x << "," << c.y;
  }
}

// ---- the selection control's bar and drop-down

class PlainControl : public CanvasSelectionControl {
 public:
  bool mSawBarAtClose = false;

 protected:
  // True only if the bar and its drop-down both still exist when the hook is called, so a kind can
  // use them for its last work.
  void ControlClosing() override { mSawBarAtClose = Menu && DropDown(); }
};

// The control and its bar are siblings under a plain root without a host, which is enough as
// nothing here paints or takes the mouse.
struct SelectionBar : ::testing::Test {
  std::shared_ptr<PlainControl> mControl = std::make_shared<PlainControl>();
  std::shared_ptr<FlatUIObject> mRoot = std::make_shared<FlatUIObject>();
  SelectionBar() {
    mRoot->Reposition(0, 0, 800, 600);
    mRoot->AddChild(mControl);
    mControl->Menu = std::make_shared<MiniMenu>(0, 0);
    mControl->Menu->Centered = true;
    mControl->Menu->SetHeight(28);
    mRoot->AddChild(mControl->Menu);
  }
};

// The bar's middle is the control's left plus half its width in whole pixels, so widths of 50 and
// 51 both give 100 + 25 = 125. Its top is 200 + 1 - 28 = 173. With MenuOnTop off the control's own
// position drops out of both sums, leaving 25 and 1 - 28 = -27.
TEST_F(SelectionBar, MovingTheControlPlacesTheBar) {
  const struct {
    bool onTop;
    int width, originalLeft, top;
  } cases[] = {{true, 50, 125, 173}, {true, 51, 125, 173}, {false, 50, 25, -27}};
  for (const auto& c : cases) {
    mControl->MenuOnTop = c.onTop;
    mControl->SetTop(200);
    mControl->SetWidth(c.width);
    // From the second case on the left is already 100, so the step to 99 makes the last call a
    // real move that places the bar again.
    mControl->SetLeft(99);
    mControl->SetLeft(100);
    EXPECT_EQ(c.originalLeft, mControl->Menu->OriginalLeft) << c.width << c.onTop;
    EXPECT_EQ(c.top, mControl->Menu->Top()) << c.width << c.onTop;
  }
}

// At most one panel is open, as a child of the bar. Setting another one closes the first, which
// raises its OnClose once and takes it out of the bar. Setting null just closes, and doing so
// again must not raise anything a second time.
TEST_F(SelectionBar, ADropDownReplacesTheOpenOne) {
  auto first = std::make_shared<SubMenuPanel>();
  auto second = std::make_shared<SubMenuPanel>();
  int firstClosed = 0;
  first->OnClose.Bind([&] { ++firstClosed; });
  mControl->SetDropDown(first);
  EXPECT_EQ(mControl->Menu, first->Parent());
  mControl->SetDropDown(second);
  EXPECT_EQ(1, firstClosed);
  EXPECT_EQ(nullptr, first->Parent());
  EXPECT_EQ(mControl->Menu, second->Parent());
  mControl->SetDropDown(nullptr);
  EXPECT_EQ(nullptr, second->Parent());
  EXPECT_EQ(nullptr, mControl->DropDown());
  mControl->SetDropDown(nullptr);  // nothing open: nothing happens
  EXPECT_EQ(1, firstClosed);
}

TEST_F(SelectionBar, TheBarFollowsVisibilityAndClosesWithTheControl) {
  mControl->SetVisible(false);
  EXPECT_FALSE(mControl->Menu->Visible());
  mControl->SetVisible(true);
  EXPECT_TRUE(mControl->Menu->Visible());

  auto panel = std::make_shared<SubMenuPanel>();
  mControl->SetDropDown(panel);
  // Held here because the bar's parent is checked after the control has closed.
  auto bar = mControl->Menu;
  mControl->Close();
  // The closing hook comes before the bar and the panel are taken down. After Close neither has a
  // parent, and the control no longer knows a drop-down.
  EXPECT_TRUE(mControl->mSawBarAtClose);
  EXPECT_EQ(nullptr, bar->Parent());
  EXPECT_EQ(nullptr, panel->Parent());
  EXPECT_EQ(nullptr, mControl->DropDown());
}

}  // namespace
