// The tool-bar button: its length along the bar from caption and icon, the state the mouse
// puts it in and when it acts, and what it paints in each state.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuTestHost.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "platform/Graphics.h"

namespace {

// The caption's measure as the button takes it: the default font at the given size.
struct Measure {
  int width;
  double height;
};
Measure MeasureCaption(const std::string& text, double size) {
  plat::Graphics g = plat::Graphics::ForPicture(plat::Picture::Create(1, 1));
  g.SetTextSize(size);
  return {static_cast<int>(g.StringWidth(text)), g.TextHeight()};
}

// A button whose mouse hooks and caption margin a test drives directly.
struct OpenButton : MiniMenuButton {
  using MiniMenuButton::HandleMouseEnter;
  using MiniMenuButton::HandleMouseExit;
  using MiniMenuButton::MiniMenuButton;
  using MiniMenuButton::RightOffset;
};

}  // namespace

struct MiniMenuButtonTest : MenuTestHost {
  std::shared_ptr<MiniMenu> menu = std::make_shared<MiniMenu>(0, 0);
  std::shared_ptr<OpenButton> button = std::make_shared<OpenButton>(32, 32);
  int actions = 0;
  int releases = 0;

  void SetUp() override {
    menu->SetHeight(28);
    host->AddChild(menu);
    menu->AddChild(button);
    button->OnAction.Bind([this] { ++actions; });
    button->OnMouseUp.Bind([this](int, int) { ++releases; });
  }
  // The button in a column 30 wide instead of a row 28 high.
  void MakeColumn() {
    menu->Horizontal = false;
    menu->SetWidth(30);
  }
};

TEST_F(MiniMenuButtonTest, LengthAlongTheBarComesFromCaptionAndIcon) {
  struct Case {
    const char* name;
    bool column;
    bool icon;
    std::string caption;
  } cases[] = {
      {"icon only", false, true, ""},
      {"nothing", false, false, ""},
      {"caption only", false, false, "Fill"},
      {"icon and caption", false, true, "Original"},
      {"short caption", false, false, "."},
      {"column, icon only", true, true, ""},
      {"column, icon and caption", true, true, "Auto Design"},
      {"column, caption only", true, false, "Pages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu = std::make_shared<MiniMenu>(0, 0);
    menu->SetHeight(28);
    host->AddChild(menu);
    button = std::make_shared<OpenButton>(32, 32);
    menu->AddChild(button);
    if (c.column) MakeColumn();
    const int base = c.column ? 30 : 28;
    if (c.icon) button->SetImage(Icon());
    button->SetText(c.caption);  // arranges the menu, which sizes the button

    double expected = 0;
    if (!c.caption.empty()) {
      const Measure m = MeasureCaption(c.caption, c.column ? 18 : 14);
      expected = base + m.width - m.height + (c.icon ? 0 : 4);
    }
    if (c.icon || c.caption.empty()) expected += base;
    const int length = std::max(static_cast<int>(expected), base);
    EXPECT_EQ(length, c.column ? button->Height() : button->Width());
    EXPECT_EQ(base, c.column ? button->Width() : button->Height());
    EXPECT_EQ(length, button->CalculateTextWidth());
  }
}

TEST_F(MiniMenuButtonTest, AShortCaptionNeverMakesTheButtonShorterThanItsSide) {
  button->SetText(".");
  EXPECT_EQ(28, button->Width());
}

TEST_F(MiniMenuButtonTest, ACaptionChangeOutsideAMenuNeitherArrangesNorRepaints) {
  auto loose = std::make_shared<MiniMenuButton>(32, 32);
  host->AddChild(loose);
  surface.PaintPending();
  surface.ClearRecords();
  loose->SetText("A long caption");
  EXPECT_EQ(32, loose->Width());
  EXPECT_TRUE(surface.Invalidations().empty());
  loose->SetImage(Icon());
  EXPECT_TRUE(surface.Invalidations().empty());
}

TEST_F(MiniMenuButtonTest, TheMouseMovesTheStateAndAReleaseInsideActsOnce) {
  menu->ArrangeChildren();  // the button at 0,0, 28 x 28
  // A click inside.
  surface.MouseMove(10, 10);
  EXPECT_EQ(1, button->State);
  surface.MouseDown(10, 10);
  EXPECT_EQ(2, button->State);
  surface.MouseUp(10, 10);
  EXPECT_EQ(1, button->State);  // over the button until the pointer leaves
  EXPECT_EQ(1, actions);
  EXPECT_EQ(1, releases);
  surface.MouseMove(100, 100);
  EXPECT_EQ(0, button->State);

  // A press released outside: only the release is told.
  surface.MouseDown(10, 10);
  surface.MouseUp(100, 100);
  EXPECT_EQ(0, button->State);
  EXPECT_EQ(1, actions);
  EXPECT_EQ(2, releases);

  // A disabled button is not pressed at all.
  button->SetEnabled(false);
  surface.MouseDown(10, 10);
  surface.MouseUp(10, 10);
  EXPECT_EQ(0, button->State);
  EXPECT_EQ(1, actions);
}

TEST_F(MiniMenuButtonTest, EnteringAndLeavingFollowTheStateTable) {
  struct Case {
    const char* event;
    int before, after;
  } cases[] = {
      {"enter", 0, 1}, {"enter", 1, 2}, {"enter", 2, 2}, {"enter", 7, 7},
      {"exit", 2, 1},  {"exit", 1, 0},  {"exit", 0, 0},  {"exit", 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " from " + std::to_string(c.before));
    button->State = c.before;
    surface.PaintPending();
    surface.ClearRecords();
    std::string(c.event) == "enter" ? button->HandleMouseEnter(1, 1) : button->HandleMouseExit();
    EXPECT_EQ(c.after, button->State);
    // Entering a pressed (or unknown) state changes nothing and repaints nothing.
    const bool repainted = !surface.Invalidations().empty();
    EXPECT_EQ(!(std::string(c.event) == "enter" && c.before >= 2), repainted);
  }
}

TEST_F(MiniMenuButtonTest, TheBackgroundShowsTheStateAndTheFrameIsOnePixel) {
  menu->ArrangeChildren();
  button->NormalColor = plat::Color(0x101010u);
  button->MouseOverColor = plat::Color(0x202020u);
  button->MouseDownColor = plat::Color(0x303030u);
  struct Case {
    int state, strokeWeight;
    uint32_t edge, inside;
  } cases[] = {
      {0, 0, 0x101010u, 0x101010u}, {1, 0, 0x202020u, 0x202020u}, {2, 0, 0x303030u, 0x303030u},
      {9, 0, 0x000000u, 0x000000u}, {0, 1, 0xB1B1B1u, 0x101010u}, {0, 5, 0xB1B1B1u, 0x101010u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " stroke " << c.strokeWeight);
    button->State = c.state;
    button->StrokeWeight = c.strokeWeight;
    EXPECT_EQ(plat::Color(c.edge), PixelAt(0, 14));
    EXPECT_EQ(plat::Color(c.inside), PixelAt(1, 14));
    EXPECT_EQ(plat::Color(c.inside), PixelAt(14, 14));
  }
}

TEST_F(MiniMenuButtonTest, TheIconIsASilhouetteInTheOverlayColourFillingTheSquare) {
  // A 10 x 10 icon, opaque on its left half only.
  auto icon = plat::Picture::Create(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) icon->SetPixel(x, y, plat::Color(0x0000FFu));
  button->SetImage(icon);
  button->OverlayColor = plat::Color(0x8000FF00u);  // only red, green and blue count
  button->NormalColor = plat::Color(0x101010u);
  menu->ArrangeChildren();
  EXPECT_EQ(plat::Color(0x00FF00u), PixelAt(3, 14));   // scaled to 28: left half green
  EXPECT_EQ(plat::Color(0x101010u), PixelAt(24, 14));  // transparent half shows the state
}

TEST_F(MiniMenuButtonTest, TheIconKeptBetweenPaintsFollowsItsPictureColourAndSize) {
  // A 10 x 10 icon, opaque on its left half only; the button is 28 x 28 in its row.
  auto leftHalf = plat::Picture::Create(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) leftHalf->SetPixel(x, y, plat::Color(0x0000FFu));
  button->NormalColor = plat::Color(0x101010u);
  struct Case {
    const char* change;
    std::function<void()> apply;
    int x, y;  // a pixel the change repaints
    uint32_t shown;
  } cases[] = {
      {"colour", [&] { button->OverlayColor = plat::Color(0x00FF00u); }, 3, 14, 0x00FF00u},
      {"picture", [&] { button->SetImage(plat::Picture::Create(10, 10)); }, 3, 14, 0x101010u},
      {"size", [&] { menu->SetHeight(40), menu->ArrangeChildren(); }, 8, 34, 0xFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    menu->SetHeight(28);
    button->SetImage(leftHalf);
    button->OverlayColor = plat::Color(0xFFFFFFu);
    menu->ArrangeChildren();
    ASSERT_EQ(plat::Color(0xFFFFFFu), PixelAt(3, 14));
    c.apply();
    EXPECT_EQ(plat::Color(c.shown), PixelAt(c.x, c.y));
  }
}

TEST_F(MiniMenuButtonTest, TheRowCaptionIsWhiteAndCentredInWhatTheRightOffsetLeaves) {
  struct Case {
    int rightOffset;
    int centre;
  } cases[] = {{0, 100}, {100, 50}};
  auto loose = std::make_shared<OpenButton>(200, 28);
  loose->NormalColor = plat::Color(0x000000u);
  host->AddChild(loose);
  loose->SetText("Fit");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rightOffset);
    loose->RightOffset = c.rightOffset;
    surface.PaintAreas({});
    int firstInk = -1, lastInk = -1;
    for (int x = 0; x < loose->Width(); ++x)
      for (int y = 0; y < loose->Height(); ++y)
        if (surface.Screen()->Pixel(x, y).Red() > 128) {
          if (firstInk < 0) firstInk = x;
          lastInk = x;
        }
    ASSERT_GE(firstInk, 0);
    // The caption is measured in one font and drawn in another: a few pixels of slack.
    EXPECT_NEAR(c.centre, (firstInk + lastInk) / 2.0, 4);
  }
}

TEST_F(MiniMenuButtonTest, AColumnCaptionRunsDownBelowTheIcon) {
  MakeColumn();
  button->SetImage(Icon());
  button->OverlayColor = plat::Color(0x0000FFu);
  button->NormalColor = plat::Color(0x000000u);
  button->SetText("Pages");
  ASSERT_GT(button->Height(), 30);
  surface.PaintAreas({});
  bool inkBelow = false, inkInSquare = false;
  for (int y = 0; y < button->Height(); ++y)
    for (int x = 0; x < button->Width(); ++x) {
      const plat::Color p = surface.Screen()->Pixel(x, y);
      const bool white = p.Red() > 128 && p.Green() > 128;
      (y < 30 ? inkInSquare : inkBelow) |= white;
    }
  EXPECT_TRUE(inkBelow);
  EXPECT_FALSE(inkInSquare);
}
