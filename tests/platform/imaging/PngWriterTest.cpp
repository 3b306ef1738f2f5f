#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "ImagingFixtures.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngWriter.h"

using namespace imagingtest;
using plat::JpegCodec;
using plat::PngWriter;

namespace {

QImage filled(int width, int height, const std::function<QRgb(int, int)>& pixel) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, pixel(x, y));
  return image;
}

// What a reader must give back: the pixels as straight alpha, premultiplied again, which is
// all a premultiplied picture can hold once its file stores straight alpha.
QImage expected(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TEST(PngWriter, EveryKindOfPictureReadsBackPixelForPixel) {
  struct Case {
    std::string name;
    QImage image;
    bool alphaInFile;
  };
  const Case cases[] = {
      {"a photograph", JpegCodec::Read(PhotoPath("landscape_1.jpg")).picture->Image(), false},
      {"opaque gradient",
       filled(37, 23, [](int x, int y) { return qRgb(x * 7, y * 11, (x * y) % 256); }), false},
      {"one pixel", filled(1, 1, [](int, int) { return qRgb(1, 2, 3); }), false},
      {"one transparent pixel", filled(1, 1, [](int, int) { return 0u; }), true},
      {"a strip", filled(300, 1, [](int x, int) { return qRgb(x % 256, 0, 255); }), false},
      // Straight alpha of every level, colours of every level below it.
      {"soft edges",
       filled(40, 256, [](int x, int y) { return qPremultiply(qRgba(x * 6, 255 - y, x * 3, y)); }),
       true},
      // A single pixel short of opaque is enough to keep the alpha channel.
      {"nearly opaque",
       filled(9, 9,
              [](int x, int y) { return x == 8 && y == 8 ? qRgba(0, 0, 0, 0) : qRgb(9, 9, 9); }),
       true},
      // Another format is taken as its premultiplied form.
      {"RGB32 input",
       filled(5, 4, [](int x, int y) { return qRgb(x * 40, y * 50, 7); })
           .convertToFormat(QImage::Format_RGB32),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.image.isNull());
    const QByteArray bytes = PngWriter::Write(c.image);
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(bytes, "PNG"));
    EXPECT_EQ(back.hasAlphaChannel(), c.alphaInFile);
    const QImage want = expected(c.image);
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32_Premultiplied), want);
  }
}

TEST(PngWriter, ANullPictureGivesNoBytes) { EXPECT_TRUE(PngWriter::Write(QImage()).isEmpty()); }

// A caller that knows its picture is opaque (a photograph decoded from a JPEG) says so and
// gets the same file as the scan of its pixels would have given.
TEST(PngWriter, APictureSaidToBeOpaqueIsWrittenAsTheScanWouldHaveWrittenIt) {
  const QImage photograph = JpegCodec::Read(PhotoPath("landscape_1.jpg")).picture->Image();
  const QByteArray said = PngWriter::Write(photograph, PngWriter::Alpha::Opaque);
  EXPECT_EQ(said, PngWriter::Write(photograph));
  QImage back;
  ASSERT_TRUE(back.loadFromData(said, "PNG"));
  EXPECT_FALSE(back.hasAlphaChannel());
}
