#pragma once
// The parts the home's navigation panels build alike: their captions, the hover plate of
// their "add" row, and the scrolled list of their rows, a clipping holder from the list's
// top to the panel's bottom with a scroll bar along the panel's right edge. The panel keeps
// what is made here as its own children and members; these functions hold no state.
// Main thread only.

#include <memory>
#include <string>

#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIScrollbar.h"

class NavListParts final {
 public:
  static constexpr int kScrollBarWidth = 10;

  NavListParts() = delete;

  static constexpr const char* kLabelFont = "Open Sans";

  // A caption in the menu text colour, added to the panel.
  static FlatUILabelPtr AddLabel(FlatUIObject& panel, const std::string& caption, double size,
                                 int left, int top, int width, int height,
                                 const std::string& font = kLabelFont);
  // The plate of the add row across the panel's width, lit while the pointer is over it;
  // the caller binds what a press does.
  static FlatUIObjectPtr AddHoverPlate(FlatUIObject& panel, int top, int height);
  // The clipping holder of the rows from top down, following the panel's bottom.
  static FlatUIObjectPtr AddListHolder(FlatUIObject& panel, int top);
  // The list's scroll bar, placed and ranged by FitScrollBar, added to the panel.
  static FlatUIScrollbarPtr AddScrollBar(FlatUIObject& panel, int top, int maximum);
  // Places the scroll bar at the panel's right edge from top down, its page the visible
  // height of the list and its range up to maximum.
  static void FitScrollBar(FlatUIScrollbar& bar, const FlatUIObject& panel, int top, int maximum);

  // A handler of a row's event that runs (panel.*method)(row) while both are alive; rows and
  // panels close during dispatch, so neither is held.
  template <typename Panel, typename Row>
  static auto RowHandler(Panel& panel, const std::shared_ptr<Row>& row,
                         void (Panel::*method)(Row&)) {
    return [self = WeakOf(panel), weakRow = std::weak_ptr<Row>(row), method] {
      auto owner = self.lock();
      auto target = weakRow.lock();
      if (owner && target) ((*owner).*method)(*target);
    };
  }
  // The same for an event that answers whether the owner dealt with it; a row or panel gone
  // meanwhile counts as dealt with.
  template <typename Panel, typename Row>
  static auto RowHandler(Panel& panel, const std::shared_ptr<Row>& row,
                         bool (Panel::*method)(Row&)) {
    return [self = WeakOf(panel), weakRow = std::weak_ptr<Row>(row), method] {
      auto owner = self.lock();
      auto target = weakRow.lock();
      return owner && target ? ((*owner).*method)(*target) : true;
    };
  }

 private:
  template <typename Panel>
  static std::weak_ptr<Panel> WeakOf(Panel& panel) {
    return std::static_pointer_cast<Panel>(panel.shared_from_this());
  }
};
