#pragma once
// The page-overview grid: the pages of one project item as tiles in rows of up to
// MaxColumns columns, scrolled vertically by its own scroll bar and the wheel. It keeps a
// selection of tiles (plain click, toggling click, Shift range), shows a tile's menu while
// the pointer is over it, reorders tiles dragged by their handle, removes a tile that asks
// to be deleted, and adds a blank tile after a blank tile that has just received a page.
//
// The view keeps no model: the album and branding planners fill Pages in SyncToProject,
// give the page proportions (PageWHRatio) and the swap rule (CanSwapPages), and write
// reorders, deletions and new pages back to their item from the events and operations.
//
// The view handles the base Open, MouseMove, MouseWheel and Paint itself (final); its own
// Open is OnOpen, raised once the scroll bar exists. Main thread only.

#include <memory>
#include <vector>

#include "home/GenericPlannerPage.h"
#include "pages/CanvasContent.h"
#include "projects/ProjectItem.h"
#include "toolkit/Event.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIScrollbar.h"

class GenericPlannerView : public FlatUIObject {
 public:
  static constexpr int kGap = 50;  // between tiles, and the left and top margins
  static constexpr int kScrollbarWidth = 10;
  static constexpr int kScrollbarTop = 50;
  static constexpr int kScrollbarShownAbove = 5;
  static constexpr int kFrameWidth = 4;  // the selection frame, just outside the tile
  // A tile is at most this many times as high as it is wide: a taller page is shown
  // letterboxed inside it, so a very tall page never makes a tile (and a thumbnail) of
  // unbounded height.
  static constexpr double kMaxTileTallness = 2.0;

  GenericPlannerView() = default;

  ProjectItemPtr CurrentSubProject;  // set and read by subclasses
  int MaxColumns = 4;
  int MinPageHeight = 175;
  int MinPageWidth = 300;
  bool Multiselect = false;
  std::vector<GenericPlannerPagePtr> Pages;  // display order, which is the page order
  FlatUIScrollbarPtr Scrollbar;              // made on opening

  // The selection's anchor; stored without a range check, -1 is none.
  int SelectedPageIndex() const { return mSelectedPageIndex; }
  void SetSelectedPageIndex(int index);
  // The anchor tile's page, or null when the anchor is outside Pages.
  CanvasContentPtr SelectedPage() const;

  Event<void(int index)> OnPageDoubleClicked;
  Event<void(const GenericPlannerPagePtr& page, int newIndex)> OnPageIndexChanged;

  // ---- public operations
  // Lays the grid out; a dragged tile stays where the pointer holds it and moves in Pages
  // when its centre rests on a tile it may trade places with.
  virtual void PositionPages(const GenericPlannerPagePtr& dragged);
  virtual void ResetView();
  virtual int SelectedPageCount() const;
  virtual void SyncToProject() {}

 protected:
  void HandleOpen() final;
  void HandleMouseMove(int x, int y) final;
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) final;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) final;

  virtual void AddHandlersToPage(const GenericPlannerPagePtr& page);
  virtual bool CanSwapPages(const GenericPlannerPagePtr& dragged,
                            const GenericPlannerPagePtr& other);
  virtual GenericPlannerPagePtr ConstructPage();
  virtual void DeletePage(const GenericPlannerPagePtr& page);
  virtual void HidePages();
  virtual GenericPlannerPagePtr MakeBlankPage();
  virtual void PageCreated(const GenericPlannerPagePtr& page, const CanvasContentPtr& content);
  virtual void PageDoubleClicked(const GenericPlannerPagePtr& page);
  virtual void PageSelected(const GenericPlannerPagePtr& page);
  virtual double PageWHRatio() { return 1.0; }
  virtual void RemovePage(const GenericPlannerPagePtr& page);
  virtual void ScrollbarValueChanged(FlatUIScrollbar& bar, int value);
  virtual void ShowPages();

  // The index of the tile in Pages, or -1.
  int IndexOf(const GenericPlannerPagePtr& page) const;

 private:
  struct GridSize {
    int lastColumn;  // the grid has lastColumn + 1 columns
    int width;
    int height;
  };
  GridSize FindGridSize();
  // The page proportion the tiles take: a ratio that is no number or no proportion (a page
  // of no pixels) gives square tiles; one beyond the limits of a page is held at them.
  double TileRatio();
  void UpdateScrollbar(int lastRow, int tileHeight);

  int mSelectedPageIndex = -1;
};

using GenericPlannerViewPtr = std::shared_ptr<GenericPlannerView>;
