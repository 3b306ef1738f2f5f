// What each style setter of a zone marks or drops: a new shape rule or outer buffer needs a
// new layout, a new shadow a new shadow picture, a new keyline or recolour a new composed
// picture; the value already held changes nothing.

#include <gtest/gtest.h>

#include <functional>

#include "DrawFixture.h"
#include "pages/DropZone.h"

namespace {

using plat::Color;

// A zone with one frame placed by hand and drawn once, so that it holds both pictures and a
// valid layout.
DropZonePtr DrawnZone(const ZoneDrawHost& host) {
  auto zone = std::make_shared<DropZone>();
  zone->SetWidth(100);
  zone->SetHeight(100);
  zone->DropShadowAmount = 0.5;
  auto frame = std::make_shared<ImageFrame>();
  frame->SetWidth(80);
  frame->SetHeight(80);
  frame->SetImage(drawtest::SolidImage(80, 80, Color::RGB(255, 0, 0)));
  zone->ImageFrames.push_back(frame);
  zone->LayoutInvalid = false;
  auto target = plat::Picture::Create(120, 120);
  auto g = plat::Graphics::ForPicture(target);
  zone->Draw(g, false, host);
  return zone;
}

TEST(ZoneSettersTest, EachSetterMarksOrDropsWhatItsValueAffects) {
  struct Case {
    const char* name;
    std::function<void(DropZone&)> edit;
    bool layoutInvalid, composedKept, shadowKept;
  };
  const Case cases[] = {
      {"new shape rule", [](DropZone& z) { z.SetAspectRatio(0); }, true, true, true},
      {"same shape rule", [](DropZone& z) { z.SetAspectRatio(2); }, false, true, true},
      {"new buffer above and below", [](DropZone& z) { z.SetOuterBufferHorizontal(0.02); }, true,
       true, true},
      {"new buffer left and right", [](DropZone& z) { z.SetOuterBufferVertical(0.02); }, true, true,
       true},
      {"same buffer", [](DropZone& z) { z.SetOuterBufferVertical(0); }, false, true, true},
      {"stronger shadow", [](DropZone& z) { z.SetDropShadowAmount(0.8); }, false, true, false},
      {"same shadow strength", [](DropZone& z) { z.SetDropShadowAmount(0.5); }, false, true, true},
      {"new shadow blur", [](DropZone& z) { z.SetDropShadowBlur(0.02); }, false, true, false},
      {"new shadow colour", [](DropZone& z) { z.SetDropShadowColor(Color::RGB(9, 9, 9)); }, false,
       true, false},
      {"new keyline colour", [](DropZone& z) { z.SetKeylineColor(Color::RGB(255, 0, 0)); }, false,
       false, true},
      {"keyline colour of another transparency",
       [](DropZone& z) { z.SetKeylineColor(Color(0xFE000000u)); }, false, false, true},
      {"same keyline colour", [](DropZone& z) { z.SetKeylineColor(Color(0xFF000000u)); }, false,
       true, true},
      {"new keyline width", [](DropZone& z) { z.SetKeylineThickness(0.01); }, false, false, true},
      {"new recolour", [](DropZone& z) { z.SetRecolorType(2); }, false, false, true},
      {"same recolour", [](DropZone& z) { z.SetRecolorType(0); }, false, true, true},
      {"new spacing", [](DropZone& z) { z.SetImageBuffer(0.02); }, true, true, true},
      {"same spacing", [](DropZone& z) { z.SetImageBuffer(-1); }, false, true, true},
      {"temporary spacing of the value held", [](DropZone& z) { z.SetTempImageBuffer(-1); }, true,
       true, true},
  };
  const ZoneDrawHost host = drawtest::Host(1000);
  for (const auto& c : cases) {
    auto zone = DrawnZone(host);
    ASSERT_TRUE(zone->ImagesCache && zone->DropShadowCache()) << c.name;
    ASSERT_FALSE(zone->LayoutInvalid) << c.name;
    c.edit(*zone);
    EXPECT_EQ(zone->LayoutInvalid, c.layoutInvalid) << c.name;
    EXPECT_EQ(zone->ImagesCache != nullptr, c.composedKept) << c.name;
    EXPECT_EQ(zone->DropShadowCache() != nullptr, c.shadowKept) << c.name;
  }
}

// Storing the spacing already held still ends a temporary spacing, so a drag that snapped
// and then came back leaves no override behind.
TEST(ZoneSettersTest, TheSpacingSetterEndsATemporarySpacing) {
  auto zone = std::make_shared<DropZone>();
  zone->ImageSpacing = 0.01;
  zone->SetTempImageBuffer(0.02);
  EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.02);
  zone->LayoutInvalid = false;
  zone->SetImageBuffer(0.01);
  EXPECT_DOUBLE_EQ(zone->ImageBuffer(), 0.01);
  EXPECT_DOUBLE_EQ(zone->TempImageBuffer, -1);
  EXPECT_TRUE(zone->LayoutInvalid);
}

}  // namespace
