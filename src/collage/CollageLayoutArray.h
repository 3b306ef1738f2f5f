#pragma once
// The layout alternatives: an overlay over the collage view that darkens it and shows
// twelve copies of the collage page, each laid out afresh at random, as tiles in four
// columns and three rows, with a small tool bar (new alternatives, close). Pressing a tile
// moves its frames and row layout into the collage's zone as one undo step.
//
// The alternatives are page copies owned by their tiles: they keep the page's and the
// zone's ids, so they are never added to the collage, saved or snapshotted. They are
// rendered through the view's own canvas, whose page, size and export mode are restored
// afterwards. While shown it takes every press and the application's own drags, so nothing
// reaches the collage beneath. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenu.h"
#include "collage/CollagePageThumbnail.h"
#include "toolkit/FlatUIObject.h"

class CollageLayoutArray : public FlatUIObject {
 public:
  static constexpr std::size_t kAlternatives = 12;
  static constexpr int kColumns = 4;
  static constexpr int kMinimumWidth = 250;  // a narrower overlay renders nothing

  // ---- what the owner sets
  KorvoCanvasPtr Canvas;           // the collage view's canvas; its page is the collage page
  bool IncludeCloseButton = true;  // the tool bar gets a close button; read when opened
  bool PagesInvalid = true;        // the tiles are rendered again at the next paint

  // ---- what the overlay shows
  std::vector<CollagePageThumbnailPtr> Thumbnails;  // twelve once opened, in grid order
  MiniMenuPtr TopMenu;                              // the tool bar, made when opened

  // Twelve new alternatives of the canvas's page, rendered and placed at once. Nothing
  // happens without a canvas or a page on it.
  virtual void RemakePages();

  // ---- events that owners bind
  // The overlay hid itself, after a choice or the close button.
  Event<void()> OnLayoutSelected;
  // The alternatives were rendered and the canvas restored; the tiles are placed next.
  Event<void()> OnRedrawComplete;

  // ---- tool bar and tile actions, also reachable for tests
  // Applies the tile's alternative to the collage zone as one undo step, then hides.
  void PreviewClicked(CollagePageThumbnail& thumbnail);
  // Twelve new alternatives; the collage is not changed.
  void ShuffleImages();
  // Hides without changing the collage or taking an undo step.
  void KeepOldLayout();

 protected:
  void HandleOpen() override;
  void HandleClose() override;
  // The backdrop swallows presses so that they never reach the canvas beneath.
  bool HandleMouseDown(int x, int y) override;
  // Images dragged over the shown alternatives stop at the backdrop too: added to the
  // collage beneath, they would be dropped again by the next choice, whose copies were
  // made without them.
  bool HandleDragEnter(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDragOver(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDropObject(plat::DragItem& item, int action) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  void BuildTopMenu();
  // Renders every tile's picture at the size of a grid cell, then places the tiles.
  void RedrawPages();
  // Centres each tile, at the size of its picture, in its cell of the grid.
  void RepositionPages();
  void HideAndReport();
};

using CollageLayoutArrayPtr = std::shared_ptr<CollageLayoutArray>;
