#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Picture.h"
#include "platform/imaging/PictureLimits.h"

namespace {

using plat::Color;
using plat::Picture;

TEST(Picture, SizesBelowOnePixelOrBeyondThePictureCapGiveANullPicture) {
  using namespace plat::PictureLimits;
  const int pastPixels = static_cast<int>(kMaxPixels / kMaxSide) + 1;
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 3}, {0, 0}, {kMaxSide + 1, 1},
                      {1, kMaxSide + 1}, {kMaxSide, pastPixels}}) {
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

TEST(Picture, EncodedBytesThatAreNoPngAreDecodedAtOnce) {
  QImage jpegSource(4, 4, QImage::Format_RGB32);
  jpegSource.fill(Qt::red);
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    jpegSource.save(&buffer, "JPG");
  }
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

std::uint32_t Crc32(const QByteArray& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes) {
    c ^= static_cast<unsigned char>(byte);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void PutWord(QByteArray& bytes, int at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A PNG whose header declares another size, its checksum made right again: the few bytes
// of a small picture that claim a huge one.
QByteArray Redeclared(QByteArray png, std::uint32_t width, std::uint32_t height) {
  PutWord(png, 16, width);
  PutWord(png, 20, height);
  PutWord(png, 29, Crc32(png.mid(12, 17)));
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
