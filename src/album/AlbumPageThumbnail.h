#pragma once
// One preview of the layout picker: it shows the picture cached on its preview page and
// raises Action when pressed. Main thread only.

#include <memory>

#include "album/AlbumPage.h"
#include "toolkit/FlatUIObject.h"

class AlbumPageThumbnail : public FlatUIObject {
 public:
  // The preview page shown; owned by the thumbnail and never stored.
  AlbumPagePtr Page;

  // ---- events that owners bind
  Event<void()> OnAction;  // a press on the preview

 protected:
  bool HandleMouseDown(int x, int y) override;
  // The page's picture at the thumbnail's corner at its own size; nothing before it is made.
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using AlbumPageThumbnailPtr = std::shared_ptr<AlbumPageThumbnail>;
