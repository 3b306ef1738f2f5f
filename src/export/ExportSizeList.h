#pragma once
// A framed, scrollable list of export sizes, one ExportSizeListEntry a row, the most
// recently added at the top. A size equal to a listed one (same format, long edge and
// quality; resolution and date do not count) is not added twice. A click on a row raises
// SizeClicked with that row's own size object and is consumed; what it means is the owner's
// business. The list holds the owner's sizes and stores nothing.
//
// Made with make_shared, placed with Reposition and added to its parent, which opens it;
// sizes are added only after that. Children, bottom to top: the layer that holds and
// scrolls the rows, the vertical scroll bar over the rows' rightmost kScrollbarWidth pixels,
// and a frame layer that only paints. Main thread only.

#include <memory>
#include <vector>

#include "database/BatchExportSize.h"
#include "export/ExportSizeListEntry.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIScrollbar.h"

class ExportSizeList : public FlatUIObject {
 public:
  static constexpr int kScrollbarWidth = 6;

  // ---- construction
  ExportSizeList() = default;

  // ---- sizes
  // Adds a row at the top unless an equal size is listed already.
  virtual void AddSize(const BatchExportSizePtr& size);
  // Removes the row of an equal size (the last one, counting from the top), if any.
  virtual void RemoveSize(const BatchExportSizePtr& size);

  // The rows in display order, index 0 at the top. Owners read it; they do not change it.
  std::vector<ExportSizeListEntryPtr> ListEntries;

  // ---- scrolling
  // The scroll bar's value handler: the rows move up by the value.
  virtual void OnScroll(int value);

  // ---- events that owners bind
  Event<void(const BatchExportSizePtr& size)> OnSizeClicked;

 protected:
  // Adds the vertical delta to the scroll bar's value; never counts as handled.
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  // Builds the row layer, the scroll bar and the frame layer.
  void HandleOpen() override;
  // White under everything.
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // Back to the top, each row under the one before, then the scroll range.
  void ArrangeChildren();
  // A thin dark outline with a shadow fading downwards from the top edge.
  void DrawFrame(plat::Graphics& g);
  bool ListEntryClicked(const ExportSizeListEntryPtr& row);
  bool SizeIsRedundant(const BatchExportSize& size) const;
  static bool SameSize(const BatchExportSize& a, const BatchExportSize& b);
  // One row's height more than the rows need, so an empty row shows below the last one
  // when scrolled to the end.
  void UpdateScrollbar();

  FlatUIObjectPtr ChildLayer;    // holds the rows, clipped, and is scrolled
  FlatUIScrollbarPtr Scrollbar;  // vertical, at the right edge
  FlatUIObjectPtr mFrameLayer;   // topmost; paints the frame and takes no input
};

using ExportSizeListPtr = std::shared_ptr<ExportSizeList>;
