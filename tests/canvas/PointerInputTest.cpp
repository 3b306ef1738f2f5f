// Presses and what they select by the canvas's flags, suppressed input, the look's own
// objects, the pan of a picture committed as one undo step, the oversize tooltip and the
// double-click preview.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "InputTestSupport.h"
#include "pages/StampraLook.h"

namespace {

using inputtest::InputTest;

// A double-click reaches the widget that took the press before it.
void DoubleClickAt(plat::FakeHostSurface& surface, int x, int y) {
  surface.MouseDown(x, y);
  surface.MouseUp(x, y);
  surface.DoubleClick(x, y);
}

// The cases are built before any fixture object exists, so they name the expected target with
// these enums and the test body turns the names into A, Text or A1.
enum class Hit { None, ZoneA, Text };
enum class Frame { None, A1 };

// One press at a canvas point, the two selection flags in force, and the child and frame expected
// to be selected afterwards.
struct SelectCase {
  const char* name;
  plat::Point at;
  bool selectChildren;
  bool selectImages;
  Hit child;
  Frame frame;
};

struct PressSelects : InputTest, testing::WithParamInterface<SelectCase> {};

TEST_P(PressSelects, WhatTheFlagsAllow) {
  const auto& c = GetParam();
  mCanvas->CanSelectDirectChildren = c.selectChildren;
  mCanvas->CanSelectImages = c.selectImages;
  std::vector<plat::Point> clicks;
  mCanvas->OnCanvasClicked.Bind([&](int x, int y) { clicks.push_back({x, y}); });

  mSurface.MouseDown(c.at.X, c.at.Y);

  // ClickedDZ is set only when the selected child is a zone: a press on the text selects it and
  // leaves ClickedDZ null. With images alone selectable, the frame is selected while its zone is
  // not.
  const ICanvasItemPtr child = c.child == Hit::ZoneA  ? ICanvasItemPtr(A)
                               : c.child == Hit::Text ? ICanvasItemPtr(Text)
                                                      : nullptr;
  const ImageFramePtr frame = c.frame == Frame::A1 ? A1 : nullptr;
  EXPECT_EQ(child, mCanvas->SelectedChild());
  EXPECT_EQ(c.child == Hit::ZoneA ? A : nullptr, mCanvas->ClickedDZ);
  EXPECT_EQ(frame, mCanvas->SelectedImage());
  EXPECT_EQ(frame, mCanvas->ClickedFrame);
  // The click is raised by the press itself, as no release is sent here, and exactly once with the
  // pressed point, even where nothing gets selected.
  EXPECT_EQ((std::vector<plat::Point>{c.at}), clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressSelects,
    testing::Values(SelectCase{"FrameWithBoth", {150, 150}, true, true, Hit::ZoneA, Frame::A1},
                    SelectCase{"FrameZoneOnly", {150, 150}, true, false, Hit::ZoneA, Frame::None},
                    SelectCase{"FrameOnly", {150, 150}, false, true, Hit::None, Frame::A1},
                    SelectCase{"FrameNeither", {150, 150}, false, false, Hit::None, Frame::None},
                    // An empty frame is never selected: its zone is.
                    SelectCase{"EmptyFrame", {350, 150}, true, true, Hit::ZoneA, Frame::None},
                    SelectCase{
                        "ZoneOutsideFrames", {450, 450}, true, true, Hit::ZoneA, Frame::None},
                    SelectCase{"Text", {750, 650}, true, true, Hit::Text, Frame::None},
                    SelectCase{"Nothing", {50, 50}, true, true, Hit::None, Frame::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, SuppressedInputKeepsTheSelectionAndRaisesNothing) {
  // Gives the canvas a selection to keep: zone A and its frame A1. The handlers are bound after
  // this press, so the counters cover only what happens once input is suppressed.
  mSurface.MouseDown(150, 150);
  mSurface.MouseUp(150, 150);
  int clicks = 0, doubles = 0;
  mCanvas->OnCanvasClicked.Bind([&](int, int) { ++clicks; });
  mCanvas->OnDoubleClick.Bind([&](int, int) { ++doubles; });
  std::vector<ImagePtr> previewed;
  CanvasInputHooks::Instance().mShowImagePreview = [&](const ImagePtr& image) {
    previewed.push_back(image);
  };
  mCanvas->FrameInputSuppressed = true;

  mSurface.DoubleClick(150, 150);  // the canvas took the press before
  // Without suppression this press would move the selection to the text, as the "Text" case above
  // shows.
  mSurface.MouseDown(750, 650);
  mSurface.MouseUp(750, 650);

  EXPECT_EQ(A, mCanvas->SelectedChild());
  EXPECT_EQ(A1, mCanvas->SelectedImage());
  EXPECT_EQ(0, clicks);
  EXPECT_EQ(0, doubles);
  EXPECT_TRUE(previewed.empty());
}

// A press on the look's logo over a zone selects the logo, and only while editing is on.
struct LookCase {
  const char* name;
  bool allowUI;
  bool lookObjectSelected;
};

struct PressOnLook : InputTest, testing::WithParamInterface<LookCase> {};

TEST_P(PressOnLook, SelectsTheLooksObjectOnlyWithEditing) {
  auto logoControl = std::make_shared<CanvasSelectionControl>();
  // Answers for one point only, 150,150, which also lies over frame A1, so the look's object and
  // the zone compete for the same press.
  CanvasInputHooks::Instance().mLookControlAt = [&](KorvoCanvas&, StampraLook&, int x, int y) {
    return x == 150 && y == 150 ? logoControl : nullptr;
  };
  mCanvas->SetLook(std::make_shared<StampraLook>());
  // On in both cases, so AllowUI alone decides the outcome.
  mCanvas->CanSelectStampraObjects = true;
  mCanvas->AllowUI = GetParam().allowUI;

  mSurface.MouseDown(150, 150);

  if (GetParam().lookObjectSelected) {
    EXPECT_EQ(logoControl, mCanvas->ChildControls());
    // The look's object takes the press instead of the zone: neither a child nor a frame is
    // selected along with it.
    EXPECT_EQ(nullptr, mCanvas->SelectedChild());
    EXPECT_EQ(nullptr, mCanvas->ClickedFrame);
  } else {
    EXPECT_EQ(nullptr, mCanvas->ChildControls());
    // With editing off the press goes on to the page and selects the zone as if there were no
    // logo.
    EXPECT_EQ(A, mCanvas->SelectedChild());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PressOnLook,
                         testing::Values(LookCase{"Editing", true, true},
                                         LookCase{"NoEditing", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, APanInsideTheFrameIsOneUndoStepAtRelease) {
  WatchHistory();
  mSurface.MouseDown(150, 150);
  // The pointer moves by 10,-4. The frame does not follow until the timer ticks, so the offsets
  // are read after the Advance below.
  mSurface.MouseDrag(160, 146);
  mTimers->Advance(15);  // the mid-drag tick drags the clicked frame

  // The offsets run against the pointer: moving it 10 right and 4 up gives -10 and 4.
  EXPECT_EQ(-10, A1->ShiftCenterX);
  EXPECT_EQ(4, A1->ShiftCenterY);
  // A pan moves the picture within its frame; it must not turn into carrying the item, and no undo
  // step may appear before the release.
  EXPECT_FALSE(mCanvas->MakeDragItem);
  EXPECT_EQ(0u, UndoPoints());

  mSurface.MouseUp(160, 146);
  EXPECT_EQ(1u, UndoPoints());
  // The offsets last only for the drag. The release records the single undo step, sets them back
  // to zero and lets go of the clicked frame.
  EXPECT_EQ(0, A1->ShiftCenterX);
  EXPECT_EQ(0, A1->ShiftCenterY);
  EXPECT_EQ(nullptr, mCanvas->ClickedFrame);
}

TEST_F(InputTest, APressWithoutMovingLeavesNoUndoStep) {
  WatchHistory();
  mSurface.MouseDown(150, 150);
  mSurface.MouseUp(150, 150);
  // The release alone records nothing, so a plain click to select does not fill the history with
  // empty steps.
  EXPECT_EQ(0u, UndoPoints());
  EXPECT_EQ(nullptr, mCanvas->ClickedFrame);
}

TEST_F(InputTest, APressOnAnEmptyFrameNeitherPansNorCarries) {
  mSurface.MouseDown(350, 150);
  mSurface.MouseDrag(360, 150);
  // Waits as long as the pan test does, so the missing shift is checked after the tick that would
  // have applied it.
  mTimers->Advance(15);
  EXPECT_EQ(0, A2->ShiftCenterX);
  EXPECT_FALSE(mCanvas->MakeDragItem);
}

// The warning marker at frame pixels (50, 50, 20, 20) of A1, whose corner is at (110, 110).
struct TipCase {
  const char* name;
  // Offsets from A1's corner; the test adds 110 to get canvas coordinates, so 51,51 is hovered at
  // 161,161.
  int px, py;
  bool shown;
};

struct OversizeTip : InputTest, testing::WithParamInterface<TipCase> {};

// The left and top edges are outside the marker, the right and bottom edges inside it: a position
// counts when it is above 50 and at most 70 on both axes. Elsewhere the tooltip is empty.
TEST_P(OversizeTip, ShowsOnlyInsideTheMarker) {
  A1->OversizeWarningRect = plat::Rect{50, 50, 20, 20};
  mSurface.MouseMove(5, 5);  // enters the canvas
  mSurface.MouseMove(110 + GetParam().px, 110 + GetParam().py);
  EXPECT_EQ(GetParam().shown ? A1->WarningToolTip() : std::string(), mCanvas->ToolTip);
}

INSTANTIATE_TEST_SUITE_P(Cases, OversizeTip,
                         testing::Values(TipCase{"LeftEdge", 50, 60, false},
                                         TipCase{"TopEdge", 60, 50, false},
                                         TipCase{"JustInside", 51, 51, true},
                                         TipCase{"RightAndBottomEdges", 70, 70, true},
                                         TipCase{"PastTheRight", 71, 60, false},
                                         TipCase{"PastTheBottom", 60, 71, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TheNextMoveClearsTheTooltip) {
  A1->OversizeWarningRect = plat::Rect{50, 50, 20, 20};
  mSurface.MouseMove(5, 5);
  // 170,170 is frame pixel 60,60, in the middle of the marker.
  mSurface.MouseMove(170, 170);
  // Stops the test here if no tooltip came up, since the empty text at the end would then prove
  // nothing about clearing.
  ASSERT_FALSE(mCanvas->ToolTip.empty());
  mSurface.MouseMove(450, 450);
  EXPECT_EQ("", mCanvas->ToolTip);
}

// What a double-click opens or raises, by what lies under it and by the canvas's flags.
struct DoubleCase {
  const char* name;
  plat::Point at;
  bool exportMode;
  bool ignorePaint;
  bool previews;
};

struct DoubleClicks : InputTest, testing::WithParamInterface<DoubleCase> {};

// Each double click has exactly one outcome: the preview opens, or OnDoubleClick is raised. The
// last two cases use the same point as the first, so it is export mode or IgnorePaint alone that
// sends the double click to the owner.
TEST_P(DoubleClicks, PreviewAnImageOrTellTheOwner) {
  const auto& c = GetParam();
  std::vector<ImagePtr> previewed;
  CanvasInputHooks::Instance().mShowImagePreview = [&](const ImagePtr& image) {
    previewed.push_back(image);
  };
  int raised = 0;
  mCanvas->OnDoubleClick.Bind([&](int, int) { ++raised; });
  mCanvas->ExportMode = c.exportMode;
  mCanvas->IgnorePaint = c.ignorePaint;

  DoubleClickAt(mSurface, c.at.X, c.at.Y);

  // The preview receives the image held by the frame, not the frame.
  EXPECT_EQ(c.previews ? std::vector<ImagePtr>{mLandscape} : std::vector<ImagePtr>{}, previewed);
  EXPECT_EQ(c.previews ? 0 : 1, raised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    testing::Values(DoubleCase{"FrameWithImage", {150, 150}, false, false, true},
                    DoubleCase{"EmptyFrame", {350, 150}, false, false, false},
                    DoubleCase{"Text", {750, 650}, false, false, false},
                    DoubleCase{"ExportMode", {150, 150}, true, false, false},
                    DoubleCase{"IgnorePaint", {150, 150}, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A text over a zone does not end the search for a frame to preview.
TEST_F(InputTest, ADoubleClickThroughATextPreviewsTheFrameBeneath) {
  auto cover = std::make_shared<canvastest::ProbeItem>(plat::Rect{100, 100, 200, 200},
                                                       plat::Color(0x00000000u));
  // Last in the list means on top, so this item covers the frame at 150,150.
  mPage->Children.push_back(cover);
  std::vector<ImagePtr> previewed;
  CanvasInputHooks::Instance().mShowImagePreview = [&](const ImagePtr& image) {
    previewed.push_back(image);
  };
  DoubleClickAt(mSurface, 150, 150);
  EXPECT_EQ(std::vector<ImagePtr>{mLandscape}, previewed);
}

// A zone over part of A: it wins the press, yet a double-click where it has no frame still
// previews the frame of A beneath.
TEST_F(InputTest, AnUpperZoneWinsThePressButNotThePreviewBeneath) {
  auto upper = canvastest::AddZone(*mPage, 0.12, 0.12, 0.2, 0.2);
  // Drawing a page is what normally binds its items to the canvas. This test does not draw after
  // adding the zone, so it binds the items itself before pressing.
  canvastest::BindItems(*mCanvas);
  std::vector<ImagePtr> previewed;
  CanvasInputHooks::Instance().mShowImagePreview = [&](const ImagePtr& image) {
    previewed.push_back(image);
  };
  mSurface.MouseDown(150, 150);
  mSurface.MouseUp(150, 150);
  EXPECT_EQ(upper, mCanvas->SelectedChild());
  // The upper zone has no frame at this point, and the press does not look further down for one.
  EXPECT_EQ(nullptr, mCanvas->SelectedImage());
  mSurface.DoubleClick(150, 150);
  // The preview makes its own search through the items under the pointer, so it finds A's picture
  // although the upper zone is the one selected.
  EXPECT_EQ(std::vector<ImagePtr>{mLandscape}, previewed);
}

}  // namespace
