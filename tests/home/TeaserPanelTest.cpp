#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ItemPanelsFixture.h"

namespace {

constexpr plat::Color kPictureColor{0x3080C0u};

plat::PicturePtr Solid(int width, int height) {
  auto picture = plat::Picture::Create(width, height);
  picture->Fill(kPictureColor);
  return picture;
}

class TeaserPanelTest : public ItemPanelsFixture {
 protected:
  // A teaser in the root widget starting at left.
  std::shared_ptr<TeaserPanel> Open(const plat::PicturePtr& picture, int left) {
    OpenBar();
    auto teaser = std::make_shared<TeaserPanel>(picture, "https://example.test/gallery");
    teaser->Reposition(left, 0, 0, host->Height());
    host->FlatUI->AddChild(teaser);
    return teaser;
  }
};

}  // namespace

TEST_F(TeaserPanelTest, ThePictureIsFittedInsideThePanelTouchingTwoSides) {
  struct Case {
    int panelW, panelH, pictureW, pictureH;
    int fittedW, fittedH;
  } cases[] = {
      {1000, 500, 400, 400, 500, 500},   // wider than the picture: fitted to the height
      {400, 1000, 400, 200, 400, 200},   // taller: fitted to the width
      {900, 600, 300, 200, 900, 600},    // the same proportions: both sides
      {1000, 500, 100, 20, 1000, 200},   // a small picture is enlarged
      {300, 300, 3000, 1000, 300, 100},  // a large one reduced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.panelW) + " x " + std::to_string(c.panelH));
    TeaserPanel teaser(Solid(c.pictureW, c.pictureH), "https://example.test");
    teaser.Reposition(0, 0, c.panelW, c.panelH);
    auto fitted = teaser.DrawPreview(20, 20);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->Width(), c.fittedW);
    EXPECT_EQ(fitted->Height(), c.fittedH);
  }
}

TEST_F(TeaserPanelTest, ThePictureIsCentredBetweenGreyBars) {
  struct Case {
    int pictureW, pictureH;
    plat::Point inBar, inPicture;  // panel coordinates
  } cases[] = {
      // The panel is 700 x 800: a square picture leaves bars above and below.
      {100, 100, {350, 40}, {350, 400}},
      // A tall picture leaves bars left and right.
      {100, 400, {40, 400}, {350, 400}},
  };
  for (const Case& c : cases) {
    auto teaser = Open(Solid(c.pictureW, c.pictureH), 500);
    ASSERT_EQ(teaser->Width(), 700);
    EXPECT_EQ(teaser->BackColor, TeaserPanel::kBackground);
    surface.PaintAreas({});
    const auto& screen = surface.Screen();
    EXPECT_EQ(screen->Pixel(500 + c.inBar.X, c.inBar.Y), TeaserPanel::kBackground);
    EXPECT_EQ(screen->Pixel(500 + c.inPicture.X, c.inPicture.Y), kPictureColor);
    host->FlatUI->ClearChildren();
  }
}

TEST_F(TeaserPanelTest, APressAnywhereOpensTheLinkUnderThePointingFinger) {
  auto teaser = Open(Solid(100, 100), 500);
  surface.MouseMove(520, 20);
  EXPECT_EQ(surface.CurrentCursor(), plat::Cursor::PointingHand());
  Click(teaser, 20, 20);  // on the bar above the picture
  Click(teaser, 350, 400);
  EXPECT_THAT(desktop->OpenedUrls(), ::testing::ElementsAre("https://example.test/gallery",
                                                            "https://example.test/gallery"));
}

TEST_F(TeaserPanelTest, ItKeepsItsRightEdgeOnTheWindowsAndIsFittedAgain) {
  auto teaser = Open(Solid(100, 100), 500);
  struct Size {
    int width, height;
  } sizes[] = {{1500, 800}, {900, 600}, {1200, 1000}};
  for (const Size& s : sizes) {
    surface.Resize(s.width, s.height);
    EXPECT_EQ(teaser->Right(), s.width);
    EXPECT_EQ(teaser->Height(), s.height);
    auto fitted = teaser->DrawPreview(20, 20);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(std::min(s.width - 500, s.height), fitted->Width());
  }
}
