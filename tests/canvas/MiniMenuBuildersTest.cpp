// What the tool bar's builders make: the item kind and nominal size (scaled by the
// interface multiplier), what they set on it, what they bind, and the refusal of a missing
// handler or icon before anything is added.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuTestHost.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/MiniMenuToggleButton.h"
#include "foundation/FException.h"
#include "foundation/Theme.h"
#include "shell/App.h"

namespace {

const MiniMenu::ActionDelegate kNoAction = [](MiniMenuButton&) {};

}  // namespace

struct MiniMenuBuildersTest : MenuTestHost {
  std::shared_ptr<MiniMenu> menu = std::make_shared<MiniMenu>(10, 20);
  void SetUp() override { host->AddChild(menu); }

  template <typename T>
  std::shared_ptr<T> Last() {
    return std::dynamic_pointer_cast<T>(menu->Children.back());
  }
};

TEST_F(MiniMenuBuildersTest, ANewBarIsASquareAtItsPositionCentredThere) {
  EXPECT_EQ((plat::Rect{10, 20, 32, 32}),
            (plat::Rect{menu->Left(), menu->Top(), menu->Width(), menu->Height()}));
  EXPECT_EQ(10, menu->OriginalLeft);
  EXPECT_EQ(20, menu->OriginalTop);
  EXPECT_TRUE(menu->Horizontal);
  EXPECT_FALSE(menu->Centered);
  EXPECT_EQ(1, menu->Spacing);
  EXPECT_EQ(255, menu->BackColor.Transparency());
}

TEST_F(MiniMenuBuildersTest, ButtonBuildersSetIconCaptionTooltipAndBindTheAction) {
  struct Case {
    const char* name;
    std::function<void(MiniMenu&, MiniMenu::ActionDelegate)> build;
    bool icon;
    std::string caption;
  } cases[] = {
      {"image", [](MiniMenu& m, auto a) { m.AddImageButton(Icon(), a, "tip"); }, true, ""},
      {"image and text", [](MiniMenu& m, auto a) { m.AddImageTextButton(Icon(), "Fit", a, "tip"); },
       true, "Fit"},
      {"text", [](MiniMenu& m, auto a) { m.AddTextButton("1:1", a, "tip"); }, false, "1:1"},
      {"close", [](MiniMenu& m, auto a) { m.AddCloseButton(a, "tip"); }, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniMenuButton* clicked = nullptr;
    c.build(*menu, [&](MiniMenuButton& b) { clicked = &b; });
    auto button = Last<MiniMenuButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(32, button->Width());
    EXPECT_EQ(32, button->Height());
    EXPECT_EQ("tip", button->ToolTip);
    EXPECT_EQ(c.icon, button->Image() != nullptr);
    EXPECT_EQ(c.caption, button->Text());
    button->OnAction.Raise();
    EXPECT_EQ(button.get(), clicked);
    button->Close();
  }
}

TEST_F(MiniMenuBuildersTest, TheIconIsAPrivateCopy) {
  auto icon = Icon();
  menu->AddImageButton(icon, kNoAction, "");
  auto button = Last<MiniMenuButton>();
  ASSERT_TRUE(button->Image());
  EXPECT_NE(icon, button->Image());
  icon->Fill(plat::Color(0xFF0000u));
  EXPECT_EQ(plat::Color(0x000000u), button->Image()->Pixel(3, 3));
}

TEST_F(MiniMenuBuildersTest, TheCloseButtonIsRedInEveryState) {
  menu->AddCloseButton(kNoAction, "");
  auto button = Last<MiniMenuButton>();
  ASSERT_TRUE(button->Image());
  EXPECT_EQ(GlobalDefs::Theme::CloseButtonNormal, button->NormalColor);
  EXPECT_EQ(GlobalDefs::Theme::CloseButtonOver, button->MouseOverColor);
  EXPECT_EQ(GlobalDefs::Theme::CloseButtonDown, button->MouseDownColor);
}

TEST_F(MiniMenuBuildersTest, ToggleColourAndSliderBuildersSetTheirItemsAndBindTheirEvents) {
  std::vector<std::string> heard;
  menu->AddToggleButton(
      Icon(), "Auto Design", true,
      [&](MiniMenuToggleButton&, bool v) { heard.push_back(v ? "on" : "off"); }, "toggle");
  auto toggle = Last<MiniMenuToggleButton>();
  ASSERT_TRUE(toggle);
  EXPECT_TRUE(toggle->Value);
  EXPECT_EQ("Auto Design", toggle->Text());
  EXPECT_EQ("toggle", toggle->ToolTip);
  EXPECT_TRUE(toggle->Image());
  toggle->OnToggled.Raise(false);

  menu->AddColorButton(
      plat::Color(0x123456u),
      [&](MiniMenuColorButton&, plat::Color c) { heard.push_back(std::to_string(c.Value())); },
      "colour");
  auto colour = Last<MiniMenuColorButton>();
  ASSERT_TRUE(colour);
  EXPECT_EQ(plat::Color(0x123456u), colour->SelectedColor);
  EXPECT_EQ("colour", colour->ToolTip);
  colour->OnColorPicked.Raise(plat::Color(7u));

  FlatUIObject* doubleClicked = nullptr;
  menu->AddSlider(
      Icon(), -50, 50, [&](MiniMenuSlider&, int v) { heard.push_back(std::to_string(v)); },
      [&](FlatUIObject& sender, int, int) { doubleClicked = &sender; }, "slider");
  auto slider = Last<MiniMenuSlider>();
  ASSERT_TRUE(slider);
  EXPECT_EQ(128, slider->Width());
  EXPECT_EQ(32, slider->Height());
  EXPECT_EQ(-50, slider->Slider->Minimum);
  EXPECT_EQ(50, slider->Slider->Maximum);
  EXPECT_EQ(0, slider->Slider->Value());  // the range is stored, the value left alone
  EXPECT_EQ("slider", slider->ToolTip);
  slider->OnValueChanged.Raise(12);
  slider->Slider->OnDoubleClick.Raise(1, 2);
  EXPECT_EQ(slider->Slider.get(), doubleClicked);

  EXPECT_EQ((std::vector<std::string>{"off", "7", "12"}), heard);
}

TEST_F(MiniMenuBuildersTest, MissingHandlersOrIconsThrowBeforeAnythingIsAdded) {
  struct Case {
    const char* name;
    std::function<void(MiniMenu&)> build;
  } cases[] = {
      {"image, no action", [](MiniMenu& m) { m.AddImageButton(Icon(), nullptr, ""); }},
      {"image, no icon", [](MiniMenu& m) { m.AddImageButton(nullptr, kNoAction, ""); }},
      {"image text, no icon",
       [](MiniMenu& m) { m.AddImageTextButton(nullptr, "a", kNoAction, ""); }},
      {"text, no action", [](MiniMenu& m) { m.AddTextButton("a", nullptr, ""); }},
      {"close, no action", [](MiniMenu& m) { m.AddCloseButton(nullptr, ""); }},
      {"colour, no handler", [](MiniMenu& m) { m.AddColorButton(plat::Color(0u), nullptr, ""); }},
      {"toggle, no handler",
       [](MiniMenu& m) { m.AddToggleButton(Icon(), "a", false, nullptr, ""); }},
      {"toggle, no icon",
       [](MiniMenu& m) {
         m.AddToggleButton(
             nullptr, "a", false, [](MiniMenuToggleButton&, bool) {}, "");
       }},
      {"slider, no handler",
       [](MiniMenu& m) { m.AddSlider(Icon(), 0, 100, nullptr, nullptr, ""); }},
      {"slider, no icon",
       [](MiniMenu& m) {
         m.AddSlider(
             nullptr, 0, 100, [](MiniMenuSlider&, int) {}, nullptr, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.build(*menu), FException);
    EXPECT_TRUE(menu->Children.empty());
  }
}

// The nominal sizes of bar, buttons and sliders follow the application's scale; what lies
// inside an item does not.
TEST_F(MiniMenuBuildersTest, NominalSizesFollowTheInterfaceScale) {
  App app;
  app.Register();
  app.UserPrefs->TouchUIMultiplier = 1.5;
  auto scaled = std::make_shared<MiniMenu>(0, 0);
  host->AddChild(scaled);
  EXPECT_EQ(48, scaled->Width());
  EXPECT_EQ(48, scaled->Height());
  scaled->AddImageButton(Icon(), kNoAction, "");
  EXPECT_EQ(48, scaled->Children.back()->Width());
  scaled->AddSlider(
      Icon(), 0, 100, [](MiniMenuSlider&, int) {}, nullptr, "");
  auto slider = std::dynamic_pointer_cast<MiniMenuSlider>(scaled->Children.back());
  EXPECT_EQ(192, slider->Width());
  EXPECT_EQ(48, slider->Height());
  EXPECT_EQ((plat::Rect{53, 7, 134, 34}),
            (plat::Rect{slider->Slider->Left(), slider->Slider->Top(), slider->Slider->Width(),
                        slider->Slider->Height()}));
  auto toggle = std::make_shared<MiniMenuToggleButton>(20, 10);
  EXPECT_EQ(30, toggle->Width());  // 20 x 1.5
  EXPECT_EQ(15, toggle->Height());
}
