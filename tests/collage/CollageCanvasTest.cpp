// The collage canvas: the 15-frame limit on every way images reach its zone (the question
// with the number that still fits, the message of a full collage, cancelling), what it
// takes over when it opens (one zone for every drop, presses to frames and the look, the
// page's height from its content), and the box it is fitted into in its view.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../canvas/CanvasTestSupport.h"
#include "../canvas/ManualHistory.h"
#include "branding/CollageCanvas.h"
#include "canvas/PrivateDrag.h"
#include "platform/DragItem.h"
#include "platform/MessageBoxFake.h"
#include "projects/ProjectManager.h"

namespace {

using Answer = plat::MessageBox::Answer;
using Buttons = plat::MessageBox::Buttons;

const std::string kFull =
    "You can include a maximum of 15 images in a collage.  The current collage is unable to "
    "accept additional images.";

std::string AddFirst(int free) {
  return "You can include a maximum of 15 images in a collage.  Would you like to add the "
         "first " +
         std::to_string(free) + " images from the selection?";
}

// Exposes the selection flags a canvas keeps for itself.
class ProbedCanvas : public CollageCanvas {
 public:
  using KorvoCanvas::SwapImages;
  std::vector<bool> Flags() const {
    return {CanSelectDirectChildren,
            CanSelectImages,
            CanSelectStampraObjects,
            DragEnabled,
            SingleDZMode,
            DynamicHeightMode};
  }
};

// A collage-sized page (5000 x 10000) on a canvas opened in a host, with one zone whose
// frames all show images; questions are answered by script and the history counts points.
struct CollageCanvasTest : canvastest::ManualClock {
  CollageCanvasTest() {
    plat::MessageBox::SetInstance(mBoxes);
    mHost->FlatUI->AddChild(mCanvas);
    mCanvas->SetPage(mPage);
  }
  ~CollageCanvasTest() override {
    mCanvas->Close();
    plat::MessageBox::SetInstance(nullptr);
    ProjectManager::ResetInstance();
  }

  DropZonePtr ZoneWith(int frames) {
    auto zone = canvastest::AddZone(*mPage, 0, 0, 1, 1);
    for (int i = 0; i < frames; ++i)
      canvastest::AddFrame(zone, 0, 0, 10, 10, canvastest::SolidImage(30, 20, kOld));
    zone->LayoutInvalid = false;
    return zone;
  }
  static std::vector<ImagePtr> Images(int count) {
    std::vector<ImagePtr> images;
    for (int i = 0; i < count; ++i)
      images.push_back(canvastest::SolidImage(30 + i, 20, plat::Color(0x00000000u + i)));
    return images;
  }

  static constexpr plat::Color kOld{0x00808080u};
  canvastest::ManualHistory mHistory;
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
  plat::FakeHostSurface mSurface{1400, 1400};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  std::shared_ptr<canvastest::SizedPage> mPage = canvastest::MakePage(5000, 10000);
  std::shared_ptr<ProbedCanvas> mCanvas = KorvoCanvas::Create<ProbedCanvas>();
};

struct LimitCase {
  const char* name;
  int frames;
  int images;
  std::optional<Answer> answer;  // the answer to the question, when one is expected
  std::string shown;             // the text of the one box shown; empty for none
  bool result;
  int added;  // the first `added` images of the list end up in new frames, in order
};

struct Limit : CollageCanvasTest, testing::WithParamInterface<LimitCase> {};

TEST_P(Limit, KeepsTheZoneToFifteenFramesAndAsksOrTells) {
  const LimitCase& c = GetParam();
  auto zone = ZoneWith(c.frames);
  const auto images = Images(c.images);
  if (c.answer) mBoxes->AnswerNext(*c.answer);

  EXPECT_EQ(c.result, mCanvas->AddImagesToDZ(zone, images));

  if (c.shown.empty()) {
    EXPECT_TRUE(mBoxes->ShownBoxes().empty());
  } else {
    ASSERT_EQ(1u, mBoxes->ShownBoxes().size());
    const auto& box = mBoxes->ShownBoxes().front();
    EXPECT_EQ(c.shown, box.text);
    EXPECT_EQ(c.answer ? Buttons::OkCancel : Buttons::Ok, box.buttons);
    EXPECT_EQ(c.answer ? "Add Images" : "", box.actionCaption);
  }
  ASSERT_EQ(static_cast<std::size_t>(c.frames + c.added), zone->ImageFrames.size());
  for (int i = 0; i < c.added; ++i)
    EXPECT_EQ(images[i], zone->ImageFrames[c.frames + i]->Image()) << i;
  // One undo point for a drop that went ahead, none for a cancelled or refused one.
  const bool wentAhead = c.result;
  EXPECT_EQ(wentAhead ? 1u : 0u, mHistory.Points());
  EXPECT_EQ(c.added > 0, zone->LayoutInvalid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Limit,
    testing::Values(LimitCase{"FourteenAndOne", 14, 1, {}, "", true, 1},
                    LimitCase{"FourteenAndTwoAdded", 14, 2, Answer::Ok, AddFirst(1), true, 1},
                    LimitCase{"FourteenAndTwoCancelled", 14, 2, Answer::Cancel, AddFirst(1), false,
                              0},
                    LimitCase{"FifteenAndOne", 15, 1, {}, kFull, false, 0},
                    LimitCase{"EmptyAndTwenty", 0, 20, Answer::Ok, AddFirst(15), true, 15},
                    LimitCase{"TenAndFive", 10, 5, {}, "", true, 5},
                    LimitCase{"FifteenAndNone", 15, 0, {}, "", true, 0},
                    LimitCase{"EmptyAndNone", 0, 0, {}, "", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollageCanvasTest, EmptyFramesCountAndAreFilledFirst) {
  auto zone = ZoneWith(13);
  canvastest::AddFrame(zone, 0, 0, 10, 10);
  const auto images = Images(2);
  mBoxes->AnswerNext(Answer::Ok);
  EXPECT_TRUE(mCanvas->AddImagesToDZ(zone, images));
  EXPECT_EQ(std::vector<std::string>{AddFirst(1)}, mBoxes->Texts());
  // The waiting frame took the first image; the zone still had room for the second.
  ASSERT_EQ(15u, zone->ImageFrames.size());
  EXPECT_EQ(images[0], zone->ImageFrames[13]->Image());
  EXPECT_EQ(images[1], zone->ImageFrames[14]->Image());
}

TEST_F(CollageCanvasTest, OpeningHandsPressesToFramesAndTheLookAndDropsToOneZone) {
  auto offScreen = KorvoCanvas::Create<ProbedCanvas>();
  EXPECT_EQ((std::vector<bool>{true, true, false, true, false, false}), offScreen->Flags());
  EXPECT_EQ((std::vector<bool>{false, true, true, true, true, true}), mCanvas->Flags());
  // The application's own drags are taken once the window shows; a plain text drag
  // names nothing of ours.
  mSurface.Open();
  const auto& drops = mSurface.AcceptedDrops();
  for (const char* type : {PrivateDrag::kImagesType, PrivateDrag::kImageFrameType}) {
    EXPECT_NE(drops.end(), std::find(drops.begin(), drops.end(),
                                     std::pair{plat::DropKind::RawData, std::string(type)}))
        << type;
  }
}

TEST_F(CollageCanvasTest, ADropOnAnEmptyPageMakesTheZoneCoveringItAndIsLimited) {
  mCanvas->ScaleToFit(600, 1200);
  int proportions = 0;
  mCanvas->OnProportionsChanged.Bind([&] { ++proportions; });
  ProjectManager::Instance()->DraggedImages = Images(16);
  plat::DragItem drag;
  PrivateDrag::Mark(drag, PrivateDrag::Kind::Images);
  mBoxes->AnswerNext(Answer::Ok);
  mSurface.Drop(mCanvas->AbsoluteLeft() + 5, mCanvas->AbsoluteTop() + 5, drag);

  ASSERT_EQ(1u, mPage->Children.size());
  auto zone = std::dynamic_pointer_cast<DropZone>(mPage->Children.front());
  ASSERT_TRUE(zone);
  EXPECT_DOUBLE_EQ(0, zone->LeftPercent);
  EXPECT_DOUBLE_EQ(0, zone->TopPercent);
  EXPECT_DOUBLE_EQ(1, zone->WidthPercent);
  EXPECT_DOUBLE_EQ(1, zone->HeightPercent);
  EXPECT_EQ(15u, zone->ImageFrames.size());
  EXPECT_EQ(std::vector<std::string>{AddFirst(15)}, mBoxes->Texts());
  EXPECT_EQ(1, proportions);
}

// Drops on the canvas ask before the drop's undo point: a refused or cancelled one leaves
// the history alone, and an accepted one is asked about once.
struct CanvasDropCase {
  const char* name;
  int frames;
  int images;
  std::optional<Answer> answer;
  bool swap;  // the drag rested on a frame and swaps its image
  std::vector<std::string> shown;
  int framesAfter;
  std::size_t points;
};

struct CanvasDrop : CollageCanvasTest, testing::WithParamInterface<CanvasDropCase> {};

TEST_P(CanvasDrop, AsksBeforeTheUndoPoint) {
  const CanvasDropCase& c = GetParam();
  auto zone = ZoneWith(c.frames);
  mCanvas->ScaleToFit(600, 1200);
  mSurface.PaintAreas({});  // the frames laid out on the canvas
  const auto& target = zone->ImageFrames.at(3);
  const int x = static_cast<int>(zone->Left() + target->Left() + target->Width() / 2);
  const int y = static_cast<int>(zone->Top() + target->Top() + target->Height() / 2);
  ASSERT_EQ(target, mCanvas->GetImageFrameAt(x, y));
  const auto images = Images(c.images);
  ProjectManager::Instance()->DraggedImages = images;
  if (c.answer) mBoxes->AnswerNext(*c.answer);
  mCanvas->SwapImages = c.swap;
  plat::DragItem drag;
  PrivateDrag::Mark(drag, PrivateDrag::Kind::Images);
  mSurface.Drop(mCanvas->AbsoluteLeft() + x, mCanvas->AbsoluteTop() + y, drag);

  EXPECT_EQ(c.shown, mBoxes->Texts());
  EXPECT_EQ(static_cast<std::size_t>(c.framesAfter), zone->ImageFrames.size());
  EXPECT_EQ(c.points, mHistory.Points());
  EXPECT_EQ(c.swap, images.front() == target->Image());
  EXPECT_FALSE(mCanvas->SwapImages);
  EXPECT_EQ(nullptr, mCanvas->HighlightedDZ());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasDrop,
    testing::Values(CanvasDropCase{"Full", 15, 1, {}, false, {kFull}, 15, 0},
                    CanvasDropCase{"Cancelled", 14, 2, Answer::Cancel, false, {AddFirst(1)}, 14, 0},
                    CanvasDropCase{"Added", 14, 2, Answer::Ok, false, {AddFirst(1)}, 15, 1},
                    CanvasDropCase{"FitsWithoutAQuestion", 10, 5, {}, false, {}, 15, 1},
                    CanvasDropCase{"SwappedIntoAFullCollage", 15, 1, {}, true, {}, 15, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollageCanvasTest, ThePagesHeightFollowsItsContent) {
  // One 5:4 image across the width, then two of them in two rows; the zone's outer buffers
  // take a little of the width, so the heights are near the images' proportions.
  auto zone = canvastest::AddZone(*mPage, 0, 0, 1, 1);
  zone->LineStyle = 0;
  zone->SetImageBuffer(0);
  zone->AddImage(canvastest::SolidImage(250, 200, kOld));
  mCanvas->ScaleToWidth(600);
  EXPECT_EQ(600, mCanvas->Width());
  EXPECT_NEAR(480, mCanvas->Height(), 6);
  const int oneRow = mCanvas->Height();

  zone->AddImage(canvastest::SolidImage(250, 200, kOld));
  zone->DynamicLineCount = false;
  zone->LineCount = 2;
  mCanvas->ScaleToWidth(600);
  EXPECT_NEAR(2 * oneRow, mCanvas->Height(), 2);

  // A canvas that was never opened shows the page at its own proportions.
  auto offScreen = KorvoCanvas::Create<CollageCanvas>();
  offScreen->SetPage(mPage);
  offScreen->ScaleToWidth(600);
  EXPECT_EQ(1200, offScreen->Height());
}

TEST(CollageFitBox, IsAsHighAsTheViewAllowsAndNeverWiderThanHigh) {
  const struct {
    int width, height, inset;
    CollageCanvas::Box box;
  } cases[] = {
      {1200, 700, 100, {600, 600}},
      {500, 900, 100, {400, 800}},
      {700, 700, 100, {600, 600}},
      {1200, 700, 200, {500, 500}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.box, CollageCanvas::FitBox(c.width, c.height, c.inset))
        << c.width << " x " << c.height << " inset " << c.inset;
  }
}

TEST_F(CollageCanvasTest, CentringFitsTheContentIntoTheBoxAndCentresItInTheView) {
  auto zone = canvastest::AddZone(*mPage, 0, 0, 1, 1);
  zone->LineStyle = 0;
  zone->SetImageBuffer(0);
  const struct {
    int imageWidth, imageHeight, viewWidth, viewHeight;
    bool heldByHeight;  // else by the box's width
    int boxSide;
  } cases[] = {
      {100, 200, 1200, 700, true, 600},
      {300, 200, 1200, 700, false, 600},
      {300, 200, 501, 900, false, 401},
      {100, 300, 501, 900, true, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.imageWidth) + " x " + std::to_string(c.imageHeight) + " in " +
                 std::to_string(c.viewWidth));
    zone->ImageFrames.clear();
    zone->AddImage(canvastest::SolidImage(c.imageWidth, c.imageHeight, kOld));
    mCanvas->CenterInView(c.viewWidth, c.viewHeight, 100);
    EXPECT_EQ(c.boxSide, c.heldByHeight ? mCanvas->Height() : mCanvas->Width());
    // Half pixels are dropped.
    EXPECT_EQ((c.viewWidth - mCanvas->Width()) / 2, mCanvas->Left());
    EXPECT_EQ((c.viewHeight - mCanvas->Height()) / 2, mCanvas->Top());
  }
  // Without a page nothing moves.
  mCanvas->SetPage(nullptr);
  const plat::Rect before{mCanvas->Left(), mCanvas->Top(), mCanvas->Width(), mCanvas->Height()};
  mCanvas->CenterInView(2000, 2000, 100);
  EXPECT_EQ(before,
            (plat::Rect{mCanvas->Left(), mCanvas->Top(), mCanvas->Width(), mCanvas->Height()}));
}

}  // namespace
