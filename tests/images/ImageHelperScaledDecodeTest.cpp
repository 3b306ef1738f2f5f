// An export decodes an original only as large as its frame draws it: the DCT does the
// shrinking, and the frame drawn from the smaller picture matches the one drawn from the
// whole decode.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ImagingFixtures.h"
#include "images/ImageHelper.h"
#include "platform/FolderItem.h"

namespace fs = std::filesystem;

namespace {

// A camera-sized original made from a real photograph, keeping its EXIF orientation (6)
// and its profile: stored 2400 x 1800, upright 1800 x 2400.
fs::path LargeOriginal() {
  return imagingtest::MakeWithConvert(
             {imagingtest::PhotoPath("landscape_6.jpg"), "-resize", "2400x1800!", "-quality", "95"},
             "large.jpg")
      .toStdString();
}

// The mean and the largest difference of one colour channel between two pictures.
std::pair<double, int> Difference(const plat::Picture& a, const plat::Picture& b) {
  double sum = 0;
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const plat::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      for (int d : {p.Red() - q.Red(), p.Green() - q.Green(), p.Blue() - q.Blue()}) {
        sum += std::abs(d);
        worst = std::max(worst, std::abs(d));
      }
    }
  return {sum / (3.0 * a.Width() * a.Height()), worst};
}

TEST(ImageHelperScaledDecodeTest, AFrameDrawnFromTheScaledDecodeLooksAsFromTheWholeOne) {
  const fs::path file = LargeOriginal();
  if (file.empty()) GTEST_SKIP() << "ImageMagick's convert is missing";
  const plat::FolderItem item(file);
  const auto whole = ImageHelper::ImportPictureMBS(item, true, {}, true);
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->Width(), 1800);
  struct Case {
    double fraction;
    int decodedWidth;  // upright
    int decodedHeight;
  } cases[] = {
      {1.0, 1800, 2400}, {0.6, 1080, 1440}, {0.5, 900, 1200},
      {0.26, 468, 624},  {0.25, 450, 600},  {0.1, 450, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    const auto scaled = ImageHelper::ImportPictureAtLeast(item, c.fraction);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->Width(), c.decodedWidth);
    EXPECT_EQ(scaled->Height(), c.decodedHeight);
    // The frame: both drawn at the size the fraction stands for.
    const int frameWidth = static_cast<int>(1800 * c.fraction);
    const auto fromScaled = ImageHelper::ScalePictureToWidth(scaled, frameWidth);
    const auto fromWhole = ImageHelper::ScalePictureToWidth(whole, frameWidth);
    ASSERT_TRUE(fromScaled && fromWhole);
    ASSERT_EQ(fromScaled->Height(), fromWhole->Height());
    const auto [mean, worst] = Difference(*fromScaled, *fromWhole);
    EXPECT_LT(mean, 1.5);
    EXPECT_LT(worst, 48);
  }
}

}  // namespace
