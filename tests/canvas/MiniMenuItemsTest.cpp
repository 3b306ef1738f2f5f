// The specialised tool-bar items: the toggle's flip and its On/Off box, the colour button's
// dialog and swatch, the drag handle's steps and release, and the icon slider's inner
// slider, value flow, presses and double clicks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTestHost.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/MiniMenuDragHandle.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/MiniMenuToggleButton.h"
#include "platform/ColorDialogFake.h"
#include "platform/Cursor.h"

namespace {

constexpr plat::Color kGreen{0x008000u};
constexpr plat::Color kDarkRed{0x800000u};

// Gathers the four coordinates into one Rect, so a single EXPECT_EQ checks a whole placement.
plat::Rect BoxOf(const FlatUIObject& w) { return {w.Left(), w.Top(), w.Width(), w.Height()}; }

}  // namespace

// Puts an empty bar at the host's origin, 32 pixels high, so for its first item host coordinates
// and item coordinates are the same. Derived fixtures call this SetUp before they add items,
// because it is what attaches the bar to the host.
struct MiniMenuItemsTest : MenuTestHost {
  std::shared_ptr<MiniMenu> menu = std::make_shared<MiniMenu>(0, 0);
  void SetUp() override {
    menu->SetHeight(32);
    host->AddChild(menu);
  }
};

// ---- toggle

TEST_F(MiniMenuItemsTest, AToggleIsThirtyPixelsLongerThanAPlainButtonAlongEitherAxis) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "row" : "column");
    auto bar = std::make_shared<MiniMenu>(0, 0);
    bar->Horizontal = horizontal;
    host->AddChild(bar);
    // Both items get the same icon and caption, so the difference in length can come only from the
    // toggle's box.
    bar->AddImageTextButton(
        Icon(), "Auto Design", [](MiniMenuButton&) {}, "");
    bar->AddToggleButton(
        Icon(), "Auto Design", true, [](MiniMenuToggleButton&, bool) {}, "");
    // The Add calls only append; until the bar is arranged its items overlap at the origin and do
    // not have their final sizes.
    bar->ArrangeChildren();
    const FlatUIObject& plain = *bar->Children[0];
    const FlatUIObject& toggle = *bar->Children[1];
    EXPECT_EQ(horizontal ? plain.Width() + 30 : plain.Height() + 30,
              horizontal ? toggle.Width() : toggle.Height());
    bar->Close();
  }
}

TEST_F(MiniMenuItemsTest, AClickInsideFlipsTheToggleOnceAndRepaintsTheBox) {
  std::vector<bool> heard;
  menu->AddToggleButton(
      Icon(), "Auto", true, [&](MiniMenuToggleButton&, bool v) { heard.push_back(v); }, "");
  menu->ArrangeChildren();
  auto toggle = std::dynamic_pointer_cast<MiniMenuToggleButton>(menu->Children[0]);
  // The box takes the last 30 pixels of the item. The checks below pin its left edge (green at
  // boxX + 1, not at boxX - 1) and its far corner at Width() - 1, Height() - 1.
  const int boxX = toggle->Width() - 30;
  EXPECT_EQ(kGreen, PixelAt(boxX + 1, 1));
  EXPECT_EQ(kGreen, PixelAt(toggle->Width() - 1, toggle->Height() - 1));
  EXPECT_NE(kGreen, PixelAt(boxX - 1, 1));

  Click(boxX + 2, 2);
  EXPECT_FALSE(toggle->Value);
  // The handler hears the value after the flip: the toggle started as true, so one click reports
  // false.
  EXPECT_EQ(std::vector<bool>{false}, heard);
  EXPECT_EQ(kDarkRed, PixelAt(boxX + 1, 1));

  // Released outside: nothing flips, nothing is told.
  surface.MouseDown(boxX + 2, 2);
  // The bar is only 32 pixels high, so 300,300 lies well outside the toggle that took the press.
  surface.MouseUp(300, 300);
  EXPECT_FALSE(toggle->Value);
  EXPECT_EQ(1u, heard.size());
}

TEST_F(MiniMenuItemsTest, AssigningTheToggleValueTellsNoOneAndRepaintsNothing) {
  int told = 0;
  menu->AddToggleButton(
      Icon(), "Auto", false, [&](MiniMenuToggleButton&, bool) { ++told; }, "");
  menu->ArrangeChildren();
  auto toggle = std::dynamic_pointer_cast<MiniMenuToggleButton>(menu->Children[0]);
  // Adding and arranging leave areas waiting to be painted. They are painted and their records
  // cleared first, so any invalidation seen later could come only from the assignment.
  surface.PaintPending();
  surface.ClearRecords();
  toggle->Value = true;
  EXPECT_TRUE(surface.Invalidations().empty());
  EXPECT_EQ(0, told);
  EXPECT_EQ(kGreen, PixelAt(toggle->Width() - 29, 1));  // shown at the next repaint
}

// ---- colour button

struct MiniMenuColorButtonTest : MiniMenuItemsTest {
  std::shared_ptr<plat::ColorDialogFake> dialog = std::make_shared<plat::ColorDialogFake>();
  std::vector<plat::Color> picked;
  std::shared_ptr<MiniMenuColorButton> button;

  void SetUp() override {
    MiniMenuItemsTest::SetUp();
    plat::ColorDialog::SetInstance(dialog);
    menu->AddColorButton(
        plat::Color(0x112233u),
        [this](MiniMenuColorButton&, plat::Color c) { picked.push_back(c); }, "");
    menu->ArrangeChildren();
    button = std::dynamic_pointer_cast<MiniMenuColorButton>(menu->Children[0]);
  }
  // The dialog instance is shared by the whole process, so the fake is taken out again before
  // another test can meet it.
  void TearDown() override { plat::ColorDialog::SetInstance(nullptr); }
};

TEST_F(MiniMenuColorButtonTest, AConfirmedColourIsKeptAndToldEvenWhenUnchanged) {
  // The reply has to be prepared before the click, because the dialog opens and is answered while
  // the click is being handled.
  dialog->ConfirmNext(plat::Color(0xABCDEFu));
  Click(10, 10);
  ASSERT_EQ(1u, dialog->Requests().size());
  EXPECT_EQ("Select a Color", dialog->Requests()[0].prompt);
  EXPECT_EQ(plat::Color(0x112233u), dialog->Requests()[0].initial);
  EXPECT_EQ(plat::Color(0xABCDEFu), button->SelectedColor);

  dialog->ConfirmNext(plat::Color(0xABCDEFu));
  Click(10, 10);
  // The second dialog opens on the colour kept from the first, not on the 0x112233 the button was
  // made with.
  EXPECT_EQ(plat::Color(0xABCDEFu), dialog->Requests()[1].initial);
  // Two entries for the same colour: a confirmation is reported without comparing it with the
  // previous one.
  EXPECT_EQ((std::vector<plat::Color>{plat::Color(0xABCDEFu), plat::Color(0xABCDEFu)}), picked);
}

TEST_F(MiniMenuColorButtonTest, ACancelledDialogChangesNothing) {
  dialog->CancelNext();
  Click(10, 10);
  EXPECT_EQ(1u, dialog->Requests().size());
  EXPECT_EQ(plat::Color(0x112233u), button->SelectedColor);
  EXPECT_TRUE(picked.empty());
}

TEST_F(MiniMenuColorButtonTest, TheSwatchIsInsetFourPixelsWithATwoPixelGreyFrame) {
  // Black differs from both the frame and the swatch, so the first and last cases can show where
  // the inset ends.
  button->NormalColor = plat::Color(0x000000u);
  // On the 32 pixel button an inset of 4 leaves pixels 4 to 27. The frame takes 4 to 5 and 26 to
  // 27, the colour fills 6 to 25, and 3 and 28 still show the button itself.
  struct Case {
    int x, y;
    uint32_t colour;
  } cases[] = {
      {3, 3, 0x000000u},   {4, 4, 0x606060u},   {5, 5, 0x606060u},   {6, 6, 0x112233u},
      {16, 16, 0x112233u}, {26, 26, 0x606060u}, {27, 27, 0x606060u}, {28, 28, 0x000000u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::Color(c.colour), PixelAt(c.x, c.y)) << c.x << "," << c.y;
}

// ---- drag handle

struct MiniMenuDragHandleTest : MiniMenuItemsTest {
  std::shared_ptr<MiniMenuDragHandle> handle = std::make_shared<MiniMenuDragHandle>(32, 32);
  // One list for all three callbacks, so the tests can check their order as well as their number.
  std::vector<std::string> told;

  void SetUp() override {
    MiniMenuItemsTest::SetUp();
    // With the bar at 50,50 the 32 pixel handle covers 50 to 81 on both axes, so a press at 60,60
    // lands 10 pixels inside it.
    menu->SetLeft(50);
    menu->SetTop(50);
    handle->SetImage(Icon());
    handle->OnAction.Bind([this] { told.push_back("action"); });
    handle->OnHandleDragged.Bind(
        [this](int dx, int dy) { told.push_back(std::to_string(dx) + "," + std::to_string(dy)); });
    handle->OnHandleReleased.Bind([this] { told.push_back("released"); });
    menu->AddChild(handle);
    menu->ArrangeChildren();
  }
};

TEST_F(MiniMenuDragHandleTest, KeepsOneColourAndShowsTheOpenHand) {
  EXPECT_EQ(handle->NormalColor, handle->MouseOverColor);
  EXPECT_EQ(handle->NormalColor, handle->MouseDownColor);
  ASSERT_TRUE(handle->MouseCursor);
  EXPECT_EQ(plat::Cursor::Shape::OpenHand, handle->MouseCursor->GetShape());
  const plat::Color before = handle->NormalColor;
  // The three colours start equal but are separate values: changing the normal one leaves the
  // mouse-over one as it was.
  handle->NormalColor = plat::Color(0x444444u);
  EXPECT_EQ(before, handle->MouseOverColor);
}

TEST_F(MiniMenuDragHandleTest, APressWithoutMovementOnlyReleases) {
  Click(60, 60);
  EXPECT_EQ((std::vector<std::string>{"action", "released"}), told);
}

TEST_F(MiniMenuDragHandleTest, EachMovedStepIsToldAndTheReleaseEvenOutside) {
  surface.MouseDown(60, 60);
  surface.MouseDrag(63, 58);
  surface.MouseDrag(63, 58);  // no movement: nothing
  surface.MouseDrag(60, 60);
  surface.MouseUp(300, 300);
  // Each step is measured from the previous pointer position, not from the press: 60,60 to 63,58
  // gives 3,-2 and the way back gives -3,2. The release at 300,300 is off the handle, so "action"
  // is missing while "released" is still told.
  EXPECT_EQ((std::vector<std::string>{"3,-2", "-3,2", "released"}), told);
}

TEST_F(MiniMenuDragHandleTest, AnOwnerThatFollowsEachStepSeesNoDrift) {
  // Takes the place of the handler bound in SetUp, which is why each step appears once in the
  // list.
  handle->OnHandleDragged.Bind([this](int dx, int dy) {
    told.push_back(std::to_string(dx) + "," + std::to_string(dy));
    menu->SetLeft(menu->Left() + dx);
    menu->SetTop(menu->Top() + dy);
  });
  surface.MouseDown(60, 60);
  // The pointer advances 4,1 at a time and the bar follows, so the pointer stays over the same
  // spot of the handle. A step measured without regard to the bar's own move would come out wrong
  // from the second one on.
  for (int step = 1; step <= 3; ++step) surface.MouseDrag(60 + 4 * step, 60 + step);
  surface.MouseUp(72, 63);
  // The release at 72,63 is still on the handle, which has moved 12,3 along with the bar, so
  // unlike a release outside it also tells "action".
  EXPECT_EQ((std::vector<std::string>{"4,1", "4,1", "4,1", "action", "released"}), told);
  EXPECT_EQ(62, menu->Left());
  EXPECT_EQ(53, menu->Top());
}

// ---- icon slider

TEST_F(MiniMenuItemsTest, TheInnerSliderIsPlacedBesideTheIconOnOpenAndOnEveryResize) {
  // The icon takes a square as wide as the item is high, and the inner slider keeps 5 pixels at
  // each side and 7 above and below. At 128 x 32 with an icon: left 32 + 5 = 37, width 128 - 37 -
  // 5 = 86, height 32 - 14 = 18. At 28 high the left becomes 33 and the width 90.
  struct Case {
    const char* name;
    bool icon;
    int newHeight;  // 0: keep
    plat::Rect inner;
  } cases[] = {
      {"with icon", true, 0, {37, 7, 86, 18}},
      {"without icon", false, 0, {5, 7, 118, 18}},
      {"with icon, 28 high", true, 28, {33, 7, 90, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto slider = MiniMenuSlider::Create(128, 32);
    // The image goes in before AddChild opens the slider, so the placement made on opening already
    // counts it.
    if (c.icon) slider->SetImage(Icon());
    host->AddChild(slider);
    if (c.newHeight) slider->SetHeight(c.newHeight);
    EXPECT_EQ(c.inner, BoxOf(*slider->Slider));
    slider->Close();
  }
}

TEST_F(MiniMenuItemsTest, AnIconSetAfterOpeningMovesTheInnerSliderOnlyAtTheNextResize) {
  auto slider = MiniMenuSlider::Create(128, 32);
  host->AddChild(slider);
  slider->SetImage(Icon());
  EXPECT_EQ(5, slider->Slider->Left());
  slider->SetWidth(130);
  EXPECT_EQ(37, slider->Slider->Left());
}

struct MiniMenuSliderTest : MiniMenuItemsTest {
  std::vector<int> values;
  std::vector<std::string> doubleClicks;
  std::shared_ptr<MiniMenuSlider> slider;
  std::shared_ptr<FlatUIObject> beneath = std::make_shared<FlatUIObject>();
  int pressesBeneath = 0;

  void SetUp() override {
    // A widget under the tool bar that would see any press the bar lets through.
    beneath->Reposition(0, 0, 400, 400);
    // Counts the press and returns true, claiming it, as the incremented count is above zero.
    beneath->OnMouseDown.Bind([this](int, int) { return ++pressesBeneath > 0; });
    // Added before the base SetUp adds the bar, so that the bar lies above it.
    host->AddChild(beneath);
    MiniMenuItemsTest::SetUp();
    menu->AddSlider(
        Icon(), 0, 100, [this](MiniMenuSlider&, int v) { values.push_back(v); },
        [this](FlatUIObject& sender, int, int) {
          // The slider member is assigned only after this handler is bound. It is read through
          // this when a double click arrives, by which time it is set.
          doubleClicks.push_back(&sender == slider->Slider.get() ? "inner" : "other");
        },
        "");
    slider = std::dynamic_pointer_cast<MiniMenuSlider>(menu->Children[0]);
    menu->ArrangeChildren();  // 128 x 32 at 0,0: inner slider at 37,7, 86 x 18
  }
  // Host x of the ball's centre.
  int BallX() const { return 37 + slider->Slider->SliderPosition() + 9; }
};

TEST_F(MiniMenuSliderTest, DraggingTheBallReportsEachChangeAndCodeReportsNothing) {
  slider->Slider->SetValue(0);
  EXPECT_TRUE(values.empty());
  surface.MouseDown(BallX(), 16);
  surface.MouseDrag(BallX() + 34, 16);
  surface.MouseDrag(BallX(), 16);  // the ball follows, so the same spot changes nothing
  surface.MouseUp(BallX(), 16);
  // An ASSERT, because the next lines read values[0], which must exist.
  ASSERT_EQ(1u, values.size());
  EXPECT_EQ(slider->Slider->Value(), values[0]);
  EXPECT_GT(values[0], 0);
}

TEST_F(MiniMenuSliderTest, PressesOffTheBallAreTakenByTheItem) {
  // The inner slider covers x 37 to 122 and y 7 to 24. The margin point 34,2 is between icon and
  // slider, and 110,16 is on the track far from the ball, whose centre is at 46. Each press must
  // be taken, yet neither reach the widget beneath nor move the value.
  struct Case {
    const char* where;
    int x, y;
  } cases[] = {{"icon", 10, 10}, {"margin", 34, 2}, {"track away from the ball", 110, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_TRUE(surface.MouseDown(c.x, c.y));
    surface.MouseUp(c.x, c.y);
  }
  EXPECT_EQ(0, pressesBeneath);
  EXPECT_EQ(0, slider->Slider->Value());
  EXPECT_TRUE(values.empty());
}

TEST_F(MiniMenuSliderTest, TheDoubleClickHandlerRunsOnlyForTheBall) {
  // The click comes first because a double click goes to the widget that took the press before it.
  Click(10, 10);
  surface.DoubleClick(10, 10);
  EXPECT_TRUE(doubleClicks.empty());
  Click(BallX(), 16);
  surface.DoubleClick(BallX(), 16);
  EXPECT_EQ(std::vector<std::string>{"inner"}, doubleClicks);
}

TEST_F(MiniMenuSliderTest, PaintsItsBackgroundFrameAndIcon) {
  slider->BackgroundColor = plat::Color(0x101010u);
  slider->OverlayColor = plat::Color(0xFF0000u);
  // A weight of 0 draws no frame. Weights 1 and 5 both colour the last pixel, 127,31, and leave
  // 126,30 as background, so the frame stays one pixel wide whatever the weight.
  struct Case {
    int strokeWeight;
    uint32_t corner;
  } cases[] = {{0, 0x101010u}, {1, 0xB1B1B1u}, {5, 0xB1B1B1u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strokeWeight);
    slider->StrokeWeight = c.strokeWeight;
    EXPECT_EQ(plat::Color(c.corner), PixelAt(127, 31));
    EXPECT_EQ(plat::Color(0x101010u), PixelAt(126, 30));
    EXPECT_EQ(plat::Color(0xFF0000u), PixelAt(16, 16));  // the icon fills the left square
  }
}
