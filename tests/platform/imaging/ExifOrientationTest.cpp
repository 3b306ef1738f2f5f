/*
 * Checks the path of an EXIF orientation from its raw tag to upright pixels. Blocks built in
 * memory go through FromExif, then through files that JpegCodec writes and reads back, along with
 * stored photographs. Apply is then run on small pictures whose every pixel is known, and on a
 * larger one. Data that gives no usable orientation must come out as 1, which leaves a picture as
 * stored.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ImagingFixtures.h"
#include "common/TestSupport.h"
#include "platform/imaging/ExifOrientation.h"
#include "platform/imaging/JpegCodec.h"

using namespace imagingtest;
using plat::Color;
using plat::ExifOrientation;

TEST(ExifOrientationTest, ReadsTheTagInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    for (int value = 1; value <= 8; ++value) {
      SCOPED_TRACE(std::string(bigEndian ? "MM " : "II ") + std::to_string(value));
      const QByteArray exif = OrientationExif(value, bigEndian);
      EXPECT_EQ(ExifOrientation::FromExif(exif), value);
      EXPECT_EQ(ExifOrientation::FromExif(exif.mid(6)), value);  // bare TIFF data
    }
  }
}

TEST(ExifOrientationTest, DamagedOrForeignDataCountsAsUpright) {
  // The undamaged block says 6, so a parser that overlooks the damage returns 6 and cannot pass
  // for the fallback of 1. It is big-endian, so the replacement bytes below are written high byte
  // first.
  const QByteArray good = OrientationExif(6, true);
  // Patches a copy with bytes of equal length, so the offsets of everything else stay valid and
  // each case has only the damage it names.
  auto with = [&](std::initializer_list<std::pair<int, QByteArray>> changes) {
    QByteArray out = good;
    for (const auto& [at, bytes] : changes) out.replace(at, bytes.size(), bytes);
    return out;
  };
  // A TIFF directory entry holds a tag (2 bytes), a type (2), a count (4) and then the value, so
  // these fields are found by counting back from the value. The orientation tag is 0x0112; the
  // cases writing 0x0113 turn the entry into a different tag.
  const int tagAt = kOrientationValueAt - 8, typeAt = kOrientationValueAt - 6,
            countAt = kOrientationValueAt - 4;
  const struct {
    const char* what;
    QByteArray exif;
  } cases[] = {
      {"empty", QByteArray()},
      {"identifier only", good.left(6)},
      {"cut inside the header", good.left(11)},
      {"cut inside the orientation entry", good.left(kOrientationValueAt)},
      {"unknown byte order", with({{6, "XX"}})},
      {"wrong magic number", with({{8, QByteArray("\0\x2B", 2)}})},
      {"directory past the end", with({{10, QByteArray("\x7F\0\0\0", 4)}})},
      {"more entries than data, none of them the orientation",
       with({{14, QByteArray("\0\x09", 2)}, {tagAt, QByteArray("\x01\x13", 2)}})},
      {"value 0", with({{kOrientationValueAt, QByteArray("\0\0", 2)}})},
      {"value 9", with({{kOrientationValueAt, QByteArray("\0\x09", 2)}})},
      {"not a short", with({{typeAt, QByteArray("\0\x04", 2)}})},
      {"two values", with({{countAt, QByteArray("\0\0\0\x02", 4)}})},
      {"another tag", with({{tagAt, QByteArray("\x01\x13", 2)}})},
  };
  for (const auto& c : cases) EXPECT_EQ(ExifOrientation::FromExif(c.exif), 1) << c.what;
}

TEST(ExifOrientationTest, TheCodecReportsTheOrientationOfFilesAsWrittenAndFromCameras) {
  for (int value = 1; value <= 8; ++value) {
    plat::JpegWriteOptions options;
    // Even values are written big-endian and odd ones little-endian, so both orders pass through
    // the codec.
    options.exif = OrientationExif(value, value % 2 == 0);
    const QByteArray file = plat::JpegCodec::Encode(*Solid(16, 8, Color::RGB(9, 9, 9)), options);
    const auto read = plat::JpegCodec::ReadData(file);
    ASSERT_TRUE(read.picture);
    EXPECT_EQ(read.orientation, value);
    // Sizes and pixels stay as stored: turning them is the caller's choice.
    EXPECT_EQ(read.width, 16);
    EXPECT_EQ(read.picture->Width(), 16);
    // The number in the photograph's name is the orientation expected from it.
    const auto photo =
        plat::JpegCodec::Read(PhotoPath("landscape_" + std::to_string(value) + ".jpg"));
    EXPECT_EQ(photo.orientation, value);
  }
  EXPECT_EQ(plat::JpegCodec::Read(PhotoPath("no_exif.jpg")).orientation, 1);
  EXPECT_EQ(plat::JpegCodec::Read(PhotoPath("invalid_image00971.jpg")).orientation, 1);
}

TEST(ExifOrientationTest, TurnsEveryStoredPixelToWhereTheCameraSawIt) {
  // Stored as   a b c
  //             d e f
  const Color a = Color::RGB(1, 0, 0), b = Color::RGB(2, 0, 0), c = Color::RGB(3, 0, 0),
              d = Color::RGB(4, 0, 0), e = Color::RGB(5, 0, 0), f = Color::RGB(6, 0, 0);
  // Orientations 5 to 8 swap the sides, so their width is 2. For 6, a quarter turn clockwise, the
  // stored left column read from the bottom up (d, a) becomes the top row.
  const struct {
    int orientation;
    int width;
    std::vector<Color> upright;  // row by row
  } cases[] = {
      {0, 3, {a, b, c, d, e, f}},  // unknown: as stored
      {1, 3, {a, b, c, d, e, f}}, {2, 3, {c, b, a, f, e, d}}, {3, 3, {f, e, d, c, b, a}},
      {4, 3, {d, e, f, a, b, c}}, {5, 2, {a, d, b, e, c, f}}, {6, 2, {d, a, e, b, f, c}},
      {7, 2, {f, c, e, b, d, a}}, {8, 2, {c, f, b, e, a, d}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.orientation);
    auto p = plat::Picture::Create(3, 2);
    const Color stored[] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i) p->SetPixel(i % 3, i / 3, stored[i]);
    // Turns the picture itself, so its sides have to be read again afterwards.
    ExifOrientation::Apply(*p, t.orientation);
    ASSERT_EQ(p->Width(), t.width);
    ASSERT_EQ(p->Height(), 6 / t.width);
    // Upright works from the size alone and must agree with what Apply did to the pixels.
    EXPECT_EQ(ExifOrientation::Upright(QSize(3, 2), t.orientation), QSize(p->Width(), p->Height()));
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(p->Pixel(i % t.width, i / t.width), t.upright[size_t(i)]) << i;
  }
}

TEST(ExifOrientationTest, QuarterTurnsOfLargePicturesKeepEveryPixel) {
  // Sides that are no multiple of the copying squares.
  auto p = plat::Picture::Create(71, 45);
  // Each pixel's colour holds its own stored coordinates, so a misplaced one shows where it came
  // from.
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 71; ++x) p->SetPixel(x, y, Color::RGB(x, y, 7));
  ExifOrientation::Apply(*p, 6);
  ASSERT_EQ(p->Width(), 45);
  ASSERT_EQ(p->Height(), 71);
  // After a clockwise turn, the pixel at (x, y) comes from stored (y, 44 - x): the new top left
  // (0, 0) was the stored bottom left (0, 44), and the new top right (44, 0) was (0, 0). ASSERT
  // stops at the first wrong pixel instead of reporting up to 3195 of them.
  for (int y = 0; y < 71; ++y)
    for (int x = 0; x < 45; ++x)
      ASSERT_EQ(p->Pixel(x, y), Color::RGB(y, 44 - x, 7)) << x << "," << y;
}
