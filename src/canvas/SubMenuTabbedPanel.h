#pragma once
// A drop-down split into pages: a row of tab buttons, 28 high, across its top and, below it,
// the page of the selected tab. The tab button at position i of Buttons belongs to the page
// at position i of Tabs; the first tab is selected when the panel opens. Page names compare
// without regard to case. The panel keeps the height its creator gives it: the tab row and
// the pages lie below its own box and are still painted and pressed, as the panel does not
// constrain its children.
//
// The owner sets Width, adds every tab, then adds the rows with AddToTab, each row given the
// panel's width first. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuItem.h"
#include "canvas/SubMenuPanel.h"
#include "canvas/SubMenuTab.h"

class SubMenuTabbedPanel : public SubMenuPanel {
 public:
  static constexpr int kTabHeight = 28;

  // ---- construction
  SubMenuTabbedPanel() = default;

  std::vector<SubMenuTabPtr> Tabs;  // the pages in the order added

  // ---- pages
  // A tab button and its page; a text size of 0 or less keeps the default caption size.
  virtual void AddTab(const std::string& name, int textSize);
  // Adds the row to the page of that name; nothing when no page bears it.
  virtual void AddToTab(const SubMenuItemPtr& row, const std::string& name);
  // The first page of that name, or null.
  virtual SubMenuTabPtr GetTab(const std::string& name) const;
  // Selects the tab of the pressed button: its page shows, the others hide.
  virtual void TabClicked(SubMenuButton& pressed);

  // Lays out the tab row and places the pages under it; no height changes.
  void ArrangeChildren() override;
};

using SubMenuTabbedPanelPtr = std::shared_ptr<SubMenuTabbedPanel>;
