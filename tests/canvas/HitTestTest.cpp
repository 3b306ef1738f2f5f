// Finding the item, zone and frame under a point, the drop-target highlights and the
// frame count of a page.

#include <gtest/gtest.h>

#include "CanvasTestSupport.h"

namespace {

using canvastest::AddFrame;
using canvastest::AddZone;
using canvastest::ProbeItem;
using plat::Rect;

// On a 1000 x 1000 page: zone A (100..500) under zone B (300..700), a text over A, and
// two frames in A with a 10 pixel gap between them.
struct HitTest : canvastest::HostedCanvasTest {
  // The order of insertion is the stacking order: A, then B, then the text on top. Frame positions
  // are relative to their zone, so with A starting at 100 the first frame covers 110 to 210 across
  // the page and the second 220 to 320.
  HitTest() {
    mZoneA = AddZone(*mPage, 0.1, 0.1, 0.4, 0.4);
    mZoneB = AddZone(*mPage, 0.3, 0.3, 0.4, 0.4);
    mText = std::make_shared<ProbeItem>(Rect{120, 120, 50, 50}, plat::Color(0));
    mPage->Children.push_back(mText);
    mFrame1 = AddFrame(mZoneA, 10, 10, 100, 100);
    mFrame2 = AddFrame(mZoneA, 120, 10, 100, 100);
    canvastest::BindItems(*mCanvas);
  }
  DropZonePtr mZoneA, mZoneB;
  std::shared_ptr<ProbeItem> mText;
  ImageFramePtr mFrame1, mFrame2;
};

// The three lookups are independent of one another. At (150, 150) the text is the topmost item,
// yet the zone lookup passes through it to A and the frame lookup to the first frame. Rectangles
// are half open: A includes x = 100 but not x = 500, and at y = 200 zone B, which starts at 300,
// does not cover that point either.
TEST_F(HitTest, TheTopmostItemZoneAndFrameUnderAPoint) {
  struct Case {
    const char* name;
    int x, y;
    bool singleZone;
    ICanvasItemPtr child;
    DropZonePtr zone;
    ImageFramePtr frame;
  };
  const Case cases[] = {
      {"text over a zone: the text, the zone beneath", 150, 150, false, mText, mZoneA, mFrame1},
      {"overlap: the later zone", 400, 400, false, mZoneB, mZoneB, nullptr},
      {"inside the lower zone only", 200, 300, false, mZoneA, mZoneA, nullptr},
      {"left and top edges belong to the zone", 100, 100, false, mZoneA, mZoneA, nullptr},
      {"right edge is outside", 500, 200, false, nullptr, nullptr, nullptr},
      {"gap between frames", 100 + 115, 150, false, mZoneA, mZoneA, nullptr},
      {"second frame's left edge", 100 + 120, 150, false, mZoneA, mZoneA, mFrame2},
      {"second frame's right edge", 100 + 220, 150, false, mZoneA, mZoneA, nullptr},
      {"outside everything", 900, 900, false, nullptr, nullptr, nullptr},
      {"single zone: the topmost zone anywhere", 900, 900, true, nullptr, mZoneB, nullptr},
      {"single zone: even over the lower zone", 200, 300, true, mZoneA, mZoneB, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode changes the answer of the zone lookup only. At (200, 300) the item is still A,
    // while the zone becomes B, the topmost one, although the point lies outside it.
    mCanvas->SingleDZMode = c.singleZone;
    EXPECT_EQ(c.child, mCanvas->GetChildAt(c.x, c.y));
    EXPECT_EQ(c.zone, mCanvas->GetDropZoneAt(c.x, c.y));
    EXPECT_EQ(c.frame, mCanvas->GetImageFrameAt(c.x, c.y));
  }
  // Single-zone lookups on a page that already has zones must not add another, so only A, B and
  // the text remain.
  EXPECT_EQ(3u, mPage->Children.size());
}

// On a page without zones the lookup itself creates one, appends it above the texts and gives it
// the page's id and canvas link. It must be usable at once, which is why its pixel width is
// checked too: a fraction of 1 on a 1000-pixel page is 1000.
TEST_F(HitTest, SingleZoneModeGivesAPageOfTextsOneFullPageZone) {
  auto texts = canvastest::MakePage(1000, 1000);
  texts->Children.push_back(mText);
  mCanvas->SetPage(texts);
  mCanvas->SingleDZMode = true;
  auto zone = mCanvas->GetDropZoneAt(5, 5);
  ASSERT_TRUE(zone);
  ASSERT_EQ(2u, texts->Children.size());
  EXPECT_EQ(zone, texts->Children.back());
  EXPECT_EQ(texts->Id, zone->PageId);
  EXPECT_DOUBLE_EQ(0, zone->LeftPercent);
  EXPECT_DOUBLE_EQ(0, zone->TopPercent);
  EXPECT_DOUBLE_EQ(1, zone->WidthPercent);
  EXPECT_DOUBLE_EQ(1, zone->HeightPercent);
  EXPECT_EQ(mCanvas->PageLink(), zone->ParentCanvas());
  EXPECT_EQ(1000, zone->Width());
  // A second lookup must find the zone made by the first. Creating one per call would grow the
  // page with every query.
  EXPECT_EQ(zone, mCanvas->GetDropZoneAt(900, 900));
  EXPECT_EQ(2u, texts->Children.size());
}

// The fixture's two frames in A and the one added here make three.
TEST_F(HitTest, ImageCountAddsTheZonesFrames) {
  AddFrame(mZoneA, 300, 10, 50, 50);
  EXPECT_EQ(3, mCanvas->ImageCount());  // zone B has none, the text counts nothing
}

// ---- drop targets

struct DropTargets : HitTest {
  DropTargets() {
    // Laid out and composed, as after a paint.
    for (const auto& zone : {mZoneA, mZoneB}) {
      // A valid layout and planted pictures give a known start, so a picture that is null later
      // was dropped by the operation under test.
      zone->LayoutInvalid = false;
      zone->ImagesCache = plat::Picture::Create(4, 4);
      for (const auto& frame : zone->ImageFrames) frame->ImageCache = plat::Picture::Create(4, 4);
    }
    // Reading the count also resets it, so the fixture's own repaints do not leak into the tests.
    Repaints();
  }
  // The zone's composed picture was dropped for the highlight, and nothing else.
  static void ExpectRecomposedOnly(const DropZone& zone) {
    // Losing the composed picture while the layout and the frames' own pictures survive means that
    // the zone is put together again from parts it already has.
    EXPECT_EQ(nullptr, zone.ImagesCache);
    EXPECT_FALSE(zone.LayoutInvalid);
    for (const auto& frame : zone.ImageFrames) EXPECT_NE(nullptr, frame->ImageCache);
  }
};

TEST_F(DropTargets, ChangingTheZoneHighlightRecomposesBothZonesWithoutLayout) {
  mCanvas->SetHighlightedDZ(mZoneA);
  EXPECT_GT(Repaints(), 0u);
  ExpectRecomposedOnly(*mZoneA);
  EXPECT_NE(nullptr, mZoneB->ImagesCache);
  // The first highlight already dropped this picture. Without a new one, the check after the
  // highlight moves to B would pass even if leaving A dropped nothing.
  mZoneA->ImagesCache = plat::Picture::Create(4, 4);
  mCanvas->SetHighlightedDZ(mZoneB);
  ExpectRecomposedOnly(*mZoneA);
  ExpectRecomposedOnly(*mZoneB);
  EXPECT_EQ(mZoneB, mCanvas->HighlightedDZ());
}

TEST_F(DropTargets, TheSameZoneAgainChangesNothing) {
  mCanvas->SetHighlightedDZ(mZoneA);
  // Planted again after the first call dropped it, so that a needless second drop would show.
  mZoneA->ImagesCache = plat::Picture::Create(4, 4);
  Repaints();
  mCanvas->SetHighlightedDZ(mZoneA);
  EXPECT_EQ(0u, Repaints());
  EXPECT_NE(nullptr, mZoneA->ImagesCache);
}

TEST_F(DropTargets, FrameHighlightRecomposesTheFramesZones) {
  mCanvas->SetHighlightedImage(mFrame1);
  EXPECT_GT(Repaints(), 0u);
  ExpectRecomposedOnly(*mZoneA);
  EXPECT_NE(nullptr, mZoneB->ImagesCache);
}

TEST_F(DropTargets, AFrameOfNoZoneIsStoredWithoutRepaint) {
  // This frame was never added to a zone, so there is no zone to recompose. The setter has to cope
  // with that and still keep the frame.
  auto loose = PersistentObject::New<ImageFrame>();
  mCanvas->SetHighlightedImage(loose);
  EXPECT_EQ(loose, mCanvas->HighlightedImage());
  EXPECT_EQ(0u, Repaints());
}

// The steps share one canvas and are not reset between rows, so each expected state builds on the
// one before. Adding always sets the zone highlight to what lies under the point, even to nothing,
// and drops the frame highlight. Swapping changes something only when it finds a frame: over the
// gap at x = 215 the zone from the first step stays, and at (900, 900) the frame from the third
// step stays.
TEST_F(DropTargets, HighlightOperationsFromAPoint) {
  struct Step {
    const char* name;
    bool forSwap;
    int x, y;
    DropZonePtr zone;
    ImageFramePtr frame;
  };
  const Step steps[] = {
      {"add over a zone", false, 200, 300, mZoneA, nullptr},
      {"swap over a gap keeps the zone highlight", true, 100 + 115, 150, mZoneA, nullptr},
      {"swap over a frame", true, 150, 150, nullptr, mFrame1},
      {"swap outside every zone keeps the frame", true, 900, 900, nullptr, mFrame1},
      {"add over another zone", false, 650, 650, mZoneB, nullptr},
      {"add outside every zone clears both", false, 900, 900, nullptr, nullptr},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.forSwap)
      mCanvas->HighlightImageForSwap(s.x, s.y);
    else
      mCanvas->HighlightDropZoneForAdd(s.x, s.y);
    EXPECT_EQ(s.zone, mCanvas->HighlightedDZ());
    EXPECT_EQ(s.frame, mCanvas->HighlightedImage());
  }
}

TEST_F(DropTargets, DeselectAllClearsBothHighlights) {
  mCanvas->SetHighlightedDZ(mZoneA);
  mCanvas->SetHighlightedImage(mFrame2);
  mCanvas->DeselectAll();
  EXPECT_EQ(nullptr, mCanvas->HighlightedDZ());
  EXPECT_EQ(nullptr, mCanvas->HighlightedImage());
}

}  // namespace
