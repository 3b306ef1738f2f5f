#pragma once
// One tile of the branding batch planner: a branded page drawn from its cached thumbnail,
// centred on a grey square, with a close button beside it and a contextual menu that
// removes this page or every selected page. The blank tile (no page) shows the add-images
// placeholder and offers no menu, so it can never be asked to remove itself.
//
// The canvas (a StampraCanvas) never draws on screen: the tile renders the page into the
// page's thumbnail only when it is missing or the canvas width has changed. A batch of
// hundreds of pages shows a few rows, so a tile builds its canvas and its menu when the
// planner first lays it out in view (or it is painted), not when it opens. The tile has no
// drag handle: batch pages keep their order. Drops pass through to the planner. Main thread
// only.

#include <memory>
#include <vector>

#include "branding/StampraPage.h"
#include "home/GenericPlannerPage.h"
#include "platform/Color.h"
#include "toolkit/Event.h"

class SMPlannerPage : public GenericPlannerPage {
 public:
  static constexpr const char* kDeleteToolTip = "Remove image from batch.";
  static constexpr const char* kEmptyPageToolTip =
      "Drag images here to include them in this batch of images to brand.";
  static constexpr const char* kRemoveImage = "Remove This Image";
  static constexpr const char* kRemoveMultipleImages = "Remove Selected Images";
  static constexpr plat::Color kPageBackground{0xD0808080u};

  // ---- construction
  // The blank tile.
  SMPlannerPage() = default;
  // The tile of a page of the batch.
  explicit SMPlannerPage(const StampraPagePtr& page);

  // ---- events bound by the planner
  Event<bool()> OnAreMultipleSelected;
  Event<void()> OnDeleteAllSelected;

  // ---- operations
  // Deferred: the tile opens without its canvas; see EnsureCanvas.
  void MakeCanvas() override {}
  // Builds the canvas and the menu of a page tile the first time it is needed, fitted to
  // the tile; the page's thumbnail is kept. Nothing for the blank tile.
  void EnsureCanvas();
  void MakeMenuItems() override;

 protected:
  KorvoCanvasPtr ConstructCanvas() override;
  bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) override;
  bool HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using SMPlannerPagePtr = std::shared_ptr<SMPlannerPage>;
