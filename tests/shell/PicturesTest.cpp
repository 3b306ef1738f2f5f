#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "common/TestSupport.h"
#include "platform/Desktop.h"
#include "shell/Pictures.h"
#include "shell/Silhouette.h"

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
  auto shape = Silhouette(logo, plat::Color(0xFF0000u));
  ASSERT_TRUE(shape);
  EXPECT_NE(shape, logo);
  // The shape keeps the picture's transparency in its own colour.
  EXPECT_EQ(shape->Pixel(0, 0).Transparency(), corner.Transparency());
  EXPECT_EQ(shape->Pixel(logo->Width() / 2, logo->Height() / 2), plat::Color(0xFF0000u));
  EXPECT_EQ(Pictures::SampleLogo()->Pixel(logo->Width() / 2, logo->Height() / 2), inside);
}
