/*
 * Feeds PNGs built in memory by MadePng to PngReader and compares status, size, alpha flag, pixels
 * and colour profile with what the builder says it stored. Decoded images are expected in
 * premultiplied ARGB32, so the builder's expected picture goes through the same conversion before
 * any comparison. Read takes bytes and an optional pixel cap, while ReadFile is held to the same
 * result for a file on disk. The profile test goes one step further and passes the decoded image
 * through ColorManagement, to show that the reported profile gives the right colours.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "common/MadePng.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/PngReader.h"

using plat::PngReader;
using plat::PngReadStatus;
using testsupport::MadePng;

namespace {

// Premultiplying scales colour by alpha, so the colour stored under a fully transparent pixel
// becomes zero and can't cause a mismatch.
QImage premultiplied(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TEST(PngReader, EveryKindOfPngGivesThePixelsItStores) {
  struct Case {
    std::string name;
    MadePng png;
    // The expected hasAlpha, which a colour key or a palette can turn on as well as an alpha
    // channel.
    bool alpha;
  };
  const Case cases[] = {
      {"16-bit RGB with a colour key", MadePng::Spread(2, 16).Keyed(), true},
      {"16-bit grey with a colour key", MadePng::Spread(0, 16).Keyed(), true},
      {"8-bit RGB with a colour key", MadePng::Spread(2, 8).Keyed(), true},
      {"8-bit grey with a colour key", MadePng::Spread(0, 8).Keyed(), true},
      {"2-bit grey with a colour key", MadePng::Spread(0, 2).Keyed(), true},
      {"palette with transparent entries", MadePng::Paletted(8, 200), true},
      {"4-bit palette", MadePng::Paletted(4, 16), true},
      {"1-bit grey", MadePng::Spread(0, 1), false},
      {"2-bit grey", MadePng::Spread(0, 2), false},
      {"4-bit grey", MadePng::Spread(0, 4), false},
      {"8-bit grey", MadePng::Spread(0, 8), false},
      {"16-bit grey", MadePng::Spread(0, 16), false},
      {"8-bit grey and alpha", MadePng::Spread(4, 8), true},
      {"16-bit grey and alpha", MadePng::Spread(4, 16), true},
      {"8-bit RGB", MadePng::Spread(2, 8), false},
      {"16-bit RGB", MadePng::Spread(2, 16), false},
      {"8-bit RGBA", MadePng::Spread(6, 8), true},
      {"16-bit RGBA", MadePng::Spread(6, 16), true},
      {"interlaced 8-bit RGB", MadePng::Spread(2, 8).Interlaced(), false},
      {"interlaced 16-bit RGB with a colour key", MadePng::Spread(2, 16).Keyed().Interlaced(), true},
      {"interlaced 1-bit grey", MadePng::Spread(0, 1).Interlaced(), false},
      {"interlaced palette", MadePng::Paletted(8, 50).Interlaced(), true},
  };
  for (const Case& c : cases) {
    // All cases share the same assertion lines, so the trace is what tells which one failed. A
    // failing ASSERT leaves the whole test, and later cases then don't run.
    SCOPED_TRACE(c.name);
    const QByteArray bytes = c.png.Bytes();
    ASSERT_FALSE(bytes.isEmpty());
    const plat::PngReadResult read = PngReader::Read(bytes);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.hasAlpha, c.alpha);
    ASSERT_EQ(read.image.format(), QImage::Format_ARGB32_Premultiplied);
    // Must hold before the loop below, which uses the expected picture's bounds to index the
    // decoded one.
    ASSERT_EQ(read.image.size(), QSize(c.png.width, c.png.height));
    const QImage want = premultiplied(c.png.Expected());
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x)
        ASSERT_EQ(read.image.pixel(x, y), want.pixel(x, y)) << "at " << x << "," << y;
  }
}

TEST(PngReader, AFileIsReadAsItsBytesAre) {
  const MadePng png = MadePng::Spread(2, 16).Keyed();
  QTemporaryDir dir;
  const QString path = dir.filePath("logo.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(png.Bytes());
  // Closing flushes QFile's buffer; without it ReadFile could find a short file under the same
  // path.
  file.close();
  const plat::PngReadResult read = PngReader::ReadFile(path);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.image, premultiplied(png.Expected()));
  // A directory and a missing path report Damaged too, so callers get no separate status for a
  // file that can't be read.
  EXPECT_EQ(PngReader::ReadFile(dir.path()).status, PngReadStatus::Damaged);
  EXPECT_EQ(PngReader::ReadFile(dir.filePath("missing.png")).status, PngReadStatus::Damaged);
}

TEST(PngReader, DamagedOrOversizedFilesGiveNoPicture) {
  const QByteArray whole = MadePng::Spread(2, 8).Bytes();
  struct Case {
    std::string name;
    QByteArray bytes;
  };
  const Case damaged[] = {
      {"a palette index past the palette", MadePng::PastItsPalette().Bytes()},
      {"cut in its pixel data", whole.left(whole.size() / 2)},
      {"only the signature", whole.left(8)},
      {"nothing", QByteArray()},
      {"no PNG", QByteArray("GIF89a and more bytes than a header")},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.name);
    const plat::PngReadResult read = PngReader::Read(c.bytes);
    EXPECT_EQ(read.status, PngReadStatus::Damaged);
    // Even the file cut halfway, whose header is intact, must not hand out a partly decoded image.
    EXPECT_TRUE(read.image.isNull());
  }
  // The cap is held from the header: the size is known, nothing is decoded.
  const plat::PngReadResult large = PngReader::Read(whole, 13 * 7 - 1);
  EXPECT_EQ(large.status, PngReadStatus::TooLarge);
  EXPECT_EQ(large.width, 13);
  EXPECT_EQ(large.height, 7);
  EXPECT_TRUE(large.image.isNull());
  // The cap counts pixels and is inclusive: 13 * 7 = 91 passes with a cap of 91 and is refused
  // with 90.
  EXPECT_TRUE(PngReader::Read(whole, 13 * 7).Ok());
}

TEST(PngReader, ThePixelsProfileIsTheOneTheColourChunksDescribe) {
  const plat::ColorProfilePtr working = plat::ColorProfile::Working();
  ASSERT_TRUE(working);
  MadePng png = MadePng::Spread(0, 8);
  // One grey sample per pixel, the same everywhere, so the pixel probed later has a known value
  // wherever it lies.
  png.samples = [](int, int) { return std::vector<std::uint16_t>{128}; };

  EXPECT_TRUE(PngReader::Read(png.Bytes()).pixelProfile.isEmpty()) << "no colour chunk";
  png.srgb = true;
  png.fileGamma = 1.0;  // sRGB wins over gAMA, as the format says
  EXPECT_TRUE(PngReader::Read(png.Bytes()).pixelProfile.isEmpty()) << "sRGB";
  // The same builder is changed step by step, so the sRGB flag has to be cleared before gamma can
  // be tested on its own.
  png.srgb = false;
  png.fileGamma = 0.45455;
  EXPECT_TRUE(PngReader::Read(png.Bytes()).pixelProfile.isEmpty()) << "sRGB's gamma alone";

  // Linear light: a sample of 128 is half the light, which sRGB encodes as 188.
  png.fileGamma = 1.0;
  const plat::PngReadResult linear = PngReader::Read(png.Bytes());
  const plat::ColorProfilePtr from = plat::ColorProfile::FromIcc(linear.pixelProfile);
  ASSERT_TRUE(from);
  // The PNG is grey, but its pixels are delivered as ARGB32, so the profile has to describe RGB
  // data.
  EXPECT_EQ(from->Space(), plat::ProfileSpace::Rgb);
  const plat::Picture picture(linear.image);
  const plat::PicturePtr shown = plat::ColorManagement::Convert(picture, *from, *working);
  ASSERT_TRUE(shown);
  // Equals 128 / 255, about 0.502, the sample as a fraction of full light.
  const double half = 0.5 * 128 / 127.5;
  // The upper branch of the sRGB curve: 0.502 to the power 1/2.4 is about 0.750, which gives 0.737
  // and, times 255, rounds to 188.
  const int encoded = int(std::lround(255 * (1.055 * std::pow(half, 1 / 2.4) - 0.055)));
  // One step of tolerance leaves room for rounding in the conversion. Checking blue as well as red
  // catches a grey that picks up a tint.
  EXPECT_NEAR(qRed(shown->Image().pixel(3, 3)), encoded, 1);
  EXPECT_NEAR(qBlue(shown->Image().pixel(3, 3)), encoded, 1);

  // An embedded profile is the pixels' profile, whatever else the file says.
  png = MadePng::Spread(2, 8);
  // Gamma 1.0 alone gave a non-empty linear profile above, so it would show here if it overrode
  // the embedded one.
  png.fileGamma = 1.0;
  png.iccProfile = working->Bytes();
  EXPECT_EQ(PngReader::Read(png.Bytes()).pixelProfile, working->Bytes());
}
