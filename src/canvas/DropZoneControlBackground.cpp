// The zone control's background drop-down: the zone's own background and outer buffers,
// or, with a look, the look's background, border and canvas extension, and the edits
// they make.

#include "canvas/BackgroundMenuItem.h"
#include "canvas/DropDownList.h"
#include "canvas/DropZoneControl.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/StampraBGMenuItem.h"
#include "canvas/StampraExtensionMenuItem.h"
#include "projects/History.h"

namespace {

constexpr const char* kBackgroundId = "BackgroundColor";
constexpr int kPanelWidth = 220;
// The zone paints no background of its own.
constexpr plat::Color kNoBackground{0xFF000000u};

}  // namespace

// A null panel from Toggle leaves nothing to fill. A look takes precedence: a zone handled
// together with a look gets the look's two rows and not its own, and with neither the panel stays
// empty.
void DropZoneControl::BackColorButton(MiniMenuButton& button) {
  auto panel = DropDownList::Toggle(*this, kBackgroundId, button, kPanelWidth);
  if (!panel) return;
  if (auto look = HandledLook())
    AddLookBackgroundRows(*panel, *look);
  else if (auto zone = HandledDZ())
    AddZoneBackgroundRow(*panel, *zone);
}

// The zone is only read here, to fill in the row. The handlers carry no zone: each change asks
// HandledDZ again, so an edit goes to the zone handled at that moment.
void DropZoneControl::AddZoneBackgroundRow(SubMenuPanel& panel, const DropZone& zone) {
  auto row = std::make_shared<BackgroundMenuItem>();
  row->SetWidth(panel.Width());
  row->OnColorChanged.Bind(RowHandler(row, &DropZoneControl::BackColorChanged));
  row->OnHSpacingChanged.Bind(RowHandler(row, &DropZoneControl::BackHSpacingChanged));
  row->OnVSpacingChanged.Bind(RowHandler(row, &DropZoneControl::BackVSpacingChanged));
  panel.AddChild(row);
  row->SetColor(zone.BackgroundColor);
  row->SetHSpacing(zone.OuterBufferHorizontal);
  row->SetVSpacing(zone.OuterBufferVertical);
}

// BackColorChanged serves this row as well as the zone's own and tells the cases apart by
// HandledLook. Spacing, direction and size have handlers of their own that write the look.
void DropZoneControl::AddLookBackgroundRows(SubMenuPanel& panel, const StampraLook& look) {
  auto background = std::make_shared<StampraBGMenuItem>();
  background->SetWidth(panel.Width());
  background->OnColorChanged.Bind(RowHandler(background, &DropZoneControl::BackColorChanged));
  background->OnSpacingChanged.Bind(RowHandler(background, &DropZoneControl::BackSpacingChanged));
  panel.AddChild(background);
  background->SetColor(look.BackgroundColor);
  background->SetSpacing(look.Spacing);

  auto extension = std::make_shared<StampraExtensionMenuItem>();
  extension->SetWidth(panel.Width());
  extension->OnDirectionChanged.Bind(
      RowHandler(extension, &DropZoneControl::ExtensionDirectionChanged));
  extension->OnSizeChanged.Bind(RowHandler(extension, &DropZoneControl::ExtensionSizeChanged));
  panel.AddChild(extension);
  extension->SetSize(look.ExtensionAmount);
  extension->SetDirection(look.ExtensionSide);
}

void DropZoneControl::BackColorChanged(FlatUIObject&, plat::Color color) {
  auto zone = HandledDZ();
  if (!zone) return;
  // Taken before the first write, so the step holds the colour as it was; taken after it, undo
  // would bring back the new one.
  History::Instance().TakeSnapshot(UndoKey(" BackColor"));
  if (auto look = HandledLook()) {
    // The look paints the background behind its zones; the zone's own would cover it.
    look->BackgroundColor = color;
    zone->BackgroundColor = kNoBackground;
  } else {
    zone->BackgroundColor = color;
  }
  zone->Invalidate();
}

// Bound on the zone's own row, which is built when there is no look, so just the zone is written.
// The value is passed on as the row reports it, unscaled.
void DropZoneControl::BackHSpacingChanged(BackgroundMenuItem&, double value) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" HSpacing"));
  zone->SetOuterBufferHorizontal(value);
  zone->Invalidate();
}

void DropZoneControl::BackVSpacingChanged(BackgroundMenuItem&, double value) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" VSpacing"));
  zone->SetOuterBufferVertical(value);
  zone->Invalidate();
}

// The look's border and extension take no undo snapshot: they change the canvas's size,
// which the owner fits again on CanvasSizeChanged.

void DropZoneControl::BackSpacingChanged(StampraBGMenuItem&, double value) {
  // The look is what must exist here; the zone is optional and only repainted, so the size event
  // goes out without one too.
  auto look = HandledLook();
  if (!look) return;
  look->Spacing = value;
  if (auto zone = HandledDZ()) zone->Invalidate();
  // Raised last, so that a listener fitting the canvas reads the new spacing.
  OnCanvasSizeChanged.Raise();
}

// No zone is repainted here, unlike for the border: the event is all that follows the write.
void DropZoneControl::ExtensionDirectionChanged(StampraExtensionMenuItem&,
                                                StampraLook::Extension side) {
  auto look = HandledLook();
  if (!look) return;
  look->ExtensionSide = side;
  OnCanvasSizeChanged.Raise();
}

void DropZoneControl::ExtensionSizeChanged(StampraExtensionMenuItem&, double value) {
  auto look = HandledLook();
  if (!look) return;
  look->ExtensionAmount = value;
  OnCanvasSizeChanged.Raise();
}
