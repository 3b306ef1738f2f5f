/*
 * Opens the alignment drop-down and makes the edit behind its rows. Toggle gets a list from
 * DropDownList and fills it from the Rows table, which keeps each caption paired with its side. A
 * row press only hands that side to the callback; ApplyToZone makes the edit in a fixed order:
 * snapshot, close the list, move the zone.
 */
#include "canvas/AlignmentList.h"

#include "canvas/CanvasPageLink.h"
#include "canvas/CanvasSelectionControl.h"
#include "canvas/DropDownList.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/SubMenuButton.h"
#include "projects/History.h"
#include "shell/AppTexts.h"

namespace {

// The captions belong with the zone control's other texts.
std::string caption(const char* name, const char* english) {
  return AppTexts::Localized(std::string("DropZoneControl.") + name, english, {});
}

}  // namespace

std::string AlignmentList::kAlignCenter() { return caption("kAlignCenter", "Center"); }
std::string AlignmentList::kAlignLeft() { return caption("kAlignLeft", "Align Left"); }
std::string AlignmentList::kAlignRight() { return caption("kAlignRight", "Align Right"); }

const std::vector<AlignmentList::Row>& AlignmentList::Rows() {
  static const std::vector<Row> rows = {
      {&AlignmentList::kAlignCenter, Side::Center},
      {&AlignmentList::kAlignLeft, Side::Left},
      {&AlignmentList::kAlignRight, Side::Right},
  };
  return rows;
}

bool AlignmentList::Toggle(CanvasSelectionControl& control, const FlatUIObject& button,
                           Choose choose) {
  auto list = DropDownList::Toggle(control, kIdString, button, kWidth);
  if (!list) return false;
  for (const Row& row : Rows()) {
    const Side side = row.side;
    // The callback and the side are captured by copy, because the button runs this after Toggle
    // has returned.
    list->AddButton(row.caption(), [choose, side](SubMenuButton&) {
      if (choose) choose(side);
    });
  }
  return true;
}

std::string AlignmentList::UndoKey(const DropZone& zone, Side side) {
  const char* action = side == Side::Center ? " Centered"
                       : side == Side::Left ? " Left Aligned"
                                            : " Right Aligned";
  // A zone without an id still gets a key: the bare action text.
  return (zone.Id ? zone.Id->GuidString() : std::string()) + action;
}

void AlignmentList::ApplyToZone(CanvasSelectionControl& control, const DropZonePtr& zone,
                                Side side) {
  if (!zone) return;
  // The snapshot precedes the move, so that undo has the old position to return to.
  History::Instance().TakeSnapshot(UndoKey(*zone, side));
  control.SetDropDown(nullptr);
  const auto link = std::dynamic_pointer_cast<CanvasPageLink>(zone->GetParentCanvas());
  KorvoCanvas* canvas = link ? link->Canvas() : nullptr;
  // Without a canvas link as its parent the zone stays where it is, though the list is already
  // closed.
  if (!canvas) return;
  switch (side) {
    case Side::Center: canvas->CenterChild(zone); break;
    case Side::Left: canvas->AlignChild(zone, "Left"); break;
    case Side::Right: canvas->AlignChild(zone, "Right"); break;
  }
}
