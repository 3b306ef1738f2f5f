/*
 * Checks that imported pictures come out upright for all eight EXIF orientations, in proxy,
 * thumbnail, full decode and reported size. The first test writes a JPEG with a different colour
 * in each quarter, imports it and reads the quarters back as four letters, which shows turns and
 * mirrorings that the size alone would hide. The second does without known colours and holds real
 * photographs of one scene against the file with orientation 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImagesFixtures.h"
#include "images/ImageHelper.h"
#include "platform/imaging/JpegCodec.h"

using namespace imagestest;

namespace {

// Stored quarters (see Quarters) as seen upright at the top left, top right, bottom left and
// bottom right, for each orientation: Red, Green, Blue, Yellow.
const char* const kUprightQuarters[] = {"",     "RGBY", "GRYB", "YBGR", "BYRG",
                                        "RBGY", "BRYG", "YGBR", "GYRB"};

char quarterAt(const plat::Picture& p, bool right, bool bottom) {
  // Samples the middle of a quarter, away from the edges where JPEG and scaling blend colours. For
  // 64x40 the points are x 16 or 48 and y 10 or 30.
  const plat::Color c = p.Pixel(p.Width() * (right ? 3 : 1) / 4, p.Height() * (bottom ? 3 : 1) / 4);
  // Yellow has to be tested first, since it would pass the red test too.
  if (c.Red() > 150 && c.Green() > 150) return 'Y';
  if (c.Red() > 150) return 'R';
  if (c.Green() > 150) return 'G';
  if (c.Blue() > 150) return 'B';
  // Stands in no expected string, so a blurred or wrong colour fails the comparison.
  return '?';
}

std::string quarters(const plat::Picture& p) {
  // The order matches the strings above: top left, top right, bottom left, bottom right.
  return {quarterAt(p, false, false), quarterAt(p, true, false), quarterAt(p, false, true),
          quarterAt(p, true, true)};
}

QString orientedJpeg(int width, int height, int orientation, bool bigEndian) {
  plat::JpegWriteOptions options;
  options.quality = 95;
  options.exif = imagingtest::OrientationExif(orientation, bigEndian);
  return WriteFile("oriented.jpg",
                   plat::JpegCodec::Encode(*imagingtest::Quarters(width, height), options));
}

}  // namespace

TEST(ImportOrientationTest, ProxyThumbnailFullDecodeAndSizesComeOutUpright) {
  // Orientations 5 to 8 swap the sides, so 64x40 becomes 40x64. The thumbnail's shorter side is
  // 350, hence 64 * 350 / 40 = 560 for the longer one.
  const struct {
    int storedW, storedH, orientation;
    QSize proxy, thumb, full;
  } cases[] = {
      {64, 40, 1, {64, 40}, {560, 350}, {64, 40}},
      {64, 40, 2, {64, 40}, {560, 350}, {64, 40}},
      {64, 40, 3, {64, 40}, {560, 350}, {64, 40}},
      {64, 40, 4, {64, 40}, {560, 350}, {64, 40}},
      {64, 40, 5, {40, 64}, {350, 560}, {40, 64}},
      {64, 40, 6, {40, 64}, {350, 560}, {40, 64}},
      {64, 40, 7, {40, 64}, {350, 560}, {40, 64}},
      {64, 40, 8, {40, 64}, {350, 560}, {40, 64}},
      // A camera portrait larger than a proxy: shrunk while decoding, then turned.
      {3000, 2000, 6, {1000, 1500}, {350, 525}, {2000, 3000}},
      {3000, 2000, 8, {1000, 1500}, {350, 525}, {2000, 3000}},
      {3000, 2000, 3, {1500, 1000}, {525, 350}, {3000, 2000}},
  };
  for (const auto& c : cases) {
    for (bool bigEndian : {false, true}) {
      SCOPED_TRACE(std::to_string(c.storedW) + "x" + std::to_string(c.storedH) + " orientation " +
                   std::to_string(c.orientation) + (bigEndian ? " MM" : " II"));
      const auto item = Item(orientedJpeg(c.storedW, c.storedH, c.orientation, bigEndian));
      // The orientation is the index; EXIF counts from 1, which is why entry 0 is empty.
      const std::string expected = kUprightQuarters[c.orientation];
      const auto image = ImageHelper::ImportPictureToImageMBS(item, true, {}, false);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->Proxy->Image().size(), c.proxy);
      EXPECT_EQ(image->Thumb->Image().size(), c.thumb);
      EXPECT_EQ(QSize(image->OriginalWidth, image->OriginalHeight), c.full);
      // Sizes cannot tell orientation 6 from 8, as both give 1000x1500; the quarters can, reading
      // BRYG and GYRB.
      EXPECT_EQ(quarters(*image->Proxy), expected);
      EXPECT_EQ(quarters(*image->Thumb), expected);
      const auto whole = ImageHelper::ImportPictureMBS(item, true, {}, false);
      ASSERT_TRUE(whole);
      EXPECT_EQ(whole->Image().size(), c.full);
      EXPECT_EQ(quarters(*whole), expected);
    }
  }
}

TEST(ImportOrientationTest, CameraFilesOfEveryOrientationImportAlike) {
  // The same scene stored in each of the eight ways a camera records it.
  for (const std::string kind : {"portrait", "landscape"}) {
    // Orientation 1 is stored upright, so the reference needs no turning.
    const auto reference =
        ImageHelper::ImportPictureToImageMBS(PhotoItem(kind + "_1.jpg"), true, {}, false);
    ASSERT_TRUE(reference);
    for (int orientation = 1; orientation <= 8; ++orientation) {
      SCOPED_TRACE(kind + " " + std::to_string(orientation));
      const auto item = PhotoItem(kind + "_" + std::to_string(orientation) + ".jpg");
      const auto image = ImageHelper::ImportPictureToImageMBS(item, true, {}, false);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->OriginalWidth, reference->OriginalWidth);
      EXPECT_EQ(image->OriginalHeight, reference->OriginalHeight);
      EXPECT_EQ(image->Thumb->Image().size(), reference->Thumb->Image().size());
      EXPECT_LT(MeanDifference(*image->Proxy, *reference->Proxy), 10.0);
      const auto whole = ImageHelper::ImportPictureMBS(item, true, {}, false);
      ASSERT_TRUE(whole);
      // The full decode can be held against a proxy because these photographs are smaller than
      // 1500 and their proxies keep the original size.
      EXPECT_LT(MeanDifference(*whole, *reference->Proxy), 10.0);
    }
  }
}
