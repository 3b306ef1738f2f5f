#pragma once
// The editing control of the branded image in the branding designer. The designer adds it
// to its canvas as a plain child (not as the canvas's selection) for the page's zone and
// the look being designed, and keeps it while it shows the page. It covers the whole
// canvas, draws no frame and takes no press, so a press reaches the canvas and can select
// the look's logo or a text; it only carries a bar of four buttons just above the canvas:
// edit the images externally, the look's background with its border and canvas extension,
// the colour filter, and the stroke and drop shadow.
//
// Every edit goes to the look and to the zone (the drop-zone control's handlers), so the
// canvas shows it at once, and takes its undo snapshot keyed by the zone's id first; the
// border and extension edits too (" BackSpacing", " Extension"), so a later undo cannot
// drop them. Edits that change the branded canvas's size raise CanvasSizeChanged, on which
// the designer fits its canvas again. Zone and look are held weakly. Main thread only.

#include <memory>
#include <string>

#include "canvas/DropZoneControl.h"
#include "toolkit/Event.h"

class StampraDZControl final : public DropZoneControl {
 public:
  static constexpr const char* kStyleId = "Style";
  static constexpr int kStyleWidth = 220;

  // ---- construction
  // A control for the zone and the look, covering the zone's canvas at once.
  StampraDZControl(const DropZonePtr& zone, const StampraLookPtr& look);

  // The branded canvas may have changed its size (border, extension side or size). This
  // control's own event: the drop-zone control's event of the same name is passed on here.
  Event<void()> OnCanvasSizeChanged;

  // ---- placement
  // Covers the whole canvas of the zone, the look's areas around the image included;
  // nothing once the zone is gone.
  void ResyncPosition() override;

  // ---- the bar's actions
  // Opens the stroke and shadow drop-down, started from the look's values, or closes it.
  void Edit(MiniMenuButton& button) override;

 protected:
  void AddMenuItems() override;
  void BackSpacingChanged(StampraBGMenuItem& item, double value) override;
  void ExtensionDirectionChanged(StampraExtensionMenuItem& item,
                                 StampraLook::Extension side) override;
  void ExtensionSizeChanged(StampraExtensionMenuItem& item, double value) override;

 private:
  // A handler that runs the control's operation with the row while both are alive.
  template <typename Row, typename Param, typename... Values>
  auto RowAction(const std::shared_ptr<Row>& row,
                 void (DropZoneControl::*operation)(Param&, Values...)) {
    std::weak_ptr<FlatUIObject> control = weak_from_this();
    std::weak_ptr<Row> weakRow = row;
    return [this, control, weakRow, operation](Values... values) {
      const auto keepControl = control.lock();
      const auto keepRow = weakRow.lock();
      if (keepControl && keepRow) (this->*operation)(*keepRow, values...);
    };
  }
  // A bar button's handler running the control's operation while the control is alive.
  template <typename Owner>
  MiniMenu::ActionDelegate ButtonAction(void (Owner::*operation)(MiniMenuButton&)) {
    std::weak_ptr<FlatUIObject> control = weak_from_this();
    return [this, control, operation](MiniMenuButton& button) {
      if (auto alive = control.lock()) (this->*operation)(button);
    };
  }
  // The zone's id followed by the action, as the zone's other edits key their snapshots.
  std::string ZoneKey(const char* action) const;
  void AddStrokeRow(SubMenuPanel& panel, const StampraLook& look);
  void AddShadowRow(SubMenuPanel& panel, const StampraLook& look);
};
using StampraDZControlPtr = std::shared_ptr<StampraDZControl>;
