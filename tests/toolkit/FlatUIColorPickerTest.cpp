// The colour swatch: its drawing and outline rule, SetColor, and the colour dialog a
// press opens (scripted), confirmed or cancelled.

#include <gtest/gtest.h>

#include "platform/ColorDialogFake.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIColorPicker.h"
#include "toolkit/FlatUIRoot.h"

namespace {

// A swatch in a root on a fake surface is recoloured or pressed, and the tests read back painted
// pixels, recorded invalidations, the requests made to the dialog and the colours reported to the
// owner. The fake dialog is installed as the shared instance before each test and taken out
// afterwards. Its answer has to be scripted before the press, because the press is what opens it.
constexpr plat::Color kBackground{0x336699u};
constexpr plat::Color kBlack{0x000000u};
constexpr plat::Color kWhite{0xFFFFFFu};

struct ColorPickerTest : ::testing::Test {
  plat::FakeHostSurface surface{100, 60};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<FlatUIColorPicker> swatch = std::make_shared<FlatUIColorPicker>();
  std::shared_ptr<plat::ColorDialogFake> dialog = std::make_shared<plat::ColorDialogFake>();
  std::vector<plat::Color> chosen;

  void SetUp() override {
    plat::ColorDialog::SetInstance(dialog);
    host->FlatUI->BackColor = kBackground;
    host->AddChild(swatch);
    swatch->Reposition(10, 10, 38, 20);
    swatch->OnColorChosen.Bind([this](plat::Color c) { chosen.push_back(c); });
  }
  void TearDown() override { plat::ColorDialog::SetInstance(nullptr); }

  // The frame's colour and the fill's colour as painted.
  std::pair<plat::Color, plat::Color> FrameAndFill() {
    surface.PaintAreas({});
    const plat::Picture& s = *surface.Screen();
    // The swatch covers x 10 to 47 and y 10 to 29, so (47, 29) is its last corner. With a frame
    // two pixels wide, (12, 12) is the first pixel of the fill.
    EXPECT_EQ(s.Pixel(10, 10), s.Pixel(11, 11));  // two pixels of frame
    EXPECT_EQ(s.Pixel(10, 10), s.Pixel(47, 29));
    return {s.Pixel(10, 10), s.Pixel(12, 12)};
  }
  void Click() {
    ASSERT_TRUE(surface.MouseDown(20, 20));
    surface.MouseUp(20, 20);
  }
};

TEST_F(ColorPickerTest, ANewSwatchShowsBlackFramedInWhite) {
  EXPECT_EQ(std::make_pair(kWhite, kBlack), FrameAndFill());
}

TEST_F(ColorPickerTest, TheFrameIsBlackOnlyAroundColoursOfValueAboveOneHalf) {
  // Value is the largest primary over 255: 0x80 gives 128/255 = 0.502 and a black frame, 0x7F
  // gives 127/255 = 0.498 and a white one. Pure red has value 1, however dark it looks.
  struct Case {
    uint32_t color;
    plat::Color frame;
  } cases[] = {
      {0xFFFFFF, kBlack}, {0x808080, kBlack},  // 128/255 is above one half
      {0x7F7F7F, kWhite}, {0xFF0000, kBlack},  // value is the largest primary
      {0x000080, kBlack}, {0x00007F, kWhite},
  };
  for (const Case& c : cases) {
    swatch->SetColor(plat::Color(c.color));
    EXPECT_EQ(std::make_pair(c.frame, plat::Color(c.color)), FrameAndFill()) << std::hex << c.color;
  }
}

TEST_F(ColorPickerTest, TransparencyPlaysNoPartInTheFrame) {
  // The top byte is transparency, so 0xFF lets the background show through the fill, while the
  // frame still follows the 0x80 primaries and comes out black.
  swatch->SetColor(plat::Color(0xFF808080u));  // an invisible light grey
  surface.PaintAreas({});
  EXPECT_EQ(kBlack, surface.Screen()->Pixel(10, 10));
  EXPECT_EQ(kBackground, surface.Screen()->Pixel(20, 20));
}

TEST_F(ColorPickerTest, SetColorRepaintsAndRaisesNothing) {
  // Adding and placing the swatch may have recorded invalidations; clearing them leaves the one
  // that SetColor causes, which must be exactly the swatch's bounds.
  surface.ClearRecords();
  swatch->SetColor(plat::Color(0x123456u));
  EXPECT_EQ((std::vector<plat::Rect>{{10, 10, 38, 20}}), surface.Invalidations());
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(dialog->Requests().empty());
}

TEST_F(ColorPickerTest, AConfirmedChoiceIsShownAndReportedOnce) {
  swatch->SetColor(plat::Color(0x123456u));
  dialog->ConfirmNext(plat::Color(0xAA5500u));
  Click();
  ASSERT_EQ(1u, dialog->Requests().size());
  EXPECT_EQ("Select Color", dialog->Requests()[0].prompt);
  EXPECT_EQ(plat::Color(0x123456u), dialog->Requests()[0].initial);
  EXPECT_EQ(std::vector<plat::Color>{plat::Color(0xAA5500u)}, chosen);
  EXPECT_EQ(plat::Color(0xAA5500u), FrameAndFill().second);

  Click();  // the next opening starts from the new colour
  EXPECT_EQ(plat::Color(0xAA5500u), dialog->Requests()[1].initial);
}

TEST_F(ColorPickerTest, ACancelledDialogChangesNothing) {
  swatch->SetColor(plat::Color(0x123456u));
  dialog->CancelNext();
  Click();
  EXPECT_EQ(1u, dialog->Requests().size());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(plat::Color(0x123456u), FrameAndFill().second);
}

TEST_F(ColorPickerTest, ADisabledOrHiddenSwatchOpensNoDialog) {
  for (bool hide : {false, true}) {
    // The first pass disables the swatch and the second hides it. Both settings are restored at
    // the end of a pass, so that each state is tested alone.
    hide ? swatch->SetVisible(false) : swatch->SetEnabled(false);
    EXPECT_FALSE(surface.MouseDown(20, 20));
    surface.MouseUp(20, 20);
    EXPECT_TRUE(dialog->Requests().empty());
    swatch->SetVisible(true);
    swatch->SetEnabled(true);
  }
}

}  // namespace
