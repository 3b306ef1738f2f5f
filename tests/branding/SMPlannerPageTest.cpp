// A batch planner tile's paint: the page centred on a grey square from a thumbnail made at
// the canvas's width and kept across paints; the blank tile's placeholder.

#include "SMPlannerTestSupport.h"

namespace {

// The colour of a pixel of the window, its transparency left out.
std::uint32_t Rgb(const plat::Picture& screen, int x, int y) {
  return screen.Pixel(x, y).Value() & 0xFFFFFFu;
}

TEST_F(SMPlannerFixture, ATileDrawsItsPageCentredFromAKeptThumbnail) {
  batch->Pages.push_back(StampraPage::Create(batch->Id, Photo(3000, 2000)));
  OpenPlanner();
  PaintAll();
  const auto tile = Tile(0);
  const auto canvas = tile->Canvas;
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(tile->ToolTip.empty());
  // A landscape page fills the square's width and stands in its middle.
  EXPECT_EQ(tile->Width(), canvas->Width());
  EXPECT_LT(canvas->Height(), tile->Height());
  EXPECT_EQ(tile->Height() / 2 - canvas->Height() / 2, canvas->Top());
  const auto thumbnail = batch->Pages[0]->Thumbnail();
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(canvas->Width(), thumbnail->Width());

  const int x = tile->AbsoluteLeft() + tile->Width() / 2;
  const int middle = tile->AbsoluteTop() + tile->Height() / 2;
  const int above = tile->AbsoluteTop() + canvas->Top() / 2;
  const auto& screen = surface.Screen();
  EXPECT_EQ(kPhotoColour, Rgb(*screen, x, middle));
  // Above the page: the grey square over the window, not the photo.
  EXPECT_NE(Rgb(*screen, x, middle), Rgb(*screen, x, above));
  EXPECT_NE(Rgb(*screen, x, above), Rgb(*screen, x, tile->AbsoluteTop() - 20));

  PaintAll();
  EXPECT_EQ(thumbnail, batch->Pages[0]->Thumbnail());
}

TEST_F(SMPlannerFixture, ANarrowerCanvasRendersTheThumbnailAgain) {
  batch->Pages.push_back(StampraPage::Create(batch->Id, Photo(2000, 3000)));
  OpenPlanner();
  PaintAll();
  const auto first = batch->Pages[0]->Thumbnail();
  ASSERT_TRUE(first);
  planner->SetWidth(700);
  PaintAll();
  const auto second = batch->Pages[0]->Thumbnail();
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(Tile(0)->Canvas->Width(), second->Width());
  // A portrait page fills the square's height.
  EXPECT_EQ(Tile(0)->Height(), Tile(0)->Canvas->Height());
}

TEST_F(SMPlannerFixture, TheBlankTileShowsTheGreyAddImagesMark) {
  OpenPlanner();
  PaintAll();
  const auto tile = Tile(0);
  const auto& screen = surface.Screen();
  const int x = tile->AbsoluteLeft() + tile->Width() / 2;
  const int y = tile->AbsoluteTop() + tile->Height() / 2;
  const int corner = tile->AbsoluteTop() + 5;
  // The half-white square differs from the window beside it, the mark from the square.
  EXPECT_NE(Rgb(*screen, tile->AbsoluteLeft() + 5, corner),
            Rgb(*screen, tile->AbsoluteLeft() - 20, corner));
  bool markSeen = false;
  for (int dy = -32; dy < 32 && !markSeen; dy += 2) {
    for (int dx = -32; dx < 32 && !markSeen; dx += 2) {
      markSeen = Rgb(*screen, x + dx, y + dy) != Rgb(*screen, tile->AbsoluteLeft() + 5, corner);
    }
  }
  EXPECT_TRUE(markSeen);
  EXPECT_EQ(nullptr, tile->Menu);
}

TEST_F(SMPlannerFixture, OnlyTheTilesInViewRenderTheirPages) {
  AddPages(20);
  OpenPlanner();
  PaintAll();
  // Four columns, and rows 287 pixels apart: three rows of the 700-pixel planner show.
  auto thumbnails = [&] {
    std::vector<bool> made;
    for (const auto& page : batch->Pages) made.push_back(page->Thumbnail() != nullptr);
    return made;
  };
  std::vector<bool> expected(20, false);
  std::fill(expected.begin(), expected.begin() + 12, true);
  EXPECT_EQ(expected, thumbnails());
  EXPECT_EQ(nullptr, Tile(19)->Canvas);
  planner->Scrollbar->SetValue(planner->Scrollbar->Maximum());
  PaintAll();
  EXPECT_TRUE(batch->Pages[19]->Thumbnail());
  ASSERT_TRUE(Tile(19)->Canvas);
  EXPECT_EQ(Tile(19)->Width(), Tile(19)->Canvas->Width());
}

}  // namespace
