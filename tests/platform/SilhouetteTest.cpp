/*
 * Checks that a silhouette is a separate picture in one flat colour with its source's
 * transparency, and that a source without pixels gives null.
 */
#include <gtest/gtest.h>

#include "platform/Silhouette.h"

namespace {

using plat::Color;

TEST(Silhouette, TakesTheColourOpaqueAndThePicturesTransparency) {
  auto picture = plat::Picture::Create(2, 1);
  picture->SetPixel(0, 0, Color(0x0000FF00u));  // opaque green
  picture->SetPixel(1, 0, Color(0x0000FF00u).WithTransparency(200));
  // The colour's own transparency of 100 is dropped: the opaque pixel stays opaque and the other
  // keeps exactly 200.
  auto shape = plat::Silhouette(picture, Color(0xFF0000u).WithTransparency(100));
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Pixel(0, 0), Color(0xFF0000u));
  EXPECT_EQ(shape->Pixel(1, 0).Transparency(), 200);
  EXPECT_EQ(picture->Pixel(0, 0), Color(0x0000FF00u));  // the picture is left alone
}

TEST(Silhouette, NoPictureGivesNoShape) {
  EXPECT_EQ(plat::Silhouette(nullptr, Color(0xFFFFFFu)), nullptr);
  EXPECT_EQ(plat::Silhouette(plat::Picture::Create(0, 0), Color(0xFFFFFFu)), nullptr);
}

}  // namespace
