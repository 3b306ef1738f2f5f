/*
 * Tests planner tiles, which show a page scaled down on a canvas or a drawn placeholder when they
 * have no page. Most tests let the fixture open a view with one tile per flag, true giving a tile
 * with a page, and then resize the tile, raise its canvas events or draw it into a picture. The
 * picture tests compare single pixels, in a colour format whose high byte is transparency, so 0x00
 * is opaque and 0xFF is invisible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlannerFixture.h"
#include "canvas/PrivateDrag.h"
#include "platform/Picture.h"

namespace {

TEST_F(PlannerFixture, TileWithAPageScalesItsCanvasIntoTheTile) {
  // Built by hand instead of through Open, so that the tile still has its initial size of 100 by
  // 100 when first checked.
  view = std::make_shared<TestPlanner>();
  view->SetWidth(1500);
  view->SetHeight(900);
  host->FlatUI->AddChild(view);
  auto tile = std::make_shared<TestTile>();
  auto page = PersistentObject::New<CanvasContent>();
  tile->Content = page;
  view->AddChild(tile);

  EXPECT_EQ(tile->Width(), 100);
  EXPECT_EQ(tile->Height(), 100);
  ASSERT_TRUE(tile->Canvas);
  EXPECT_FALSE(tile->Canvas->AllowUI);
  EXPECT_TRUE(tile->Canvas->IgnorePaint);
  EXPECT_EQ(tile->Canvas->Page(), page);
  ASSERT_TRUE(tile->Menu);
  EXPECT_FALSE(tile->Menu->Visible());
  // The menu keeps a gap of 3 pixels from the tile's right edge: 100 + 3 here, and 312 + 3 after
  // the resize below.
  EXPECT_EQ(tile->Menu->Left(), 103);
  EXPECT_EQ(tile->Menu->Top(), 0);

  tile->SetWidth(312);
  tile->SetHeight(312);
  EXPECT_LE(tile->Canvas->Right(), 312);
  EXPECT_LE(tile->Canvas->Bottom(), 312);
  // The menu stays beside the right edge.
  EXPECT_EQ(tile->Menu->Left(), 315);
}

TEST_F(PlannerFixture, BlankTileHasNoCanvasAndIgnoresResizing) {
  Open(1500, 900, {false});
  auto blank = Tile(0);
  EXPECT_FALSE(blank->Canvas);
  EXPECT_FALSE(blank->Menu);
  EXPECT_EQ(blank->Children.size(), 0u);
  // Resizing has to cope with the missing canvas and menu, and must not create them.
  blank->SetWidth(50);
  EXPECT_EQ(blank->Children.size(), 0u);
}

// The application's image and frame drags carry its private marking and no text, so the
// window must take the marked kinds for a tile to see them.
TEST_F(PlannerFixture, TilesTakeTheApplicationsImageAndFrameDrags) {
  Open(1500, 900, {false, true});
  const auto& accepted = surface.AcceptedDrops();
  for (const char* type : {PrivateDrag::kImagesType, PrivateDrag::kImageFrameType}) {
    SCOPED_TRACE(type);
    EXPECT_NE(std::find(accepted.begin(), accepted.end(),
                        std::make_pair(plat::DropKind::RawData, std::string(type))),
              accepted.end());
  }
}

TEST_F(PlannerFixture, ClicksOnTheCanvasRaiseSelectAndZoom) {
  Open(1500, 900, {true});
  auto tile = Tile(0);
  int selected = 0;
  int zoomed = 0;
  int layouts = 0;
  tile->OnSelectedClick.Bind([&selected] { ++selected; });
  tile->OnZoomToPage.Bind([&zoomed] { ++zoomed; });
  tile->OnSelectLayout.Bind([&layouts] { ++layouts; });
  // The canvas events are raised directly, without mouse input, so this covers just the tile's
  // forwarding. Two clicks give two selections, and the double click adds one zoom but no third
  // selection.
  tile->Canvas->OnCanvasClicked.Raise(1, 1);
  tile->Canvas->OnCanvasClicked.Raise(2, 2);
  tile->Canvas->OnDoubleClick.Raise(2, 2);
  tile->LayoutsButtonPressed(nullptr);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(zoomed, 1);
  EXPECT_EQ(layouts, 1);
}

TEST(PlannerPlaceholder, GreyIconKeepsTheShapeAndTransparency) {
  auto icon = plat::Picture::Create(40, 30);
  icon->Fill(plat::Color(0xFF000000u));            // fully transparent
  icon->SetPixel(3, 4, plat::Color(0x00FF0000u));  // opaque red
  auto grey = GenericPlannerPage::GreyIcon(icon);
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->Width(), 40);
  EXPECT_EQ(grey->Height(), 30);
  // The red pixel turns mid grey, 0x80 in each channel, and stays opaque.
  EXPECT_EQ(grey->Pixel(3, 4), plat::Color(0x00808080u));
  // Only the transparency is compared, as the colour of an invisible pixel does not matter.
  EXPECT_EQ(grey->Pixel(10, 10).Transparency(), 255);
}

TEST_F(PlannerFixture, PlaceholderDrawsA64PixelIconInTheMiddle) {
  Open(1500, 900, {false});
  auto blank = Tile(0);
  auto picture = plat::Picture::Create(blank->Width(), blank->Height());
  // The ground is opaque black, so half-transparent white over it comes out near 128, inside the
  // limits of 100 and 160 below.
  picture->Fill(plat::Color(0x000000u));
  {
    plat::Graphics g = plat::Graphics::ForPicture(picture);
    blank->DrawEmptyPage(g);
  }
  // Half-white everywhere outside the icon; the icon's box is centred and 64 pixels wide.
  const plat::Color corner = picture->Pixel(2, 2);
  EXPECT_GT(corner.Red(), 100);
  EXPECT_LT(corner.Red(), 160);
  // For the 312 pixel tile this is 124, so the icon's box covers 124 to 187. The tile is square,
  // so the same start serves for the rows.
  const int left = 312 / 2 - 32;
  bool drawn = false;
  // Stops at the first pixel that differs from the corner, as one is enough to show that something
  // was drawn.
  for (int x = left; x < left + 64 && !drawn; ++x) {
    for (int y = left; y < left + 64 && !drawn; ++y) drawn = picture->Pixel(x, y) != corner;
  }
  EXPECT_TRUE(drawn);
  for (int x : {left - 1, left + 64}) {
    // Columns 123 and 188 lie just outside the box, and every seventh row is sampled there to show
    // that the icon is no wider than 64 pixels.
    for (int y = 0; y < 312; y += 7) EXPECT_EQ(picture->Pixel(x, y), corner) << x << "," << y;
  }
}

}  // namespace
