#pragma once
// The font list drop-down: one text row per installed font, sorted, each name written in
// its own font at 12 points, 16 pixels high. A list taller than 300 pixels is cut to 300,
// clipped, and scrolled by a thin scroll bar at its right edge or by the wheel (the wheel
// is never consumed, so it goes on to what lies beneath). A press on a row raises
// FontPicked with the name exactly as the platform lists it; the list neither closes itself
// nor marks a row.
//
// The rows are built when the list is attached to its parent, from the fonts installed at
// that moment and the width the list has then. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/SubMenuPanel.h"
#include "toolkit/FlatUIScrollbar.h"

class FontSubMenu : public SubMenuPanel {
 public:
  static constexpr int kMaxHeight = 300;
  static constexpr int kRowHeight = 16;
  static constexpr int kTextSize = 12;
  static constexpr int kScrollBarWidth = 10;

  // ---- construction
  FontSubMenu() = default;

  // Where a list under a tool bar goes, as a Top in the bar's coordinates: kMenuGap below
  // the bar, unless a list of kMaxHeight would then reach past the root's height; then
  // above the bar, its bottom kMenuGap above the bar's top. listHeight is the list's
  // height with its rows in.
  static int TopBesideMenu(int menuAbsoluteTop, int menuHeight, int listHeight, int rootHeight);

  // Where the installed font names come from: the platform's list unless a test sets one.
  std::function<std::vector<std::string>()> FontSource;

  // Adds one font row: the name written in that font.
  void AddButton(const std::string& text, std::function<void(SubMenuButton&)> handler) override;
  // The drop-down layout, then the rows moved up by the scroll value.
  void ArrangeChildren() override;

  // ---- events that owners bind
  Event<void(const std::string& name)> OnFontPicked;

 protected:
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  void HandleOpen() override;

 private:
  void AddScrollBar();
  void FontPicked(const SubMenuButton& row);
  void ScrollValueChanged();

  std::shared_ptr<FlatUIScrollbar> FontScrollBar;  // only while the rows exceed kMaxHeight
};

using FontSubMenuPtr = std::shared_ptr<FontSubMenu>;
