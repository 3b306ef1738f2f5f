#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "common/DamagedPng.h"
#include "common/MadePng.h"
#include "platform/Picture.h"
#include "platform/imaging/PictureLimits.h"

namespace {

using plat::Color;
using plat::Picture;
using testsupport::PutWord;

TEST(Picture, SizesBelowOnePixelOrBeyondThePictureCapGiveANullPicture) {
  using namespace plat::PictureLimits;
  const int pastPixels = static_cast<int>(kMaxPixels / kMaxSide) + 1;
  for (auto [w, h] : {std::pair{0, 5},
                      {5, 0},
                      {-1, 3},
                      {0, 0},
                      {kMaxSide + 1, 1},
                      {1, kMaxSide + 1},
                      {kMaxSide, pastPixels}}) {
    Picture p(w, h);
    EXPECT_TRUE(p.IsNull()) << w << "x" << h;
    EXPECT_EQ(p.Pixel(0, 0), Color::NotPainted());
    p.Fill(Color(0));  // harmless
    EXPECT_TRUE(p.Mask()->IsNull());
    EXPECT_TRUE(p.ToPng().isEmpty());
  }
  // The longest side itself is taken.
  EXPECT_FALSE(Picture(kMaxSide, 1).IsNull());
}

TEST(Picture, NewPicturesAreTransparentAtSeventyTwoDpi) {
  Picture p(3, 2);
  EXPECT_EQ(p.Pixel(2, 1).Alpha(), 0);
  EXPECT_EQ(p.Image().format(), QImage::Format_ARGB32_Premultiplied);
  QImage print(4, 4, QImage::Format_RGB32);
  print.setDotsPerMeterX(11811);  // 300 dpi
  print.setDotsPerMeterY(11811);
  auto loaded = Picture::FromImage(print);
  EXPECT_EQ(loaded->Image().dotsPerMeterX(), 2835);
  EXPECT_EQ(loaded->Image().format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(Picture, PixelsKeepColourAndTransparency) {
  Picture p(2, 2);
  const Color cases[] = {Color(0x00336699u), Color(0x80FF0000u), Color(0x000000FFu)};
  for (const Color c : cases) {
    p.SetPixel(1, 0, c);
    EXPECT_EQ(p.Pixel(1, 0), c) << c.ToText();
  }
  p.SetPixel(5, 5, Color(0));  // outside: ignored
  EXPECT_EQ(p.Pixel(5, 5), Color::NotPainted());
  EXPECT_EQ(p.Pixel(-1, 0), Color::NotPainted());
}

TEST(Picture, MaskIsGreyOfTheTransparencyAndApplyingItRestoresIt) {
  Picture p(3, 1);
  p.SetPixel(0, 0, Color(0x00FF0000u));  // opaque
  p.SetPixel(1, 0, Color(0x80FF0000u));  // half
  // (2, 0) stays fully transparent
  auto mask = p.Mask();
  EXPECT_EQ(mask->Pixel(0, 0), Color(0x000000u));  // black: opaque
  EXPECT_EQ(mask->Pixel(1, 0), Color(0x808080u));
  EXPECT_EQ(mask->Pixel(2, 0), Color(0xFFFFFFu));  // white: invisible

  Picture shape(3, 1);
  shape.Fill(Color(0x00123456u));
  shape.ApplyMask(*mask);
  EXPECT_EQ(shape.Pixel(0, 0), Color(0x00123456u));
  EXPECT_EQ(shape.Pixel(1, 0).Alpha(), p.Pixel(1, 0).Alpha());
  EXPECT_EQ(shape.Pixel(2, 0).Alpha(), 0);

  Picture other(2, 2);
  other.Fill(Color(0x00123456u));
  other.ApplyMask(*mask);  // a mask of another size changes nothing
  EXPECT_EQ(other.Pixel(1, 1), Color(0x00123456u));
}

TEST(Picture, PngBytesReadBackAndGarbageIsRefused) {
  Picture p(4, 3);
  p.Fill(Color(0x00204060u));
  p.SetPixel(0, 0, Color(0xFF000000u));
  auto back = Picture::FromData(p.ToPng());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 4);
  EXPECT_EQ(back->Height(), 3);
  EXPECT_EQ(back->Pixel(3, 2), Color(0x00204060u));
  EXPECT_EQ(back->Pixel(0, 0).Alpha(), 0);
  EXPECT_FALSE(Picture::FromData(QByteArray("not a picture")));
  EXPECT_FALSE(Picture::FromData(QByteArray()));
  EXPECT_FALSE(Picture::Load("/nonexistent/picture.png"));
  EXPECT_FALSE(Picture::Load("/tmp"));  // only regular files are read
}

TEST(Picture, KeptPngBytesStandUntilThePixelsChange) {
  struct Change {
    const char* name;
    std::function<void(Picture&)> apply;
  };
  const Change changes[] = {
      {"SetPixel", [](Picture& p) { p.SetPixel(1, 1, Color(0x00FF0000u)); }},
      {"Fill", [](Picture& p) { p.Fill(Color(0x00FF0000u)); }},
      {"ApplyMask", [](Picture& p) { p.ApplyMask(*p.Copy()); }},
      {"write access to the pixels", [](Picture& p) { p.Image().setPixel(1, 1, qRgb(255, 0, 0)); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Picture p(3, 3);
    p.Fill(Color(0x00204060u));
    p.KeepPng();
    // The kept bytes are those the picture encodes to; once handed over, it encodes again.
    EXPECT_EQ(p.ToPng(), p.Copy()->ToPng());
    EXPECT_EQ(p.ToPng(), p.Copy()->ToPng());
    p.KeepPng();
    change.apply(p);
    const auto back = Picture::FromData(p.ToPng());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Image(), p.Image()) << "the bytes show the pixels as they are now";
  }
}

// Stored pictures are decoded when their pixels are first needed.
TEST(Picture, EncodedPngIsDecodedOnFirstUseAndKeepsItsBytesAndKey) {
  Picture source(3, 2);
  source.SetPixel(1, 1, Color(0x00336699u));
  const QByteArray png = source.ToPng();

  auto deferred = Picture::FromEncoded(png);
  ASSERT_TRUE(deferred);
  EXPECT_FALSE(deferred->IsDecoded());
  EXPECT_FALSE(deferred->IsNull());
  EXPECT_EQ(deferred->Width(), 3);
  EXPECT_EQ(deferred->Height(), 2);
  EXPECT_EQ(deferred->ToPng(), png);  // the stored bytes, not encoded again
  const auto key = deferred->PixelsKey();
  EXPECT_FALSE(deferred->IsDecoded());

  EXPECT_EQ(deferred->Pixel(1, 1), Color(0x00336699u));
  EXPECT_TRUE(deferred->IsDecoded());
  EXPECT_EQ(deferred->Image().format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(deferred->PixelsKey(), key);  // read, not written
  deferred->SetPixel(0, 0, Color(0x00FF0000u));
  EXPECT_NE(deferred->PixelsKey(), key);
  EXPECT_NE(deferred->ToPng(), png);
}

// A holder lets decoded pixels go by taking an undecoded picture over the same bytes.
TEST(Picture, UndecodedCopyDecodesTheSameBytesAgainOnlyWhileTheyAreKept) {
  Picture source(3, 2);
  source.SetPixel(2, 0, Color(0x00112233u));
  const QByteArray png = source.ToPng();
  auto decoded = Picture::FromEncoded(png);
  ASSERT_EQ(decoded->Pixel(2, 0), Color(0x00112233u));

  const auto again = decoded->Undecoded();
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->IsDecoded());
  EXPECT_EQ(again->PixelsKey(), decoded->PixelsKey());
  EXPECT_EQ(again->ToPng(), png);
  EXPECT_EQ(again->Width(), 3);
  EXPECT_EQ(again->Pixel(2, 0), Color(0x00112233u));

  // Pixels that were written, or never had bytes, cannot be dropped.
  decoded->SetPixel(0, 0, Color(0x00FF0000u));
  EXPECT_EQ(decoded->Undecoded(), nullptr);
  EXPECT_EQ(Picture::Create(2, 2)->Undecoded(), nullptr);
}

// A red JPEG of that size.
QByteArray Jpeg(int width, int height) {
  QImage source(width, height, QImage::Format_RGB32);
  source.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  source.save(&buffer, "JPG");
  return bytes;
}

TEST(Picture, EncodedBytesThatAreNoPngAreDecodedAtOnce) {
  const QByteArray jpeg = Jpeg(4, 4);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool made;
  } cases[] = {
      {"jpeg", jpeg, true},
      {"garbage", QByteArray("not a picture"), false},
      {"empty", QByteArray(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = Picture::FromEncoded(c.bytes);
    ASSERT_EQ(picture != nullptr, c.made);
    if (!picture) continue;
    EXPECT_EQ(picture->Width(), 4);
    EXPECT_EQ(picture->Pixel(0, 0).Alpha(), 255);
  }
}

// A PNG whose header declares another size, its checksum made right again: the few bytes
// of a small picture that claim a huge one.
QByteArray Redeclared(QByteArray png, std::uint32_t width, std::uint32_t height) {
  PutWord(png, 16, width);
  PutWord(png, 20, height);
  PutWord(png, 29, testsupport::PngCrc32(png.mid(12, 17)));
  return png;
}

// A stored picture that is damaged or claims a size past the limits is refused when it is
// read, so no one later decodes it into a huge empty picture of the size it claims.
TEST(Picture, EncodedPngThatIsDamagedOrPastTheLimitsIsRefused) {
  const QByteArray small = Picture(5, 6).ToPng();
  QByteArray truncated = small;
  truncated.truncate(small.size() - 6);  // the end chunk is cut
  QByteArray headerOnly = small.left(40);
  QByteArray flipped = small;
  flipped[small.indexOf("IDAT") + 5] ^= 0x10;  // a pixel byte no longer matches its checksum
  QByteArray noEnd = small.left(small.indexOf("IEND") - 4);
  Picture blank(1500, 1500);  // compresses to almost nothing, and is no damage
  Picture solid(3, 3);
  solid.Fill(Color(0x00204060u));
  struct Case {
    const char* name;
    QByteArray bytes;
    int width;  // 0: refused
  } cases[] = {
      {"whole", small, 5},
      {"a blank picture of many pixels", blank.ToPng(), 1500},
      {"solid", solid.ToPng(), 3},
      {"cut before its end", truncated, 0},
      {"the header alone", headerOnly, 0},
      {"a wrong checksum", flipped, 0},
      {"no end chunk", noEnd, 0},
      {"20000 x 20000 in a few bytes", Redeclared(small, 20'000, 20'000), 0},
      {"30000 x 30000 in a few bytes", Redeclared(small, 30'000, 30'000), 0},
      {"a side past the limit", Redeclared(small, 40'000, 1), 0},
      {"within the limits, too few bytes for it", Redeclared(small, 10'000, 10'000), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = Picture::FromEncoded(c.bytes);
    ASSERT_EQ(picture != nullptr, c.width > 0);
    if (!picture) continue;
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Image().width(), c.width);
  }
  EXPECT_EQ(Picture::FromEncoded(solid.ToPng())->Pixel(1, 1), Color(0x00204060u));
}

// Bytes that pass every check made when a stored picture is read and still fail to decode
// give a picture without pixels once it is decoded: nothing of the size it claimed is made,
// its size follows what was decoded, the one who stored it hears of it once, and its bytes
// stay as they were for a save that keeps them.
TEST(Picture, EncodedPngThatPassesTheChecksAndDoesNotDecodeHasNoPixels) {
  using testsupport::PixelData;
  struct Case {
    const char* name;
    QByteArray bytes;
    int width, height;  // declared
  } cases[] = {
      {"no zlib stream", testsupport::UndecodablePng(300, 200, PixelData::NoZlib), 300, 200},
      {"too few rows", testsupport::UndecodablePng(300, 200, PixelData::CutShort), 300, 200},
      {"14000 x 14000 in a few kilobytes", testsupport::UndecodablePng(14'000, 14'000), 14'000,
       14'000},
      {"a palette index past the palette", testsupport::MadePng::PastItsPalette().Bytes(), 13, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int told = 0;
    plat::EncodedCheck check;
    check.mOnDamaged = [&told] { ++told; };
    auto picture = Picture::FromEncoded(c.bytes, check);
    ASSERT_TRUE(picture);
    // Until something draws it, it is what its header says.
    EXPECT_FALSE(picture->IsNull());
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
    EXPECT_EQ(told, 0);

    EXPECT_FALSE(picture->HasPixels());
    EXPECT_TRUE(picture->IsNull());
    EXPECT_EQ(picture->Width(), 0);
    EXPECT_EQ(picture->Height(), 0);
    EXPECT_EQ(std::as_const(*picture).Image().sizeInBytes(), 0);
    EXPECT_EQ(picture->Pixel(0, 0), Color::NotPainted());
    EXPECT_TRUE(picture->Mask()->IsNull());
    Picture other(c.width < 1000 ? c.width : 1, c.height < 1000 ? c.height : 1);
    other.ApplyMask(*picture);  // no pixels to mask with: nothing changes
    EXPECT_EQ(other.Pixel(0, 0).Alpha(), 0);
    // Nothing to let go and decode again, which would only fail again.
    EXPECT_EQ(picture->Undecoded(), nullptr);
    EXPECT_FALSE(picture->HasPixels());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(picture->ToPng(), c.bytes);
  }
}

// A use that bounds its pictures' sides refuses a stored picture declaring more, before any
// decoding, whether the bytes would decode or not.
TEST(Picture, EncodedPictureWithASidePastTheUsesBoundIsRefused) {
  plat::EncodedCheck check;
  check.mMaxLongerSide = 40;
  check.mMaxShorterSide = 10;
  struct Case {
    const char* name;
    QByteArray bytes;
    bool kept;
  } cases[] = {
      {"at the bounds", Picture(40, 10).ToPng(), true},
      {"at the bounds, upright", Picture(10, 40).ToPng(), true},
      {"a JPEG at the bounds", Jpeg(40, 10), true},
      {"the longer side past", Picture(41, 10).ToPng(), false},
      {"the shorter side past", Picture(20, 11).ToPng(), false},
      {"a JPEG past", Jpeg(41, 10), false},
      {"an undecodable one claiming more", testsupport::UndecodablePng(14'000, 14'000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Picture::FromEncoded(c.bytes, check) != nullptr, c.kept);
  }
}

// A picture of another kind than PNG is decoded at once, so the size its header declares is
// what is held to the bounds: a few hundred bytes claiming 5,000 x 5,000 are refused without
// a decoding (which would make the whole picture, and tell of the missing data).
TEST(Picture, EncodedJpegIsHeldToTheBoundsByItsHeaderBeforeItIsDecoded) {
  static int warnings = 0;
  warnings = 0;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString&) { ++warnings; });
  const QByteArray small = Jpeg(40, 10);
  const QByteArray claiming = testsupport::JpegClaiming(5000, 5000);
  plat::EncodedCheck thumbnail;
  thumbnail.mMaxShorterSide = 350;
  EXPECT_EQ(Picture::FromEncoded(claiming, thumbnail), nullptr);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(Picture::FromEncoded(QByteArray("\xFF\xD8\xFF\xE0 not a picture")), nullptr);
  qInstallMessageHandler(previous);
  auto kept = Picture::FromEncoded(small, thumbnail);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Width(), 40);
}

QByteArray Saved(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// An icon whose one entry claims 16 x 16 pixels and holds a PNG of 400 x 400.
QByteArray IconClaimingLessThanItHolds() {
  QImage big(400, 400, QImage::Format_ARGB32);
  big.fill(Qt::blue);
  const QByteArray png = Saved(big, "PNG");
  QByteArray icon(6 + 16, '\0');
  auto put16 = [&icon](int at, int value) {
    icon[at] = char(value & 0xFF);
    icon[at + 1] = char(value >> 8);
  };
  put16(2, 1);  // an icon
  put16(4, 1);  // of one entry:
  icon[6] = icon[7] = char(16);
  put16(10, 1);   // planes
  put16(12, 32);  // bits per pixel
  put16(14, int(png.size() & 0xFFFF));
  put16(16, int(png.size() >> 16));
  put16(18, 22);  // where the PNG starts
  return icon + png;
}

// Besides PNG, a stored picture is decoded only from a photograph's raster kinds, whose
// header declares the size decoding makes: an icon may hold a larger picture than its
// directory declares, and a text kind is nothing anyone stored.
TEST(Picture, EncodedPictureOfAKindNoPhotographComesInIsRefused) {
  QImage small(40, 10, QImage::Format_RGB32);
  small.fill(Qt::red);
  const struct {
    const char* what;
    QByteArray bytes;
    bool kept;
  } cases[] = {
      {"JPEG", Jpeg(40, 10), true},
      {"BMP", Saved(small, "BMP"), true},
      {"XPM", Saved(small, "XPM"), false},
      {"icon claiming less than it holds", IconClaimingLessThanItHolds(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.isEmpty());
    const auto picture = Picture::FromEncoded(c.bytes);
    EXPECT_EQ(bool(picture), c.kept);
    if (picture) {
      EXPECT_EQ(picture->Width(), 40);
    }
  }
}

// A PNG the process has just written is taken as whole: its chunks are not checked again
// (a checksum damaged after writing goes unseen there, while a stored one is refused), and it
// decodes, when first drawn, to the pixels it was written from.
TEST(Picture, OwnPngIsTakenWithoutCheckingItsChunks) {
  Picture source(30, 20);
  source.Fill(Color(0x00336699u));
  const QByteArray png = source.ToPng();
  QByteArray damagedChecksum = png;
  damagedChecksum[29] = char(damagedChecksum[29] ^ 0x55);  // the header chunk's checksum
  EXPECT_EQ(Picture::FromEncoded(damagedChecksum), nullptr);
  const auto own = Picture::FromOwnPng(damagedChecksum);
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->IsDecoded());
  EXPECT_EQ(own->Width(), 30);
  EXPECT_EQ(own->Height(), 20);
  const auto whole = Picture::FromOwnPng(png);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Pixel(5, 5), Color(0x00336699u));
  EXPECT_EQ(whole->ToPng(), png);
  EXPECT_EQ(Picture::FromOwnPng(Jpeg(30, 20)), nullptr);
}

// A stored picture of any kind (a proxy or thumbnail written by another program) decodes
// to the pixels it stores, transparency included.
TEST(Picture, EncodedPngOfAnyKindDecodesToThePixelsItStores) {
  using testsupport::MadePng;
  const MadePng cases[] = {MadePng::Spread(2, 16).Keyed(), MadePng::Spread(0, 16).Keyed(),
                           MadePng::Paletted(8, 40), MadePng::Spread(0, 1),
                           MadePng::Spread(6, 8).Interlaced()};
  for (const MadePng& png : cases) {
    SCOPED_TRACE(std::to_string(png.colourType) + "/" + std::to_string(png.depth));
    const auto picture = Picture::FromEncoded(png.Bytes());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->HasPixels());
    EXPECT_EQ(std::as_const(*picture).Image(),
              png.Expected().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(Picture::FromData(png.Bytes())->Image(), std::as_const(*picture).Image());
  }
}

// Pixels just written as PNG keep their bytes beside them without decoding the bytes again,
// so a holder can let the pixels go (Undecoded) and have them from the bytes when drawn.
TEST(Picture, PixelsWithTheirOwnPngNeedNoDecodingAndCanBeLetGo) {
  Picture source(30, 20);
  source.Fill(Color(0x00336699u));
  const QByteArray png = source.ToPng();
  const auto kept = Picture::WithOwnPng(source, png);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->IsDecoded());
  EXPECT_EQ(std::as_const(*kept).Image().cacheKey(), source.Image().cacheKey())
      << "the very pixels, not a decoding of the bytes";
  EXPECT_EQ(kept->EncodedSize(), png.size());
  EXPECT_EQ(kept->ToPng(), png);
  const auto undecoded = kept->Undecoded();
  ASSERT_TRUE(undecoded);
  EXPECT_FALSE(undecoded->IsDecoded());
  EXPECT_EQ(undecoded->Pixel(5, 5), Color(0x00336699u));
  EXPECT_EQ(Picture::WithOwnPng(source, Jpeg(30, 20)), nullptr);
}

// Several threads asking at once share one decoding.
TEST(Picture, EncodedPngDecodesOnceWhicheverThreadAsksFirst) {
  Picture source(64, 64);
  source.Fill(Color(0x00123456u));
  auto deferred = Picture::FromEncoded(source.ToPng());
  std::vector<const QImage*> seen(4);
  {
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
      threads.emplace_back([&, i] { seen[i] = &std::as_const(*deferred).Image(); });
  }
  for (const QImage* image : seen) EXPECT_EQ(image, seen[0]);
  EXPECT_EQ(deferred->Pixel(10, 10), Color(0x00123456u));
}

}  // namespace
