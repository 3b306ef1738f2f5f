// The zone control's edit drop-down: a tabbed panel of style, layout and per-line rows,
// filled from the zone (or the look edited with it), and the undoable edits they make.

#include <algorithm>

#include "canvas/AdvancedLayoutMenuItem.h"
#include "canvas/CanvasPageLink.h"
#include "canvas/DropDownList.h"
#include "canvas/DropZoneControl.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/LineCountMenuItem.h"
#include "canvas/LineTypeMenuItem.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/ShadowMenuItem.h"
#include "canvas/SpacingMenuItem.h"
#include "canvas/StrokeMenuItem.h"
#include "canvas/SubMenuTab.h"
#include "canvas/SubMenuTabbedPanel.h"
#include "projects/History.h"

namespace {

constexpr const char* kStyleId = "Style";
constexpr int kPanelWidth = 220;
constexpr int kAdvancedTabTextSize = 11;
// The most lines a zone offers on a page whose height follows its content.
constexpr int kDynamicHeightMaxLines = 5;

// A zone without a parent canvas counts as one on a fixed page, so it gets the line type row and
// no kDynamicHeightMaxLines cap.
bool OnDynamicCanvas(const DropZone& zone) {
  auto canvas = zone.ParentCanvas();
  return canvas && canvas->DynamicHeightMode();
}

// A shadow change repaints the page without laying the zone out again.
void RepaintCanvasOf(const DropZone& zone) {
  // A cast of a null pointer gives null, so a zone without a canvas, or with one that is no
  // CanvasPageLink, ends here with nothing repainted.
  auto link = std::dynamic_pointer_cast<CanvasPageLink>(zone.ParentCanvas());
  if (auto* canvas = link ? link->Canvas() : nullptr) canvas->Invalidate();
}

// Zero stands for rows and any other value for columns, the same test AddLayoutRows uses for the
// line type row, so the two rows agree.
void ShowLineStyle(LineCountMenuItem& row, const DropZone& zone) {
  if (zone.LineStyle != 0)
    row.SetColumns();
  else
    row.SetRows();
}

}  // namespace

void DropZoneControl::Edit(MiniMenuButton& button) {
  // A second press closes the panel. This is tested before the zone, so an open panel can be
  // closed even when no zone is handled any more.
  if (DropDown() && DropDown()->IdString == kStyleId) {
    SetDropDown(nullptr);
    return;
  }
  auto zone = HandledDZ();
  if (!zone) return;
  auto panel = std::make_shared<SubMenuTabbedPanel>();
  SetDropDown(panel);
  panel->IdString = kStyleId;
  panel->SetTop(Menu->Height() + SubMenuPanel::kMenuGap);
  panel->SetWidth(kPanelWidth);
  panel->SetLeft(DropDownList::LeftUnder(*this, button, kPanelWidth));
  panel->AddTab(kStyleTab(), -1);
  panel->AddTab(kLayoutTab(), -1);
  panel->AddTab(kAdvancedTab(), kAdvancedTabTextSize);
  AddStyleRows(*panel->GetTab(kStyleTab()), *zone);
  AddLayoutRows(*panel->GetTab(kLayoutTab()), *zone);

  // Kept in a member because the layout edits load the zone into this row again after a new
  // layout. The handler is bound after the first SetDropZone, so nothing raised by that first load
  // would reach it.
  AdvancedLayout = std::make_shared<AdvancedLayoutMenuItem>();
  AdvancedLayout->SetWidth(panel->Width());
  AdvancedLayout->SetDropZone(zone);
  panel->AddToTab(AdvancedLayout, kAdvancedTab());
  AdvancedLayout->OnCanvasSizeChanged.Bind(
      RowHandler(AdvancedLayout, &DropZoneControl::PassOnCanvasSizeChanged));
}

// With a look, the spacing, stroke weight and shadow values start from the look, since drawing
// puts those on the zone; without one they start from the zone.
void DropZoneControl::AddStyleRows(SubMenuPanel& page, const DropZone& zone) {
  auto look = HandledLook();
  const int width = page.Width();

  auto spacing = std::make_shared<SpacingMenuItem>();
  spacing->SetWidth(width);
  spacing->OnValueChanged.Bind(RowHandler(spacing, &DropZoneControl::SpacingChanged));
  page.AddChild(spacing);
  // The row takes the fraction but reports thousandths: 0.02 is set here, and the same setting
  // comes back to SpacingChanged as 20.
  spacing->SetValue(look ? look->ImageSpacing : zone.ImageBuffer());

  auto stroke = std::make_shared<StrokeMenuItem>();
  stroke->SetWidth(width);
  stroke->OnWeightChanged.Bind(RowHandler(stroke, &DropZoneControl::StrokeWeightChanged));
  stroke->OnColorChanged.Bind(RowHandler(stroke, &DropZoneControl::StrokeColorChanged));
  page.AddChild(stroke);
  stroke->SetWeight(look ? look->KeylineThickness : zone.EffectiveKeylineThickness());
  // The swatch starts from the zone's keyline colour, also when a look is edited.
  stroke->SetColor(zone.EffectiveKeylineColor());

  auto shadow = std::make_shared<ShadowMenuItem>();
  shadow->SetWidth(width);
  shadow->OnOpacityChanged.Bind(RowHandler(shadow, &DropZoneControl::ShadowOpacityChanged));
  shadow->OnDistanceChanged.Bind(RowHandler(shadow, &DropZoneControl::ShadowDistanceChanged));
  shadow->OnBlurChanged.Bind(RowHandler(shadow, &DropZoneControl::ShadowBlurChanged));
  shadow->OnColorChanged.Bind(RowHandler(shadow, &DropZoneControl::ShadowColorChanged));
  shadow->OnDirectionChanged.Bind(RowHandler(shadow, &DropZoneControl::ShadowDirectionChanged));
  page.AddChild(shadow);
  shadow->SetBlur(look ? look->DropShadowBlur : zone.DropShadowBlur);
  shadow->SetColor(look ? look->DropShadowColor : zone.DropShadowColor);
  shadow->SetDirection(look ? look->DropShadowDirection : zone.DropShadowDirection);
  shadow->SetDistance(look ? look->DropShadowDistance : zone.DropShadowDistance);
  shadow->SetOpacity(look ? look->DropShadowAmount : zone.DropShadowAmount);
}

// Reads the zone alone, also when a look is edited, because the layout edits do not write the
// look.
void DropZoneControl::AddLayoutRows(SubMenuPanel& page, const DropZone& zone) {
  const bool dynamic = OnDynamicCanvas(zone);
  const int width = page.Width();

  // A page whose height follows its content offers no choice of line type.
  if (!dynamic) {
    auto lineType = std::make_shared<LineTypeMenuItem>();
    lineType->SetWidth(width);
    lineType->OnLineTypeChanged.Bind(RowHandler(lineType, &DropZoneControl::LineTypeChanged));
    page.AddChild(lineType);
    if (zone.LineStyle != 0)
      lineType->SetColumns();
    else
      lineType->SetRows();
  }

  auto lineCount = std::make_shared<LineCountMenuItem>();
  lineCount->SetWidth(width);
  lineCount->OnValueChanged.Bind(RowHandler(lineCount, &DropZoneControl::LineCountChanged));
  lineCount->OnLockChanged.Bind(RowHandler(lineCount, &DropZoneControl::LineCountLockChanged));
  page.AddChild(lineCount);
  ShowLineStyle(*lineCount, zone);
  lineCount->SetValue(zone.LineCount);
  if (zone.DynamicLineCount)
    lineCount->SetUnlocked();
  else
    lineCount->SetLocked();
  // No more lines than images: 8 frames allow 8 lines on a fixed page and min(8, 5) = 5 on a
  // dynamic one, while 3 frames allow 3 on both. The cast gives std::min two arguments of the same
  // type.
  int maximum = static_cast<int>(zone.ImageFrames.size());
  if (dynamic) maximum = std::min(maximum, kDynamicHeightMaxLines);
  // The row still offers one line for a zone without images.
  lineCount->SetMaxLineCount(maximum);
  // Kept so that LineTypeChanged can switch this row between rows and columns while the panel is
  // open.
  LCMenuItem = lineCount;
}

// ---- style edits: the look first (drawing copies it onto the zone), then the zone

void DropZoneControl::SpacingChanged(SpacingMenuItem&, double value) {
  auto zone = HandledDZ();
  if (!zone) return;
  // The row reports thousandths of the shorter side.
  const double fraction = value / 1000;
  History::Instance().TakeSnapshot(UndoKey(" Spacing"));
  // Writing only the zone would not last, because the next drawing copies the look's old spacing
  // over it. A reported 15 is stored on both as 0.015.
  if (auto look = HandledLook()) look->ImageSpacing = fraction;
  zone->SetImageBuffer(fraction);
  zone->Invalidate();
  CanvasSizeChangedOnDynamicCanvas();
}

void DropZoneControl::StrokeWeightChanged(StrokeMenuItem&, double weight) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" StrokeWeight"));
  if (auto look = HandledLook()) look->KeylineThickness = weight;
  zone->SetKeylineThickness(weight);
  zone->Invalidate();
}

void DropZoneControl::StrokeColorChanged(StrokeMenuItem&, plat::Color color) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot("");
  // AddStyleRows reads the swatch from the zone even with a look, so both must get the colour for
  // a reopened panel to show what is drawn.
  if (auto look = HandledLook()) look->KeylineColor = color;
  zone->SetKeylineColor(color);
  zone->Invalidate();
}

// Blur, colour and opacity go through the zone's setters, while direction and distance are written
// straight to their fields, because only the latter two leave the cached shadow as it is.
void DropZoneControl::ShadowBlurChanged(ShadowMenuItem&, double blur) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" ShadowBlur"));
  if (auto look = HandledLook()) look->DropShadowBlur = blur;
  zone->SetDropShadowBlur(blur);
  RepaintCanvasOf(*zone);
}

void DropZoneControl::ShadowColorChanged(ShadowMenuItem&, plat::Color color) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" ShadowColor"));
  if (auto look = HandledLook()) look->DropShadowColor = color;
  zone->SetDropShadowColor(color);
  RepaintCanvasOf(*zone);
}

void DropZoneControl::ShadowDirectionChanged(ShadowMenuItem&, double radians) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" ShadowDirection"));
  if (auto look = HandledLook()) look->DropShadowDirection = radians;
  // The cached shadow does not depend on where it falls.
  zone->DropShadowDirection = radians;
  RepaintCanvasOf(*zone);
}

void DropZoneControl::ShadowDistanceChanged(ShadowMenuItem&, double distance) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" ShadowDistance"));
  if (auto look = HandledLook()) look->DropShadowDistance = distance;
  // Distance only shifts the finished shadow, as direction does, so the plain field is enough and
  // a repaint shows it.
  zone->DropShadowDistance = distance;
  RepaintCanvasOf(*zone);
}

void DropZoneControl::ShadowOpacityChanged(ShadowMenuItem&, double opacity) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" ShadowOpacity"));
  if (auto look = HandledLook()) look->DropShadowAmount = opacity;
  zone->SetDropShadowAmount(opacity);
  RepaintCanvasOf(*zone);
}

// ---- layout edits: the zone only, laid out at once so the per-line row can follow

void DropZoneControl::LineTypeChanged(LineTypeMenuItem&, const std::string& type) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot("");
  // Any text other than kRowsRow selects columns, so a further line type would need its own case
  // here.
  zone->LineStyle = type == LineTypeMenuItem::kRowsRow ? 0 : 1;
  if (LCMenuItem) ShowLineStyle(*LCMenuItem, *zone);
  zone->Invalidate();
  zone->GenerateLayout();
  // Loaded after GenerateLayout, so that the row follows the lines just made and not the old ones.
  // No canvas size call comes after it, since the line type row is not built on a dynamic page.
  if (AdvancedLayout) AdvancedLayout->SetDropZone(zone);
}

void DropZoneControl::LineCountChanged(LineCountMenuItem&, int count) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" LineCount"));
  // Choosing a number also locks the count; with DynamicLineCount left true, GenerateLayout would
  // pick its own and the choice would be lost.
  zone->DynamicLineCount = false;
  zone->LineCount = count;
  // A new count frees every per-line image count.
  std::fill(zone->RowSizeLocked.begin(), zone->RowSizeLocked.end(), false);
  zone->Invalidate();
  zone->GenerateLayout();
  if (AdvancedLayout) AdvancedLayout->SetDropZone(zone);
  CanvasSizeChangedOnDynamicCanvas();
}

void DropZoneControl::LineCountLockChanged(LineCountMenuItem& row, bool locked) {
  auto zone = HandledDZ();
  if (!zone) return;
  if (locked) {
    // The count the last layout chose becomes the fixed one: nothing to undo or lay out.
    zone->DynamicLineCount = false;
  } else {
    History::Instance().TakeSnapshot(UndoKey(" Unlocked"));
    zone->DynamicLineCount = true;
    zone->Invalidate();
    zone->GenerateLayout();
    if (AdvancedLayout) AdvancedLayout->SetDropZone(zone);
  }
  CanvasSizeChangedOnDynamicCanvas();
  // Unlocking may have changed the count: a zone locked at 3 whose new layout picks 2 must show 2.
  // After locking, the same call writes back the count already in force.
  row.SetValue(zone->LineCount);
}
