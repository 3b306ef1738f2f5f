#include "album/AlbumCover.h"

#include "album/Album.h"
#include "database/PrintSize.h"
#include "persistence/Registry.h"

AlbumPagePtr AlbumCover::Create(const GuidPtr& albumId) { return CreateOwned<AlbumCover>(albumId); }

void AlbumCover::Constructor(GuidPtr id) {
  AlbumPage::Constructor(std::move(id));
  PageType = kCover;
}

std::int32_t AlbumCover::GetWidth() const {
  auto album = LoadedAlbum();
  if (!album) return AlbumPage::GetWidth();
  if (plat::PicturePtr picture = album->CoverImage()) return picture->Width();
  PrintSizePtr cover = album->GetCoverSize();
  return cover ? cover->GetPixelWidth() : 0;
}

std::int32_t AlbumCover::GetHeight() const {
  auto album = LoadedAlbum();
  if (!album) return AlbumPage::GetHeight();
  if (plat::PicturePtr picture = album->CoverImage()) return picture->Height();
  PrintSizePtr cover = album->GetCoverSize();
  return cover ? cover->GetPixelHeight() : 0;
}

void AlbumCover::RegisterClass(Registry& registry) {
  registry.cls<AlbumCover, AlbumPage>("AlbumCover").attr("table", "Page");
}
