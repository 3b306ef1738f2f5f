// The page held by the canvas, the selection and its editing controls, the paint
// handler's selection rule, cache clearing, stacking order and finished image edits.

#include <gtest/gtest.h>

#include <filesystem>

#include "CanvasTestSupport.h"
#include "foundation/EventCode.h"
#include "pages/PageItemControls.h"
#include "pages/StampraLook.h"
#include "platform/Desktop.h"
#include "toolkit/WidgetEventBus.h"

namespace {

using canvastest::AddFrame;
using canvastest::AddZone;
using plat::Rect;

// An editing control that counts how often it was re-placed.
class CountingControl : public CanvasSelectionControl {
 public:
  // The base version is not called, so no placing happens here. Tests compare the count before and
  // after an action instead of expecting a fixed total.
  void ResyncPosition() override { ++mResyncs; }
  int mResyncs = 0;
};

// Derives from the real frame control, whose inherited constructor runs with the frame. Only the
// re-placing is swapped for a count, which is why the fixture needs the picture folder set first.
class CountingFrameControl : public ImageFrameControl {
 public:
  using ImageFrameControl::ImageFrameControl;
  void ResyncPosition() override { ++mResyncs; }
  int mResyncs = 0;
};

// Compares pointers, not contents: a fresh control of the same type does not pass for the old one.
// Direct children alone are searched.
bool IsChildOf(const FlatUIObject& parent, const FlatUIObjectPtr& child) {
  return std::find(parent.Children.begin(), parent.Children.end(), child) != parent.Children.end();
}

// One page with a zone that holds a 100 by 100 frame, and a text beside the zone. The makers are
// swapped before anything is selected, so selections made in a test build counting controls.
struct Selection : canvastest::HostedCanvasTest {
  Selection() {
    // The frame's control builds its bar from the bundle's pictures.
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    auto& makers = PageItemControls::Instance();
    makers.mForZone = [this](const DropZonePtr&) {
      return Made(std::make_shared<CountingControl>());
    };
    makers.mForText = [this](const CanvasTextPtr&) {
      return Made(std::make_shared<CountingControl>());
    };
    makers.mForFrame = [this](const ImageFramePtr& frame) {
      return Made(std::make_shared<CountingFrameControl>(frame));
    };
    mZone = AddZone(*mPage, 0.1, 0.1, 0.5, 0.5);
    mFrame = AddFrame(mZone, 0, 0, 100, 100);
    // The text is given just the page's id, so it has to be put among the page's children by hand.
    mText = CanvasText::ForPage(mPage->Id);
    mPage->Children.push_back(mText);
    Paint();
  }
  // The makers capture this fixture but live in the shared instance. Without this reset a later
  // selection would call a lambda whose fixture is already destroyed.
  ~Selection() override { PageItemControls::Instance() = PageItemControls{}; }
  // Records the controls in the order they are made. The list holds its own reference, so a
  // control the canvas has closed stays alive and can still be compared.
  CanvasSelectionControlPtr Made(CanvasSelectionControlPtr control) {
    mMade.push_back(control);
    return control;
  }
  // Works off pending paints. Tests that must reach the paint handler call Invalidate first, since
  // an unchanged canvas might otherwise have nothing to paint.
  void Paint() { mSurface.PaintPending(); }

  DropZonePtr mZone;
  ImageFramePtr mFrame;
  CanvasTextPtr mText;
  std::vector<CanvasSelectionControlPtr> mMade;
};

TEST_F(Selection, SelectingAnItemReplacesItsControl) {
  mCanvas->SetSelectedChild(mZone);
  ASSERT_EQ(1u, mMade.size());
  EXPECT_EQ(mMade[0], mCanvas->ChildControls());
  EXPECT_TRUE(IsChildOf(*mCanvas, mMade[0]));
  EXPECT_EQ(mZone, mCanvas->SelectedDZ());
  mCanvas->SetSelectedChild(mText);
  ASSERT_EQ(2u, mMade.size());
  EXPECT_FALSE(IsChildOf(*mCanvas, mMade[0]));  // closed
  EXPECT_TRUE(IsChildOf(*mCanvas, mMade[1]));
  EXPECT_EQ(mText, mCanvas->SelectedChild());
  // SelectedDZ answers for zones: with a text selected it is null although SelectedChild is not.
  EXPECT_EQ(nullptr, mCanvas->SelectedDZ());
}

TEST_F(Selection, WithoutEditingTheSelectionHasNoControls) {
  // Has to be off before the selection is made, because the controls are built while selecting.
  mCanvas->AllowUI = false;
  mCanvas->SetSelectedChild(mText);
  mCanvas->SetSelectedImage(mFrame);
  EXPECT_EQ(mText, mCanvas->SelectedChild());
  EXPECT_EQ(mFrame, mCanvas->SelectedImage());
  EXPECT_EQ(nullptr, mCanvas->ChildControls());
  EXPECT_EQ(nullptr, mCanvas->ImageControls());
  // Stronger than the two null checks above: the makers were not even asked, so no control was
  // built and then thrown away.
  EXPECT_TRUE(mMade.empty());
}

TEST_F(Selection, TheSameFrameAgainGetsAFreshControlThatKnowsTheCanvas) {
  mCanvas->SetSelectedImage(mFrame);
  // Selecting the same frame is not skipped as "no change". The first control is closed and a
  // second one is made.
  mCanvas->SetSelectedImage(mFrame);
  ASSERT_EQ(2u, mMade.size());
  EXPECT_FALSE(IsChildOf(*mCanvas, mMade[0]));
  EXPECT_EQ(mMade[1], mCanvas->ImageControls());
  // The control refers to its canvas through a weak pointer, so it has to be locked here and does
  // not keep the canvas alive.
  EXPECT_EQ(mCanvas, mCanvas->ImageControls()->IFrameCanvas.lock());
}

TEST_F(Selection, ResyncPlacesBothControlsAgain) {
  mCanvas->SetSelectedChild(mZone);
  mCanvas->SetSelectedImage(mFrame);
  // The casts rely on the order of selection: index 0 came from the zone maker, index 1 from the
  // frame maker. Both controls are open at once, as selecting an image does not replace the
  // child's control.
  auto zoneControl = std::static_pointer_cast<CountingControl>(mMade[0]);
  auto frameControl = std::static_pointer_cast<CountingFrameControl>(mMade[1]);
  // Opening a box control places it once already.
  const int zoneBefore = zoneControl->mResyncs, frameBefore = frameControl->mResyncs;
  mCanvas->ResyncControls();
  EXPECT_EQ(zoneBefore + 1, zoneControl->mResyncs);
  EXPECT_EQ(frameBefore + 1, frameControl->mResyncs);
}

TEST_F(Selection, DeselectAllClearsEverythingAndRepaints) {
  mCanvas->SetSelectedChild(mZone);
  mCanvas->SetSelectedImage(mFrame);
  // Set directly, without a mouse press, so that DeselectAll has leftover click state to clear.
  mCanvas->ClickedDZ = mZone;
  mCanvas->ClickedFrame = mFrame;
  mCanvas->DeselectAll();
  EXPECT_EQ(nullptr, mCanvas->SelectedChild());
  EXPECT_EQ(nullptr, mCanvas->SelectedImage());
  EXPECT_EQ(nullptr, mCanvas->ClickedDZ);
  EXPECT_EQ(nullptr, mCanvas->ClickedFrame);
  EXPECT_TRUE(mCanvas->Children.empty());
  // Reading the count also resets it. The result is dropped here so that the next reading covers
  // the second DeselectAll alone.
  Repaints();
  mCanvas->DeselectAll();  // nothing selected: still a repaint
  EXPECT_GT(Repaints(), 0u);
}

TEST_F(Selection, PaintKeepsTheSelectionOnlyWhileTheBoxStays) {
  struct Case {
    const char* name;
    Rect box;
    bool kept;
  };
  // The cases build on each other, because paint compares the box with the one it saw last. The
  // second moves Left from 0 to 5; the third keeps that 5 and changes just the height, 1000 to
  // 990, so each loss has a single cause.
  const Case cases[] = {
      {"same box", {0, 0, 1000, 1000}, true},
      {"moved", {5, 0, 1000, 1000}, false},
      {"resized", {5, 0, 1000, 990}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Selected anew in each pass, since the case before may have dropped the selection.
    mCanvas->SetSelectedChild(mZone);
    mCanvas->Reposition(c.box.Left, c.box.Top, c.box.Width, c.box.Height);
    // The first case leaves the box as it was, so the paint must be asked for explicitly or the
    // rule would not be exercised.
    mCanvas->Invalidate();
    Paint();
    EXPECT_EQ(c.kept, mCanvas->SelectedChild() == mZone);
  }
}

TEST_F(Selection, PaintDrawsThePageWhereTheCanvasLies) {
  mPage->SetBackgroundColor(plat::Color(0x336699u));
  mCanvas->Reposition(100, 50, 0, 0);
  // The box has no size until this call. The fitted page then covers x from 100 to 299, so pixel
  // 100 has the page colour while 99 and 300 do not.
  mCanvas->ScaleToFit(200, 200);
  mCanvas->Invalidate();
  Paint();
  const auto& screen = *mHost->BackBuffer();
  EXPECT_EQ(plat::Color(0x336699u), screen.Pixel(100 + 150, 50 + 150));
  EXPECT_EQ(plat::Color(0x336699u), screen.Pixel(100, 50));
  EXPECT_NE(plat::Color(0x336699u), screen.Pixel(99, 50));
  EXPECT_NE(plat::Color(0x336699u), screen.Pixel(100 + 200, 50 + 150));
}

TEST_F(Selection, PaintDropsTheThumbnailAndEndsInputSuppression) {
  for (const bool ignore : {true, false}) {
    SCOPED_TRACE(ignore ? "ignoring paints" : "painting");
    mCanvas->IgnorePaint = ignore;
    mCanvas->FrameInputSuppressed = true;
    mPage->SetThumbnail(plat::Picture::Create(2, 2));
    mCanvas->Invalidate();
    Paint();
    // Both expectations equal the flag: an ignored paint leaves the suppression and the thumbnail
    // as they were, a real one ends the first and drops the second.
    EXPECT_EQ(ignore, mCanvas->FrameInputSuppressed);
    EXPECT_EQ(ignore, mPage->Thumbnail() != nullptr);
  }
}

TEST_F(Selection, AttachingAPageDropsTheOldPicturesAndDeselects) {
  for (const bool samePage : {true, false}) {
    SCOPED_TRACE(samePage ? "same page" : "another page");
    // The pass before left another page attached. Going back to mPage and painting refills the
    // zone's picture, which the assertion below confirms before its loss is tested.
    mCanvas->SetPage(mPage);
    Paint();
    ASSERT_NE(nullptr, mZone->ImagesCache);
    // Any non-null copy will do, so the text points to itself. That makes an ownership cycle,
    // which is broken at the end of the test; otherwise the text would never be freed.
    mText->CachedCopy = mText;
    mPage->SetThumbnail(plat::Picture::Create(2, 2));
    mCanvas->SetSelectedChild(mZone);
    // The fixture still owns mPage, so its items can be inspected after the canvas has turned to
    // another page. Attaching the same page must drop the pictures just as well.
    mCanvas->SetPage(samePage ? mPage : canvastest::MakePage());
    EXPECT_TRUE(mZone->LayoutInvalid);
    EXPECT_EQ(nullptr, mZone->ImagesCache);
    EXPECT_EQ(nullptr, mFrame->ImageCache);
    EXPECT_NE(nullptr, mText->CachedCopy);  // texts keep theirs
    // Attaching leaves the thumbnail alone, unlike a paint or ClearCaches.
    EXPECT_NE(nullptr, mPage->Thumbnail());
    EXPECT_EQ(nullptr, mCanvas->SelectedChild());
    EXPECT_EQ(nullptr, mCanvas->ChildControls());
  }
  mText->CachedCopy.reset();
}

TEST_F(Selection, ThePageIsHeldWeakly) {
  mCanvas->SetPage(nullptr);
  EXPECT_EQ(nullptr, mCanvas->Page());
  auto page = canvastest::MakePage();
  mCanvas->SetPage(page);
  EXPECT_EQ(page, mCanvas->Page());
  // Drops the last strong reference. The canvas must then report no page rather than keep it
  // alive.
  page.reset();
  EXPECT_EQ(nullptr, mCanvas->Page());
}

TEST_F(Selection, OwnLookReplacesThePagesUntilCleared) {
  auto look = std::make_shared<StampraLook>();
  mCanvas->SetLook(look);
  EXPECT_EQ(look, mCanvas->Look());
  // Null means "use the page's look again", not "no look".
  mCanvas->SetLook(nullptr);
  EXPECT_EQ(mPage->Look(), mCanvas->Look());
}

TEST_F(Selection, ClearCachesDropsEveryPictureAndNothingElse) {
  mText->CachedCopy = mText;
  mPage->SetThumbnail(plat::Picture::Create(2, 2));
  mCanvas->SetSelectedChild(mZone);
  mCanvas->SetHighlightedDZ(mZone);
  Paint();
  ASSERT_NE(nullptr, mZone->ImagesCache);
  Repaints();
  mCanvas->ClearCaches();
  EXPECT_EQ(nullptr, mPage->Thumbnail());
  EXPECT_TRUE(mZone->LayoutInvalid);
  EXPECT_EQ(nullptr, mZone->ImagesCache);
  EXPECT_EQ(nullptr, mZone->DropShadowCache());
  EXPECT_EQ(nullptr, mFrame->ImageCache);
  EXPECT_EQ(nullptr, mText->CachedCopy);
  EXPECT_EQ(mZone, mCanvas->SelectedChild());
  EXPECT_EQ(mZone, mCanvas->HighlightedDZ());
  // Clearing does not ask for a repaint, so a caller that wants the new pictures on screen must
  // invalidate the canvas itself.
  EXPECT_EQ(0u, Repaints());
}

TEST_F(Selection, OrderChildMovesWithinThePageAndRepaints) {
  struct Case {
    const char* name;
    int item, delta;
    std::vector<int> order;  // indexes into the starting order
  };
  const Case cases[] = {
      {"last forward: stays", 1, 1, {0, 1}},
      {"first back: stays", 0, -1, {0, 1}},
      {"first forward", 0, 1, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ICanvasItemPtr> start{mZone, mText};
    // Each case starts from zone, text. Moving item 0 by 1 gives text, zone, which the table
    // writes as {1, 0}.
    mPage->Children = start;
    Repaints();
    mCanvas->OrderChild(start[c.item], c.delta);
    // A move that is stopped at either end of the list still repaints.
    EXPECT_GT(Repaints(), 0u);
    for (std::size_t i = 0; i < c.order.size(); ++i)
      EXPECT_EQ(start[c.order[i]], mPage->Children[i]) << i;
  }
  Repaints();
  // A null item is ignored altogether, without even a repaint.
  mCanvas->OrderChild(nullptr, 1);
  EXPECT_EQ(0u, Repaints());
}

TEST_F(Selection, FinishedImageEditsRebuildEveryFramePicture) {
  // Three frames, none of them selected, show that the event reaches the whole zone and not just a
  // first or current frame.
  auto frame2 = AddFrame(mZone, 110, 0, 100, 100);
  auto frame3 = AddFrame(mZone, 220, 0, 100, 100);
  Paint();
  // Filled by hand, and the layout marked valid below, so that each later null or true can come
  // from the event alone.
  for (const auto& frame : mZone->ImageFrames) frame->ImageCache = plat::Picture::Create(2, 2);
  mZone->ImagesCache = plat::Picture::Create(2, 2);
  mZone->LayoutInvalid = false;
  Repaints();
  // Sent over the event bus, not to the canvas directly: the canvas has to be listening for it.
  FireSimpleEvent(EventCode::ImageEditedComplete);
  EXPECT_GT(Repaints(), 0u);
  EXPECT_EQ(nullptr, mZone->ImagesCache);
  EXPECT_TRUE(mZone->LayoutInvalid);
  for (const auto& frame : {mFrame, frame2, frame3}) {
    EXPECT_EQ(nullptr, frame->ImageCache);
    // The frames must still know their zone once their pictures are dropped.
    EXPECT_EQ(mZone, frame->ParentDZ());
  }
}

}  // namespace
