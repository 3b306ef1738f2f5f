// The image frame's geometry, pan and links, and the values it accepts from a project file.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/PageClasses.h"
#include "persistence/RecordSet.h"

namespace {

// Sizes are cast to 32-bit integers here, so a fraction passed in is dropped before the frame sees
// it.
ImageFramePtr frameOf(double w, double h) {
  auto frame = std::make_shared<ImageFrame>();
  frame->SetSize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
  return frame;
}

TEST(ImageFrameTest, ResizingKeepsTheShape) {
  auto frame = frameOf(400, 200);
  // 400 by 200 is a 2:1 shape, so a width of 300 gives a height of 300 / 2 = 150. Each resize
  // starts from a new frame, so no call builds on the result of the one before.
  frame->SetWidthPreservingAspectRatio(300);
  EXPECT_EQ((plat::Point{300, 150}), frame->GetSize());
  frame = frameOf(400, 200);
  frame->SetHeightPreservingAspectRatio(100);
  EXPECT_EQ((plat::Point{200, 100}), frame->GetSize());
  frame = frameOf(400, 200);
  frame->ScalePreservingAspectRatio(0.5);
  EXPECT_EQ((plat::Point{200, 100}), frame->GetSize());
}

TEST(ImageFrameTest, ScalingAShapelessFrameGivesNoNaN) {
  auto frame = frameOf(0, 0);
  // With both sides at 0 the shape would be 0 / 0, which is NaN in floating point and would spread
  // into every size worked out from it.
  frame->ScalePreservingAspectRatio(2);
  EXPECT_FALSE(std::isnan(frame->Height()));
}

TEST(ImageFrameTest, PositionAndSizeTruncateTowardZero) {
  ImageFrame frame;
  frame.SetLeft(10.7);
  frame.SetTop(-20.2);
  frame.SetWidth(99.9);
  // NaN has no integer value and C++ leaves its conversion undefined, so the setter must choose a
  // result itself; 0 is expected.
  frame.SetHeight(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ((plat::Point{10, -20}), frame.GetPosition());
  EXPECT_EQ((plat::Point{99, 0}), frame.GetSize());
}

TEST(ImageFrameTest, PanIsMirroredOnAFlippedFrame) {
  ImageFrame frame;
  frame.DragWithinFrame(10, -5);
  EXPECT_EQ(10, frame.ShiftCenterX);
  EXPECT_EQ(-5, frame.ShiftCenterY);
  frame.FlipHorizontally = true;
  // A drag replaces the pan instead of adding to it: a sum would give 0 and -10 here, not -10 and
  // -5. The flip turns only the horizontal sign.
  frame.DragWithinFrame(10, -5);
  EXPECT_EQ(-10, frame.ShiftCenterX);
  EXPECT_EQ(-5, frame.ShiftCenterY);
}

TEST(ImageFrameTest, NoImageStoresTheEmptyId) {
  ImageFrame frame;
  frame.SetImage(nullptr);
  ASSERT_TRUE(frame.ImageId);
  EXPECT_EQ(Guid::EmptyGuid(), frame.ImageId->GuidString());
  EXPECT_EQ(nullptr, frame.Image());
}

TEST(ImageFrameTest, HoldsItsZoneWeakly) {
  ImageFrame frame;
  auto zone = std::make_shared<DropZone>();
  zone->Id = std::make_shared<Guid>();
  frame.SetParentDZ(zone);
  EXPECT_EQ(zone, frame.ParentDZ());
  ASSERT_TRUE(frame.DropzoneId);
  EXPECT_EQ(*zone->Id, *frame.DropzoneId);
  // This drops the last strong reference, so a frame that kept one of its own would still return
  // the zone below.
  zone.reset();
  EXPECT_EQ(nullptr, frame.ParentDZ());
}

struct LoadedCase {
  double scale, opacity;
  double wantScale, wantOpacity;
};

class ImageFrameLoadTest : public ::testing::TestWithParam<LoadedCase> {};

TEST_P(ImageFrameLoadTest, OutOfRangeValuesAreBroughtIntoRange) {
  PageClasses::Register();
  const LoadedCase c = GetParam();
  RecordSet rs({"Id", "Scale", "Opacity"},
               {{SqlValue(std::string("6f1c2a3b-1d2e-4f50-8a9b-0c1d2e3f4a5b")), SqlValue(c.scale),
                 SqlValue(c.opacity)}});
  ImageFrame frame;
  frame.FromRecord(rs, false, false);
  EXPECT_DOUBLE_EQ(c.wantScale, frame.Scale);
  EXPECT_DOUBLE_EQ(c.wantOpacity, frame.Opacity);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A scale under 1 becomes 1 and the opacity is held between 0 and 1. NaN needs its own case
// because it compares false with every bound; both values then come out as 1.
INSTANTIATE_TEST_SUITE_P(Values, ImageFrameLoadTest,
                         ::testing::Values(LoadedCase{1.5, 0.4, 1.5, 0.4},  // in range: kept
                                           LoadedCase{0.2, -0.5, 1, 0}, LoadedCase{-3, 7, 1, 1},
                                           LoadedCase{kNaN, kNaN, 1, 1}));

}  // namespace
