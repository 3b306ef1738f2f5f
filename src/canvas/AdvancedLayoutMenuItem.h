#pragma once
// The drop-down row that sets how many images each line of a drop zone holds: one line
// control per line of the zone, top to bottom, 24 pixels each. Unlike the other rows it
// writes the zone itself (RowSizes, RowSizeLocked, DynamicLineCount), lays the zone out at
// once after every change and shows the counts the layout left. It takes no undo snapshot.
//
// The owner sets Width, adds the row to its panel and calls SetDropZone with the zone (again
// after the zone's line count or type changed elsewhere, which rebuilds every line control).
// The zone is laid out on the canvas it is bound to. OnCanvasSizeChanged follows every change while
// the canvas is in dynamic-height mode. The editor reads only lines that exist in both of the
// zone's lists and among its controls. Main thread only.

#include <memory>
#include <vector>

#include "canvas/AdvancedLayoutLine.h"
#include "canvas/SubMenuItem.h"
#include "pages/DropZone.h"

class AdvancedLayoutMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kToolTip = "Adjust the number of images in each column or row.";

  // ---- construction
  AdvancedLayoutMenuItem() = default;

  // ---- the zone
  // Shows the zone's lines. While the zone is bound to no canvas the editor still writes the
  // zone's lists, but cannot lay the zone out: the next paint of a canvas does.
  virtual void SetDropZone(const DropZonePtr& zone);

  const std::vector<AdvancedLayoutLinePtr>& Lines() const { return mLines; }

  // ---- events that owners bind
  Event<void()> OnCanvasSizeChanged;

 protected:
  void HandleOpen() override;

 private:
  void LockChanged(AdvancedLayoutLine& line, bool locked);
  void ValueChanged(AdvancedLayoutLine& line, int value);
  // Lays the zone out after a change, refreshes the lines and tells the owner.
  void ZoneChanged();
  void UpdateValues();
  // The lines the zone's lists and the controls both have.
  std::size_t LineSpan() const;

  DropZonePtr HandledDZ;                      // the zone being edited
  std::vector<AdvancedLayoutLinePtr> mLines;  // line i edits line i of the zone
};

using AdvancedLayoutMenuItemPtr = std::shared_ptr<AdvancedLayoutMenuItem>;
