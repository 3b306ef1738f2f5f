#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "common/TestSupport.h"
#include "platform/Desktop.h"
#include "platform/Silhouette.h"
#include "shell/Pictures.h"

namespace fs = std::filesystem;

using PicturesTest = ShellTest;

TEST_F(PicturesTest, EveryBuiltInPictureIsOurFileAndLoads) {
  const auto names = Pictures::FileNames();
  EXPECT_EQ(names.size(), 61u);
  for (const auto& name : names) {
    const auto file = fs::path(KORVO_SOURCE_DIR) / "resources" / name;
    ASSERT_TRUE(fs::is_regular_file(file)) << name;
    auto picture = plat::Picture::Load(QString::fromStdString(file.string()));
    ASSERT_TRUE(picture && !picture->IsNull()) << name;
  }
}

TEST_F(PicturesTest, AccessorsShareOnePicturePerSlot) {
  auto home = Pictures::HomeIcon();
  ASSERT_TRUE(home);
  EXPECT_EQ(home, Pictures::HomeIcon());
  EXPECT_NE(home, Pictures::ExportIcon());
  // The only JPEG and a name with a blank load like the others.
  EXPECT_TRUE(Pictures::comingsoonWallvia());
  EXPECT_TRUE(Pictures::centericon());
}

TEST_F(PicturesTest, MissingFileGivesNothingAndIsTriedAgain) {
  plat::Desktop::SetResourcesFolder(testsupport::FreshFolder("empty-resources"));
  EXPECT_EQ(Pictures::GearIcon(), nullptr);
  EXPECT_EQ(Pictures::GearIcon(), nullptr);
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
  EXPECT_NE(Pictures::GearIcon(), nullptr);
}

TEST_F(PicturesTest, NoResourcesFolderGivesNothing) {
  plat::Desktop::SetResourcesFolder(testsupport::FreshFolder("gone") / "missing");
  EXPECT_EQ(Pictures::PGIcon(), nullptr);
}

TEST_F(PicturesTest, TintedShapeLeavesTheSharedPictureAlone) {
  auto logo = Pictures::SampleLogo();
  ASSERT_TRUE(logo);
  const plat::Color corner = logo->Pixel(0, 0);
  const plat::Color inside = logo->Pixel(logo->Width() / 2, logo->Height() / 2);
  auto shape = plat::Silhouette(logo, plat::Color(0xFF0000u));
  ASSERT_TRUE(shape);
  EXPECT_NE(shape, logo);
  // The shape keeps the picture's transparency in its own colour.
  EXPECT_EQ(shape->Pixel(0, 0).Transparency(), corner.Transparency());
  EXPECT_EQ(shape->Pixel(logo->Width() / 2, logo->Height() / 2), plat::Color(0xFF0000u));
  EXPECT_EQ(Pictures::SampleLogo()->Pixel(logo->Width() / 2, logo->Height() / 2), inside);
}

// Shapes count only by their alpha, so a stray stroke shows as opaque pixels where the
// drawing has an opening: inside a shackle, between a lifted shackle and the body, inside
// the turn of the revert arrow, around the eye's pupil, in the opening of the rotation ring.
TEST_F(PicturesTest, ShapesKeepTheirOpeningsClear) {
  struct Area {
    const char* picture;
    plat::PicturePtr (*load)();
    int left, top, right, bottom;  // inclusive, in the 96 x 96 drawing
  };
  const Area openings[] = {
      {"LockClosed", &Pictures::LockClosed, 38, 24, 58, 44},  // inside the shackle
      {"LockOpen", &Pictures::LockOpen, 38, 18, 58, 44},      // inside the shackle
      {"LockOpen", &Pictures::LockOpen, 62, 34, 72, 44},      // under the free leg
      {"arrowhead", &Pictures::arrowhead, 58, 46, 70, 70},    // inside the turn
      {"arrowhead", &Pictures::arrowhead, 42, 42, 56, 74},    // between shaft and return
      {"EyeIcon", &Pictures::EyeIcon, 64, 42, 72, 54},        // between pupil and outline
      {"RotateIcon", &Pictures::RotateIcon, 73, 34, 76, 40},  // in the ring's opening
  };
  for (const auto& area : openings) {
    auto picture = area.load();
    ASSERT_TRUE(picture) << area.picture;
    ASSERT_EQ(picture->Width(), 96) << area.picture;
    int opaque = 0;
    for (int y = area.top; y <= area.bottom; ++y)
      for (int x = area.left; x <= area.right; ++x)
        if (picture->Pixel(x, y).Transparency() != 255) ++opaque;
    EXPECT_EQ(opaque, 0) << area.picture << " at " << area.left << "," << area.top;
  }
  // The two states of the lock toggle differ where the right leg meets the body.
  EXPECT_NE(Pictures::LockClosed()->Pixel(67, 44).Transparency(), 255);
  EXPECT_EQ(Pictures::LockOpen()->Pixel(67, 44).Transparency(), 255);
}
