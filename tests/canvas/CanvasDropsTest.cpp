// Drags hovering over the canvas and dropped on it: images added to a zone, a frame's image
// replaced after the 500 ms rest, new zones in the work area, the zone picked without
// editing, frames moved between zones or exchanged, foreign drags refused, and the hover
// state that enter, exit and drop leave behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "pages/StampraLook.h"

namespace {

using inputtest::InputTest;
using Kind = PrivateDrag::Kind;

int FramesShowing(const DropZone& zone, const ImagePtr& image) {
  return static_cast<int>(std::count_if(zone.ImageFrames.begin(), zone.ImageFrames.end(),
                                        [&](const auto& f) { return f->Image() == image; }));
}

struct Drops : InputTest {
  plat::DragItem mImages = OwnDrag(Kind::Images);
  plat::DragItem mFrame = OwnDrag(Kind::ImageFrame);
  ImagePtr mFresh = canvastest::SolidImage(200, 300, plat::Color(0x00FFFF00u));  // on no frame

  // Hovering starts after the position at which the drag came in.
  void Hover(plat::DragItem& item, int x, int y) {
    mSurface.DragOver(5, 995, item);
    mSurface.DragOver(x, y, item);
  }
  void CarryFrame(const ImageFramePtr& frame) {
    ProjectManager::Instance()->DraggedImageFrame = {frame, "KeepOriginal"};
  }
  const std::string& FrameMode() { return ProjectManager::Instance()->DraggedImageFrame.second; }
  bool HoverIsReset() {
    return !mCanvas->SwapImages && !mCanvas->DragHoverPoint &&
           !mCanvas->DragHoverTimer->IsRunning();
  }
};

TEST_F(Drops, ImagesFillTheEmptyFramesThenNewOnesAndRepeatsAreAddedAgain) {
  auto extra = canvastest::SolidImage(300, 200, plat::Color(0x000000FFu));
  DragImages({extra, mFresh, extra});
  mSurface.Drop(450, 450, mImages);

  EXPECT_EQ(5u, A->ImageFrames.size());
  EXPECT_EQ(extra, A2->Image());
  EXPECT_EQ(2, FramesShowing(*A, extra));
  EXPECT_EQ(1, FramesShowing(*A, mFresh));
  EXPECT_TRUE(A->LayoutInvalid);
  EXPECT_EQ(nullptr, mCanvas->SelectedChild());
  EXPECT_EQ(nullptr, mCanvas->HighlightedDZ());
}

TEST_F(Drops, OneImageRestingOverAFrameReplacesItsImageWithoutALayout) {
  DragImages({mFresh});
  Hover(mImages, 150, 150);
  EXPECT_EQ(A, mCanvas->HighlightedDZ());
  mTimers->Advance(500);
  EXPECT_TRUE(mCanvas->SwapImages);
  EXPECT_EQ(A1, mCanvas->HighlightedImage());
  EXPECT_EQ(nullptr, mCanvas->HighlightedDZ());

  mSurface.Drop(150, 150, mImages);
  EXPECT_EQ(mFresh, A1->Image());
  EXPECT_EQ(3u, A->ImageFrames.size());
  EXPECT_FALSE(A->LayoutInvalid);
  EXPECT_TRUE(HoverIsReset());
}

TEST_F(Drops, AMoveAfterTheRestAddsInstead) {
  DragImages({mFresh});
  Hover(mImages, 150, 150);
  mTimers->Advance(500);
  mSurface.DragOver(160, 150, mImages);
  EXPECT_FALSE(mCanvas->SwapImages);
  mSurface.Drop(160, 150, mImages);
  EXPECT_EQ(mLandscape, A1->Image());
  EXPECT_EQ(1, FramesShowing(*A, mFresh));
}

TEST_F(Drops, SeveralImagesNeverSwitchToSwapping) {
  DragImages({mFresh, mFresh});
  Hover(mImages, 150, 150);
  EXPECT_FALSE(mCanvas->DragHoverTimer->IsRunning());
  mTimers->Advance(600);
  EXPECT_FALSE(mCanvas->SwapImages);
}

TEST_F(Drops, RestingWhereTheTimerWasArmedKeepsItRunning) {
  DragImages({mFresh});
  Hover(mImages, 150, 150);
  mTimers->Advance(300);
  mSurface.DragOver(150, 150, mImages);
  mTimers->Advance(200);
  EXPECT_TRUE(mCanvas->SwapImages);
}

TEST_F(Drops, DraggingImagesOverTheCanvasClearsTheSelection) {
  mSurface.MouseDown(450, 450);
  mSurface.MouseUp(450, 450);
  ASSERT_EQ(A, mCanvas->SelectedChild());
  DragImages({mFresh});
  Hover(mImages, 650, 150);
  EXPECT_EQ(nullptr, mCanvas->SelectedChild());
  EXPECT_EQ(B, mCanvas->HighlightedDZ());
}

// Every way a drag ends or starts over the canvas forgets the hover of the drag before.
struct HoverCase {
  const char* name;
  std::function<void(Drops&)> act;
};

struct HoverReset : Drops, testing::WithParamInterface<HoverCase> {};

TEST_P(HoverReset, StopsTheTimerAndLeavesAddMode) {
  DragImages({mFresh});
  Hover(mImages, 150, 150);
  mTimers->Advance(500);
  Hover(mImages, 160, 150);  // armed again
  mCanvas->SwapImages = true;
  GetParam().act(*this);
  EXPECT_TRUE(HoverIsReset());
  EXPECT_EQ(nullptr, mCanvas->HighlightedImage());
  mTimers->Advance(600);
  EXPECT_FALSE(mCanvas->SwapImages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoverReset,
    testing::Values(HoverCase{"Exit", [](Drops& t) { t.mSurface.DragOver(1100, 50, t.mImages); }},
                    HoverCase{"Enter",
                              [](Drops& t) {
                                t.mSurface.DragOver(1100, 50, t.mImages);
                                t.mCanvas->SwapImages = true;
                                t.mSurface.DragOver(450, 450, t.mImages);
                              }},
                    HoverCase{"Drop", [](Drops& t) { t.mSurface.Drop(450, 450, t.mImages); }},
                    HoverCase{"RefusedDrop",
                              [](Drops& t) {
                                plat::DragItem foreign;
                                foreign.SetRawData(PrivateDrag::kImagesType, "1-2-3");
                                t.mSurface.Drop(450, 450, foreign);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drops, ExitRemovesBothHighlights) {
  DragImages({mFresh});
  Hover(mImages, 450, 450);
  ASSERT_EQ(A, mCanvas->HighlightedDZ());
  mSurface.DragOver(1100, 50, mImages);
  EXPECT_EQ(nullptr, mCanvas->HighlightedDZ());
  EXPECT_EQ(nullptr, mCanvas->HighlightedImage());
}

// Drags that did not start in this process are refused and take nothing from the project
// manager, whatever it still holds; so are drags while dragging is off.
struct ForeignCase {
  const char* name;
  std::function<plat::DragItem()> make;
};

struct ForeignDrops : Drops, testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignDrops, AreRefused) {
  WatchHistory();
  DragImages({mFresh});
  plat::DragItem item = GetParam().make();
  EXPECT_FALSE(mSurface.DragOver(450, 450, item) && mSurface.DragOver(451, 450, item));
  mSurface.Drop(450, 450, item);
  EXPECT_EQ(0, FramesShowing(*A, mFresh));
  EXPECT_EQ(3u, mPage->Children.size());
  EXPECT_EQ(0u, UndoPoints());
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignDrops,
                         testing::Values(ForeignCase{"PlainText",
                                                     [] {
                                                       plat::DragItem item;
                                                       item.SetText("DraggedImages");
                                                       return item;
                                                     }},
                                         ForeignCase{"AnotherProcess",
                                                     [] {
                                                       plat::DragItem item;
                                                       item.SetRawData(PrivateDrag::kImagesType,
                                                                       "4242-1-2");
                                                       return item;
                                                     }},
                                         ForeignCase{"BothKinds",
                                                     [] {
                                                       plat::DragItem item =
                                                           InputTest::OwnDrag(Kind::Images);
                                                       PrivateDrag::Mark(item, Kind::ImageFrame);
                                                       return item;
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drops, DraggingOffRefusesEveryDrop) {
  mCanvas->DragEnabled = false;
  DragImages({mFresh});
  mSurface.Drop(450, 450, mImages);
  EXPECT_EQ(0, FramesShowing(*A, mFresh));
}

TEST_F(Drops, EveryDropPastTheKindCheckIsOneUndoStep) {
  WatchHistory();
  CarryFrame(A1);
  mSurface.Drop(450, 450, mFrame);  // an empty spot of its own zone: refused
  EXPECT_EQ(1u, UndoPoints());
  EXPECT_EQ(A1, A->ImageFrames[0]);
  EXPECT_EQ("KeepOriginal", FrameMode());
}

// A drop outside every zone while editing makes a zone of 0.4 x 0.4 of the work area around
// the point, kept inside the page.
struct NewZoneCase {
  const char* name;
  plat::Point at;
  double left, top, width, height;
};

struct NewZones : Drops, testing::WithParamInterface<NewZoneCase> {};

TEST_P(NewZones, AreMadeAroundThePoint) {
  const auto& c = GetParam();
  DragImages({mFresh});
  mSurface.Drop(c.at.X, c.at.Y, mImages);
  ASSERT_EQ(4u, mPage->Children.size());
  auto zone = std::dynamic_pointer_cast<DropZone>(mPage->Children.back());
  ASSERT_NE(nullptr, zone);
  EXPECT_DOUBLE_EQ(c.left, zone->LeftPercent);
  EXPECT_DOUBLE_EQ(c.top, zone->TopPercent);
  EXPECT_DOUBLE_EQ(c.width, zone->WidthPercent);
  EXPECT_DOUBLE_EQ(c.height, zone->HeightPercent);
  EXPECT_EQ(1, FramesShowing(*zone, mFresh));
  EXPECT_EQ(mCanvas->PageLink(), zone->ParentCanvas());
}

INSTANTIATE_TEST_SUITE_P(Cases, NewZones,
                         testing::Values(NewZoneCase{"NearTheLeft", {100, 900}, 0, 0.7, 0.4, 0.3},
                                         NewZoneCase{
                                             "NearTheRight", {950, 450}, 0.75, 0.25, 0.25, 0.4},
                                         NewZoneCase{"Middle", {550, 800}, 0.35, 0.6, 0.4, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A look's band left of the page: the new zone's fractions are of the work area.
TEST_F(Drops, ANewZoneIsPlacedInTheWorkAreaBesideALooksBand) {
  auto look = std::make_shared<StampraLook>();
  look->ExtensionAmount = 0.2;  // 200 of the page's 1000 pixels
  look->ExtensionSide = StampraLook::Extension::Left;
  mCanvas->SetLook(look);
  mCanvas->ScaleToOriginal();
  ASSERT_EQ((plat::Rect{200, 0, 1000, 1000}), mCanvas->WorkArea);
  DragImages({mFresh});
  mSurface.Drop(200 + 600, 500, mImages);
  auto zone = std::dynamic_pointer_cast<DropZone>(mPage->Children.back());
  ASSERT_NE(nullptr, zone);
  EXPECT_DOUBLE_EQ(0.4, zone->LeftPercent);
  EXPECT_DOUBLE_EQ(0.3, zone->TopPercent);
  EXPECT_EQ(600, zone->GetPosition().X);
}

// A drop on the band beyond the page's right edge makes the zone at that edge, on the page.
TEST_F(Drops, ANewZoneFromADropOnTheBandFarRightOfThePageStaysOnThePage) {
  auto look = std::make_shared<StampraLook>();
  look->ExtensionAmount = 0.5;  // half the page's side beyond its right edge
  look->ExtensionSide = StampraLook::Extension::Right;
  mCanvas->SetLook(look);
  mCanvas->ScaleToWidth(600);
  ASSERT_EQ((plat::Rect{0, 0, 400, 400}), mCanvas->WorkArea);
  DragImages({mFresh});
  mSurface.Drop(590, 100, mImages);
  auto zone = std::dynamic_pointer_cast<DropZone>(mPage->Children.back());
  ASSERT_NE(nullptr, zone);
  EXPECT_DOUBLE_EQ(0.8, zone->LeftPercent);
  EXPECT_DOUBLE_EQ(0.2, zone->WidthPercent);
  EXPECT_DOUBLE_EQ(0.05, zone->TopPercent);
}

TEST_F(Drops, WithoutEditingTheFullestZoneTakesTheDropAndTheFirstWinsATie) {
  mCanvas->AllowUI = false;
  DragImages({mFresh});
  mSurface.Drop(50, 900, mImages);
  EXPECT_EQ(1, FramesShowing(*A, mFresh));  // into its empty frame: A keeps 3 frames
  canvastest::AddFrame(B, 120, 10, 50, 50, mLandscape);
  canvastest::AddFrame(B, 10, 120, 50, 50, mLandscape);  // B: 3 frames as well
  mSurface.Drop(50, 900, mImages);
  EXPECT_EQ(2, FramesShowing(*A, mFresh));
  EXPECT_EQ(0, FramesShowing(*B, mFresh));
}

TEST_F(Drops, WithoutEditingAPageWithoutZonesRefuses) {
  mCanvas->AllowUI = false;
  mPage->Children = {Text};
  DragImages({mFresh});
  mSurface.Drop(50, 900, mImages);
  EXPECT_EQ(1u, mPage->Children.size());
}

TEST_F(Drops, InSingleZoneModeTheTopmostZoneTakesEveryDrop) {
  mCanvas->SingleDZMode = true;
  DragImages({mFresh});
  mSurface.Drop(50, 900, mImages);
  EXPECT_EQ(1, FramesShowing(*B, mFresh));
  EXPECT_EQ(3u, mPage->Children.size());
}

TEST_F(Drops, InDynamicHeightModeEveryDropRaisesProportionsChanged) {
  mCanvas->DynamicHeightMode = true;
  int raised = 0;
  mCanvas->OnProportionsChanged.Bind([&] { ++raised; });
  DragImages({mFresh});
  mSurface.Drop(450, 450, mImages);
  EXPECT_EQ(1, raised);
}

TEST_F(Drops, AFrameDroppedOnAnotherZoneMovesThere) {
  CarryFrame(B1);
  B1->ShiftCenterX = 7;
  Hover(mFrame, 450, 440);
  mSurface.Drop(450, 450, mFrame);
  EXPECT_NE(A->ImageFrames.end(), std::find(A->ImageFrames.begin(), A->ImageFrames.end(), B1));
  EXPECT_EQ(A, B1->ParentDZ());
  EXPECT_EQ(0, B1->ShiftCenterX);
  EXPECT_EQ("DeleteOriginal", FrameMode());
  EXPECT_TRUE(A->LayoutInvalid);
}

TEST_F(Drops, AFrameDroppedOnAnotherFrameOfItsZoneExchangesThem) {
  CarryFrame(A1);
  mSurface.Drop(150, 350, mFrame);
  EXPECT_EQ(A3, A->ImageFrames[0]);
  EXPECT_EQ(A1, A->ImageFrames[2]);
  EXPECT_EQ("KeepOriginal", FrameMode());
}

TEST_F(Drops, AFrameDroppedOnItselfKeepsItsPanAndPlace) {
  CarryFrame(A1);
  A1->ShiftCenterX = 20;
  mSurface.Drop(150, 150, mFrame);
  EXPECT_EQ(A1, A->ImageFrames[0]);
  EXPECT_EQ(0, A1->ShiftCenterX);
  EXPECT_NE(0.5, A1->CenterX);
  EXPECT_EQ("KeepOriginal", FrameMode());
}

TEST_F(Drops, AFrameRestingOverAFrameOfAnotherZoneIsExchanged) {
  CarryFrame(A1);
  Hover(mFrame, 650, 150);
  mTimers->Advance(500);
  EXPECT_EQ(B1, mCanvas->HighlightedImage());
  mSurface.Drop(650, 150, mFrame);
  EXPECT_EQ(A1, B->ImageFrames[0]);
  EXPECT_EQ(B1, A->ImageFrames[0]);
  EXPECT_EQ("KeepOriginal", FrameMode());
}

TEST_F(Drops, AFrameDroppedOutsideEveryZoneMakesOne) {
  CarryFrame(B1);
  mSurface.Drop(100, 900, mFrame);
  auto zone = std::dynamic_pointer_cast<DropZone>(mPage->Children.back());
  ASSERT_NE(nullptr, zone);
  EXPECT_EQ(std::vector<ImageFramePtr>{B1}, zone->ImageFrames);
  EXPECT_EQ("DeleteOriginal", FrameMode());
}

// The canvas's own frame carried out of its zone into another one: the platform drag runs
// while the pointer is away from the frame, and the frame leaves its old zone afterwards.
struct CarryOut : Drops {
  std::vector<Kind> mKinds;  // the kind of each platform drag started
  void PressAndCarry(int toX, int toY) {
    mSurface.MouseDown(150, 150);
    mSurface.MouseDrag(160, 150);
    mSurface.MouseDrag(toX, toY);
    mTimers->Advance(15);  // the mid-drag tick finds the pointer off the frame
  }
};

TEST_F(CarryOut, IntoAnotherZoneMovesTheFrame) {
  mSurface.PerformDrag = [&](plat::DragItem& item) {
    mKinds.push_back(PrivateDrag::Of(item));
    EXPECT_FALSE(item.HasText());
    mSurface.DragOver(700, 300, item);
    mSurface.Drop(700, 300, item);
    return plat::DragAction::Move;
  };
  PressAndCarry(650, 300);
  EXPECT_TRUE(mCanvas->MakeDragItem);
  EXPECT_EQ(B, mCanvas->HighlightedDZ());
  mSurface.MouseDrag(660, 300);  // starts the platform drag

  EXPECT_EQ(std::vector<Kind>{Kind::ImageFrame}, mKinds);
  EXPECT_EQ((std::vector<ImageFramePtr>{A2, A3}), A->ImageFrames);
  EXPECT_EQ(2u, B->ImageFrames.size());
  EXPECT_EQ(B, A1->ParentDZ());
  EXPECT_EQ(nullptr, mCanvas->ClickedFrame);
  // The frame no longer waits in the project manager for a later drop.
  EXPECT_EQ(nullptr, ProjectManager::Instance()->DraggedImageFrame.first);
  mSurface.MouseUp(660, 300);
  EXPECT_FALSE(mCanvas->MakeDragItem);
}

TEST_F(CarryOut, OverItsOwnZoneHighlightsTheFrameAtOnceAndACancelKeepsIt) {
  mSurface.PerformDrag = [&](plat::DragItem& item) {
    mKinds.push_back(PrivateDrag::Of(item));
    return plat::DragAction::Default;
  };
  PressAndCarry(150, 350);
  EXPECT_EQ(A3, mCanvas->HighlightedImage());
  EXPECT_FALSE(mCanvas->DragHoverTimer->IsRunning());
  mSurface.MouseDrag(151, 350);

  EXPECT_EQ(std::vector<Kind>{Kind::ImageFrame}, mKinds);
  EXPECT_EQ((std::vector<ImageFramePtr>{A1, A2, A3}), A->ImageFrames);
  EXPECT_EQ(nullptr, ProjectManager::Instance()->DraggedImageFrame.first);
}

// A platform drag may take the release of the press with it, so the canvas sees no mouse-up:
// the drag's end closes the press, and the next press on a frame pans it again instead of
// carrying it off at once.
TEST_F(CarryOut, ThePressAfterADragThatTookTheReleasePansAgain) {
  mSurface.PerformDrag = [&](plat::DragItem& item) {
    mKinds.push_back(PrivateDrag::Of(item));
    return plat::DragAction::Default;
  };
  PressAndCarry(150, 350);
  mSurface.MouseDrag(151, 350);
  ASSERT_EQ(1u, mKinds.size());
  EXPECT_EQ(nullptr, mCanvas->HighlightedImage());
  EXPECT_FALSE(mCanvas->MakeDragItem);

  mSurface.MouseMove(600, 900);  // no button held: the release went to the drag
  mSurface.MouseDown(650, 150);
  mSurface.MouseDrag(651, 150);
  mSurface.MouseDrag(656, 150);
  mTimers->Advance(15);
  EXPECT_EQ(1u, mKinds.size());
  EXPECT_NE(0, B1->ShiftCenterX);
  mSurface.MouseUp(656, 150);
  EXPECT_EQ(0, B1->ShiftCenterX);  // committed
}

}  // namespace
