#include "branding/StampraDZControl.h"

#include "canvas/CanvasPageLink.h"
#include "canvas/DropDownList.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/ShadowMenuItem.h"
#include "canvas/StrokeMenuItem.h"
#include "canvas/SubMenuPanel.h"
#include "projects/History.h"
#include "shell/Pictures.h"

StampraDZControl::StampraDZControl(const DropZonePtr& zone, const StampraLookPtr& look)
    : DropZoneControl(zone, look) {
  DisableBorder = true;
  TopOffset = 7;
  MenuOnTop = false;
  // The drop-zone control's event is this control's to pass on; the owner binds this one.
  // The relay lives in this control, so it never outlives it.
  DropZoneControl::OnCanvasSizeChanged.Bind([this] { OnCanvasSizeChanged.Raise(); });
  // The base placed the control over the zone alone; it covers the zone's whole canvas.
  ResyncPosition();
}

std::string StampraDZControl::ZoneKey(const char* action) const {
  auto zone = HandledDZ();
  return (zone && zone->Id ? zone->Id->GuidString() : std::string()) + action;
}

// ---- placement

void StampraDZControl::ResyncPosition() {
  auto zone = HandledDZ();
  auto canvas = zone ? zone->ParentCanvas() : nullptr;
  if (!canvas) return;
  ResetPosition(0, 0, canvas->CanvasWidth(), canvas->CanvasHeight());
}

// ---- the bar

void StampraDZControl::AddMenuItems() {
  Menu->AddImageButton(Pictures::editimageicon(), ButtonAction(&StampraDZControl::EditExternally),
                       kEditExternalToolTip());
  Menu->AddImageButton(Pictures::Canvasbackground(),
                       ButtonAction(&StampraDZControl::BackColorButton), kBackColorToolTip());
  Menu->AddImageButton(Pictures::Imagezoneblackandwhite(),
                       ButtonAction(&StampraDZControl::BWButton), kColorFilterToolTip());
  Menu->AddImageButton(Pictures::Dropzoneedit(), ButtonAction(&StampraDZControl::Edit),
                       kEditToolTip());
}

// ---- the stroke and shadow drop-down

void StampraDZControl::Edit(MiniMenuButton& button) {
  if (DropDown() && DropDown()->IdString == kStyleId) {
    SetDropDown(nullptr);
    return;
  }
  auto zone = HandledDZ();
  auto look = HandledLook();
  if (!zone || !look) return;
  // Any logo or text control of the canvas closes; this control is no selection of it.
  auto link = std::dynamic_pointer_cast<CanvasPageLink>(zone->ParentCanvas());
  if (auto* canvas = link ? link->Canvas() : nullptr) canvas->DeselectAll();

  auto panel = std::make_shared<SubMenuPanel>();
  SetDropDown(panel);
  panel->IdString = kStyleId;
  panel->SetTop(Menu->Height() + SubMenuPanel::kMenuGap);
  panel->SetWidth(kStyleWidth);
  panel->SetLeft(DropDownList::LeftUnder(*this, button, kStyleWidth));
  AddStrokeRow(*panel, *look);
  AddShadowRow(*panel, *look);
}

void StampraDZControl::AddStrokeRow(SubMenuPanel& panel, const StampraLook& look) {
  auto stroke = std::make_shared<StrokeMenuItem>();
  stroke->SetWidth(panel.Width());
  stroke->OnWeightChanged.Bind(RowAction(stroke, &StampraDZControl::StrokeWeightChanged));
  stroke->OnColorChanged.Bind(RowAction(stroke, &StampraDZControl::StrokeColorChanged));
  panel.AddChild(stroke);
  // The look's values, not the zone's: the zone shows them only from the next paint.
  stroke->SetWeight(look.KeylineThickness);
  stroke->SetColor(look.KeylineColor);
}

void StampraDZControl::AddShadowRow(SubMenuPanel& panel, const StampraLook& look) {
  auto shadow = std::make_shared<ShadowMenuItem>();
  shadow->SetWidth(panel.Width());
  shadow->OnOpacityChanged.Bind(RowAction(shadow, &StampraDZControl::ShadowOpacityChanged));
  shadow->OnDistanceChanged.Bind(RowAction(shadow, &StampraDZControl::ShadowDistanceChanged));
  shadow->OnBlurChanged.Bind(RowAction(shadow, &StampraDZControl::ShadowBlurChanged));
  shadow->OnColorChanged.Bind(RowAction(shadow, &StampraDZControl::ShadowColorChanged));
  shadow->OnDirectionChanged.Bind(RowAction(shadow, &StampraDZControl::ShadowDirectionChanged));
  panel.AddChild(shadow);
  shadow->SetBlur(look.DropShadowBlur);
  shadow->SetColor(look.DropShadowColor);
  shadow->SetDirection(look.DropShadowDirection);
  shadow->SetDistance(look.DropShadowDistance);
  shadow->SetOpacity(look.DropShadowAmount);
}

// ---- the look's border and extension, each an undo step keyed by the zone

void StampraDZControl::BackSpacingChanged(StampraBGMenuItem& item, double value) {
  if (!HandledLook()) return;
  History::Instance().TakeSnapshot(ZoneKey(" BackSpacing"));
  DropZoneControl::BackSpacingChanged(item, value);
}

void StampraDZControl::ExtensionDirectionChanged(StampraExtensionMenuItem& item,
                                                 StampraLook::Extension side) {
  if (!HandledLook()) return;
  History::Instance().TakeSnapshot(ZoneKey(" Extension"));
  DropZoneControl::ExtensionDirectionChanged(item, side);
}

void StampraDZControl::ExtensionSizeChanged(StampraExtensionMenuItem& item, double value) {
  if (!HandledLook()) return;
  History::Instance().TakeSnapshot(ZoneKey(" Extension"));
  DropZoneControl::ExtensionSizeChanged(item, value);
}
