/*
 * Decides between closing and opening by comparing the open drop-down's IdString with the
 * requested id, and places a new panel under the pressed button.
 */
#include "canvas/DropDownList.h"

#include <algorithm>
#include <memory>

#include "canvas/CanvasSelectionControl.h"

int DropDownList::LeftUnder(const CanvasSelectionControl& control, const FlatUIObject& button,
                            int width) {
  const MiniMenu& menu = *control.Menu;
  const double centred = button.Left() + button.Width() / 2.0 - width / 2.0;
  const double rightmost = double(menu.Width()) - width - menu.Spacing - menu.Height();
  // With a bar 400 wide and 30 high, spacing 4 and a list of 160, a button 30 wide at 300 gives
  // centred 235 and rightmost 206, so 206 wins. A list too wide for the bar makes rightmost
  // negative, and the outer max turns that into 0.
  return std::max(0, static_cast<int>(std::min(rightmost, centred)));
}

SubMenuPanelPtr DropDownList::Toggle(CanvasSelectionControl& control, const char* id,
                                     const FlatUIObject& button, int width) {
  const auto open = control.DropDown();
  if (open && open->IdString == id) {
    control.SetDropDown(nullptr);
    return nullptr;
  }
  auto list = std::make_shared<SubMenuPanel>();
  list->IdString = id;
  control.SetDropDown(list);
  list->SetTop(control.Menu->Height() + SubMenuPanel::kMenuGap);
  // Rows take the panel's width when added, so the width comes first.
  list->SetWidth(width);
  list->SetLeft(LeftUnder(control, button, width));
  return list;
}
