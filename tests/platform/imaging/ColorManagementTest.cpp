#include <gtest/gtest.h>

#include "ImagingFixtures.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/JpegCodec.h"

using namespace imagingtest;
using plat::Color;
using plat::ColorManagement;
using plat::ColorProfile;
using plat::PixelLayout;
using plat::ProfileSpace;

namespace {

plat::ColorProfilePtr systemProfile(const QString& relative) {
  return ColorProfile::FromIcc(SystemProfile(relative));
}

}  // namespace

TEST(ColorProfileTest, WorkingProfileIsOneSrgbProfileWithStableBytes) {
  const auto first = ColorProfile::Working();
  const auto second = ColorProfile::Working();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Space(), ProfileSpace::Rgb);
  EXPECT_TRUE(first->Name().contains("sRGB")) << first->Name().toStdString();
  // Its bytes open again as the same profile.
  const auto reopened = ColorProfile::FromIcc(first->Bytes());
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(reopened->SameAs(*first));
}

TEST(ColorProfileTest, NamesAndSpacesOfRealProfiles) {
  struct Case {
    QByteArray bytes;
    const char* name;
    ProfileSpace space;
  };
  const Case cases[] = {
      {plat::JpegCodec::Read(PhotoPath("landscape_2.jpg")).iccProfile, "Generic RGB Profile",
       ProfileSpace::Rgb},
      {plat::JpegCodec::Read(PhotoPath("Canon_40D.jpg")).iccProfile, "sRGB IEC61966-2.1",
       ProfileSpace::Rgb},
      {SystemProfile("compatibleWithAdobeRGB1998.icc"), "Compatible with Adobe RGB (1998)",
       ProfileSpace::Rgb},
      {SystemProfile("Gray.icc"), "Gray", ProfileSpace::Gray},
      {SystemProfile("ghostscript/default_cmyk.icc"), "Artifex CMYK SWOP Profile",
       ProfileSpace::Cmyk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto profile = ColorProfile::FromIcc(c.bytes);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Name(), QString(c.name));
    EXPECT_EQ(profile->Space(), c.space);
    EXPECT_EQ(profile->Bytes(), c.bytes);
  }
}

TEST(ColorProfileTest, BytesThatAreNoProfileGiveNone) {
  const QByteArray real = ColorProfile::Working()->Bytes();
  EXPECT_FALSE(ColorProfile::FromIcc({}));
  EXPECT_FALSE(ColorProfile::FromIcc("not a profile at all"));
  EXPECT_FALSE(ColorProfile::FromIcc(real.left(60)));
}

TEST(ColorManagementTest, ConvertsColoursBetweenProfiles) {
  const auto srgb = ColorProfile::Working();
  const auto swapped = systemProfile("colord/SwappedRedAndGreen.icc");
  const auto adobe = systemProfile("compatibleWithAdobeRGB1998.icc");
  ASSERT_TRUE(swapped && adobe);

  // A profile that swaps red and green makes the swap visible in one pixel.
  auto red = Solid(4, 4, Color::RGB(255, 0, 0));
  auto converted = ColorManagement::Convert(*red, *swapped, *srgb);
  ASSERT_TRUE(converted);
  EXPECT_NEAR(converted->Pixel(1, 1).Red(), 0, 3);
  EXPECT_NEAR(converted->Pixel(1, 1).Green(), 255, 3);

  // sRGB's pure green lies well inside the wider space, so it loses saturation there...
  auto green = Solid(4, 4, Color::RGB(0, 255, 0));
  auto wide = ColorManagement::Convert(*green, *srgb, *adobe);
  ASSERT_TRUE(wide);
  EXPECT_GT(wide->Pixel(0, 0).Red(), 100);
  EXPECT_GT(wide->Pixel(0, 0).Blue(), 30);
  // ...and comes back where it was.
  auto back = ColorManagement::Convert(*wide, *adobe, *srgb);
  ASSERT_TRUE(back);
  EXPECT_LT(MeanDifference(*back, *green), 3.0);
}

TEST(ColorManagementTest, TransparencyIsKeptAndColourConvertedBeneathIt) {
  const auto srgb = ColorProfile::Working();
  const auto swapped = systemProfile("colord/SwappedRedAndGreen.icc");
  ASSERT_TRUE(swapped);
  auto picture = Solid(3, 1, Color::RGB(255, 0, 0));
  picture->SetPixel(1, 0, Color::RGB(255, 0, 0, 128));  // half transparent red
  picture->SetPixel(2, 0, Color::RGB(255, 0, 0, 255));  // invisible
  auto converted = ColorManagement::Convert(*picture, *swapped, *srgb);
  ASSERT_TRUE(converted);
  const Color half = converted->Pixel(1, 0);
  EXPECT_EQ(half.Transparency(), 128);
  EXPECT_NEAR(half.Green(), 255, 4);
  EXPECT_NEAR(half.Red(), 0, 4);
  EXPECT_EQ(converted->Pixel(2, 0).Transparency(), 255);
}

// A grey picture in a grey profile (a black-and-white logo's) is read by its grey level: a
// grey profile cannot read four channels, and the picture was once left as it was.
TEST(ColorManagementTest, GreyPixelsInAGreyProfileAreConvertedAndKeepTheirTransparency) {
  const auto grey = systemProfile("ghostscript/sgray.icc");
  ASSERT_TRUE(grey);
  auto picture = Solid(3, 1, Color::RGB(100, 100, 100));
  picture->SetPixel(1, 0, Color::RGB(100, 100, 100, 128));  // half transparent
  picture->SetPixel(2, 0, Color::RGB(100, 100, 100, 255));  // invisible
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "into a new picture");
    plat::PicturePtr converted = Solid(3, 1, Color::RGB(0, 0, 0));
    if (inPlace) {
      converted->Image() = picture->Image().copy();
      ASSERT_TRUE(ColorManagement::ConvertInPlace(*converted, *grey, *ColorProfile::Working()));
    } else {
      converted = ColorManagement::Convert(*picture, *grey, *ColorProfile::Working());
      ASSERT_TRUE(converted);
    }
    const Color opaque = converted->Pixel(0, 0);
    EXPECT_GT(opaque.Red(), 110);  // this profile's 100 is lighter than the working space's
    EXPECT_EQ(opaque.Red(), opaque.Green());
    EXPECT_EQ(opaque.Green(), opaque.Blue());
    const Color half = converted->Pixel(1, 0);
    EXPECT_EQ(half.Transparency(), 128);
    EXPECT_NEAR(half.Red(), opaque.Red(), 3);
    EXPECT_EQ(converted->Pixel(2, 0).Transparency(), 255);
  }
}

TEST(ColorManagementTest, MismatchedProfilesGiveNoTransform) {
  const auto cmyk = systemProfile("ghostscript/default_cmyk.icc");
  const auto srgb = ColorProfile::Working();
  ASSERT_TRUE(cmyk);
  auto picture = Solid(2, 2, Color::RGB(1, 2, 3));
  // RGB pixels cannot be read through a CMYK profile, nor written into one.
  EXPECT_FALSE(ColorManagement::Convert(*picture, *cmyk, *srgb));
  EXPECT_FALSE(ColorManagement::Convert(*picture, *srgb, *cmyk));
  // Nor colour pixels through a grey one, however its grey level would read them.
  const auto grey = systemProfile("ghostscript/sgray.icc");
  ASSERT_TRUE(grey);
  EXPECT_FALSE(ColorManagement::Convert(*picture, *grey, *srgb));
  EXPECT_FALSE(ColorManagement::ConvertInPlace(*picture, *grey, *srgb));
  EXPECT_EQ(picture->Pixel(1, 1), Color::RGB(1, 2, 3));
  EXPECT_FALSE(ColorManagement::Convert(plat::Picture(0, 0), *srgb, *srgb));
  EXPECT_TRUE(ColorManagement::Transform(*cmyk, PixelLayout::CmykInverted, *srgb));
}

TEST(ColorManagementTest, TransformsAreKeptByProfilePair) {
  const auto srgb = ColorProfile::Working();
  const auto adobe = systemProfile("compatibleWithAdobeRGB1998.icc");
  const auto adobeAgain = systemProfile("compatibleWithAdobeRGB1998.icc");
  ASSERT_TRUE(adobe && adobeAgain);
  const auto first = ColorManagement::Transform(*adobe, PixelLayout::Bgra, *srgb);
  ASSERT_TRUE(first);
  // Profiles are matched by their bytes, not by the object that was opened.
  EXPECT_EQ(first, ColorManagement::Transform(*adobeAgain, PixelLayout::Bgra, *srgb));
  EXPECT_NE(first, ColorManagement::Transform(*srgb, PixelLayout::Bgra, *adobe));
}
