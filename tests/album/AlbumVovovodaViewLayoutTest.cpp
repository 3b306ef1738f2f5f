// The layout command as the layout keys reach it.

#include <vector>

#include "AlbumVovovodaViewTestSupport.h"

namespace {

using AlbumViewCommandsTest = AlbumVovovodaViewTest;

// "1" is preset 0, one zone over the whole page; "2" preset 1, two zones.
TEST_F(AlbumViewCommandsTest, ALayoutRecordsAnUndoPointOnlyWithAPageToLayOut) {
  MakeAlbum("DD");
  auto& second = *mAlbum->Pages[1];
  AddZone(second, {MakeImage(300, 200)}, 0, 0, 0.5, 1);
  AddZone(second, {MakeImage(300, 200)}, 0.5, 0, 0.5, 1);
  Activate();
  Advance(500);
  // With two pages the tile indexes are -1 for no selection, 1 for the second page and 2 for the
  // blank tile behind it.
  mView->PlannerView->SetSelectedPageIndex(-1);
  // The key counts as handled even when there is no page to lay out.
  EXPECT_TRUE(mSurface.KeyDown("1"));
  EXPECT_EQ(UndoPoints(), 0u) << "no tile selected: nothing to undo later";
  mView->PlannerView->SetSelectedPageIndex(2);
  EXPECT_TRUE(mSurface.KeyDown("1"));
  EXPECT_EQ(UndoPoints(), 0u) << "the blank tile holds no page";
  mView->PlannerView->SetSelectedPageIndex(1);
  EXPECT_TRUE(mSurface.KeyDown("1"));
  // The single zone takes over the frames of both old zones, so {1, 1} becomes {2}.
  EXPECT_EQ(FramesPerZone(second), (std::vector<std::size_t>{2}));
  EXPECT_EQ(UndoPoints(), 1u);
  ToDesigner();
  EXPECT_EQ(Shown(), mAlbum->Pages[1]);
  Advance(500);
  EXPECT_TRUE(mSurface.KeyDown("2"));
  // Still one, because entering the designer made the page the undo subject with a history of its
  // own.
  EXPECT_EQ(UndoPoints(), 1u);
  EXPECT_EQ(Zones(second).size(), 2u) << "preset 1 has two zones";
}

}  // namespace
