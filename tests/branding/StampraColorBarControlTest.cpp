// The editing frame of a look's colour bar on a branding canvas: made by a press on the bar,
// laid over BarArea with its menu under it; corner drags move one edge (inside the outer
// rectangle, never under 3 pixels), side drags move the bar up or down and anchor it to the
// nearer edge, each drag one undo step; colour, opacity and hiding.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LookCanvasTestSupport.h"
#include "branding/LookGeometry.h"
#include "branding/StampraColorBarControl.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/MiniMenuSlider.h"

namespace {

using Corner = StampraLook::AnchorCorner;
using plat::Rect;

// A 600 x 400 branding canvas on a host, at (50, 60), showing a page with a look whose
// 40 pixel bar lies 100 pixels above the bottom of the image (no spacing, no keyline: the
// outer rectangle is the whole work area).
struct ColorBarControlTest : LookCanvasFixture {
  ColorBarControlTest() {
    StampraColorBarControl::Install();
    mLook->ShowBar = true;
    mLook->BarColor = plat::Color(0x40FF0000u);
    PlaceBar(Corner::BottomLeft, 100, 40);
    RecordLook();
    Paint();
  }

  void PlaceBar(Corner corner, int y, int size) {
    mLook->BarCorner = corner;
    mLook->BarY = y / double(kScale);
    mLook->BarSize = size / double(kScale);
  }
  Rect Bar() const { return mLook->BarArea.value_or(Rect{}); }
  Rect Outer() const { return ColorBarOuterRect(*mLook, *LookGeometry::Of(*mLook)); }
  // Paints, presses the bar's centre and returns the new frame.
  StampraColorBarControlPtr PressBar() {
    Paint();
    Click(Bar().Left + Bar().Width / 2, Bar().Top + Bar().Height / 2);
    auto control = std::dynamic_pointer_cast<StampraColorBarControl>(mCanvas->ChildControls());
    EXPECT_TRUE(control);
    return control;
  }
  static MiniMenuSlider& Slider(const StampraColorBarControl& control) {
    return *std::dynamic_pointer_cast<MiniMenuSlider>(control.Menu->Children.at(1));
  }
  static MiniMenuButton& Button(const StampraColorBarControl& control, std::size_t index) {
    return *std::dynamic_pointer_cast<MiniMenuButton>(control.Menu->Children.at(index));
  }
  // Drags the frame from a point on its top side (canvas pixels) by dy, in two steps.
  void DragTopSide(const StampraColorBarControl& control, int dy) {
    const int x = control.AbsoluteLeft() + control.Width() / 2;
    const int y = control.AbsoluteTop() + static_cast<int>(control.P1->Y);
    mSurface.MouseDown(x, y);
    mSurface.MouseDrag(x, y + dy / 2);
    mHistory.Advance(500);
    mSurface.MouseDrag(x, y + dy);
    mSurface.MouseUp(x, y + dy);
  }
};

TEST_F(ColorBarControlTest, APressOnTheBarOpensAFrameOverItWithItsMenuUnderneath) {
  ASSERT_EQ((Rect{0, 0, 600, 400}), Outer());
  auto control = PressBar();
  ASSERT_TRUE(control);
  EXPECT_EQ(mLook, control->HandledLook());
  ASSERT_EQ((Rect{0, 260, 600, 40}), Bar());
  // the bar grown by the offset of 6 + 4 on every side
  EXPECT_EQ(-10, control->Left());
  EXPECT_EQ(250, control->Top());
  EXPECT_EQ(620, control->Width());
  EXPECT_EQ(60, control->Height());
  EXPECT_EQ(control->AbsoluteTop() + control->Height() + 1, control->Menu->Top());
  EXPECT_EQ(mHost->FlatUI, control->Menu->Parent());
  ASSERT_EQ(3u, control->Menu->Children.size());
  EXPECT_EQ(plat::Color(0x808080u), Slider(*control).OverlayColor);
  // transparency 0x40 of 255
  EXPECT_EQ(74, Slider(*control).Slider->Value());
}

TEST_F(ColorBarControlTest, TheSliderShowsTheBarsTransparencyTurnedAround) {
  for (const auto& [alpha, shown] : {std::pair{0, 100}, {255, 0}, {51, 80}}) {
    SCOPED_TRACE(alpha);
    mLook->SetBarColorAlpha(alpha);
    mCanvas->DeselectAll();
    auto control = PressBar();
    ASSERT_TRUE(control);
    EXPECT_EQ(shown, Slider(*control).Slider->Value());
  }
}

TEST_F(ColorBarControlTest, ACornerDragMovesOneEdgeInsideTheOuterRectangle) {
  const struct Case {
    const char* what;
    Rect proposed;  // as the frame reports it
    Rect result;    // BarArea afterwards
    Corner corner;
    int y;  // BarY in pixels
  } cases[] = {
      {"top up", {0, 200, 600, 100}, {0, 200, 600, 100}, Corner::BottomLeft, 100},
      {"top below the bottom", {0, 350, 600, -50}, {0, 297, 600, 3}, Corner::BottomLeft, 100},
      {"bottom above the top", {0, 260, 600, -100}, {0, 260, 600, 3}, Corner::BottomLeft, 137},
      {"top past the outer top", {0, -50, 600, 350}, {0, 0, 600, 300}, Corner::TopLeft, 0},
      {"bottom past the outer bottom",
       {0, 260, 600, 500},
       {0, 260, 600, 140},
       Corner::BottomLeft,
       0},
      // the upper half: anchored to the top edge
      {"top far up", {0, 20, 600, 120}, {0, 20, 600, 120}, Corner::TopLeft, 20},
      {"sideways", {-40, 260, 700, 40}, {0, 260, 600, 40}, Corner::BottomLeft, 100},
  };
  auto control = PressBar();
  ASSERT_TRUE(control);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceBar(Corner::BottomLeft, 100, 40);
    Paint();
    ASSERT_EQ((Rect{0, 260, 600, 40}), Bar());
    control->CornerDragged(c.proposed.Left, c.proposed.Top, c.proposed.Width, c.proposed.Height);
    EXPECT_EQ(c.result, Bar());
    EXPECT_EQ(c.corner, mLook->BarCorner);
    EXPECT_DOUBLE_EQ(c.y / double(kScale), mLook->BarY);
    EXPECT_DOUBLE_EQ(c.result.Height / double(kScale), mLook->BarSize);
    EXPECT_EQ(" Resized", LastKey());
  }
}

TEST_F(ColorBarControlTest, ASideDragMovesTheBarUpOrDownAndAnchorsItToTheNearerEdge) {
  const struct Case {
    const char* what;
    double dx, dy;
    int top;  // of BarArea afterwards
    Corner corner;
    int y;
  } cases[] = {
      {"horizontally", 80, 0, 260, Corner::BottomLeft, 100},
      {"down", 0, 30, 290, Corner::BottomLeft, 70},
      {"past the bottom", 0, 500, 360, Corner::BottomLeft, 0},
      {"past the top", 0, -500, 0, Corner::TopLeft, 0},
      // across the middle: anchored to the top now, where the user left it
      {"across the middle", 0, -150, 110, Corner::TopLeft, 110},
      // its centre exactly on the outer rectangle's centre: the bottom edge
      {"centred", 0, -80, 180, Corner::BottomLeft, 180},
  };
  auto control = PressBar();
  ASSERT_TRUE(control);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceBar(Corner::BottomLeft, 100, 40);
    Paint();
    Math::Vector2D delta{c.dx, c.dy};
    control->SideDragged("Top", delta);
    EXPECT_EQ((Rect{0, c.top, 600, 40}), Bar());
    EXPECT_EQ(c.corner, mLook->BarCorner);
    EXPECT_DOUBLE_EQ(c.y / double(kScale), mLook->BarY);
    EXPECT_DOUBLE_EQ(40.0 / kScale, mLook->BarSize);
    EXPECT_EQ(" Moved", LastKey());
  }
}

TEST_F(ColorBarControlTest, EachDragIsOneUndoStepThatUndoPutsBack) {
  auto control = PressBar();
  ASSERT_TRUE(control);
  DragTopSide(*control, 30);
  EXPECT_EQ(290, Bar().Top);
  EXPECT_EQ(280, control->Top());  // the frame follows the bar
  EXPECT_EQ(1u, mHistory.Points());
  mHistory.Advance(500);
  DragTopSide(*control, -60);
  EXPECT_EQ(230, Bar().Top);
  EXPECT_EQ(2u, mHistory.Points());

  // a corner drag of the same bar is a step of its own too
  mHistory.Advance(500);
  const int x = control->AbsoluteLeft() + static_cast<int>(control->P4->X);
  const int y = control->AbsoluteTop() + static_cast<int>(control->P4->Y);
  mSurface.MouseDown(x, y);
  mSurface.MouseDrag(x, y + 20);
  mSurface.MouseUp(x, y + 20);
  EXPECT_EQ(60, Bar().Height);
  EXPECT_EQ(3u, mHistory.Points());

  History::Instance().Undo();
  EXPECT_DOUBLE_EQ(40.0 / kScale, mLook->BarSize);
  EXPECT_DOUBLE_EQ(130.0 / kScale, mLook->BarY);
  History::Instance().Undo();
  EXPECT_DOUBLE_EQ(70.0 / kScale, mLook->BarY);
  History::Instance().Undo();
  EXPECT_DOUBLE_EQ(100.0 / kScale, mLook->BarY);
}

TEST_F(ColorBarControlTest, ColourAndOpacityKeepEachOthersBytes) {
  auto control = PressBar();
  ASSERT_TRUE(control);
  control->ColorPicked(dynamic_cast<MiniMenuColorButton&>(Button(*control, 0)),
                       plat::Color(0x000000FFu));
  EXPECT_EQ(plat::Color(0x400000FFu), mLook->BarColor);
  EXPECT_EQ("()", LastKey());

  mHistory.Advance(500);
  for (const auto& [value, alpha] : {std::pair{100, 0}, {0, 255}, {50, 127}}) {
    SCOPED_TRACE(value);
    control->OpacityChanged(Slider(*control), value);
    EXPECT_EQ(alpha, mLook->BarColorAlpha());
    EXPECT_EQ(plat::Color(0x000000FFu), mLook->BarColorRGB());
    EXPECT_EQ(" Opacity", LastKey());
  }
  EXPECT_EQ(2u, mHistory.Points());  // one slider movement, one step

  // a double click makes the bar opaque once; an opaque bar records nothing
  History::Instance().EndChangeGroup();
  mHistory.Advance(500);
  control->OpacityToMax(Slider(*control), 0, 0);
  EXPECT_EQ(0, mLook->BarColorAlpha());
  EXPECT_EQ(100, Slider(*control).Slider->Value());
  EXPECT_EQ(3u, mHistory.Points());
  mHistory.Advance(500);
  control->OpacityToMax(Slider(*control), 0, 0);
  EXPECT_EQ(3u, mHistory.Points());
}

TEST_F(ColorBarControlTest, HidingTheBarClosesTheFrameAndAPressThereNoLongerOpensIt) {
  auto control = PressBar();
  ASSERT_TRUE(control);
  auto menu = control->Menu;
  const Rect bar = Bar();
  control->HideColorBar(Button(*control, 2));
  EXPECT_FALSE(mLook->ShowBar);
  EXPECT_EQ(nullptr, mCanvas->ChildControls());
  EXPECT_EQ(nullptr, menu->Parent());
  EXPECT_EQ(1u, mHistory.Points());
  Paint();
  Click(bar.Left + bar.Width / 2, bar.Top + bar.Height / 2);
  EXPECT_FALSE(std::dynamic_pointer_cast<StampraColorBarControl>(mCanvas->ChildControls()));
}

TEST_F(ColorBarControlTest, OnceTheLookIsGoneTheFrameStaysAndEditsChangeNothing) {
  auto control = PressBar();
  ASSERT_TRUE(control);
  const int top = control->Top();
  History::Instance().Reset(nullptr, false);
  mCanvas->SetLook(nullptr);
  mLook.reset();
  control->ResyncPosition();
  Math::Vector2D delta{0, 30};
  control->SideDragged("Top", delta);
  control->CornerDragged(0, 0, 600, 300);
  control->OpacityChanged(Slider(*control), 10);
  control->OpacityToMax(Slider(*control), 0, 0);
  control->ColorPicked(dynamic_cast<MiniMenuColorButton&>(Button(*control, 0)),
                       plat::Color(0x000000FFu));
  control->HideColorBar(Button(*control, 2));
  EXPECT_EQ(top, control->Top());
  EXPECT_TRUE(History::Instance().Snapshots().empty());
}

}  // namespace
