#pragma once
// The single first or last page of an album (PageType "AlbumSingle"): a spread's geometry at
// the print size's single-page size, cut on its outer edge only (AlbumPage). Without a
// loaded album it measures 1000 by 1000.

#include "album/AlbumPage.h"

class AlbumSinglePage : public AlbumPage {
 public:
  static constexpr std::int32_t kSizeWithoutAlbum = 1000;

  // A new single page owned by the album with that id.
  static AlbumPagePtr Create(const GuidPtr& albumId);

  std::int32_t GetWidth() const override;
  std::int32_t GetHeight() const override;

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;
};
