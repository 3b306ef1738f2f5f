// The picture button of plain windows: the layout's backdrop adopted as its picture, the
// silhouette at the picture's own opacity, the stretch, the events of a press and the
// repaint it asks of its window.

#include <gtest/gtest.h>

#include "toolkit/ImageButton.h"

namespace {

// Paints a picture button onto an in-memory screen and reads single pixels back, so the colour
// found tells which picture, if any, was drawn there. The fixture gives the button a fixed size,
// and the screen is not wiped between paints. Events and repaint requests are collected in lists,
// which also checks their order and number.
constexpr plat::Color kBackground{0x000000u};
constexpr plat::Color kRed{0xFF0000u};
constexpr plat::Color kBlue{0x0000FFu};

plat::PicturePtr Filled(int w, int h, plat::Color c) {
  auto p = plat::Picture::Create(w, h);
  p->Fill(c);
  return p;
}

struct ImageButtonTest : ::testing::Test {
  ImageButton button;
  plat::PicturePtr screen = Filled(300, 200, kBackground);

  void SetUp() override {
    button.Width = 125;
    button.Height = 75;
  }
  // The inner block ends the Graphics before the pixel is read, so the drawing is over by then.
  plat::Color Paint(int x, int y) {
    {
      auto g = plat::Graphics::ForPicture(screen);
      button.Paint(g);
    }
    return screen->Pixel(x, y);
  }
};

TEST_F(ImageButtonTest, TheLayoutsBackdropBecomesThePictureAtTheFirstPaint) {
  auto backdrop = Filled(250, 150, kRed);
  button.Backdrop = backdrop;
  EXPECT_EQ(kRed, Paint(60, 40));
  // Adopting moves the picture: the backdrop is emptied and the button holds the very same object,
  // not a copy.
  EXPECT_EQ(nullptr, button.Backdrop);
  EXPECT_EQ(backdrop, button.Original());
  // The button covers columns 0 to 124 and rows 0 to 74, so this is the first pixel diagonally
  // outside it. An unscaled 250 by 150 picture would have made it red.
  EXPECT_EQ(kBackground, screen->Pixel(125, 75));  // drawn halved, to the control's size
}

TEST_F(ImageButtonTest, ALaterBackdropIsNotAdoptedOnceAPictureIsHeld) {
  button.SetButtonImage(Filled(10, 10, kBlue));
  button.Backdrop = Filled(10, 10, kRed);
  EXPECT_EQ(kBlue, Paint(60, 40));
}

TEST_F(ImageButtonTest, TheSilhouetteKeepsThePicturesOwnOpacity) {
  EXPECT_FALSE(button.UseOverlay);
  EXPECT_EQ(plat::Color(0xFFFFFFu), button.OverlayColor);
  button.SetButtonImage(Filled(10, 10, kBlue));
  button.UseOverlay = true;
  button.OverlayColor = plat::Color(0x80FF0000u);
  // If the 0x80 byte counted, red over the black screen would come out darker than pure red.
  EXPECT_EQ(kRed, Paint(60, 40));  // the colour's transparency byte plays no part
}

TEST_F(ImageButtonTest, EveryPressIsTakenAndItsReleaseClicks) {
  std::vector<std::string> events;
  button.OnMouseDown.Bind([&](int x, int y) {
    events.push_back("MouseDown " + std::to_string(x) + "," + std::to_string(y));
  });
  button.OnClicked.Bind([&] { events.push_back("Clicked"); });
  button.OnMouseUp.Bind([&](int x, int y) {
    events.push_back("MouseUp " + std::to_string(x) + "," + std::to_string(y));
  });
  button.OnPaintOverride.Bind([&](plat::Graphics&) { events.push_back("PaintOverride"); });
  EXPECT_TRUE(button.MouseDown(3, 4));
  // The release lies far outside the button and still clicks; Clicked is raised before MouseUp.
  button.MouseUp(500, -20);
  Paint(0, 0);
  EXPECT_EQ(
      (std::vector<std::string>{"MouseDown 3,4", "Clicked", "MouseUp 500,-20", "PaintOverride"}),
      events);
}

TEST_F(ImageButtonTest, ANewPictureIsCopiedAndAsksForARepaintThatErases) {
  std::vector<bool> requests;
  button.OnInvalidate.Bind([&](bool erase) { requests.push_back(erase); });
  auto picture = Filled(10, 10, kBlue);
  button.SetButtonImage(picture);
  EXPECT_EQ(std::vector<bool>{true}, requests);
  // Recolouring the caller's picture must not show on the button, which drew from its own copy.
  picture->Fill(kRed);
  EXPECT_EQ(kBlue, Paint(60, 40));
}

TEST_F(ImageButtonTest, APictureThatCouldNotBeLoadedDrawsNothing) {
  button.SetButtonImage(plat::Picture::Load("/nonexistent/progress.png"));
  EXPECT_EQ(nullptr, button.Original());
  EXPECT_EQ(kBackground, Paint(60, 40));
}

}  // namespace
