#include "canvas/LayeringList.h"

#include <algorithm>

#include "canvas/CanvasSelectionControl.h"
#include "canvas/DropDownList.h"
#include "canvas/SubMenuButton.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/IPageCanvas.h"
#include "projects/History.h"

const std::vector<LayeringList::Row>& LayeringList::Rows() {
  static const std::vector<Row> rows = {
      {&CanvasSelectionControl::kMoveForward, Move::Forward},
      {&CanvasSelectionControl::kMoveBackward, Move::Backward},
      {&CanvasSelectionControl::kMoveToFront, Move::ToFront},
      {&CanvasSelectionControl::kMoveToBack, Move::ToBack},
  };
  return rows;
}

bool LayeringList::Toggle(CanvasSelectionControl& control, const FlatUIObject& button,
                          Choose choose) {
  auto list = DropDownList::Toggle(control, kIdString, button, kWidth);
  if (!list) return false;
  for (const Row& row : Rows()) {
    const Move move = row.move;
    list->AddButton(row.caption(), [choose, move](SubMenuButton&) {
      if (choose) choose(move);
    });
  }
  return true;
}

bool LayeringList::Reorder(std::vector<ICanvasItemPtr>& children, const ICanvasItem& item,
                           Move move, const std::function<void()>& beforeMove) {
  const auto at = std::find_if(children.begin(), children.end(),
                               [&](const ICanvasItemPtr& child) { return child.get() == &item; });
  if (at == children.end()) return false;
  const std::size_t i = static_cast<std::size_t>(at - children.begin());
  const std::size_t n = children.size() - 1;
  const bool upwards = move == Move::Forward || move == Move::ToFront;
  if (upwards ? i >= n : i == 0) return false;
  std::size_t to = 0;
  switch (move) {
    case Move::Forward: to = i + 1; break;
    case Move::Backward: to = i - 1; break;
    case Move::ToFront: to = n; break;
    case Move::ToBack: to = 0; break;
  }
  if (beforeMove) beforeMove();
  const ICanvasItemPtr moved = *at;
  children.erase(at);
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(to), moved);
  return true;
}

void LayeringList::ApplyToZone(CanvasSelectionControl& control, DropZone& zone, Move move) {
  control.SetDropDown(nullptr);
  const auto canvas = zone.GetParentCanvas();
  const auto page = canvas ? canvas->ShownPage() : nullptr;
  if (!page) return;
  if (Reorder(page->Children, zone, move, [] { History::Instance().TakeSnapshot(""); }))
    zone.Invalidate();
}
