// The planner inside the album view, as a photographer uses it: images dropped on the blank
// tile make spreads, the keys lay a picked spread out, and a drag reorders the spreads.

#include "AlbumVovovodaViewTestSupport.h"
#include "canvas/MiniMenuDragHandle.h"
#include "canvas/PrivateDrag.h"
#include "platform/Keys.h"
#include "projects/ProjectManager.h"

namespace {

class AlbumPlannerInViewTest : public AlbumVovovodaViewTest {
 protected:
  std::shared_ptr<Image> Photo(int width, int height) {
    auto image = MakeImage(width, height);
    auto proxy = plat::Picture::Create(width, height);
    proxy->Fill(plat::Color{0x00808080u});
    image->SetProxy(proxy);
    return image;
  }
  GenericPlannerPagePtr Tile(std::size_t index) const {
    return mView->PlannerView->Pages.at(index);
  }
  void DropOn(std::size_t tile, std::vector<std::shared_ptr<Image>> images) {
    ProjectManager::Instance()->DraggedImages = std::move(images);
    plat::DragItem item;
    PrivateDrag::Mark(item, PrivateDrag::Kind::Images);
    auto target = Tile(tile);
    mSurface.Drop(target->AbsoluteLeft() + target->Width() / 2,
                  target->AbsoluteTop() + target->Height() / 2, item, plat::DragAction::Copy);
    ProjectManager::Instance()->DraggedImages.clear();
  }
};

TEST_F(AlbumPlannerInViewTest, SpreadsAreFilledFromTheBlankTileLaidOutByKeyAndReordered) {
  MakeAlbum("");
  Activate();
  ASSERT_TRUE(mView->PlannerView->Visible());
  DropOn(0, {Photo(300, 200), Photo(200, 300), Photo(300, 200)});
  Advance(1000);
  DropOn(1, {Photo(300, 200)});
  ASSERT_EQ(Kinds(), "DD");
  const auto first = mAlbum->Pages[0];
  const auto second = mAlbum->Pages[1];
  EXPECT_EQ(ImagesOn(*first).size(), 3u);

  // Key "1" lays the picked spread out with the first preset: one zone of every image.
  mView->PlannerView->SetSelectedPageIndex(0);
  Advance(1000);
  EXPECT_TRUE(mSurface.KeyDown("1"));
  EXPECT_EQ(FramesPerZone(*first), std::vector<std::size_t>{3});

  // The second spread dragged onto the first takes its place.
  auto handle = std::dynamic_pointer_cast<MiniMenuDragHandle>(Tile(1)->Menu->Children.at(0));
  ASSERT_TRUE(handle);
  handle->OnHandleDragged.Raise(Tile(0)->Left() - Tile(1)->Left(), 0);
  handle->OnHandleReleased.Raise();
  EXPECT_EQ(mAlbum->Pages, (std::vector<AlbumPagePtr>{second, first}));
  EXPECT_EQ(Tile(0)->Label->Text(), "Pages 1-2");
  EXPECT_EQ(Tile(0)->Content, second);
}

}  // namespace
