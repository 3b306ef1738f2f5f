#pragma once
// The planner mode of the album module: every page of the album (cover, single first and
// last pages, spreads) as a tile in album order, plus one blank tile on which dropped images
// make a new spread. The blank tile is the last tile, except when the album ends with a
// single page: then it stands just before that page's tile, so every tile before it has the
// index its page has in Album::Pages and the trailing single page's tile one more.
//
// Every move, creation and deletion of a tile is mirrored in Album::Pages at once; the
// planner changes only the order of that list and never writes PageIndex (the album numbers
// its pages when it is saved). Only spreads move: a drag puts the spread at the index of the
// spread under it and shifts the pages in between, it never exchanges two pages.
//
// A rebuild makes a canvas for every page, so SyncToProject first checks by identity
// whether the tiles already mirror the album and then does nothing. Main thread only.

#include <memory>

#include "album/Album.h"
#include "album/AlbumLayoutArray.h"
#include "album/AlbumPlannerPage.h"
#include "home/GenericPlannerView.h"

class AlbumPlannerView : public GenericPlannerView {
 public:
  // ---- construction
  AlbumPlannerView();

  // ---- the album shown
  // The planner's item seen as an album; null when none is set or the item is no album.
  AlbumPtr CurrentAlbum() const;
  void SetCurrentAlbum(const AlbumPtr& album);
  // Shows the album, rebuilding the tiles only when they are out of step with it.
  void SetAlbum(const AlbumPtr& album);
  // Rebuilds the tiles from the album when they are out of step, or always with force
  // (after an undo, a redo or a change of the album's size, when the page objects are new
  // or their pictures stale). Nothing happens without an album.
  void SyncToProject(bool force);
  using GenericPlannerView::SyncToProject;

  // ---- auto design of pages filled in the planner
  bool AutoDesignNewPages() const { return mAutoDesignNewPages; }
  // Reaches every tile present, the blank tile included, and every tile made later.
  void SetAutoDesignNewPages(bool value);

  // ---- layout
  // Lays the tiles out, places single pages against their outer side and numbers the
  // tiles. Nothing happens without an album or before the planner has opened.
  void PositionPages(const GenericPlannerPagePtr& dragged) override;
  // Hides the layout picker and shows every tile.
  void ResetView() override;
  // Cover, Page n for a single page, Pages n-(n+1) for a spread; the blank tile is empty.
  void NumberPages();

  // The layout picker, shown over the planner for one tile; made when the planner opens.
  AlbumLayoutArrayPtr LayoutPicker() const { return PlannerLayoutsArray; }

 protected:
  void AddHandlersToPage(const GenericPlannerPagePtr& page) override;
  // Only spreads trade places, and only with spreads.
  bool CanSwapPages(const GenericPlannerPagePtr& dragged,
                    const GenericPlannerPagePtr& other) override;
  GenericPlannerPagePtr ConstructPage() override;
  void DeletePage(const GenericPlannerPagePtr& page) override;
  void PageCreated(const GenericPlannerPagePtr& page, const CanvasContentPtr& content) override;
  // Every tile has the proportions of a spread of the album's print size.
  double PageWHRatio() override;

  void HandleResized() override;

 private:
  // Whether the tiles hold exactly the album's pages in order, with the blank tile where it
  // belongs.
  bool InStep(const Album& album) const;
  // Removes every tile, with one layout pass at the end.
  void RemoveAllPages(bool clearCaches);
  void AlignSinglePages();
  void MakeLayoutPicker();
  void MovePageInAlbum(const GenericPlannerPagePtr& page, int index);
  void OnLayoutsButtonPressed(const GenericPlannerPagePtr& page);
  void OnLayoutSelected();
  // The album loaded in the project manager, which tile creation and deletion edit.
  static AlbumPtr LoadedAlbum();

  bool mAutoDesignNewPages = true;          // behind AutoDesignNewPages
  AlbumLayoutArrayPtr PlannerLayoutsArray;  // the layout picker, made on opening
};

using AlbumPlannerViewPtr = std::shared_ptr<AlbumPlannerView>;
