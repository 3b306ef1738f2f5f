#include <gtest/gtest.h>

#include <functional>

#include "platform/Picture.h"

namespace {

using plat::Color;
using plat::Picture;

TEST(Picture, SizesBelowOnePixelGiveANullPicture) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 3}, {0, 0}}) {
    Picture p(w, h);
    EXPECT_TRUE(p.IsNull()) << w << "x" << h;
    EXPECT_EQ(p.Pixel(0, 0), Color::NotPainted());
    p.Fill(Color(0));  // harmless
    EXPECT_TRUE(p.Mask()->IsNull());
    EXPECT_TRUE(p.ToPng().isEmpty());
  }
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

}  // namespace
