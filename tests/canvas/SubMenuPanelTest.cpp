/*
 * Checks how a drop-down panel stacks its rows, paints them and passes presses on. The fixture
 * puts a panel 160 pixels wide on a host; adding a button or an editor row lays the rows out below
 * a band of 4 pixels, alternates their fills and sets the panel's height to their end. Tests then
 * read positions from the widgets, colours from the painted surface and presses from a list the
 * button handlers fill. Editor rows build their widgets in a callback run when the row opens, so
 * it is set before the row is added.
 */
#include <gtest/gtest.h>

#include "canvas/SubMenuPanel.h"

TEST(SubMenuPanelTest, StartsEmpty) {
  SubMenuPanel panel;
  EXPECT_TRUE(panel.Buttons.empty());
}

// ---- layout, painting and presses of drop-down panels and their rows

#include <functional>
#include <string>
#include <vector>

#include "MenuTestHost.h"
#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuItem.h"
#include "foundation/Theme.h"
#include "toolkit/FlatUIScrollbar.h"

namespace {

constexpr plat::Color kDark = GlobalDefs::Theme::SubMenuDark;
constexpr plat::Color kLight = GlobalDefs::Theme::SubMenuLight;
constexpr plat::Color kHover = GlobalDefs::Theme::SubMenuHover;

// An editor row of a given height that builds its widgets like the real rows do, and
// exposes the builders' results.
struct TestRow : SubMenuItem {
  explicit TestRow(int height) { mHeight = height; }
  std::function<void(TestRow&)> Build;
  FlatUILabelPtr Label;
  FlatUISliderPtr Slider;
  std::shared_ptr<FlatUITextField> Field;
  FlatUIColorPickerPtr Picker;
  using SubMenuItem::AddColorPicker;
  using SubMenuItem::AddLabel;
  using SubMenuItem::AddSlider;
  using SubMenuItem::AddTextField;

 protected:
  void HandleOpen() override {
    // Rows made for their height alone have no Build, and calling an empty std::function would
    // throw std::bad_function_call.
    if (Build) Build(*this);
  }
};

std::shared_ptr<TestRow> Row(int height, int width = 220) {
  auto row = std::make_shared<TestRow>(height);
  row->SetWidth(width);
  return row;
}

}  // namespace

struct SubMenuPanelLayoutTest : MenuTestHost {
  std::shared_ptr<SubMenuPanel> panel = std::make_shared<SubMenuPanel>();
  std::vector<std::string> pressed;

  void SetUp() override {
    panel->SetWidth(160);
    host->AddChild(panel);
  }
  std::function<void(SubMenuButton&)> Note() {
    return [this](SubMenuButton& b) { pressed.push_back(b.Text); };
  }
};

// Tops are 4 + 32 * i, so three buttons start at 4, 36 and 68 and end at 100, the panel's height.
TEST_F(SubMenuPanelLayoutTest, TextButtonsStackFromTheBandInAlternatingColours) {
  panel->AddButton("Left", Note());
  panel->AddButton("Center", Note());
  panel->AddButton("Right", Note());
  ASSERT_EQ(3u, panel->Buttons.size());
  struct Case {
    int top;
    plat::Color fill;
  } cases[] = {{4, kDark}, {36, kLight}, {68, kDark}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SubMenuButton& b = *panel->Buttons[i];
    EXPECT_EQ((plat::Rect{0, cases[i].top, 160, 32}),
              (plat::Rect{b.Left(), b.Top(), b.Width(), b.Height()}));
    EXPECT_EQ(cases[i].fill, b.BGColor);
    EXPECT_EQ(kHover, b.HoverColor);
  }
  EXPECT_EQ(100, panel->Height());
  // Buttons follow later changes of the panel's width.
  panel->SetWidth(200);
  EXPECT_EQ(200, panel->Buttons[2]->Width());
}

// A row starts where the one before it ends: 4, 4 + 60 = 64, 64 + 30 = 94, and 94 + 45 = 139 is
// the panel's height.
TEST_F(SubMenuPanelLayoutTest, RowsOfAnyHeightStackWithoutGaps) {
  for (int h : {60, 30, 45}) panel->AddChild(Row(h));
  std::vector<int> tops;
  for (const auto& child : panel->Children) tops.push_back(child->Top());
  EXPECT_EQ((std::vector<int>{4, 64, 94}), tops);
  EXPECT_EQ(139, panel->Height());
}

TEST_F(SubMenuPanelLayoutTest, OtherChildrenAreNeitherPlacedNorCountedNorLaidOut) {
  // A layout would replace this height, by 4 for a panel without rows, so keeping 77 shows that
  // none ran.
  panel->SetHeight(77);
  auto plain = std::make_shared<FlatUIScrollbar>();
  plain->Reposition(150, 9, 10, 50);
  panel->AddChild(plain);
  EXPECT_EQ(77, panel->Height());  // adding it lays nothing out
  panel->AddChild(Row(20));
  panel->AddChild(Row(20));
  EXPECT_EQ((plat::Rect{150, 9, 10, 50}),
            (plat::Rect{plain->Left(), plain->Top(), plain->Width(), plain->Height()}));
  // The scrollbar is child 0, yet the first row gets the dark fill: colours alternate by row, not
  // by child index. The height counts rows alone too, 4 + 20 + 20 = 44.
  auto first = std::dynamic_pointer_cast<SubMenuItem>(panel->Children[1]);
  auto second = std::dynamic_pointer_cast<SubMenuItem>(panel->Children[2]);
  EXPECT_EQ(4, first->Top());
  EXPECT_EQ(kDark, first->BGColor);
  EXPECT_EQ(kLight, second->BGColor);
  EXPECT_EQ(44, panel->Height());
}

TEST_F(SubMenuPanelLayoutTest, APanelWithoutRowsIsTheBandAlone) {
  panel->SetHeight(50);
  panel->ArrangeChildren();
  EXPECT_EQ(4, panel->Height());
}

TEST_F(SubMenuPanelLayoutTest, ThePanelShowsItsColourOnlyInTheBand) {
  panel->AddButton("One", Note());
  EXPECT_EQ(kLight, PixelAt(2, 1));
  EXPECT_EQ(kDark, PixelAt(150, 30));
}

// The first button covers y 4 to 35 and the second 36 to 67. MouseDown returns whether the press
// was taken, which does not depend on a handler being set.
TEST_F(SubMenuPanelLayoutTest, AButtonActsOnThePressAndTakesIt) {
  panel->AddButton("One", Note());
  panel->AddButton("Two", nullptr);
  EXPECT_TRUE(surface.MouseDown(20, 10));
  EXPECT_EQ(std::vector<std::string>{"One"}, pressed);
  surface.MouseUp(300, 300);  // released outside: the action has run already
  EXPECT_EQ(1u, pressed.size());
  EXPECT_TRUE(surface.MouseDown(20, 40));  // no handler: still taken
  surface.MouseUp(20, 40);
  EXPECT_FALSE(surface.MouseDown(20, 2));  // the band is not taken
  surface.MouseUp(20, 2);
  EXPECT_EQ(1u, pressed.size());
}

TEST_F(SubMenuPanelLayoutTest, OnlyTextButtonsShowTheHoverFill) {
  panel->AddButton("One", Note());
  // As the second row it is light and covers y 36 to 65, so moving to y = 50 leaves the button and
  // enters the row.
  panel->AddChild(Row(30, 160));
  surface.MouseMove(150, 10);
  EXPECT_EQ(kHover, PixelAt(150, 10));
  surface.MouseMove(150, 50);
  EXPECT_EQ(kDark, PixelAt(150, 10));
  EXPECT_EQ(kLight, PixelAt(150, 50));
}

TEST_F(SubMenuPanelLayoutTest, TheCaptionInkStartsEightInOrIsCentred) {
  panel->AddButton("Wide caption", Note());
  panel->AddButton("Wide caption", Note());
  panel->Buttons[1]->CenterText = true;
  panel->Buttons[1]->BGColor = kDark;  // both on one fill, so ink is what differs from it
  surface.PaintAreas({});
  // The first and last columns with ink in each button's rows.
  auto inkSpan = [&](int top) {
    // Columns run from left to right, so the last one written is the rightmost; -1 stays when no
    // pixel differs from the fill.
    int first = -1, last = -1;
    for (int x = 0; x < 160; ++x)
      for (int y = top; y < top + 32; ++y) {
        if (surface.Screen()->Pixel(x, y) != kDark) {
          if (first < 0) first = x;
          last = x;
        }
      }
    return std::pair<int, int>{first, last};
  };
  const auto [left, leftEnd] = inkSpan(4);
  EXPECT_EQ(8, left);
  const auto [centred, centredEnd] = inkSpan(36);
  const int inkWidth = centredEnd - centred + 1;
  // 80 is the middle of the 160 wide button, and the cast drops a half pixel: ink 75 wide would
  // start at 80 - 37.5 = 42.5, so at 42.
  EXPECT_EQ(static_cast<int>(80 - inkWidth / 2.0), centred);
  EXPECT_EQ(leftEnd - left, centredEnd - centred);
}

TEST_F(SubMenuPanelLayoutTest, AnEmptyCaptionPaintsOnlyTheBackground) {
  panel->AddButton("", Note());
  surface.PaintAreas({});
  for (int x = 0; x < 160; x += 7)
    for (int y = 4; y < 36; y += 3) ASSERT_EQ(kDark, surface.Screen()->Pixel(x, y)) << x << y;
}

TEST_F(SubMenuPanelLayoutTest, BuildersPlaceAndAnchorTheirWidgets) {
  auto row = Row(40);
  std::vector<std::string> told;
  row->Build = [&](TestRow& r) {
    r.Label = r.AddLabel(6, 3, "Spacing", 12);
    r.Slider = r.AddSlider(69, 10, [&](int v) { told.push_back("slider " + std::to_string(v)); });
    r.Field = r.AddTextField(
        r.Width() - 56, 5, [&](const std::string& t) { told.push_back(t); }, 3);
    r.Picker = r.AddColorPicker(r.Width() - 100, 5, nullptr);
  };
  // Panel and row are both 220 wide when the builders run, so Width() - 56 places the field at 164
  // and Width() - 100 the swatch at 120.
  panel->SetWidth(220);
  panel->AddChild(row);

  EXPECT_EQ((plat::Rect{69, 10, 140, 14}),
            (plat::Rect{row->Slider->Left(), row->Slider->Top(), row->Slider->Width(),
                        row->Slider->Height()}));
  EXPECT_EQ(0, row->Slider->Value());
  EXPECT_EQ(100, row->Slider->Maximum);
  EXPECT_EQ((plat::Rect{164, 5, 38, 20}), (plat::Rect{row->Field->Left(), row->Field->Top(),
                                                      row->Field->Width(), row->Field->Height()}));
  EXPECT_EQ(3, row->Field->LimitText);
  EXPECT_EQ(3, row->Field->Alignment);
  EXPECT_EQ((plat::Rect{120, 5, 38, 20}),
            (plat::Rect{row->Picker->Left(), row->Picker->Top(), row->Picker->Width(),
                        row->Picker->Height()}));
  EXPECT_EQ(plat::Color(0xFFFFFFu), row->Label->TextColor);
  EXPECT_EQ(6, row->Label->Left());
  EXPECT_GT(row->Label->Width(), 0);

  // A wider row: the slider stretches, field and swatch keep their distance to the edge.
  row->SetWidth(260);
  // The 40 extra pixels go to the slider, 140 to 180. The field keeps 220 - 164 - 38 = 18 to the
  // right edge and the swatch 220 - 120 - 38 = 62.
  EXPECT_EQ(180, row->Slider->Width());
  EXPECT_EQ(18, 260 - row->Field->Right());
  EXPECT_EQ(62, 260 - row->Picker->Right());
  EXPECT_EQ(6, row->Label->Left());

  row->Slider->OnValueChanged.Raise(7);
  row->Field->OnTextChanged.Raise("12");
  EXPECT_EQ((std::vector<std::string>{"slider 7", "12"}), told);
}
