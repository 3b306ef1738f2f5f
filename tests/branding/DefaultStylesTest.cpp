// The fourteen built-in looks, field by field: each a family member of an earlier one
// with its own few changes, all in the application's memory only.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "branding/DefaultStyles.h"
#include "foundation/Extensions.h"
#include "platform/Desktop.h"
#include "shell/Pictures.h"

namespace {

using Anchor = StampraLook::AnchorType;
using Corner = StampraLook::AnchorCorner;
using Side = StampraLook::Extension;

// The fields in which the looks differ; the text's fields are those of its one text.
struct Expected {
  // The rows of the table fill this struct by position, so the order of the members here is the
  // order of the table's columns. Two neighbouring doubles swapped in only one of the two places
  // would still compile, and each value would then be compared with the wrong field of the look.
  const char* name;
  std::uint32_t barColor;
  bool showBar;
  // In the row "Mounted Look" these four read 0.8, 0.015, 0.9 and 0.0: it is the strongest shadow
  // of the table and the only one with no distance.
  double shadowAmount, shadowBlur, shadowDirection, shadowDistance;
  double extensionAmount;
  Side extensionSide;
  std::uint32_t keylineColor;
  double keylineThickness;
  Anchor logoAnchor;
  Corner logoCorner;
  double logoRotation, logoSize, logoOpacity, logoX, logoY;
  double spacing, imageSpacing;
  Anchor textAnchor;
  Corner textCorner;
  double lineHeight, textRotation;
  std::uint32_t textColor;
  double textX, textY, textOpacity;
};

// White and black with a zero top byte, kept to one letter so that the rows stay aligned. The bar
// colours in the table differ from them in carrying 0x80 or 0x72 in that byte.
constexpr std::uint32_t W = 0x00FFFFFFu, B = 0x00000000u;
constexpr Anchor Bar = Anchor::ColorBar, Img = Anchor::ImageArea, Ext = Anchor::Extension;

// clang-format off
const Expected kLooks[] = {
// name                                     bar        show  shadow amt blur    dir  dist   ext   side         keyline       logo anchor, corner           rot size   opac  x      y      spacing img    text anchor, corner      line   rot tcolor x      y      opac
{"Simple",                                 0x80FFFFFF, false, 0.0,  0.0125, 0.9, 0.009, 0.0,  Side::Bottom, B, 0.0,   Img, Corner::BottomLeft,  0,  0.11,  1.0,  0.032, 0.032, 0.0,   0.003, Img, Corner::TopRight,    0.031, 90, W, 0.024, 0.024, 1.0},
{"Framed",                                 0x80FFFFFF, false, 0.0,  0.0125, 0.9, 0.009, 0.0,  Side::Bottom, B, 0.0,   Img, Corner::BottomLeft,  0,  0.11,  1.0,  0.046, 0.046, 0.027, 0.003, Img, Corner::TopRight,    0.031, 90, W, 0.044, 0.044, 1.0},
{"Framed with Stroke & Shadow",            0x80FFFFFF, false, 0.35, 0.0125, 0.9, 0.009, 0.0,  Side::Bottom, B, 0.02,  Img, Corner::BottomLeft,  0,  0.11,  1.0,  0.042, 0.042, 0.02,  0.0,   Img, Corner::TopRight,    0.031, 90, W, 0.039, 0.039, 1.0},
{"Color Bar",                              0x72FFFFFF, true,  0.0,  0.0125, 0.9, 0.009, 0.0,  Side::Bottom, B, 0.0,   Bar, Corner::MiddleLeft,  0,  0.1,   1.0,  0.028, 0.0,   0.0,   0.003, Bar, Corner::BottomRight, 0.025, 0,  B, 0.016, 0.016, 0.87},
{"Color Bar Framed",                       0x72FFFFFF, true,  0.0,  0.0125, 0.9, 0.009, 0.0,  Side::Bottom, B, 0.0,   Bar, Corner::MiddleLeft,  0,  0.1,   1.0,  0.028, 0.0,   0.027, 0.003, Bar, Corner::BottomRight, 0.025, 0,  B, 0.016, 0.016, 0.87},
{"Color Bar Framed with Stroke & Shadow",  0x72FFFFFF, true,  0.35, 0.0125, 0.9, 0.009, 0.0,  Side::Bottom, B, 0.02,  Bar, Corner::MiddleLeft,  0,  0.1,   1.0,  0.028, 0.0,   0.02,  0.0,   Bar, Corner::BottomRight, 0.025, 0,  B, 0.016, 0.016, 0.87},
{"Below",                                  0x80FFFFFF, false, 0.0,  0.0125, 0.9, 0.009, 0.07, Side::Bottom, B, 0.0,   Ext, Corner::TopLeft,     0,  0.07,  1.0,  0.02,  0.01,  0.027, 0.003, Img, Corner::TopRight,    0.031, 90, W, 0.044, 0.044, 1.0},
{"Below with Stroke",                      0x80FFFFFF, false, 0.0,  0.0125, 0.9, 0.009, 0.07, Side::Bottom, B, 0.02,  Ext, Corner::TopLeft,     0,  0.07,  1.0,  0.02,  0.01,  0.027, 0.003, Img, Corner::TopRight,    0.031, 90, W, 0.044, 0.044, 1.0},
{"Below with Stroke & Shadow",             0x80FFFFFF, false, 0.35, 0.0125, 0.9, 0.009, 0.07, Side::Bottom, B, 0.02,  Ext, Corner::TopLeft,     0,  0.07,  1.0,  0.02,  0.01,  0.027, 0.0,   Img, Corner::TopRight,    0.031, 90, W, 0.044, 0.044, 1.0},
{"Left",                                   0x80FFFFFF, false, 0.0,  0.0125, 0.9, 0.009, 0.09, Side::Left,   B, 0.0,   Ext, Corner::TopLeft,     90, 0.09,  1.0,  0.01,  0.02,  0.027, 0.003, Img, Corner::BottomRight, 0.031, 0,  W, 0.044, 0.044, 1.0},
{"Left with Stroke",                       0x80FFFFFF, false, 0.0,  0.0125, 0.9, 0.009, 0.09, Side::Left,   B, 0.02,  Ext, Corner::TopLeft,     90, 0.09,  1.0,  0.01,  0.02,  0.027, 0.003, Img, Corner::BottomRight, 0.031, 0,  W, 0.044, 0.044, 1.0},
{"Left with Stroke & Shadow",              0x80FFFFFF, false, 0.35, 0.0125, 2.3, 0.009, 0.09, Side::Left,   B, 0.02,  Ext, Corner::TopLeft,     90, 0.09,  1.0,  0.01,  0.02,  0.027, 0.0,   Img, Corner::BottomRight, 0.031, 0,  W, 0.044, 0.044, 1.0},
{"Watermark Logo",                         0x80FFFFFF, false, 0.0,  0.0125, 0.9, 0.009, 0.0,  Side::Bottom, B, 0.0,   Img, Corner::Centre,      0,  0.284, 0.62, 0.0,   0.0,   0.0,   0.003, Img, Corner::BottomRight, 0.031, 0,  W, 0.024, 0.024, 1.0},
{"Mounted Look",                           0x80FFFFFF, false, 0.8,  0.015,  0.9, 0.0,   0.0,  Side::Bottom, W, 0.018, Img, Corner::BottomLeft,  0,  0.11,  1.0,  0.055, 0.055, 0.028, 0.0,   Img, Corner::TopRight,    0.031, 90, W, 0.055, 0.055, 1.0},
};
// clang-format on

struct DefaultStylesTest : ::testing::Test {
  // googletest builds a new fixture object for each test, so the resources folder points into the
  // source tree before any test body asks for the looks or for the sample logo.
  DefaultStylesTest() {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  }
};

// Looks are matched to rows by index and not looked up by name, so a look moved to another place
// in the list fails here even when its fields are unchanged.
TEST_F(DefaultStylesTest, FourteenLooksInTileOrderWithTheirFields) {
  const std::vector<StampraLookPtr> looks = DefaultStyles::Looks();
  // This has to stop the test and not merely report: the loop runs over the looks and uses the
  // same index for the table, so one look more than there are rows would read past the end of the
  // array.
  ASSERT_EQ(std::size(kLooks), looks.size());
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const Expected& e = kLooks[i];
    const StampraLook& look = *looks[i];
    // Adds the look's name to every failure inside the loop, since the checks themselves would
    // only show two numbers without saying which row they came from.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, look.Name);
    EXPECT_EQ(plat::Color(e.barColor), look.BarColor);
    EXPECT_EQ(e.showBar, look.ShowBar);
    // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place, so a look may reach
    // a value by calculation, but a change as small as 0.009 to 0.0091 still fails.
    EXPECT_DOUBLE_EQ(e.shadowAmount, look.DropShadowAmount);
    EXPECT_DOUBLE_EQ(e.shadowBlur, look.DropShadowBlur);
    EXPECT_DOUBLE_EQ(e.shadowDirection, look.DropShadowDirection);
    EXPECT_DOUBLE_EQ(e.shadowDistance, look.DropShadowDistance);
    EXPECT_DOUBLE_EQ(e.extensionAmount, look.ExtensionAmount);
    EXPECT_EQ(e.extensionSide, look.ExtensionSide);
    EXPECT_EQ(plat::Color(e.keylineColor), look.KeylineColor);
    EXPECT_DOUBLE_EQ(e.keylineThickness, look.KeylineThickness);
    EXPECT_EQ(e.logoAnchor, look.LogoAnchorType());
    EXPECT_EQ(e.logoCorner, look.LogoCorner());
    EXPECT_DOUBLE_EQ(e.logoRotation, look.LogoRotation());
    EXPECT_DOUBLE_EQ(e.logoSize, look.LogoSize());
    EXPECT_DOUBLE_EQ(e.logoOpacity, look.LogoOpacity);
    EXPECT_DOUBLE_EQ(e.logoX, look.LogoX());
    EXPECT_DOUBLE_EQ(e.logoY, look.LogoY());
    EXPECT_DOUBLE_EQ(e.spacing, look.Spacing);
    EXPECT_DOUBLE_EQ(e.imageSpacing, look.ImageSpacing);
    // What every default look shares.
    EXPECT_EQ(plat::Color(W), look.BackgroundColor);
    // The bar's corner, size and offset are checked for looks that hide the bar as well, so
    // showing the bar on any of them starts from the same placement.
    EXPECT_EQ(Corner::BottomLeft, look.BarCorner);
    EXPECT_DOUBLE_EQ(0.1, look.BarSize);
    EXPECT_DOUBLE_EQ(0.05, look.BarY);
    EXPECT_EQ(plat::Color(B), look.DropShadowColor);
    EXPECT_EQ(GlobalDefs::EnumRecolorType::OriginalColor, look.RecolorType);
    EXPECT_TRUE(look.ShowLogo);
    EXPECT_FALSE(look.Pinned);
    EXPECT_FALSE(look.LastUsed);

    // Stops before Text[0] is read from an empty list. As an ASSERT it leaves the whole test, so
    // the looks after a failing one are not compared in that run.
    ASSERT_EQ(1u, look.Text.size());
    const StampraText& text = *look.Text[0];
    // The text holds its anchor and corner as plain integers while the table names them by enum
    // value, hence the casts. The numeric values of the two enums therefore matter here, not just
    // their names.
    EXPECT_EQ(static_cast<std::int32_t>(e.textAnchor), text.AnchorType);
    EXPECT_EQ(static_cast<std::int32_t>(e.textCorner), text.Corner);
    EXPECT_DOUBLE_EQ(e.lineHeight, text.LineHeightPercent());
    EXPECT_DOUBLE_EQ(e.textRotation, text.Rotation());
    EXPECT_EQ(plat::Color(e.textColor), text.TextColor());
    EXPECT_DOUBLE_EQ(e.textX, text.XPercent);
    EXPECT_DOUBLE_EQ(e.textY, text.YPercent);
    EXPECT_DOUBLE_EQ(e.textOpacity, text.Opacity);
    EXPECT_EQ("\xC2\xA9 Your Photography", text.RawText());
    EXPECT_EQ("Arial", text.Font());
    EXPECT_FALSE(text.Bold());
    EXPECT_FALSE(text.Italic());
    // The text points back to its look by id. The pointer is checked first because the next line
    // dereferences it, and the ids are then compared by value.
    ASSERT_TRUE(text.LookId);
    EXPECT_EQ(*look.Id, *text.LookId);
  }
}

// A set drops duplicates, so comparing its size with the number of ids put in finds any repeat,
// whether between two looks, between a look and its text, or between two builds.
TEST_F(DefaultStylesTest, EveryBuildGivesEveryLookAndTextANewId) {
  std::set<std::string> ids;
  std::size_t made = 0;
  // The second round is what tells a fresh build from a cached one: with fourteen looks, two
  // rounds make 2 x 14 x 2 = 56 ids, while a list built once and handed out twice would leave only
  // 28 in the set.
  for (int round = 0; round < 2; ++round)
    for (const StampraLookPtr& look : DefaultStyles::Looks()) {
      ids.insert(look->Id->GuidString());
      ids.insert(look->Text[0]->Id->GuidString());
      made += 2;
    }
  EXPECT_EQ(made, ids.size());
}

TEST_F(DefaultStylesTest, TheLogoIsTheSampleLogoWithItsTransparency) {
  // The expected picture goes through the same conversion to alpha, so the pixel comparison below
  // covers the transparency along with the colours.
  const plat::PicturePtr sample = Extensions::ConvertToAlpha(Pictures::SampleLogo());
  ASSERT_TRUE(sample);
  for (const StampraLookPtr& look : DefaultStyles::Looks()) {
    SCOPED_TRACE(look->Name);
    const plat::PicturePtr& logo = look->Logo();
    ASSERT_TRUE(logo);
    // Both sizes must agree before any pixel is compared, because the probe positions are worked
    // out from the sample and could lie outside a smaller logo.
    ASSERT_EQ(sample->Width(), logo->Width());
    ASSERT_EQ(sample->Height(), logo->Height());
    // Probes the first pixel, the middle and the last pixel. For a sample of 6 x 4 these would be
    // (0, 0), (3, 2) and (5, 3); the last one needs the minus one to stay inside the picture.
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{sample->Width() / 2, sample->Height() / 2},
          std::pair{sample->Width() - 1, sample->Height() - 1}})
      EXPECT_EQ(sample->Pixel(x, y), logo->Pixel(x, y));
  }
}

}  // namespace
