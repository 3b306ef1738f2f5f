// Push buttons of both kinds: pressing and releasing, the caption that moves while
// pressed, disabled buttons, and the colours of each state.

#include <gtest/gtest.h>

#include <QTest>

#include "platform/FakeHostSurface.h"
#include "platform/qt/QtHostWidget.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/KorvoPushButton.h"

namespace {

// Differs from all the button colours tested here, so a pixel the button failed to paint cannot
// pass for one of its fills.
constexpr plat::Color kBackground{0x0000FFu};

struct PushButtonTest : ::testing::Test {
  // Declared before the host, which is created on it; members are destroyed in reverse order, so
  // the surface outlives the host.
  plat::FakeHostSurface surface{200, 100};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);

  void SetUp() override { host->FlatUI->BackColor = kBackground; }

  // Serves both kinds of button, as each has a Create taking the caption. The box covers x 20 to
  // 119 and y 20 to 49, and the coordinates in the tests are picked against it.
  template <typename Button>
  std::shared_ptr<Button> Add(const std::string& caption, int actionsAt = 0) {
    auto button = Button::Create(caption);
    button->Reposition(20, 20, 100, 30);
    host->AddChild(button);
    (void)actionsAt;
    return button;
  }
  // Paints before reading, so a field written directly, such as StrokeWidth, already shows in the
  // next pixel.
  plat::Color PixelAt(int x, int y) {
    surface.PaintAreas({});
    return surface.Screen()->Pixel(x, y);
  }
  // The top row of the caption's ink inside the button at (20, 20, 100, 30).
  int CaptionInkTop(plat::Color fill) {
    surface.PaintAreas({});
    const plat::Picture& screen = *surface.Screen();
    for (int y = 24; y < 46; ++y)
      for (int x = 24; x < 116; ++x)
        if (!(screen.Pixel(x, y) == fill)) return y;
    return -1;
  }
};

// The release at (190, 90) is well outside the box, which ends at x 119, and still counts: the
// press captures the mouse, and the place of the release does not matter.
TEST_F(PushButtonTest, ReleaseAnywhereAfterAPressRaisesActionOnce) {
  auto button = Add<FlatUIPushButton>("OK");
  int actions = 0;
  button->OnAction.Bind([&] { ++actions; });
  EXPECT_TRUE(surface.MouseDown(30, 30));
  EXPECT_TRUE(button->Depressed);
  surface.MouseDrag(190, 90);
  surface.MouseUp(190, 90);
  EXPECT_EQ(1, actions);
  EXPECT_FALSE(button->Depressed);
}

// A second button pressed while the first is held does not take the mouse from the button:
// the release still raises Action and the button comes up.
TEST_F(PushButtonTest, AChordedPressKeepsTheButtonsCapture) {
  struct Case {
    const char* name;
    bool contextual;
  };
  // The second press lands on the other widget, which would count it or offer a menu if it got it.
  // The one release that follows ends the button's press, so Action comes once while the other
  // widget hears nothing.
  for (const Case& c : {Case{"right press elsewhere", true}, Case{"left press elsewhere", false}}) {
    auto button = Add<FlatUIPushButton>("OK");
    auto other = std::make_shared<FlatUIObject>();
    other->Reposition(150, 0, 50, 100);
    int othersPresses = 0;
    other->OnMouseDown.Bind([&othersPresses](int, int) { return ++othersPresses, true; });
    other->OnConstructContextualMenu.Bind([](plat::ContextMenuItem& base, int, int) {
      base.Append("Other");
      return true;
    });
    host->AddChild(other);
    int actions = 0;
    button->OnAction.Bind([&] { ++actions; });

    surface.MouseDown(30, 30);
    surface.MouseDown(160, 50, c.contextual);
    surface.MouseUp(160, 50);
    EXPECT_EQ(1, actions) << c.name;
    EXPECT_FALSE(button->Depressed) << c.name;
    EXPECT_EQ(0, othersPresses) << c.name;
    EXPECT_EQ(0, surface.MenusShown()) << c.name;
    // Both widgets are closed so that the next case does not find the old pair still lying under
    // the new one.
    button->Close();
    other->Close();
  }
}

TEST_F(PushButtonTest, APressAfterALostReleaseIsNoChord) {
  Add<FlatUIPushButton>("OK");
  auto other = std::make_shared<FlatUIObject>();
  other->Reposition(150, 0, 50, 100);
  int othersPresses = 0;
  other->OnMouseDown.Bind([&othersPresses](int, int) { return ++othersPresses, true; });
  host->AddChild(other);
  // The button's release went to a dialog its press opened; the pointer then moves freely.
  surface.MouseDown(30, 30);
  // A move, unlike a drag, means that no button is held, and that ends the capture left over from
  // the lost release. The next press therefore goes to the widget under the pointer.
  surface.MouseMove(160, 50);
  surface.MouseDown(160, 50);
  EXPECT_EQ(1, othersPresses);
}

TEST_F(PushButtonTest, APressOnTheCaptionPressesTheButton) {
  auto button = Add<FlatUIPushButton>("Caption");
  surface.PaintAreas({});  // places the caption over the button
  // The caption's position is relative to the button, so both offsets are added to reach its
  // middle on the surface. The caption lies over the button there and must let the press through.
  const auto& caption = button->Label;
  const int x = button->Left() + caption->Left() + caption->Width() / 2;
  const int y = button->Top() + caption->Top() + caption->Height() / 2;
  int actions = 0;
  button->OnAction.Bind([&] { ++actions; });
  EXPECT_TRUE(surface.MouseDown(x, y));
  surface.MouseUp(x, y);
  EXPECT_EQ(1, actions);
}

TEST_F(PushButtonTest, ADisabledButtonOrOneInADisabledWidgetDoesNotGoDown) {
  // Disabling the container has to work like disabling the button itself, though the button's own
  // flag is left alone in that pass.
  for (bool disableParent : {false, true}) {
    SCOPED_TRACE(disableParent ? "disabled parent" : "disabled button");
    auto panel = std::make_shared<FlatUIObject>();
    panel->Reposition(0, 0, 200, 100);
    host->AddChild(panel);
    auto button = FlatUIPushButton::Create("No");
    button->Reposition(20, 20, 100, 30);
    panel->AddChild(button);
    (disableParent ? static_cast<FlatUIObject&>(*panel) : *button).SetEnabled(false);
    int actions = 0;
    button->OnAction.Bind([&] { ++actions; });
    surface.MouseDown(30, 30);
    EXPECT_FALSE(button->Depressed);
    surface.MouseUp(30, 30);
    EXPECT_EQ(0, actions);
    panel->Close();
  }
}

TEST_F(PushButtonTest, TheCaptionCoversAllButTheLastRowAndDropsAPixelWhilePressed) {
  auto button = Add<FlatUIPushButton>("Go");
  surface.PaintAreas({});
  // The caption is 29 high in a button of 30: the row it leaves free is where it goes when it
  // drops by one pixel.
  EXPECT_EQ((plat::Rect{0, 0, 100, 29}),
            (plat::Rect{button->Label->Left(), button->Label->Top(), button->Label->Width(),
                        button->Label->Height()}));
  // Setting the field alone moves nothing; the caption is placed anew during painting, so each
  // change is followed by a paint. Depressed is still true when the button is disabled below, and
  // the caption returns to 0 all the same.
  button->Depressed = true;
  surface.PaintAreas({});
  EXPECT_EQ(1, button->Label->Top());
  button->SetEnabled(false);  // a disabled button's caption stays put
  surface.PaintAreas({});
  EXPECT_EQ(0, button->Label->Top());
}

// Measures the painted ink and not the caption's Top, so it also catches a caption that is moved
// but drawn in the old place. The fill changes with the state, hence a different colour for each
// reading.
TEST_F(PushButtonTest, TheCaptionOfEitherKindIsDrawnOnePixelLowerWhilePressed) {
  auto plain = Add<FlatUIPushButton>("Press");
  const int plainRest = CaptionInkTop(plat::Color(0xF0F0F0u));
  plain->Depressed = true;
  EXPECT_EQ(plainRest + 1, CaptionInkTop(plat::Color(0xC0C0C0u)));
  // Gone before the themed button is added at the same place, so that only one of them is painted
  // there.
  plain->Close();

  auto themed = Add<KorvoPushButton>("Press");
  const int themedRest = CaptionInkTop(plat::Color(0x272C33u));
  themed->Depressed = true;
  EXPECT_EQ(themedRest + 1, CaptionInkTop(plat::Color(0x20806Eu)));
}

TEST_F(PushButtonTest, ThePlainButtonDrawsTheBevelOfItsState) {
  // With an empty caption, the middle of the button shows nothing but its fill.
  auto button = Add<FlatUIPushButton>("");
  EXPECT_EQ(plat::Color(0xF0F0F0u), PixelAt(60, 35));
  surface.MouseMove(60, 35);
  EXPECT_TRUE(button->Hovered());
  EXPECT_EQ(plat::Color(0xE0F0FFu), PixelAt(60, 35));
  surface.MouseDown(60, 35);
  EXPECT_EQ(plat::Color(0xC0C0C0u), PixelAt(60, 35));
  surface.MouseUp(60, 35);
  // After the release the pointer is still over the button; only moving off it brings back the
  // resting colour.
  surface.MouseMove(5, 5);
  EXPECT_FALSE(button->Hovered());
  EXPECT_EQ(plat::Color(0xF0F0F0u), PixelAt(60, 35));
}

TEST_F(PushButtonTest, TheThemedButtonDrawsTheFillAndFrameOfItsState) {
  auto button = Add<KorvoPushButton>("");
  // Inside the box: (20, 20) and (21, 21) lie in the two-pixel frame, (22, 22) in the fill.
  struct Case {
    const char* state;
    plat::Color fill;
    plat::Color frame;
  } cases[] = {
      {"rest", plat::Color(0x272C33u), plat::Color(0x373D46u)},  // frame half-way to &h484F5A
      {"hovered", plat::Color(0x28A08Au), plat::Color(0x272C33u)},
      {"pressed", plat::Color(0x20806Eu), plat::Color(0x272C33u)},  // a fifth of the way to black
  };
  // The states build on each other, so the order of the cases matters: the press comes while the
  // pointer already hovers. The colours are worked out per channel with the fraction dropped. At
  // rest the frame's first channel is (0x27 + 0x48) / 2 = 55, or 0x37; pressed, the fill's is 0x28
  // * 4 / 5 = 32, or 0x20. The point (119, 49) is the last pixel of the box, so the frame has to
  // reach the far corner too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    if (std::string(c.state) == "hovered") surface.MouseMove(60, 35);
    if (std::string(c.state) == "pressed") surface.MouseDown(60, 35);
    EXPECT_EQ(c.fill, PixelAt(22, 22));
    EXPECT_EQ(c.frame, PixelAt(20, 20));
    EXPECT_EQ(c.frame, PixelAt(21, 21));
    EXPECT_EQ(c.frame, PixelAt(119, 49));
  }
}

TEST_F(PushButtonTest, TheThemedButtonFollowsItsColoursAndStrokeWidth) {
  auto button = Add<KorvoPushButton>("");
  // Without a stroke the fill reaches the corner pixel, which otherwise belongs to the frame.
  button->StrokeWidth = 0;
  EXPECT_EQ(plat::Color(0x272C33u), PixelAt(20, 20));
  button->StrokeWidth = 2;
  button->BackgroundColor = plat::Color(0x112233u);
  EXPECT_EQ(plat::Color(0x112233u), PixelAt(40, 35));
  // Hovering gives the frame the resting fill colour, so the corner now shows the new
  // BackgroundColor.
  surface.MouseMove(60, 35);
  EXPECT_EQ(plat::Color(0x112233u), PixelAt(20, 20));
}

TEST_F(PushButtonTest, TheThemedCaptionIsWhiteOpenSans12) {
  auto button = Add<KorvoPushButton>("Save");
  EXPECT_EQ(plat::Color(0xFFFFFFu), button->Label->TextColor);
  EXPECT_EQ("Open Sans", button->Label->Font());
  EXPECT_EQ(12, button->Label->FontSize());
  EXPECT_EQ(1, button->Label->TextAlign);
}

TEST_F(PushButtonTest, TextReadsAndWritesTheCaption) {
  auto button = Add<FlatUIPushButton>("Yes");
  EXPECT_EQ("Yes", button->Text());
  button->SetText("Line\r\nbreak");
  // The pair of carriage return and line feed reaches the caption as a single line feed.
  EXPECT_EQ("Line\nbreak", button->Label->Text());
  button->SetText("YES");  // other letter case is a new caption
  EXPECT_EQ("YES", button->Text());
}

// A button in a real Qt host widget, counting its actions.
class PushButtonOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    widget.resize(200, 100);
    host = FlatUIRoot::Create(widget);
    widget.show();
    // Lets Qt deliver the events of showing the widget before the test sends its own mouse events.
    QCoreApplication::processEvents();
    button = FlatUIPushButton::Create("OK");
    button->Reposition(20, 20, 100, 30);
    host->AddChild(button);
    button->OnAction.Bind([this] { ++actions; });
  }
  // Grabbing renders the widget at that moment, so the result does not depend on a pending
  // repaint. The point lies 5 pixels inside the button's left edge, clear of the short centred
  // caption, and gives the fill.
  plat::Color PixelInButton() {
    return plat::Color::FromQColor(widget.grab().toImage().pixelColor(25, 40));
  }

  // Comes before the host built on it, so that it is destroyed after the host.
  plat::QtHostWidget widget;
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<FlatUIPushButton> button;
  int actions = 0;
};

TEST_F(PushButtonOnScreen, AClickThroughTheQtHostRaisesActionAndRedrawsTheButton) {
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_EQ(plat::Color(0xC0C0C0u), PixelInButton());
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_EQ(1, actions);
  EXPECT_EQ(plat::Color(0xF0F0F0u), PixelInButton());
}

// The real widget reports every button's press and release; the right button's press and
// release around the left one's must leave the click to the left button.
TEST_F(PushButtonOnScreen, ARightPressDuringAClickThroughTheQtHostLeavesItsAction) {
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  QTest::mousePress(&widget, Qt::RightButton, Qt::NoModifier, QPoint(160, 50));
  // The left button comes up while the right one is still held. That must raise Action, and the
  // right button's release afterwards must not raise it a second time.
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  QTest::mouseRelease(&widget, Qt::RightButton, Qt::NoModifier, QPoint(160, 50));
  EXPECT_EQ(1, actions);
  EXPECT_FALSE(button->Depressed);
}

}  // namespace
