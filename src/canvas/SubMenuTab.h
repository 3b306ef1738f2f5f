#pragma once
// One page of a tabbed drop-down: a drop-down panel of its own that stacks and colours its
// rows like any other, found by its Name (the caption of its tab button). A press on the
// page's own background is raised as OnMouseDown and goes no further. Main thread only.

#include <memory>
#include <string>

#include "canvas/SubMenuPanel.h"

class SubMenuTab : public SubMenuPanel {
 public:
  // ---- construction
  explicit SubMenuTab(const std::string& name) : Name(name) {}

  std::string Name;  // the page's name, equal to its tab button's caption

 protected:
  bool HandleMouseDown(int x, int y) override;
};

using SubMenuTabPtr = std::shared_ptr<SubMenuTab>;
