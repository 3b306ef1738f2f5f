/*
 * One table of caption and filter pairs feeds both the rows of the drop-down and the lookup by
 * caption. Toggle gets its panel from DropDownList and gives each row a handler that passes the
 * row's filter to the caller's callback, which decides what is edited. ApplyToZone and
 * ApplyToFrame make that edit: they take the undo snapshot first, then close the list, write the
 * filter as a 32-bit integer and invalidate what shows it.
 */
#include "canvas/ColorFilterList.h"

#include <algorithm>

#include "canvas/CanvasSelectionControl.h"
#include "canvas/DropDownList.h"
#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuPanel.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/StampraLook.h"
#include "projects/History.h"
#include "toolkit/FlatUIRoot.h"

using Filter = ColorFilterList::Filter;

// The table keeps caption functions rather than strings, so it is built once while each caption is
// still fetched at the moment of use.
const std::vector<ColorFilterList::Row>& ColorFilterList::Rows() {
  // "Sepia 1" is the weakest tone; its stored value is 6, not 5.
  static const std::vector<Row> rows = {
      {&CanvasSelectionControl::kOriginalColor, Filter::OriginalColor},
      {&CanvasSelectionControl::kBW1, Filter::Greyscale0},
      {&CanvasSelectionControl::kBW2, Filter::Greyscale1},
      {&CanvasSelectionControl::kBW3, Filter::Greyscale2},
      {&CanvasSelectionControl::kSepia1, Filter::Sepia10},
      {&CanvasSelectionControl::kSepia2, Filter::Sepia15},
      {&CanvasSelectionControl::kSepia3, Filter::Sepia20},
  };
  return rows;
}

Filter ColorFilterList::FilterOfCaption(const std::string& caption) {
  // This caption has no row in the table, so the search below would end in None for it.
  if (caption == CanvasSelectionControl::kBW4()) return Filter::Greyscale3;
  const auto& rows = Rows();
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.caption() == caption; });
  return row == rows.end() ? Filter::None : row->filter;
}

bool ColorFilterList::Toggle(CanvasSelectionControl& control, const FlatUIObject& button,
                             Choose choose, bool liftAboveHost) {
  auto list = DropDownList::Toggle(control, kIdString, button, kWidth);
  // Null means this press closed the open list, so there is nothing to fill.
  if (!list) return false;
  for (const Row& row : Rows()) {
    const Filter filter = row.filter;
    // The handler runs after Toggle has returned, so it holds its own copies of the callback and
    // the filter.
    list->AddButton(row.caption(), [choose, filter](SubMenuButton&) {
      if (choose) choose(filter);
    });
  }
  if (liftAboveHost) {
    const auto host = list->ParentHostCanvas();
    // In a host 600 high, a list 140 high at absolute top 500 would end at 640, so its top becomes
    // -140 minus the gap, counted from the bar's top edge.
    if (host && host->Height() < list->AbsoluteTop() + list->Height())
      list->SetTop(-list->Height() - SubMenuPanel::kMenuGap);
  }
  return true;
}

void ColorFilterList::ApplyToZone(CanvasSelectionControl& control, DropZone& zone,
                                  StampraLook* look, Filter filter) {
  auto& history = History::Instance();
  // A row press is a gesture of its own, so a second choice on the same zone is a second
  // undo step rather than merging into the first by its equal key.
  history.EndChangeGroup();
  history.TakeSnapshot((zone.Id ? zone.Id->GuidString() : std::string()) + " ColorFilter");
  control.SetDropDown(nullptr);
  for (const auto& frame : zone.ImageFrames) {
    if (!frame) continue;
    frame->RecolorType = static_cast<std::int32_t>(Filter::None);
    frame->Invalidate();
  }
  if (look) look->RecolorType = filter;
  zone.SetRecolorType(static_cast<std::int32_t>(filter));
  zone.Invalidate();
}

void ColorFilterList::ApplyToFrame(CanvasSelectionControl& control, ImageFrame& frame,
                                   Filter filter) {
  History::Instance().TakeSnapshot("");
  control.SetDropDown(nullptr);
  // The frame's own filter lasts until one is chosen for its whole zone, because ApplyToZone sets
  // the frames back to None.
  frame.RecolorType = static_cast<std::int32_t>(filter);
  frame.Invalidate();
  control.Invalidate();
}
