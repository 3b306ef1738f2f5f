// An image frame made for an image, what its invalidation drops and whom it tells, and how
// it keeps an attached editing control in step with its box.

#include <gtest/gtest.h>

#include <string>

#include "FakePageCanvas.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"

namespace {

// Counts the resync calls, so a test can tell how many writes reached the control.
class CountingControl : public IOverlayControl {
 public:
  void ResyncPosition() override { ++mResyncs; }
  int mResyncs = 0;
};

ImagePtr imageOf(std::int32_t width, std::int32_t height) {
  auto image = PersistentObject::New<Image>();
  image->SetOriginalWidth(width);
  image->SetOriginalHeight(height);
  return image;
}

TEST(ImageFrameRecordTest, AFrameForAnImageTakesItsSizeAndLinks) {
  auto zone = PersistentObject::New<DropZone>();
  auto image = imageOf(3000, 2000);
  ImageFramePtr frame = ImageFrame::Create(image, zone);
  EXPECT_DOUBLE_EQ(0, frame->Left());
  EXPECT_DOUBLE_EQ(0, frame->Top());
  EXPECT_DOUBLE_EQ(3000, frame->Width());
  EXPECT_DOUBLE_EQ(2000, frame->Height());
  EXPECT_DOUBLE_EQ(0.5, frame->CenterX);
  EXPECT_DOUBLE_EQ(0.5, frame->CenterY);
  EXPECT_DOUBLE_EQ(1, frame->Scale);
  EXPECT_DOUBLE_EQ(1, frame->Opacity);
  EXPECT_DOUBLE_EQ(0, frame->Tilt);
  EXPECT_EQ(0, frame->RecolorType);
  EXPECT_DOUBLE_EQ(1, frame->LastAspectRatio);
  EXPECT_FALSE(frame->FlipHorizontally);
  // Stops the test here if an id is null, since the lines below dereference them.
  ASSERT_TRUE(frame->DropzoneId && frame->ImageId && frame->Id);
  // Compares the Guid values, not the pointers to them.
  EXPECT_EQ(*zone->Id, *frame->DropzoneId);
  EXPECT_EQ(*image->Id, *frame->ImageId);
  EXPECT_EQ(image, frame->Image());
  EXPECT_EQ(zone, frame->ParentDZ());
  EXPECT_EQ(ICanvasItem::kImageFrame, frame->CanvasItemType());

  auto id = std::make_shared<Guid>();
  // Here the pointers are compared: the frame keeps the very id object it was given. Without one,
  // as below, each new frame gets an id of its own.
  EXPECT_EQ(id, ImageFrame::Create(image, zone, id)->Id);
  EXPECT_NE(*frame->Id, *ImageFrame::Create(image, zone)->Id);
}

TEST(ImageFrameRecordTest, AFrameReachesItsCanvasOnlyThroughItsZone) {
  auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 100, 100}, 100, 100);
  auto zone = PersistentObject::New<DropZone>();
  zone->SetParentCanvas(canvas);
  auto frame = ImageFrame::Create(imageOf(30, 20), zone);
  // Setting a canvas on the frame itself has no effect: the getter still returns null, even though
  // the zone is on that same canvas.
  frame->SetParentCanvas(canvas);
  EXPECT_EQ(nullptr, frame->GetParentCanvas());
}

TEST(ImageFrameRecordTest, InvalidatingDropsThePicturesAndHasTheZonesCanvasRepaint) {
  struct Case {
    const char* name;
    bool zone;
    bool canvas;
  };
  const Case cases[] = {
      {"OnACanvas", true, true}, {"ZoneOffCanvas", true, false}, {"ZoneGone", false, false}};
  for (const Case& c : cases) {
    // Made in every case, also when the zone is not attached to it, so that a repaint count of 0
    // can be checked.
    auto canvas = std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 100, 100}, 100, 100);
    auto zone = PersistentObject::New<DropZone>();
    if (c.canvas) zone->SetParentCanvas(canvas);
    auto frame = ImageFrame::Create(imageOf(30, 20), zone);
    // Both caches are filled first; otherwise the null checks below would pass without anything
    // being dropped.
    frame->ImageCache = plat::Picture::Create(3, 2);
    zone->ImagesCache = plat::Picture::Create(3, 2);
    // Gives up the test's own reference before the frame is invalidated. The null pointer also
    // skips the zone's cache check below.
    if (!c.zone) zone.reset();

    frame->Invalidate();

    EXPECT_EQ(nullptr, frame->ImageCache) << c.name;
    if (zone) {
      EXPECT_EQ(nullptr, zone->ImagesCache) << c.name;
    }
    EXPECT_EQ(c.canvas ? 1 : 0, canvas->mRepaints) << c.name;
  }
}

// The zone's cached picture has to go along with the frame's own, or the zone would go on showing
// the old pan.
TEST(ImageFrameRecordTest, PanningDrawsTheFrameAgain) {
  auto zone = std::make_shared<DropZone>();
  auto frame = ImageFrame::Create(imageOf(30, 20), zone);
  frame->ImageCache = plat::Picture::Create(3, 2);
  zone->ImagesCache = plat::Picture::Create(3, 2);
  frame->DragWithinFrame(4, 5);
  EXPECT_EQ(nullptr, frame->ImageCache);
  EXPECT_EQ(nullptr, zone->ImagesCache);
}

// The control is told once per value written, not once per call: four for position and size, two
// for a position, and two for a width that takes the height along. Writing an unchanged left still
// counts, while a pan leaves the box alone and gives 0.
TEST(ImageFrameRecordTest, AnAttachedControlFollowsEveryWriteOfTheBox) {
  struct Case {
    const char* name;
    void (*edit)(ImageFrame&);
    int resyncs;
  };
  const Case cases[] = {
      {"PositionAndSize", [](ImageFrame& f) { f.SetPositionAndSize(1, 2, 30, 40); }, 4},
      {"Position", [](ImageFrame& f) { f.SetPosition(1, 2); }, 2},
      {"SameLeft", [](ImageFrame& f) { f.SetLeft(f.Left()); }, 1},
      {"WidthKeepingShape", [](ImageFrame& f) { f.SetWidthPreservingAspectRatio(60); }, 2},
      {"Pan", [](ImageFrame& f) { f.DragWithinFrame(3, 3); }, 0},
  };
  for (const Case& c : cases) {
    auto zone = std::make_shared<DropZone>();
    auto frame = ImageFrame::Create(imageOf(30, 20), zone);
    auto control = std::make_shared<CountingControl>();
    // Attached only after Create, so writes made while building the frame are not counted. The
    // local variable keeps the control alive, as the frame's link does not own it.
    frame->AttachedOverlayControls = control;
    c.edit(*frame);
    EXPECT_EQ(c.resyncs, control->mResyncs) << c.name;
  }
}

// A control that holds its frame, as the canvas's frame control does.
class HoldingControl : public IOverlayControl {
 public:
  explicit HoldingControl(ImageFramePtr frame) : mFrame(std::move(frame)) {}
  void ResyncPosition() override {}
  ImageFramePtr mFrame;
};

// Once the canvas lets go of a control, neither it nor its frame is kept alive by the other.
TEST(ImageFrameRecordTest, AFrameAndItsControlDoNotKeepEachOtherAlive) {
  auto zone = std::make_shared<DropZone>();
  auto frame = ImageFrame::Create(imageOf(30, 20), zone);
  auto control = std::make_shared<HoldingControl>(frame);
  frame->AttachedOverlayControls = control;
  // Weak pointers watch both objects without becoming owners themselves.
  std::weak_ptr<ImageFrame> frameWatch = frame;
  std::weak_ptr<IOverlayControl> controlWatch = control;
  // The control's mFrame is now the last owner of the frame. Releasing the control next destroys
  // it and, with it, the frame. If the frame owned its control as well, the two would form a cycle
  // and neither watch would expire.
  frame.reset();
  control.reset();
  EXPECT_TRUE(controlWatch.expired());
  EXPECT_TRUE(frameWatch.expired());
}

}  // namespace
