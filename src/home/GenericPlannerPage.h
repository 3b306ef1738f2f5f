#pragma once
// One tile of the page-grid planner: a page shown through a canvas that does not edit, a
// vertical mini menu hanging beside the tile's right edge, and the translation of canvas
// clicks, menu buttons and drag-handle moves into events and calls for the planner view.
// A tile without a page is the blank tile: no canvas, no menu, an add-images placeholder.
//
// The album and branding planners extend the tile: they give the canvas class, the menu
// buttons, the painting of the page and the drop of images on a blank tile. Content must be
// set before the tile is added to the view, because the tile builds its canvas when it opens.
//
// The tile's own Open is OnOpen, raised at the end of the tile's opening. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenu.h"
#include "pages/CanvasContent.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "toolkit/Event.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIObject.h"

class MiniMenuButton;
class MiniMenuDragHandle;

class GenericPlannerPage : public FlatUIObject {
 public:
  static constexpr int kOpeningSide = 100;  // until the view's next layout sizes the tile
  static constexpr int kMenuGap = 3;        // between the tile's right edge and its menu
  static constexpr int kIconSide = 64;      // the placeholder icon, whatever the tile's size
  static constexpr plat::Color kEmptyFill{0x80FFFFFFu};
  static constexpr plat::Color kIconGrey{0x808080u};
  static constexpr const char* kDragKeyPrefix = "Dragging Page ";

  // Records an undo point under a change key.
  using SnapshotTaker = std::function<void(const std::string& changeKey)>;

  GenericPlannerPage();

  KorvoCanvasPtr Canvas;               // shows Content; made by MakeCanvas
  CanvasContentPtr Content;            // the page; null for the blank tile
  std::shared_ptr<FlatUILabel> Label;  // filled by subclasses; the base never touches it
  MiniMenuPtr Menu;                    // made by MakeCanvas, hidden until hovered
  bool Selected = false;               // written by the planner view
  // Where undo points go: the application's history unless replaced.
  SnapshotTaker TakeSnapshot;

  // ---- events bound by the planner view
  Event<void()> OnDeletePage;
  Event<void(const CanvasContentPtr& page)> OnPageCreated;
  Event<void()> OnSelectedClick;  // a click on the canvas
  Event<void()> OnSelectLayout;
  Event<void()> OnZoomToPage;

  // ---- operations
  virtual void CanvasClicked(KorvoCanvas& canvas, int x, int y);
  virtual void CanvasDoubleClicked(KorvoCanvas& canvas, int x, int y);
  // The button that asked for it may be null.
  virtual void DeletePage(MiniMenuButton* button);
  virtual void DrawEmptyPage(plat::Graphics& g);
  virtual void LayoutsButtonPressed(MiniMenuButton* button);
  virtual void MakeCanvas();
  virtual void MakeMenuItems() {}
  virtual void PageCreated();
  virtual void PositionCanvas() {}

  // The grey add-images mark of the blank tile: the icon's shape and transparency in grey.
  static plat::PicturePtr GreyIcon(const plat::PicturePtr& icon);

 protected:
  void HandleOpen() override;
  void HandleResized() override;
  // The whole tile opens its page, not only the part the page covers: a single page fills
  // half of its tile, and a press beside it selects the tile and is kept so its
  // double-click comes here.
  bool HandleMouseDown(int x, int y) override;
  void HandleDoubleClick(int x, int y) override;

  virtual KorvoCanvasPtr ConstructCanvas();
  // The page drawn at the canvas's size within the tile; null for a canvas of no extent.
  plat::PicturePtr RenderAtTileSize();
  virtual void HandleDragged(MiniMenuDragHandle& handle, int dx, int dy);
  virtual void HandleReleased(MiniMenuDragHandle& handle);
  // Binds a drag handle of the menu to HandleDragged and HandleReleased.
  void BindDragHandle(MiniMenuDragHandle& handle);
};

using GenericPlannerPagePtr = std::shared_ptr<GenericPlannerPage>;
