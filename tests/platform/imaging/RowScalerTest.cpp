#include <gtest/gtest.h>

#include <QImage>

#include "ImagingFixtures.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/RowScaler.h"

using namespace imagingtest;
using plat::Color;
using plat::JpegCodec;
using plat::Picture;
using plat::RowScaler;

namespace {

// Shrinks the picture feeding it `block` rows at a time.
QImage shrink(const QImage& source, QSize size, int block) {
  RowScaler scaler(source.size(), size);
  EXPECT_TRUE(scaler.Ok());
  for (int y = 0; y < source.height(); y += block)
    scaler.AddRows(source.constScanLine(y), source.bytesPerLine(),
                   std::min(block, source.height() - y));
  return scaler.Take();
}

QImage photograph() { return JpegCodec::Read(PhotoPath("landscape_1.jpg")).picture->Image(); }

}  // namespace

TEST(RowScalerTest, ShrinksLikeQtSmoothScaling) {
  const QImage photo = photograph();
  ASSERT_EQ(photo.size(), QSize(600, 450));
  const QSize sizes[] = {
      {300, 225},  // exactly half
      {599, 449},  // a pixel less: nearly every pixel straddles two
      {137, 61},   // odd ratios, not the same on both sides
      {600, 200},  // down the columns only
      {200, 450},  // across only
  };
  for (const QSize size : sizes) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const QImage ours = shrink(photo, size, 7);
    ASSERT_EQ(ours.size(), size);
    const QImage qt = photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanDifference(Picture(ours), Picture(qt)), 1.0);
  }
  // Down the columns the shrinking is this class's own: one row is the mean of every column.
  const QImage row = shrink(photo, QSize(photo.width(), 1), 7);
  for (int x = 0; x < photo.width(); x += 37) {
    SCOPED_TRACE(x);
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < photo.height(); ++y) {
      const QRgb p = photo.pixel(x, y);
      sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
    }
    const QRgb mean = row.pixel(x, 0);
    EXPECT_NEAR(qRed(mean), sum[0] / photo.height(), 1.0);
    EXPECT_NEAR(qGreen(mean), sum[1] / photo.height(), 1.0);
    EXPECT_NEAR(qBlue(mean), sum[2] / photo.height(), 1.0);
  }
}

TEST(RowScalerTest, FlatAreasStayExactlyFlatAndOpaque) {
  // Weights that did not sum to exactly one would lighten or darken a flat area.
  const Color colour = Color::RGB(37, 200, 91);
  const auto flat = Solid(97, 83, colour);
  for (const QSize size : {QSize(96, 82), QSize(50, 41), QSize(13, 7), QSize(97, 83)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const Picture out(shrink(flat->Image(), size, 5));
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) ASSERT_EQ(out.Pixel(x, y), colour) << x << "," << y;
  }
}

TEST(RowScalerTest, BlocksOfAnySizeGiveTheSamePictureAndTheSameSizeACopy) {
  const QImage photo = photograph();
  const QImage whole = shrink(photo, QSize(211, 157), photo.height());
  for (int block : {1, 2, 16, 33}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(shrink(photo, QSize(211, 157), block), whole);
  }
  EXPECT_EQ(shrink(photo, photo.size(), 9), photo);
}

TEST(RowScalerTest, NeverEnlargesAndIgnoresRowsPastTheInput) {
  const auto picture = Solid(40, 30, Color::RGB(10, 20, 30));
  RowScaler scaler(QSize(40, 30), QSize(80, 10));
  EXPECT_EQ(scaler.Output(), QSize(40, 10));
  const QImage& image = picture->Image();
  scaler.AddRows(image.constBits(), image.bytesPerLine(), 30);
  scaler.AddRows(image.constBits(), image.bytesPerLine(), 30);  // too many: dropped
  const Picture out(scaler.Take());
  EXPECT_EQ(out.Width(), 40);
  EXPECT_EQ(out.Pixel(39, 9), Color::RGB(10, 20, 30));
}
