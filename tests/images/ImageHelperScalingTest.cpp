#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "ImagesFixtures.h"
#include "images/ImageHelper.h"

using namespace imagestest;
using plat::Color;

namespace {

const Color kRed = Color::RGB(255, 0, 0);
const Color kBlue = Color::RGB(0, 0, 255);
const Color kGrey = Color::RGB(128, 128, 128);

bool opaque(const plat::Picture& p, int x, int y) { return p.Pixel(x, y).Transparency() == 0; }
bool invisible(const plat::Picture& p, int x, int y) { return p.Pixel(x, y).Transparency() == 255; }

}  // namespace

TEST(ScalePictureTest, ProportionalSidesDropTheirFraction) {
  auto p = Solid(3000, 2001, kGrey);
  auto w = ImageHelper::ScalePictureToWidth(p, 1500);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Width(), 1500);
  EXPECT_EQ(w->Height(), 1000);  // 1,000.5
  auto h = ImageHelper::ScalePictureToHeight(p, 666);
  EXPECT_EQ(h->Width(), 998);  // 998.5
  EXPECT_EQ(h->Height(), 666);
  auto up = ImageHelper::ScalePictureToWidth(Solid(30, 20, kGrey), 90);
  EXPECT_EQ(up->Height(), 60);
}

TEST(ScalePictureTest, LongerAndShorterSideWithAndWithoutOnlyShrink) {
  struct Case {
    int width, height;
    bool toMin;  // ScalePictureToMin instead of ScalePictureTo
    int size;
    bool onlyShrink;
    int expectedWidth, expectedHeight;
    bool same;  // the very picture comes back
  };
  const Case cases[] = {
      {4000, 3000, false, 1500, true, 1500, 1125, false},
      {1200, 800, false, 1500, true, 1200, 800, true},
      {1200, 800, false, 1500, false, 1500, 1000, false},
      {1500, 1000, false, 1500, true, 1500, 1000, true},
      {1500, 1000, false, 1500, false, 1500, 1000, false},  // always new without only-shrink
      {800, 800, false, 100, false, 100, 100, false},
      {800, 1200, false, 100, false, 66, 100, false},
      {1200, 800, true, 350, false, 525, 350, false},
      {1500, 1125, true, 350, false, 466, 350, false},
      {300, 600, true, 350, false, 350, 700, false},  // a narrow portrait is scaled up
      {600, 300, true, 350, false, 700, 350, false},  // and so is a low landscape
      {600, 300, true, 350, true, 600, 300, true},
      {300, 600, true, 350, true, 300, 600, true},
      {800, 800, true, 350, true, 350, 350, false},
      // A strip whose shorter side would make the longer one too long to draw.
      {1500, 1, true, 350, false, 32000, 21, false},
      {2, 3000, true, 350, false, 21, 32000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                 (c.toMin ? " min " : " max ") + std::to_string(c.size) +
                 (c.onlyShrink ? " only-shrink" : ""));
    auto p = Solid(c.width, c.height, kGrey);
    auto out = c.toMin ? ImageHelper::ScalePictureToMin(p, c.size, c.onlyShrink)
                       : ImageHelper::ScalePictureTo(p, c.size, c.onlyShrink);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Width(), c.expectedWidth);
    EXPECT_EQ(out->Height(), c.expectedHeight);
    EXPECT_EQ(out == p, c.same);
  }
}

TEST(ScalePictureTest, AComputedSideOfZeroBecomesOnePixel) {
  EXPECT_EQ(ImageHelper::ScalePictureToWidth(Solid(4000, 2, kGrey), 100)->Height(), 1);
  EXPECT_EQ(ImageHelper::ScalePictureToHeight(Solid(2, 4000, kGrey), 100)->Width(), 1);
  auto thin = ImageHelper::ScalePictureTo(Solid(5000, 3, kGrey), 20, false);
  ASSERT_TRUE(thin);
  EXPECT_EQ(thin->Width(), 20);
  EXPECT_EQ(thin->Height(), 1);
  EXPECT_FALSE(thin->IsNull());
}

TEST(ScalePictureTest, TransparencySurvivesAndNullGivesNull) {
  auto p = Solid(40, 20, kRed.WithTransparency(100));
  auto out = ImageHelper::ScalePictureToWidth(p, 20);
  EXPECT_NEAR(out->Pixel(5, 5).Transparency(), 100, 1);
  EXPECT_NEAR(out->Pixel(5, 5).Red(), 255, 2);
  EXPECT_FALSE(ImageHelper::ScalePictureToWidth(nullptr, 10));
  EXPECT_FALSE(ImageHelper::ScalePictureTo(nullptr, 10, true));
  EXPECT_FALSE(ImageHelper::ScalePictureToMin(nullptr, 10, false));
  EXPECT_FALSE(ImageHelper::TiltCorrect(nullptr, 3));
}

TEST(MakeThumbnailTest, FitLeavesEvenTransparentBars) {
  struct Case {
    int boxW, boxH;
    QRect picture;  // where the scaled picture lands
  };
  const Case cases[] = {
      {150, 150, QRect(0, 25, 150, 100)},
      {250, 150, QRect(12, 0, 225, 150)},  // 12 columns left, 13 right
      {150, 100, QRect(0, 0, 150, 100)},   // same proportion as the picture
  };
  auto source = Solid(3000, 2000, kGrey);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.boxW) + "x" + std::to_string(c.boxH));
    auto t = ImageHelper::MakeThumbnailAtSize(source, c.boxW, c.boxH, false);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Width(), c.boxW);
    ASSERT_EQ(t->Height(), c.boxH);
    const QRect r = c.picture;
    EXPECT_TRUE(opaque(*t, r.left(), r.top()));
    EXPECT_TRUE(opaque(*t, r.right(), r.bottom()));
    if (r.top() > 0) {
      EXPECT_TRUE(invisible(*t, r.left(), r.top() - 1));
    }
    if (r.bottom() < c.boxH - 1) {
      EXPECT_TRUE(invisible(*t, r.left(), r.bottom() + 1));
    }
    if (r.left() > 0) {
      EXPECT_TRUE(invisible(*t, r.left() - 1, r.top()));
    }
    if (r.right() < c.boxW - 1) {
      EXPECT_TRUE(invisible(*t, r.right() + 1, r.top()));
    }
  }
}

TEST(MakeThumbnailTest, FillCropsTheCentreEquallyFromBothSides) {
  // Red and blue bands on the outer sixths are cut away; the middle fills the box.
  auto source = Solid(3000, 2000, kGrey);
  for (int y = 0; y < 2000; ++y)
    for (int x = 0; x < 480; ++x) {
      source->SetPixel(x, y, kRed);
      source->SetPixel(2999 - x, y, kBlue);
    }
  auto square = ImageHelper::MakeThumbnailAtSize(source, 150, 150, true);
  ASSERT_EQ(square->Width(), 150);
  ASSERT_EQ(square->Height(), 150);
  EXPECT_NEAR(square->Pixel(0, 75).Red(), 128, 6);
  EXPECT_NEAR(square->Pixel(149, 75).Blue(), 128, 6);
  EXPECT_TRUE(opaque(*square, 0, 0));
  EXPECT_TRUE(opaque(*square, 149, 149));

  // With the bars fitted instead, the bands show at the edges.
  auto fitted = ImageHelper::MakeThumbnailAtSize(source, 150, 150, false);
  EXPECT_EQ(fitted->Pixel(0, 75), kRed);
  EXPECT_EQ(fitted->Pixel(149, 75), kBlue);

  // A tall box cuts the sides of a landscape picture too, and a wide box the top and bottom
  // of a portrait one.
  auto tall = ImageHelper::MakeThumbnailAtSize(source, 100, 300, true);
  EXPECT_NEAR(tall->Pixel(0, 150).Red(), 128, 6);
  auto portrait = Solid(200, 1000, kGrey);
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 100; ++y) portrait->SetPixel(x, y, kRed);
  auto wide = ImageHelper::MakeThumbnailAtSize(portrait, 300, 100, true);
  EXPECT_EQ(wide->Width(), 300);
  EXPECT_NEAR(wide->Pixel(150, 0).Red(), 128, 6);
}

TEST(MakeThumbnailTest, NoPictureGivesATransparentBoxAndOneErrorLine) {
  LogWatch log;
  auto t = ImageHelper::MakeThumbnailAtSize(nullptr, 120, 120, true);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Width(), 120);
  EXPECT_EQ(t->Height(), 120);
  EXPECT_TRUE(invisible(*t, 60, 60));
  const auto lines = log.NewLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ERROR: MakeThumbnailAtSize called with Nil Image"), std::string::npos)
      << lines[0];
}

TEST(TiltCorrectTest, CropsToTheLargestCentredRectangleOfTheSameProportions) {
  struct Case {
    int width, height;
    double degrees;
    int cropW, cropH;
  };
  const Case cases[] = {
      {1500, 1000, 10, 1203, 803}, {1500, 1000, -10, 1203, 803}, {1500, 1000, 0.4, 1483, 989},
      {1500, 1000, 0, 1500, 1000}, {1000, 1000, 45, 707, 707},   {1500, 1000, 45, 849, 565},
      {1500, 1000, 90, 999, 665},  {1500, 1000, 180, 1497, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " +
                 std::to_string(c.degrees));
    auto source = Solid(c.width, c.height, Color::RGB(250, 250, 250));
    auto out = ImageHelper::TiltCorrect(source, c.degrees);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Width(), c.cropW);
    EXPECT_EQ(out->Height(), c.cropH);
    EXPECT_NE(out, source);
    // The black background of the turned picture's corners stays outside the crop.
    for (QPoint corner : {QPoint(0, 0), QPoint(c.cropW - 1, 0), QPoint(0, c.cropH - 1),
                          QPoint(c.cropW - 1, c.cropH - 1)})
      EXPECT_GT(out->Pixel(corner.x(), corner.y()).Red(), 200) << corner.x() << "," << corner.y();
  }
}

// Scaling never waits for other threads: a process short of memory cannot start the
// threads Qt's smooth scaling hands parts of a large picture to, and that scaling then
// waits for ever. Here every thread of Qt's pool is held busy while the import's pictures
// are made: the proxy shrunk as it is decoded, the thumbnail from it, the dialog's picture,
// and a panorama's thumbnail, enlarged from its proxy.
TEST(ScalePictureTest, ScalingNeverWaitsForQtsThreadPool) {
  QThreadPool& pool = *QThreadPool::globalInstance();
  QSemaphore hold;
  std::atomic<int> holding{0};
  std::atomic<int> timedOut{0};
  const int threads = std::max(1, pool.maxThreadCount());
  for (int i = 0; i < threads; ++i)
    pool.start([&] {
      ++holding;
      // Let go at the latest after a while, so a shrink that waits for the pool still ends.
      if (!hold.tryAcquire(1, 10'000)) ++timedOut;
    });
  for (int i = 0; i < 1000 && holding < threads; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(holding, threads);
  const auto imported =
      ImageHelper::ImportPictureToImageMBS(PhotoItem("jolla.jpg"), true, {}, false);
  const auto large = Solid(3000, 2000, kGrey);
  const auto scaled = ImageHelper::ScalePictureToMin(large, 350, false);
  const auto filled = ImageHelper::MakeThumbnailAtSize(large, 150, 150, true);
  const auto panorama = ImageHelper::ScalePictureToMin(Solid(1500, 200, kGrey), 350, false);
  hold.release(threads);
  pool.waitForDone();
  EXPECT_EQ(timedOut, 0) << "the scaling waited for the pool";
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->Proxy->Width(), 1500);
  EXPECT_EQ(std::min(imported->Thumb->Width(), imported->Thumb->Height()), 350);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->Height(), 350);
  EXPECT_EQ(scaled->Pixel(200, 100), kGrey);
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->Width(), 150);
  ASSERT_TRUE(panorama);
  EXPECT_EQ(panorama->Width(), 2625);
  EXPECT_EQ(panorama->Height(), 350);
  EXPECT_EQ(panorama->Pixel(2000, 300), kGrey);
}

// An enlargement looks as Qt's smooth scaling makes it: within a step of a channel on a
// picture of gradients and sharp edges, transparency included.
TEST(ScalePictureTest, EnlargingLooksAsQtsSmoothScaling) {
  QImage source(150, 20, QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      source.setPixel(x, y, qRgba(x * 255 / 149, (x / 10) % 2 ? 255 : 0, y * 12, 55 + y * 10));
  const auto picture = plat::Picture::FromImage(source);
  for (const int width : {151, 263, 2625}) {
    SCOPED_TRACE(width);
    const auto ours = ImageHelper::ScalePictureToWidth(picture, width);
    ASSERT_TRUE(ours);
    const QImage qt = std::as_const(*picture).Image().scaled(
        ours->Width(), ours->Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(MeanDifference(*ours, *plat::Picture::FromImage(qt)), 1.0);
  }
}
