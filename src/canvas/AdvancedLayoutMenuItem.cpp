/*
 * Shows a drop zone's line sizes and locks as a stack of line controls and writes the user's
 * changes back to the zone. SetDropZone must come first, with a zone that is not null, as the
 * other methods use HandledDZ untested. A change goes from the control into the zone's lists, then
 * ZoneChanged lays the zone out again and UpdateValues copies the result to the controls. The
 * controls' setters raise nothing, so this refresh does not start another round.
 */
#include "canvas/AdvancedLayoutMenuItem.h"

#include <algorithm>

#include "canvas/WeakHandler.h"

void AdvancedLayoutMenuItem::HandleOpen() { ToolTip = kToolTip; }

void AdvancedLayoutMenuItem::SetDropZone(const DropZonePtr& zone) {
  HandledDZ = zone;
  // Closes from a copy, so the loop does not depend on what closing does to mLines.
  for (const auto& line : std::vector<AdvancedLayoutLinePtr>(mLines)) line->Close();
  mLines.clear();

  const std::size_t count = std::min(zone->RowSizes.size(), zone->RowSizeLocked.size());
  int top = 0;
  for (std::size_t i = 0; i < count; ++i) {
    auto line = std::make_shared<AdvancedLayoutLine>();
    line->SetWidth(Width());
    line->Index = int(i);
    line->SetTop(top);
    mLines.push_back(line);
    // Adding the line opens it, which creates the controls SetValue needs and sets the height
    // added to top below.
    AddChild(line);
    line->SetValue(zone->RowSizes[i], zone->RowSizeLocked[i]);
    line->OnLockChanged.Bind(WeakHandler(this, &AdvancedLayoutMenuItem::LockChanged));
    line->OnValueChanged.Bind(WeakHandler(this, &AdvancedLayoutMenuItem::ValueChanged));
    top += line->Height();
  }
  SetHeight(top);
  UpdateValues();
}

std::size_t AdvancedLayoutMenuItem::LineSpan() const {
  const auto& zone = *HandledDZ;
  // A new layout can leave the zone with a line count that differs from the controls built, so the
  // loops stop at the shortest of the four. A negative LineCount counts as 0.
  return std::min({std::size_t(std::max(0, zone.LineCount)), zone.RowSizes.size(),
                   zone.RowSizeLocked.size(), mLines.size()});
}

void AdvancedLayoutMenuItem::UpdateValues() {
  const auto& zone = *HandledDZ;
  const int images = int(zone.ImageFrames.size());
  const int lines = int(zone.RowSizes.size());
  // One more than the largest count that still leaves one image to every other line, so
  // the track always ends with a step beyond what can be reached.
  const int maximum = images - lines + 2;
  const std::size_t span = LineSpan();
  // The images dealt out beyond one per unlocked line.
  int spare = images;
  // Example: 10 images in 3 lines, the first locked at 4. Spare is 10 - 4 - 1 - 1 = 4, so the
  // locked line may reach 4 + 4 = 8 and each unlocked one 1 + 4 = 5. In both cases the remaining
  // lines still get their share, while the track itself ends at 9.
  for (std::size_t i = 0; i < span; ++i) spare -= zone.RowSizeLocked[i] ? zone.RowSizes[i] : 1;
  for (std::size_t i = 0; i < span; ++i) {
    const auto& line = mLines[i];
    const bool locked = zone.RowSizeLocked[i];
    if (locked) {
      line->SetLocked();
      line->SetMax(maximum, spare + zone.RowSizes[i]);
    } else {
      line->SetUnlocked();
      line->SetMax(maximum, spare + 1);
    }
    // Comes after SetMax, because the slider holds the count to the range it has at that moment.
    line->SetValue(zone.RowSizes[i], locked);
  }
}

void AdvancedLayoutMenuItem::ValueChanged(AdvancedLayoutLine& line, int value) {
  auto& zone = *HandledDZ;
  const std::size_t index = std::size_t(line.Index);
  if (index >= zone.RowSizes.size() || index >= zone.RowSizeLocked.size()) return;
  bool otherUnlocked = false;
  for (std::size_t i = 0; i < zone.RowSizeLocked.size(); ++i)
    if (!zone.RowSizeLocked[i] && i != index) otherUnlocked = true;
  // Some other line must absorb the difference: free line 1 when line 0 changed, else
  // line 0 (with one line that is the line itself, which is locked again below).
  if (!otherUnlocked)
    zone.RowSizeLocked[index == 0 && zone.RowSizeLocked.size() > 1 ? 1 : 0] = false;
  zone.DynamicLineCount = false;
  zone.RowSizes[index] = value;
  zone.RowSizeLocked[index] = true;
  ZoneChanged();
}

// Changes the lock alone; the stored size stays as it is until the layout below deals the images
// again.
void AdvancedLayoutMenuItem::LockChanged(AdvancedLayoutLine& line, bool locked) {
  auto& zone = *HandledDZ;
  const std::size_t index = std::size_t(line.Index);
  if (index >= zone.RowSizeLocked.size()) return;
  zone.DynamicLineCount = false;
  zone.RowSizeLocked[index] = locked;
  ZoneChanged();
}

void AdvancedLayoutMenuItem::ZoneChanged() {
  auto& zone = *HandledDZ;
  zone.Invalidate();
  bool dynamicHeight = false;
  if (auto canvas = zone.ParentCanvas()) {
    const ZoneCanvas layout = zone.LayoutCanvas();
    // The layout must run before UpdateValues, so that the controls show the sizes it leaves in
    // the zone. A zone without a canvas skips it and still refreshes the controls.
    zone.GenerateLayout(layout);
    dynamicHeight = layout.DynamicHeightMode;
  }
  UpdateValues();
  Invalidate();
  // Raised last, when the zone and its controls already agree, so a listener finds the finished
  // state.
  if (dynamicHeight) OnCanvasSizeChanged.Raise();
}
