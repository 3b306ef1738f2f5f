/*
 * Gives a page the single-page pixel size of the loaded album's print size. The size is looked up
 * on each call, so it follows a change of album or print size without the page being touched.
 */
#include "album/AlbumSinglePage.h"

#include "album/Album.h"
#include "database/PrintSize.h"
#include "persistence/Registry.h"

AlbumPagePtr AlbumSinglePage::Create(const GuidPtr& albumId) {
  return CreateOwned<AlbumSinglePage>(albumId);
}

void AlbumSinglePage::Constructor(GuidPtr id) {
  AlbumPage::Constructor(std::move(id));
  // Set after the base's Constructor, so that kSingle stands whatever the base assigned.
  PageType = kSingle;
}

std::int32_t AlbumSinglePage::GetWidth() const {
  auto album = LoadedAlbum();
  return album ? album->GetPrintSize()->GetSinglePixelWidth() : kSizeWithoutAlbum;
}

std::int32_t AlbumSinglePage::GetHeight() const {
  auto album = LoadedAlbum();
  return album ? album->GetPrintSize()->GetSinglePixelHeight() : kSizeWithoutAlbum;
}

void AlbumSinglePage::RegisterClass(Registry& registry) {
  registry.cls<AlbumSinglePage, AlbumPage>("AlbumSinglePage").attr("table", "Page");
}
