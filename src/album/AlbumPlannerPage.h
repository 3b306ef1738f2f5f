#pragma once
// One tile of the album planner: a page of the album (the cover, a single first or last
// page, or a spread) drawn small from its cached thumbnail, a page-number label above it and
// a column of buttons beside it. The blank tile holds no page; images dropped on it make a
// new spread, and images dropped on a page tile whose page is still empty fill that page.
//
// The canvas (an AlbumCanvas) never draws on screen: the tile draws the page's thumbnail at
// the canvas's place and renders it again only when it is missing or the canvas's width has
// changed. Every edit through the tile clears the thumbnail once.
//
// The tile takes its undo snapshots through the base's TakeSnapshot before it changes the
// page. Main thread only.

#include <memory>
#include <string>

#include "album/AlbumPage.h"
#include "home/GenericPlannerPage.h"
#include "platform/Color.h"

class AlbumPlannerPage : public GenericPlannerPage {
 public:
  static constexpr const char* kDragHandleToolTip = "Grab to move spreads and change page order.";
  static constexpr const char* kShuffleToolTip = "Shuffle images within the same design.";
  static constexpr const char* kAutoDesignToolTip = "Shuffle the auto design.";
  static constexpr const char* kLayoutToolTip = "Go to the quick design picker.";
  static constexpr const char* kDeleteToolTip = "Delete spread.";
  static constexpr const char* kEmptyPageToolTip =
      "Drag images here to auto design and create new pages.";
  // Shows beside a single page or a cover, which are narrower than the spread-shaped tile.
  static constexpr plat::Color kBesidePageFill{0xD0808080u};
  static constexpr int kMenuItemSide = 32;
  static constexpr int kLabelTop = -16;  // the label stands above the tile
  static constexpr double kLabelFontSize = 12;

  // ---- construction
  // The blank tile.
  AlbumPlannerPage() = default;
  // The tile of a page of the album.
  explicit AlbumPlannerPage(const AlbumPagePtr& page);

  // ---- what the planner sets
  // How a page that gets its first images through this tile is laid out: by auto design, or
  // with layout preset 0.
  bool AutoDesignWhenPopulated = true;
  // A single page lies against the tile's right edge (true) or its left edge (false).
  bool RightAlignSingles() const { return mRightAlignSingles; }
  void SetRightAlignSingles(bool value);

  // ---- invalidation
  // Drops the page's thumbnail, so that the next paint renders the page afresh.
  void Invalidate() override;
  using FlatUIObject::Invalidate;

  // ---- operations
  void MakeMenuItems() override;
  void PositionCanvas() override;
  // A new automatic layout, chosen at random, over the images the page holds.
  virtual void AutoDesign(MiniMenuButton* button);

 protected:
  KorvoCanvasPtr ConstructCanvas() override;
  void HandleOpen() override;
  // The window delivers a drop only where a drag over it was answered: the tile answers for
  // the drops it would take itself, those its canvas does not.
  bool HandleDragEnter(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDragOver(int x, int y, plat::DragItem& item, int action) override;
  void HandleDragExit(int x, int y, plat::DragItem& item, int action) override;
  // Images or a frame dragged within this application: a blank tile makes a new spread of
  // them, a page tile without images is filled. The result says whether a page took them.
  bool HandleDropObject(plat::DragItem& item, int action) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // Deals the page's images anew over the same zones and selects the tile.
  void ShufflePage(MiniMenuButton* button);
  // Images or a frame dragged within this application, over the blank tile or a page that
  // holds no frames yet.
  bool TakesDrop(const plat::DragItem& item);
  // Files dragged in from a file manager, over the blank tile.
  bool TakesFiles(const plat::DragItem& item) const;
  // Puts the dropped images or frame on the page, then lays the page out.
  bool FillPage(plat::DragItem& item, int action);
  AlbumPagePtr Page() const;
  // Fits the canvas inside the tile and places it there.
  void FitCanvas();
  // Binds a menu action to this tile without keeping it alive.
  MiniMenu::ActionDelegate Action(void (AlbumPlannerPage::*operation)(MiniMenuButton*));

  bool mRightAlignSingles = false;  // store of RightAlignSingles
};

using AlbumPlannerPagePtr = std::shared_ptr<AlbumPlannerPage>;
