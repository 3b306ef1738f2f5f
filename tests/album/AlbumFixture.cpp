/*
 * Builds the surroundings the album tests run in: registered record types, a manual timer service,
 * a fresh project manager and an image lookup backed by a map. SetUp makes an album but does not
 * load it; a test sets its size and then calls Load. Images from MakeImage enter the map under
 * their id, which is how frames find them again. TearDown takes the shared pieces down, so no
 * state passes to the next test.
 */
#include "AlbumFixture.h"

#include "pages/PageLinks.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"

PrintSizePtr MakeSize(double width, double height, std::int32_t dpi, const std::string& units,
                      double singleWidth, double singleHeight) {
  auto size = PrintSize::Create();
  size->Width = width;
  size->Height = height;
  size->Dpi = dpi;
  size->Units = units;
  size->SingleWidth = singleWidth;
  size->SingleHeight = singleHeight;
  // A single width above 0 turns on single first and last pages; the default of 0 gives an album
  // of spreads.
  size->SingleFirstLast = singleWidth > 0;
  return size;
}

void AlbumFixture::SetUp() {
  ProjectRecords::Register();
  Album::Register();
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  ProjectManager::ResetInstance();
  // The manager links the page model to its own project when it is made; these images
  // stand in for a project's.
  ProjectManager::Instance();
  // The lambda captures this fixture and the lookup is shared, so TearDown must clear it before
  // the fixture goes. An unknown id gives null.
  PageLinks::Instance().mFindImage = [this](const GuidPtr& id) -> PersistentObjectPtr {
    auto it = mImages.find(id->GuidString());
    return it == mImages.end() ? nullptr : it->second;
  };
  mAlbum = PersistentObject::New<Album>();
}

void AlbumFixture::TearDown() {
  PageLinks::Instance().mFindImage = nullptr;
  ProjectManager::ResetInstance();
  plat::TimerService::SetInstance(nullptr);
}

void AlbumFixture::Load(const AlbumPtr& album) {
  ProjectManager::Instance()->SetCurrentAlbum(album);
}

AlbumPagePtr AlbumFixture::LoadSpreadWithNewPage() {
  mAlbum->SetPrintSize(MakeSize(24, 12));
  Load(mAlbum);
  auto page = AlbumPage::Create(mAlbum->Id);
  // The page is appended after loading, straight into the album's list.
  mAlbum->Pages.push_back(page);
  return page;
}

std::shared_ptr<Image> AlbumFixture::MakeImage(std::int32_t width, std::int32_t height,
                                               const std::string& folder) {
  auto image = PersistentObject::New<Image>();
  image->SetOriginalWidth(width);
  image->SetOriginalHeight(height);
  image->SetFolderPath(folder);
  // Without this entry, a frame that names the image by id would find nothing.
  mImages[image->Id->GuidString()] = image;
  return image;
}

DropZonePtr AlbumFixture::AddZone(AlbumPage& page,
                                  const std::vector<std::shared_ptr<Image>>& images, double left,
                                  double top, double width, double height) {
  DropZonePtr zone = DropZone::Create(left, top, width, height, page.Id);
  // Frames are made directly: adding an image would fill an empty frame made before it.
  for (const auto& image : images) {
    if (image) {
      zone->ImageFrames.push_back(ImageFrame::Create(image, zone));
      continue;
    }
    auto empty = PersistentObject::New<ImageFrame>();
    // An empty frame is assembled by hand, with its image set to null and its parent zone given
    // explicitly, because there is no image to pass to ImageFrame::Create.
    empty->SetImage(nullptr);
    empty->SetParentDZ(zone);
    zone->ImageFrames.push_back(empty);
  }
  page.Children.push_back(zone);
  return zone;
}

std::vector<DropZonePtr> AlbumFixture::Zones(const AlbumPage& page) {
  std::vector<DropZonePtr> zones;
  // Children of other kinds, such as texts, are passed over, so an index here may differ from the
  // one in Children.
  for (const auto& child : page.Children)
    if (auto zone = std::dynamic_pointer_cast<DropZone>(child)) zones.push_back(zone);
  return zones;
}

std::vector<std::size_t> AlbumFixture::FramesPerZone(const AlbumPage& page) {
  std::vector<std::size_t> counts;
  for (const auto& zone : Zones(page)) counts.push_back(zone->ImageFrames.size());
  return counts;
}

std::vector<std::shared_ptr<Image>> AlbumFixture::ImagesOn(const AlbumPage& page) {
  std::vector<std::shared_ptr<Image>> images;
  // An empty frame adds a null, so positions in the result match the frames' order.
  for (const auto& zone : Zones(page))
    for (const auto& frame : zone->ImageFrames)
      images.push_back(std::dynamic_pointer_cast<Image>(frame->Image()));
  return images;
}
