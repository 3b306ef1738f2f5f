#pragma once
// The cover of an album (PageType "AlbumCover"): as large as the album's cover picture when
// it has one, else as its cover size, else 0 by 0 (the album then removes the cover at its
// next upkeep). Its resolution is the cover size's when that has one (AlbumPage::DPI).

#include "album/AlbumPage.h"

class AlbumCover : public AlbumPage {
 public:
  // A new cover owned by the album with that id.
  static AlbumPagePtr Create(const GuidPtr& albumId);

  std::int32_t GetWidth() const override;
  std::int32_t GetHeight() const override;

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;
};
