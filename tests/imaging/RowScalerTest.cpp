/*
 * Checks the scaler that shrinks a picture fed as blocks of rows, and the pipeline that hands such
 * blocks to a worker thread. The scaler is compared with Qt's smooth scaling, with flat colours
 * and with itself under other block sizes. The pipeline tests cover both ways it can end: after
 * Finish, with every row delivered, and by destruction with blocks still queued.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ImagingFixtures.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/RowPipeline.h"
#include "platform/imaging/RowScaler.h"

using namespace imagingtest;
using plat::Color;
using plat::Picture;
using plat::RowPipeline;
using plat::RowScaler;

namespace {

// Shrinks the picture feeding it `block` rows at a time.
QImage shrink(const QImage& source, QSize size, int block) {
  // The scaler is told both sizes up front, takes rows from top to bottom and gives up the picture
  // through Take after the last block.
  RowScaler scaler(source.size(), size);
  EXPECT_TRUE(scaler.Ok());
  // The last block may be short: 450 rows in blocks of 7 make 64 full blocks and one of 2 rows.
  for (int y = 0; y < source.height(); y += block)
    scaler.AddRows(source.constScanLine(y), source.bytesPerLine(), std::min(block, source.height() - y));
  return scaler.Take();
}

QImage photograph() { return JpegCodec::Read(PhotoPath("landscape_1.jpg")).picture->Image(); }

using plat::JpegCodec;

}  // namespace

TEST(RowScalerTest, ShrinksLikeQtSmoothScaling) {
  const QImage photo = photograph();
  // The cases below are chosen against this exact size, so another photograph would void what they
  // cover.
  ASSERT_EQ(photo.size(), QSize(600, 450));
  const QSize sizes[] = {
      {300, 225},  // exactly half
      {599, 449},  // a pixel less: nearly every pixel straddles two
      {137, 61},   // odd ratios, not the same on both sides
      {600, 200},  // down the columns only
      {200, 450},  // across only
      {1, 1},      // the mean of the whole picture
  };
  for (const QSize size : sizes) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const QImage ours = shrink(photo, size, 7);
    ASSERT_EQ(ours.size(), size);
    const QImage qt = photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Rounding may differ from Qt's, so the limit is a mean of one level out of 255 per channel,
    // not equality.
    EXPECT_LT(MeanDifference(Picture(ours), Picture(qt)), 1.0);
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
  // None of these but 1 and 2 divides 450: blocks of 33, for example, end with one of 21 rows, so
  // short final blocks are covered too.
  for (int block : {1, 2, 16, 33}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(shrink(photo, QSize(211, 157), block), whole);
  }
  EXPECT_EQ(shrink(photo, photo.size(), 9), photo);
}

TEST(RowScalerTest, NeverEnlargesAndIgnoresRowsPastTheInput) {
  const auto picture = Solid(40, 30, Color::RGB(10, 20, 30));
  // Each side is limited on its own: the width asked for, 80, falls to the input's 40 while the
  // height still shrinks to 10.
  RowScaler scaler(QSize(40, 30), QSize(80, 10));
  EXPECT_EQ(scaler.Output(), QSize(40, 10));
  const QImage& image = picture->Image();
  scaler.AddRows(image.constBits(), image.bytesPerLine(), 30);
  scaler.AddRows(image.constBits(), image.bytesPerLine(), 30);  // too many: dropped
  const Picture out(scaler.Take());
  EXPECT_EQ(out.Width(), 40);
  EXPECT_EQ(out.Pixel(39, 9), Color::RGB(10, 20, 30));
}

TEST(RowPipelineTest, EveryRowReachesTheWorkerOnceAndInOrder) {
  const int rows = 1000, blockRows = 32;
  std::vector<int> seen;
  std::thread::id worker;
  {
    // The callback runs on the worker thread and fills `seen` without a lock; the test reads it
    // only after Finish has returned.
    RowPipeline pipeline(sizeof(int), blockRows, [&](const uchar* data, qsizetype stride, int count) {
      worker = std::this_thread::get_id();
      for (int i = 0; i < count; ++i) seen.push_back(*reinterpret_cast<const int*>(data + i * stride));
    });
    for (int y = 0; y < rows;) {
      const int count = std::min(blockRows, rows - y);
      uchar* block = pipeline.Block();
      // Each row carries its own number, so a lost, repeated or misplaced row shows up as a wrong
      // value at its index.
      for (int i = 0; i < count; ++i) *reinterpret_cast<int*>(block + i * pipeline.Stride()) = y + i;
      pipeline.Submit(count);
      y += count;
    }
    pipeline.Finish();
    ASSERT_EQ(seen.size(), size_t(rows));  // all taken by the time Finish returns
  }
  for (int y = 0; y < rows; ++y) ASSERT_EQ(seen[size_t(y)], y);
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(RowPipelineTest, EndingWhileBlocksAreQueuedNeitherHangsNorTakesThemAll) {
  // What a decode that fails half way does: the pipeline goes with work still queued.
  std::atomic<int> taken{0};
  {
    // The slow callback keeps blocks waiting when the inner scope ends, which destroys the
    // pipeline without a call to Finish. The counter is declared outside that scope so that it
    // outlives the worker, and is atomic because the worker increments it.
    RowPipeline pipeline(16, 4, [&](const uchar*, qsizetype, int) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ++taken;
    });
    for (int b = 0; b < 3; ++b) {
      pipeline.Block();
      pipeline.Submit(4);
    }
  }
  EXPECT_LT(taken.load(), 3);
}
