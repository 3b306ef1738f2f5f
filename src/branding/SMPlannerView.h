#pragma once
// The branding batch as a grid of square tiles: one tile per page of the current batch, in
// page order, then one blank tile that invites images to be dragged in. Images dropped from
// the library become new pages at the end of the batch, each with the default look of its
// orientation; tiles are removed one at a time or all selected tiles at once.
//
// Invariant kept by SyncToProject: tile i shows the very page object at index i of the
// batch's Pages, and the blank tile is last, so a tile index and a page index name the same
// page. A rebuild keeps the tiles of the pages still in the batch (a forced one, after an
// undo or a redo, makes every tile and thumbnail anew); the selection is carried over by page
// identity and the selection anchor is cleared when its page has gone. The blank tile is
// never selected and never removed.
//
// Nothing is saved: pages go to the batch, which is written with the project. Main thread
// only.

#include <memory>

#include "branding/Stampra.h"
#include "home/GenericPlannerView.h"
#include "images/Image.h"
#include "pages/StampraLook.h"

class SMPlannerPage;

class SMPlannerView : public GenericPlannerView {
 public:
  static constexpr const char* kDraggedImagesText = "DraggedImages";
  static constexpr int kMaxColumns = 7;
  static constexpr int kMinPageSide = 200;

  // ---- construction
  SMPlannerView();

  // ---- the looks new pages receive
  StampraLookPtr DefaultHLook;  // wider than high; null until InitializeDefaultLooks
  StampraLookPtr DefaultVLook;  // higher than wide, or square
  // One fresh default look, under the empty id, shared by both defaults.
  virtual void InitializeDefaultLooks();

  // ---- the batch shown
  // The planner's item seen as a batch; null when none is set or the item is another kind.
  std::shared_ptr<Stampra> CurrentStampra() const;
  void SetCurrentStampra(const std::shared_ptr<Stampra>& batch);
  // Shows the batch, rebuilding the tiles only when they are out of step with it.
  virtual void SetStampra(const std::shared_ptr<Stampra>& batch);
  // Rebuilds the tiles when they are out of step with the batch, or always with force,
  // which also drops every page's cached thumbnail (after an undo or a redo the pictures
  // may be stale). Nothing happens without a batch.
  virtual void SyncToProject(bool force);
  using GenericPlannerView::SyncToProject;

  // True when no tile shows this very image object.
  virtual bool ImageUnique(const ImagePtr& image) const;

  // ---- layout
  // Lays the grid out; nothing happens before the planner has opened and made its scroll
  // bar, so a batch may be set on a planner not yet shown.
  void PositionPages(const GenericPlannerPagePtr& dragged) override;

 protected:
  GenericPlannerPagePtr ConstructPage() override;
  // One tile's page leaves the grid and the batch; the blank tile stays.
  void DeletePage(const GenericPlannerPagePtr& page) override;
  // The blank tile never stays selected, whatever the click or the Shift range.
  void PageSelected(const GenericPlannerPagePtr& page) override;

  // Images dragged from the library ("DraggedImages"): one page per image not yet in the
  // batch, in drag order, then the grid scrolls to its end.
  bool HandleDragEnter(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDragOver(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDropObject(plat::DragItem& item, int action) override;
  void HandleResized() override;

 private:
  void ApplyPlannerSettings();
  // Takes the page out of the batch, found as the same object.
  void RemoveFromBatch(const CanvasContentPtr& page);
  // Binds the tile's own events to this planner.
  void BindTile(SMPlannerPage& tile);
  bool AreMultipleSelected() const;
  void DeleteAllSelected();
  // Whether tile i shows page i for every page and exactly one blank tile follows.
  bool InStep(const Stampra& batch) const;
  // Removes the tiles of the former list that the rebuilt list no longer holds, dropping
  // their pages' thumbnails when asked.
  void RemoveFormerTiles(const std::vector<GenericPlannerPagePtr>& former, bool clearThumbnails);
  // Marks the tiles whose pages were selected before the rebuild and points the anchor at
  // its page's tile, or at none.
  void RestoreSelection(const std::vector<CanvasContentPtr>& selected,
                        const CanvasContentPtr& anchor);
};

using SMPlannerViewPtr = std::shared_ptr<SMPlannerView>;
