// The drop-zone control on a hosted canvas: its frame over the zone's pixels, drags turned
// back into the zone's fractions through the canvas, the press rule, one undo step per
// gesture, the release, the double click, delete, the captions and the size event.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ManualHistory.h"
#include "canvas/DropZoneControl.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuItem.h"
#include "pages/PageItemControls.h"
#include "platform/Desktop.h"
#include "platform/Keys.h"
#include "projects/History.h"

namespace {

using plat::Rect;

Rect ZoneBox(const DropZone& zone) {
  return {static_cast<int>(zone.Left()), static_cast<int>(zone.Top()),
          static_cast<int>(zone.Width()), static_cast<int>(zone.Height())};
}

Rect Box(const FlatUIObject& w) { return {w.Left(), w.Top(), w.Width(), w.Height()}; }

// The control with its protected edits opened for the tests.
class OpenZoneControl : public DropZoneControl {
 public:
  using DropZoneControl::Delete;
  using DropZoneControl::DropZoneControl;
  using DropZoneControl::FitButton;
  using DropZoneControl::RatioButton;
};

void RegisterZoneControl() {
  PageItemControls::Instance().mForZone = [](const DropZonePtr& zone) {
    return std::make_shared<OpenZoneControl>(zone, nullptr);
  };
}

// A 1000 x 1000 page shown at its own size: zone Z with two frames placed by hand and,
// right of it, zone N with a spacing of its own. Z is selected; the history runs on a
// manual clock.
struct ZoneControl : canvastest::HostedCanvasTest {
  DropZonePtr Z, N;
  std::unique_ptr<canvastest::ManualHistory> mHistory;
  plat::Modifiers mKeys;

  ZoneControl() {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    RegisterZoneControl();
    Z = canvastest::AddZone(*mPage, 0.1, 0.1, 0.3, 0.2);
    N = canvastest::AddZone(*mPage, 0.6, 0.1, 0.3, 0.3);
    N->SetImageBuffer(0.02);
    canvastest::BindItems(*mCanvas);
    canvastest::AddFrame(Z, 10, 10, 100, 100,
                         canvastest::SolidImage(30, 20, plat::Color(0xFF0000)));
    canvastest::AddFrame(Z, 120, 10, 100, 100, canvastest::SolidImage(20, 30, plat::Color(0xFF)));
    mSurface.PaintPending();
    mHistory = std::make_unique<canvastest::ManualHistory>();
    // Control held: no snapping unless a test lets go of it.
    mKeys.Control = true;
    plat::Keys::OverrideAsyncModifiers(&mKeys);
    mCanvas->SetSelectedChild(Z);
  }
  ~ZoneControl() override {
    plat::Keys::OverrideAsyncModifiers(nullptr);
    mHistory.reset();
    PageItemControls::Instance() = PageItemControls{};
  }

  std::shared_ptr<OpenZoneControl> Control() const {
    return std::dynamic_pointer_cast<OpenZoneControl>(mCanvas->ChildControls());
  }
  // A press at (x, y) in the control's coordinates, dragged by (dx, dy) in single-pixel
  // steps 200 ms apart, then released.
  void Drag(int x, int y, int dx, int dy) {
    auto c = Control();
    const int ax = c->AbsoluteLeft() + x, ay = c->AbsoluteTop() + y;
    ASSERT_TRUE(mSurface.MouseDown(ax, ay));
    const int steps = std::max({std::abs(dx), std::abs(dy), 1});
    for (int i = 1; i <= steps; ++i) {
      mHistory->Advance(200);
      mSurface.MouseDrag(ax + dx * i / steps, ay + dy * i / steps);
    }
    mSurface.MouseUp(ax + dx, ay + dy);
  }
  // A double click on the middle of the top side.
  void DoubleClickTop() {
    auto c = Control();
    const int x = c->AbsoluteLeft() + c->Width() / 2, y = c->AbsoluteTop() + 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
    mSurface.DoubleClick(x, y);
  }
  // A drag on the middle of the top side.
  void Move(int dx, int dy) { Drag(Control()->Width() / 2, 2, dx, dy); }
  // A drag on the bottom-right handle.
  void Resize(int dx, int dy) {
    auto c = Control();
    Drag(static_cast<int>(c->P3->X), static_cast<int>(c->P3->Y), dx, dy);
  }
};

TEST_F(ZoneControl, TheFrameLiesTenPixelsOutsideTheZonesRoundedPixels) {
  ASSERT_EQ(Rect(0, 0, 1000, 1000), mCanvas->WorkArea);
  const struct {
    double left, top, width, height;
    Rect zone;
  } cases[] = {
      {0.04, 0.03, 0.1, 0.05, {40, 30, 100, 50}},
      {0.1234, 0.2345, 0.3456, 0.4567, {123, 235, 346, 457}},
      {0.0, 0.0, 1.0, 1.0, {0, 0, 1000, 1000}},
  };
  for (const auto& c : cases) {
    auto zone = canvastest::AddZone(*mPage, c.left, c.top, c.width, c.height);
    zone->SetParentCanvas(mCanvas->PageLink());
    EXPECT_EQ(c.zone, ZoneBox(*zone)) << c.left;
    OpenZoneControl control(zone, nullptr);
    EXPECT_EQ(10, control.Offset());
    EXPECT_EQ(Rect(c.zone.Left - 10, c.zone.Top - 10, c.zone.Width + 20, c.zone.Height + 20),
              Box(control))
        << c.left;
  }
}

TEST_F(ZoneControl, ConstructedWithoutAZoneItStaysUnplaced) {
  OpenZoneControl control(nullptr, nullptr);
  control.ResyncPosition();
  EXPECT_EQ(Rect(0, 0, 0, 0), Box(control));
  EXPECT_FALSE(control.P1);
  EXPECT_FALSE(control.HandledLook());
}

TEST_F(ZoneControl, SelectingTheZoneOpensItsControlWithTheBarAndCaptions) {
  auto c = Control();
  ASSERT_TRUE(c);
  EXPECT_EQ(Z, c->HandledDZ());
  EXPECT_EQ(Rect(90, 90, 320, 220), Box(*c));
  ASSERT_TRUE(c->Menu);
  EXPECT_EQ(mHost->FlatUI, c->Menu->Parent());
  EXPECT_EQ(10u, c->Menu->Children.size());
  EXPECT_EQ("Original", c->RatioButton->Text());
  EXPECT_EQ("Fit", c->FitButton->Text());
}

TEST_F(ZoneControl, EverySideMovesTheWholeZoneAndTheFractionsFollow) {
  const struct {
    const char* side;
    int x, y;  // the press, in the control's coordinates (320 x 220)
  } sides[] = {{"top", 160, 2}, {"bottom", 160, 217}, {"left", 2, 110}, {"right", 317, 110}};
  for (const auto& s : sides) {
    Z->SetPosition(100, 100);
    Control()->ResyncPosition();
    Drag(s.x, s.y, 5, -3);
    EXPECT_EQ(Rect(105, 97, 300, 200), ZoneBox(*Z)) << s.side;
    EXPECT_DOUBLE_EQ(0.105, Z->LeftPercent) << s.side;
    EXPECT_DOUBLE_EQ(0.097, Z->TopPercent) << s.side;
    EXPECT_DOUBLE_EQ(0.3, Z->WidthPercent) << s.side;
    EXPECT_DOUBLE_EQ(0.2, Z->HeightPercent) << s.side;
    EXPECT_EQ(Rect(95, 87, 320, 220), Box(*Control())) << s.side;
  }
}

TEST_F(ZoneControl, AMovePastTheWorkAreaStopsAtItsEdgeAndTheFrameFollowsTheZone) {
  Move(-150, -150);
  EXPECT_EQ(Rect(0, 0, 300, 200), ZoneBox(*Z));
  EXPECT_EQ(Rect(-10, -10, 320, 220), Box(*Control()));
}

TEST_F(ZoneControl, ASnappedMoveLeavesThePointerAndTakesTheNeighboursSpacingAtRelease) {
  mKeys.Control = false;
  plat::Keys::OverrideAsyncModifiers(&mKeys);
  // N's left edge is at 600 and its spacing 20 pixels: Z's right edge, asked for at 575,
  // snaps to 580.
  auto c = Control();
  const int x = c->AbsoluteLeft() + 160, y = c->AbsoluteTop() + 2;
  ASSERT_TRUE(mSurface.MouseDown(x, y));
  mSurface.MouseDrag(x + 175, y);
  EXPECT_EQ(580, static_cast<int>(Z->Right()));
  EXPECT_DOUBLE_EQ(-1, Z->ImageSpacing);
  mSurface.MouseUp(x + 175, y);
  EXPECT_EQ(580, static_cast<int>(Z->Right()));
  EXPECT_EQ(Rect(270, 90, 320, 220), Box(*Control()));
  EXPECT_DOUBLE_EQ(0.02, Z->ImageSpacing);
  EXPECT_LT(Z->TempImageBuffer, 0);
}

TEST_F(ZoneControl, APlainClickOnASideChangesNothing) {
  Drag(160, 2, 0, 0);
  EXPECT_EQ(Rect(100, 100, 300, 200), ZoneBox(*Z));
  EXPECT_DOUBLE_EQ(-1, Z->ImageSpacing);
  EXPECT_EQ(0u, mHistory->Points());
}

TEST_F(ZoneControl, TheReleaseOfAGrabKeepsASpacingTakenOverOnlyWhenOneWasTaken) {
  Z->SetTempImageBuffer(0.015);
  Drag(160, 2, 0, 0);
  EXPECT_DOUBLE_EQ(0.015, Z->ImageSpacing);
  EXPECT_LT(Z->TempImageBuffer, 0);
}

// Presses in the control's coordinates: handles take a resize, bands a move, the inside of
// the frame is declined and goes to the canvas below.
TEST_F(ZoneControl, ThePressRule) {
  const struct {
    int x, y;
    bool taken;
    Rect zone;  // after dragging by (+10, +10)
  } cases[] = {
      {314, 214, true, {100, 100, 310, 210}},  // on the bottom-right handle
      {308, 208, true, {100, 100, 310, 210}},  // its edge, 6 pixels off in both axes
      {160, 2, true, {110, 110, 300, 200}},    // top band
      {2, 110, true, {110, 110, 300, 200}},    // left band
      {160, 13, false, {100, 100, 300, 200}},  // 7 pixels below the top corners' line
  };
  for (const auto& c : cases) {
    Z->SetPositionAndSize(100, 100, 300, 200);
    Z->GenerateLayout();
    mCanvas->SetSelectedChild(nullptr);
    mCanvas->SetSelectedChild(Z);
    auto control = Control();
    const int ax = control->AbsoluteLeft() + c.x, ay = control->AbsoluteTop() + c.y;
    mSurface.MouseDown(ax, ay);
    EXPECT_EQ(c.taken, control->DragCorner || !control->DragSide.empty()) << c.x << "," << c.y;
    mSurface.MouseDrag(ax + 10, ay + 10);
    mSurface.MouseUp(ax + 10, ay + 10);
    if (c.taken) {
      EXPECT_EQ(c.zone, ZoneBox(*Z)) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(300, static_cast<int>(Z->Width())) << c.x << "," << c.y;
    }
  }
}

TEST_F(ZoneControl, ACornerDragStoresTheNewFractionsAndLaysTheFramesOutAtEveryStep) {
  auto c = Control();
  const int ax = c->AbsoluteLeft() + static_cast<int>(c->P3->X);
  const int ay = c->AbsoluteTop() + static_cast<int>(c->P3->Y);
  ASSERT_TRUE(mSurface.MouseDown(ax, ay));
  mSurface.MouseDrag(ax + 100, ay + 50);
  // No paint yet: the frames were laid out by the step itself.
  EXPECT_FALSE(Z->LayoutInvalid);
  EXPECT_NE(100, static_cast<int>(Z->ImageFrames[0]->Width()));
  mSurface.MouseUp(ax + 100, ay + 50);
  EXPECT_EQ(Rect(100, 100, 400, 250), ZoneBox(*Z));
  EXPECT_DOUBLE_EQ(0.4, Z->WidthPercent);
  EXPECT_DOUBLE_EQ(0.25, Z->HeightPercent);
  EXPECT_EQ(Rect(90, 90, 420, 270), Box(*c));
}

TEST_F(ZoneControl, ACornerDragPaintsDraftsThatTheReleaseHasPaintedAsAtRest) {
  auto c = Control();
  const int ax = c->AbsoluteLeft() + static_cast<int>(c->P3->X);
  const int ay = c->AbsoluteTop() + static_cast<int>(c->P3->Y);
  ASSERT_TRUE(mSurface.MouseDown(ax, ay));
  mSurface.MouseDrag(ax + 100, ay + 50);
  mSurface.PaintPending();
  ASSERT_NE(nullptr, Z->ImagesCache);
  mSurface.MouseUp(ax + 100, ay + 50);
  // The drafts are gone at the release; the next paint draws the frames the usual way.
  EXPECT_EQ(nullptr, Z->ImagesCache);
  mSurface.PaintPending();
  ASSERT_NE(nullptr, Z->ImagesCache);
  for (const auto& frame : Z->ImageFrames) {
    EXPECT_NE(nullptr, frame->ImageCache);
    EXPECT_FALSE(frame->DropQuickPicture());
  }
}

TEST_F(ZoneControl, TheShadowFollowsTheFramesThroughACornerDragAndAfterTheRelease) {
  // A hard black shadow 40 pixels right of the frames. The zone is 100..400 across; its
  // right frame, 220..320, casts 260..360.
  Z->DropShadowColor = plat::Color(0x000000u);
  Z->DropShadowBlur = 0;
  Z->DropShadowDistance = 0.04;
  Z->SetDropShadowAmount(1);
  Z->RepaintZone();
  mSurface.PaintPending();
  const int cx = mCanvas->AbsoluteLeft(), cy = mCanvas->AbsoluteTop();
  auto screen = [&](int x, int y) { return mSurface.Screen()->Pixel(cx + x, cy + y); };
  const plat::Color page = screen(350, 480);  // far from every zone
  ASSERT_EQ(plat::Color(0x000000u), screen(350, 160));

  // Shrunk to 100..300 across, the frames' shadow ends at 340 at most.
  auto c = Control();
  const int ax = c->AbsoluteLeft() + static_cast<int>(c->P3->X);
  const int ay = c->AbsoluteTop() + static_cast<int>(c->P3->Y);
  ASSERT_TRUE(mSurface.MouseDown(ax, ay));
  mSurface.MouseDrag(ax - 100, ay - 50);
  auto probe = [&](const char* when) {
    SCOPED_TRACE(when);
    mSurface.PaintPending();
    EXPECT_EQ(page, screen(350, 160));  // where the old shadow was
    const ImageFrame* right = Z->ImageFrames[0].get();
    for (const auto& f : Z->ImageFrames)
      if (f->Right() > right->Right()) right = f.get();
    const int x = static_cast<int>(Z->Left() + right->Right()) + 20;
    const int y = static_cast<int>(Z->Top() + right->Top() + right->Height() / 2);
    EXPECT_LT(screen(x, y).Red(), 64) << x << ", " << y;  // where the new one must be
  };
  probe("during the drag");
  mSurface.MouseUp(ax - 100, ay - 50);
  probe("after the release");
  // At rest the shadow is made at its full size again.
  ASSERT_NE(nullptr, Z->DropShadowCache());
  EXPECT_EQ(static_cast<int>(Z->Width()), Z->DropShadowCache()->Width());
  EXPECT_EQ(static_cast<int>(Z->Height()), Z->DropShadowCache()->Height());
}

TEST_F(ZoneControl, AControlClosedInTheMiddleOfAResizeLeavesNoDrafts) {
  auto c = Control();
  const int ax = c->AbsoluteLeft() + static_cast<int>(c->P3->X);
  const int ay = c->AbsoluteTop() + static_cast<int>(c->P3->Y);
  ASSERT_TRUE(mSurface.MouseDown(ax, ay));
  mSurface.MouseDrag(ax + 100, ay + 50);
  mSurface.PaintPending();
  mCanvas->SetSelectedChild(nullptr);
  for (const auto& frame : Z->ImageFrames) EXPECT_EQ(nullptr, frame->ImageCache);
}

TEST_F(ZoneControl, ASideDragLeavesTheLayoutAlone) {
  Z->ImageFrames[0]->SetWidth(77);
  Move(20, 0);
  EXPECT_EQ(77, static_cast<int>(Z->ImageFrames[0]->Width()));
}

TEST_F(ZoneControl, EachGestureIsOneUndoStepAndTwoSeparateDragsAreTwo) {
  const struct {
    const char* gesture;
    std::size_t points;  // undo points after it
  } sequence[] = {
      {"move", 1}, {"resize", 2}, {"move", 3}, {"move", 4}, {"resize", 5}, {"resize", 6},
  };
  for (const auto& s : sequence) {
    mHistory->Advance(500);
    if (std::string(s.gesture) == "move")
      Move(8, 6);
    else
      Resize(-8, -6);
    EXPECT_EQ(s.points, mHistory->Points()) << s.gesture;
  }
}

TEST_F(ZoneControl, ADragStepIsKeyedByTheZoneAndTheGesture) {
  const struct {
    const char* gesture;
    int x, y;  // the press, in the control's coordinates
    const char* key;
  } cases[] = {{"move", 160, 2, " Moved"}, {"resize", 314, 214, " Resized"}};
  for (const auto& c : cases) {
    mHistory->Advance(500);
    auto control = Control();
    const int ax = control->AbsoluteLeft() + c.x, ay = control->AbsoluteTop() + c.y;
    ASSERT_TRUE(mSurface.MouseDown(ax, ay));
    mSurface.MouseDrag(ax + 4, ay + 4);
    EXPECT_EQ(Z->Id->GuidString() + c.key, History::Instance().LastChangeType()) << c.gesture;
    mSurface.MouseUp(ax + 4, ay + 4);
  }
}

TEST_F(ZoneControl, UndoPutsAMovedZoneBack) {
  History::Instance().Subject = Z;
  Move(30, 20);
  ASSERT_DOUBLE_EQ(0.13, Z->LeftPercent);
  History::Instance().Undo();
  EXPECT_DOUBLE_EQ(0.1, Z->LeftPercent);
  EXPECT_DOUBLE_EQ(0.1, Z->TopPercent);
}

TEST_F(ZoneControl, ADoubleClickOnTheFrameShrinksTheZoneAroundItsFramesAndUndoRestoresIt) {
  History::Instance().Subject = Z;
  auto c = Control();
  DoubleClickTop();
  EXPECT_TRUE(Z->Fill);
  EXPECT_LT(Z->Width(), 300);
  EXPECT_EQ(Rect(static_cast<int>(Z->Left()) - 10, static_cast<int>(Z->Top()) - 10,
                 static_cast<int>(Z->Width()) + 20, static_cast<int>(Z->Height()) + 20),
            Box(*c));
  EXPECT_EQ(1u, mHistory->Points());
  EXPECT_EQ(Z->Id->GuidString() + " ShrunkToFit", History::Instance().LastChangeType());
  History::Instance().Undo();
  EXPECT_FALSE(Z->Fill);
  EXPECT_DOUBLE_EQ(0.3, Z->WidthPercent);
  EXPECT_DOUBLE_EQ(0.2, Z->HeightPercent);
}

TEST_F(ZoneControl, ADoubleClickOnAnEmptyZoneIsAnUndoStepThatChangesNothing) {
  mCanvas->SetSelectedChild(N);
  DoubleClickTop();
  EXPECT_EQ(1u, mHistory->Points());
  EXPECT_EQ(Rect(600, 100, 300, 300), ZoneBox(*N));
  EXPECT_FALSE(N->Fill);
}

TEST_F(ZoneControl, DeleteTakesTheZoneOffThePageAndClosesTheControl) {
  auto c = Control();
  c->Delete(*c->RatioButton);
  EXPECT_EQ(1u, mHistory->Points());
  EXPECT_EQ(Z->Id->GuidString() + " Deleted", History::Instance().LastChangeType());
  EXPECT_EQ(std::vector<ICanvasItemPtr>{N}, mPage->Children);
  EXPECT_FALSE(mCanvas->ChildControls());
  EXPECT_FALSE(c->HandledDZ());
  c->ResyncPosition();  // nothing to follow any more
}

TEST_F(ZoneControl, TheCaptionsNameTheRatioRuleAndTheFillMode) {
  const struct {
    std::int32_t ratio;
    bool fill;
    const char* ratioCaption;
    const char* fillCaption;
  } cases[] = {
      {0, false, "3:2", "Fit"},
      {1, false, "1:1", "Fit"},
      {2, true, "Original", "Fill"},
      {7, true, "Original", "Fill"},  // an unknown rule keeps the caption shown
  };
  auto c = Control();
  for (const auto& k : cases) {
    Z->AspectRatio = k.ratio;
    Z->Fill = k.fill;
    c->RefreshButtons();
    EXPECT_EQ(k.ratioCaption, c->RatioButton->Text()) << k.ratio;
    EXPECT_EQ(k.fillCaption, c->FitButton->Text()) << k.ratio;
  }
}

TEST_F(ZoneControl, SettingTheZoneOrTheLookOnlySwapsTheReference) {
  auto c = Control();
  const Rect before = Box(*c);
  c->SetHandledDZ(N);
  EXPECT_EQ(N, c->HandledDZ());
  EXPECT_EQ(before, Box(*c));
  auto look = std::make_shared<StampraLook>();
  c->SetHandledLook(look);
  EXPECT_EQ(look, c->HandledLook());
  look.reset();
  EXPECT_FALSE(c->HandledLook());  // held weakly
  c->SetHandledDZ(nullptr);
  EXPECT_FALSE(c->HandledDZ());
}

TEST_F(ZoneControl, TheAdvancedLayoutRowsSizeEventIsRaisedAgainAsTheControlsOwn) {
  auto c = Control();
  c->OnCanvasSizeChanged.Raise();  // nothing bound: nothing happens
  int raised = 0;
  c->OnCanvasSizeChanged.Bind([&] { ++raised; });
  SubMenuItem row;
  c->PassOnCanvasSizeChanged(row);
  EXPECT_EQ(1, raised);
}

}  // namespace
