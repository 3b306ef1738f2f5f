/*
 * Builds a headless planner test around one album and reads its state back as short strings and
 * lists that tests can compare. SetUp prepares resources, clock and window; a test then calls
 * MakeAlbum before OpenPlanner, because the planner is given the album as it stands. Drags and
 * drops go through the tiles' handle events and the fake surface. The history and project manager
 * are shared singletons, so what is put into them is taken out again.
 */
#include "AlbumPlannerFixture.h"

#include <filesystem>

#include "album/AlbumCover.h"
#include "album/AlbumSinglePage.h"
#include "canvas/MiniMenuDragHandle.h"
#include "canvas/PrivateDrag.h"
#include "platform/Desktop.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"

void AlbumPlannerFixture::SetUp() {
  AlbumFixture::SetUp();
  // The tiles' menus and the blank tile draw the application's pictures.
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  // The history outlives the tests: start well after the last snapshot it took.
  mNow = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
  // The lambda reads mNow on each call, so LetTimePass takes effect at once. It captures this,
  // which is why TearDown must replace it before the fixture dies.
  History::Instance().SetClock([this] { return mNow; });
  host = FlatUIRoot::Create(surface);
  surface.Open();
}

void AlbumPlannerFixture::TearDown() {
  if (host) host->FlatUI->ClearChildren();
  History::Instance().Reset(nullptr, false);
  History::Instance().SetClock({});
  plat::Desktop::SetResourcesFolder({});
  AlbumFixture::TearDown();
}

void AlbumPlannerFixture::MakeAlbum(const std::string& kinds) {
  mAlbum->SetCoverSize(MakeSize(12, 6, 72));
  mAlbum->SetPrintSize(MakeSize(10, 5, 72, "Inches", 5, 5));
  mAlbum->Pages.clear();
  // Other letters are skipped, and an empty string leaves an album without pages.
  for (char kind : kinds) {
    if (kind == 'C') mAlbum->Pages.push_back(AlbumCover::Create(mAlbum->Id));
    if (kind == 'S') mAlbum->Pages.push_back(AlbumSinglePage::Create(mAlbum->Id));
    if (kind == 'D') mAlbum->Pages.push_back(AlbumPage::Create(mAlbum->Id));
  }
  Load(mAlbum);
  History::Instance().Reset(mAlbum, false);
}

void AlbumPlannerFixture::OpenPlanner() {
  planner = std::make_shared<AlbumPlannerView>();
  planner->SetWidth(kPlannerWidth);
  planner->SetHeight(kPlannerHeight);
  host->FlatUI->AddChild(planner);
  planner->SetAlbum(mAlbum);
}

AlbumPlannerPagePtr AlbumPlannerFixture::Tile(size_t index) const {
  // The index counts the blank tile: for "CSDDDS" tile 5 is blank and tile 6 shows album page 5.
  // An index past the end throws.
  return std::static_pointer_cast<AlbumPlannerPage>(planner->Pages.at(index));
}

namespace {
char KindOf(const CanvasContentPtr& page) {
  if (!page) return '_';
  if (page->PageType == AlbumPage::kCover) return 'C';
  return page->PageType == AlbumPage::kSingle ? 'S' : 'D';
}
}  // namespace

std::string AlbumPlannerFixture::TileKinds() const {
  std::string kinds;
  for (const auto& tile : planner->Pages) kinds += KindOf(tile->Content);
  return kinds;
}

std::string AlbumPlannerFixture::AlbumKinds() const {
  std::string kinds;
  for (const auto& page : mAlbum->Pages) kinds += KindOf(page);
  return kinds;
}

std::vector<std::string> AlbumPlannerFixture::Labels() const {
  std::vector<std::string> labels;
  for (const auto& tile : planner->Pages) labels.push_back(tile->Label->Text());
  return labels;
}

bool AlbumPlannerFixture::TilesMirrorTheAlbum() const {
  std::vector<CanvasContentPtr> shown;
  // The blank tile is skipped; the rest compare by pointer and order, so an equal copy of a page
  // does not match.
  for (const auto& tile : planner->Pages)
    if (tile->Content) shown.push_back(tile->Content);
  return shown == mAlbum->GetPages();
}

void AlbumPlannerFixture::DragOnto(size_t from, size_t to) {
  auto dragged = Tile(from);
  auto target = Tile(to);
  auto handle = std::dynamic_pointer_cast<MiniMenuDragHandle>(dragged->Menu->Children.at(0));
  // Only spread tiles have the handle as item 0. A failed assertion leaves just this helper, and
  // the calling test runs on.
  ASSERT_TRUE(handle);
  handle->OnHandleDragged.Raise(target->Left() - dragged->Left(), target->Top() - dragged->Top());
  handle->OnHandleReleased.Raise();
}

std::shared_ptr<MiniMenuButton> AlbumPlannerFixture::MenuItem(size_t tile, size_t item) const {
  return std::dynamic_pointer_cast<MiniMenuButton>(Tile(tile)->Menu->Children.at(item));
}

void AlbumPlannerFixture::DropImages(size_t tile,
                                     const std::vector<std::shared_ptr<Image>>& images) {
  // The drag item carries only the kind; the images themselves travel through the project manager,
  // so they must be set before the drop.
  ProjectManager::Instance()->DraggedImages = images;
  plat::DragItem item;
  PrivateDrag::Mark(item, PrivateDrag::Kind::Images);
  auto target = Tile(tile);
  surface.Drop(target->AbsoluteLeft() + target->Width() / 2,
               target->AbsoluteTop() + target->Height() / 2, item, plat::DragAction::Copy);
  ProjectManager::Instance()->DraggedImages.clear();
}

std::shared_ptr<Image> AlbumPlannerFixture::Photo(int width, int height) {
  auto image = MakeImage(width, height);
  auto proxy = plat::Picture::Create(width, height);
  proxy->Fill(plat::Color{0x00808080u});
  image->SetProxy(proxy);
  return image;
}

std::size_t AlbumPlannerFixture::UndoPoints() const {
  return History::Instance().Snapshots().size();
}
