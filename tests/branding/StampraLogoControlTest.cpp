// The logo's editing frame on a branding canvas: made by a press on the logo, laid over
// LogoArea with its bar under it; resizing in the picture's proportions (never a side under
// 3 pixels), moving within the canvas, turning, fading and hiding, each with its undo key.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LookCanvasTestSupport.h"
#include "branding/LookDrawing.h"
#include "branding/StampraLogoControl.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuSlider.h"

namespace {

using Corner = StampraLook::AnchorCorner;
using plat::Rect;

// A 600 x 400 branding canvas on a host, at (50, 60), showing a page with a look whose
// 400 x 100 logo is shown at the top left of the image, 10 pixels in.
struct LogoControlTest : LookCanvasFixture {
  LogoControlTest() {
    StampraLogoControl::Install();
    auto logo = plat::Picture::Create(400, 100);
    logo->Fill(plat::Color(0x0000FFu));
    mLook->SetLogo(logo);
    mLook->ShowLogo = true;
    mLook->SetLogoAnchorType(StampraLook::AnchorType::ImageArea);
    mLook->SetLogoCorner(Corner::TopLeft);
    mLook->SetLogoX(10.0 / kScale);
    mLook->SetLogoY(10.0 / kScale);
    mLook->SetLogoSize(25.0 / kScale);
    RecordLook();
  }
  // Paints, presses the logo's centre as the window delivers it and returns the new frame.
  StampraLogoControlPtr PressLogo() {
    Paint();
    const Rect area = mLook->LogoArea.value_or(Rect{});
    const int x = mCanvas->AbsoluteLeft() + area.Left + area.Width / 2;
    const int y = mCanvas->AbsoluteTop() + area.Top + area.Height / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
    auto control = std::dynamic_pointer_cast<StampraLogoControl>(mCanvas->ChildControls());
    EXPECT_TRUE(control);
    return control;
  }
  MiniMenuSlider& Slider(const StampraLogoControl& control) {
    return *std::dynamic_pointer_cast<MiniMenuSlider>(control.Menu->Children.at(0));
  }
  MiniMenuButton& Button(const StampraLogoControl& control, std::size_t index) {
    return *std::dynamic_pointer_cast<MiniMenuButton>(control.Menu->Children.at(index));
  }
  // Repaint requests since the last call.
  std::size_t Repaints() {
    const std::size_t n = mSurface.Invalidations().size() + mSurface.WholeInvalidations();
    mSurface.ClearRecords();
    return n;
  }
};

TEST_F(LogoControlTest, APressOnTheLogoOpensAFrameOverItWithItsBarUnderneath) {
  auto control = PressLogo();
  ASSERT_TRUE(control);
  ASSERT_EQ((Rect{10, 10, 100, 25}), mLook->LogoArea);
  EXPECT_EQ(mLook, control->HandledLook());
  // the logo grown by the offset of 6 + 4 on every side
  EXPECT_EQ(0, control->Left());
  EXPECT_EQ(0, control->Top());
  EXPECT_EQ(120, control->Width());
  EXPECT_EQ(45, control->Height());
  EXPECT_TRUE(control->LockWHRatio);
  EXPECT_EQ(control->AbsoluteTop() + control->Height() + 1, control->Menu->Top());
  EXPECT_EQ(mHost->FlatUI, control->Menu->Parent());
  ASSERT_EQ(3u, control->Menu->Children.size());
  EXPECT_EQ(plat::Color(0x808080u), Slider(*control).OverlayColor);
}

TEST_F(LogoControlTest, ACornerDragKeepsThePicturesProportionsAndItsShorterSideAtThreePixels) {
  const struct Case {
    const char* what;
    int rotation;
    Rect start;     // LogoArea before the drag
    Rect proposed;  // as the frame reports it
    Rect result;    // LogoArea afterwards
    int size;       // LogoSize in pixels
  } cases[] = {
      {"too tall", 0, {10, 10, 100, 25}, {10, 10, 200, 100}, {10, 10, 200, 50}, 50},
      {"on its side", 90, {10, 10, 25, 100}, {10, 10, 100, 200}, {10, 10, 50, 200}, 50},
      // a stored angle may be negative: turned back a quarter it lies on its side too
      {"on its side, turned back",
       -90,
       {10, 10, 25, 100},
       {10, 10, 100, 200},
       {10, 10, 50, 200},
       50},
      // the moved left edge stops 3 pixels before the right one; the ratio would then
      // leave a height of 0, which becomes 3 with the width following
      {"left edge past the right", 0, {10, 10, 100, 25}, {200, 10, -90, 25}, {107, 10, 12, 3}, 3},
      {"sliver", 0, {10, 10, 100, 25}, {105, 10, 5, 25}, {105, 10, 12, 3}, 3},
      {"sliver on its side", 90, {10, 10, 25, 100}, {10, 107, 25, 3}, {10, 107, 3, 12}, 3},
      // a moved corner stops at the canvas's edges
      {"past the top left", 0, {10, 10, 100, 25}, {-30, -20, 140, 55}, {0, 0, 108, 27}, 27},
      // (its centre now lies on the canvas's centre line, where it stays)
      {"past the bottom right", 0, {10, 10, 100, 25}, {10, 10, 700, 500}, {6, 10, 588, 147}, 147},
  };
  auto control = PressLogo();
  ASSERT_TRUE(control);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mLook->SetLogoRotation(c.rotation);
    mLook->SetLogoCorner(Corner::TopLeft);
    mLook->SetLogoAnchorType(StampraLook::AnchorType::ImageArea);
    mLook->SetLogoX(c.start.Left / double(kScale));
    mLook->SetLogoY(c.start.Top / double(kScale));
    mLook->SetLogoSize((c.rotation % 180 != 0 ? c.start.Width : c.start.Height) / double(kScale));
    Paint();
    ASSERT_EQ(c.start, mLook->LogoArea);
    control->CornerDragged(c.proposed.Left, c.proposed.Top, c.proposed.Width, c.proposed.Height);
    EXPECT_EQ(c.result, mLook->LogoArea);
    EXPECT_DOUBLE_EQ(c.size / double(kScale), mLook->LogoSize());
    EXPECT_EQ(" Resized", LastKey());
  }
  EXPECT_EQ(1u, mHistory.Points());  // one key: one undo step
}

TEST_F(LogoControlTest, DraggingTheBottomRightHandleKeepsTheLeftAndTopEdges) {
  auto control = PressLogo();
  ASSERT_TRUE(control);
  const int x = control->AbsoluteLeft() + static_cast<int>(control->P3->X);
  const int y = control->AbsoluteTop() + static_cast<int>(control->P3->Y);
  mSurface.MouseDown(x, y);
  mSurface.MouseDrag(x + 100, y + 40);
  EXPECT_EQ(" Resized", LastKey());
  mSurface.MouseUp(x + 100, y + 40);
  EXPECT_EQ((Rect{10, 10, 200, 50}), mLook->LogoArea);
  // the frame snaps to the new logo at once
  EXPECT_EQ(220, control->Width());
  EXPECT_EQ(70, control->Height());
  EXPECT_EQ(1u, mHistory.Points());
}

TEST_F(LogoControlTest, MovingKeepsTheWholeLogoOnTheCanvasAndReanchorsIt) {
  const struct Case {
    const char* what;
    double dx, dy;
    Rect result;
    Corner corner;
  } cases[] = {
      {"a little", 15, 5, {25, 15, 100, 25}, Corner::TopLeft},
      {"past the right edge", 1000, 0, {500, 10, 100, 25}, Corner::TopRight},
      {"past the left edge", -50, 0, {0, 10, 100, 25}, Corner::TopLeft},
      {"past the bottom", 0, 900, {10, 375, 100, 25}, Corner::BottomLeft},
  };
  auto control = PressLogo();
  ASSERT_TRUE(control);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mLook->SetLogoCorner(Corner::TopLeft);
    mLook->SetLogoX(10.0 / kScale);
    mLook->SetLogoY(10.0 / kScale);
    Paint();
    Math::Vector2D delta{c.dx, c.dy};
    control->SideDragged("Right", delta);
    EXPECT_EQ(c.result, mLook->LogoArea);
    EXPECT_EQ(c.corner, mLook->LogoCorner());
    EXPECT_DOUBLE_EQ(25.0 / kScale, mLook->LogoSize());
    EXPECT_EQ(" Moved", LastKey());
  }
}

TEST_F(LogoControlTest, FourQuarterTurnsComeBackAndSwapTheFramesSides) {
  auto control = PressLogo();
  ASSERT_TRUE(control);
  std::vector<double> rotations;
  for (int i = 0; i < 4; ++i) {
    NextGesture();
    control->RotateLogo(Button(*control, 1));
    rotations.push_back(mLook->LogoRotation());
    EXPECT_EQ("()", LastKey());
    EXPECT_EQ(mLook->LogoArea->Width + 20, control->Width());
  }
  EXPECT_EQ((std::vector<double>{270, 180, 90, 0}), rotations);
  EXPECT_EQ(4u, mHistory.Points());
}

TEST_F(LogoControlTest, TheSliderShowsAndSetsTheOpacity) {
  mLook->LogoOpacity = 0.5;
  auto control = PressLogo();
  ASSERT_TRUE(control);
  EXPECT_EQ(50, Slider(*control).Slider->Value());
  Paint();
  ASSERT_TRUE(mLook->LogoCache);
  Repaints();
  control->OpacityChanged(Slider(*control), 37);
  EXPECT_DOUBLE_EQ(0.37, mLook->LogoOpacity);
  EXPECT_EQ(nullptr, mLook->LogoCache);
  EXPECT_LT(0u, Repaints());
  EXPECT_EQ(" Opacity", LastKey());
}

TEST_F(LogoControlTest, ADoubleClickOnTheSliderGivesFullOpacityAndRepaints) {
  auto control = PressLogo();
  ASSERT_TRUE(control);
  // already opaque: nothing changes, no undo step
  control->OpacityToMax(Slider(*control), 0, 0);
  EXPECT_EQ(0u, mHistory.Points());

  control->OpacityChanged(Slider(*control), 40);
  Paint();
  NextGesture();
  Repaints();
  control->OpacityToMax(Slider(*control), 0, 0);
  EXPECT_DOUBLE_EQ(1.0, mLook->LogoOpacity);
  EXPECT_EQ(100, Slider(*control).Slider->Value());
  EXPECT_EQ(nullptr, mLook->LogoCache);
  EXPECT_LT(0u, Repaints());
  EXPECT_EQ("()", LastKey());
  EXPECT_EQ(2u, mHistory.Points());
}

TEST_F(LogoControlTest, HidingTheLogoRemovesTheFrameAndItsBarAtOnce) {
  auto control = PressLogo();
  ASSERT_TRUE(control);
  auto menu = control->Menu;
  control->HideLogo(Button(*control, 2));
  EXPECT_FALSE(mLook->ShowLogo);
  EXPECT_EQ(nullptr, mCanvas->ChildControls());
  EXPECT_EQ(nullptr, menu->Parent());
  EXPECT_EQ(1u, mHistory.Points());
}

TEST_F(LogoControlTest, OnceTheLookIsGoneTheFrameStaysAndEditsChangeNothing) {
  auto control = PressLogo();
  ASSERT_TRUE(control);
  const int left = control->Left();
  History::Instance().Reset(nullptr, false);
  mCanvas->SetLook(nullptr);
  mLook.reset();
  control->ResyncPosition();
  Math::Vector2D delta{5, 5};
  control->SideDragged("Top", delta);
  control->CornerDragged(0, 0, 300, 300);
  control->OpacityChanged(Slider(*control), 10);
  control->RotateLogo(Button(*control, 1));
  EXPECT_EQ(left, control->Left());
  EXPECT_TRUE(History::Instance().Snapshots().empty());
}

}  // namespace
