#pragma once
// One tile of the layout alternatives: it shows the picture cached on its page (a copy of
// the collage page laid out afresh) and raises Action when pressed. Main thread only.

#include <memory>

#include "collage/CollagePage.h"
#include "toolkit/FlatUIObject.h"

class CollagePageThumbnail : public FlatUIObject {
 public:
  // The alternative shown; owned by the tile, kept in memory only.
  CollagePagePtr Page;

  // ---- events that owners bind
  Event<void()> OnAction;  // a press on the tile

 protected:
  bool HandleMouseDown(int x, int y) override;
  // The page's picture at the tile's corner, unscaled; nothing while none is made.
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using CollagePageThumbnailPtr = std::shared_ptr<CollagePageThumbnail>;
