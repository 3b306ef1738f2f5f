#pragma once
// A drop-down panel: the vertical panel that opens under a button of a floating tool bar and
// stacks its rows (SubMenuItem of any kind) from 4 pixels below its top, without gaps, in
// alternating dark and light fills, the first dark. Other children (a scroll bar, a plain
// widget) are neither placed nor counted. Every row added through AddChild lays all rows out
// again and sets the panel's height to 4 plus the rows' heights.
//
// The owner makes the panel, sets IdString and Width before adding rows, and closes it by
// taking it off its parent. The panel holds no model data and takes no presses on its own
// background. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/FlatUIObject.h"

class SubMenuButton;

class SubMenuPanel : public FlatUIObject {
 public:
  // How far below (or above) its tool bar an owner places a drop-down.
  static constexpr int kMenuGap = 3;

  // ---- construction
  SubMenuPanel() = default;

  // ---- identity
  std::string IdString;  // the kind of drop-down; set and compared by the owner only

  // ---- tree
  // Adds any widget; a row is laid out at once (through the virtual ArrangeChildren).
  void AddChild(FlatUIObjectPtr child) override;
  // Adds a text button of the panel's width, 32 high, as the next row; handler may be empty.
  virtual void AddButton(const std::string& text,
                         std::function<void(SubMenuButton& button)> handler);
  // Lays all rows out again and sets the panel's height.
  virtual void ArrangeChildren();

  // ---- keys
  // Tab goes from field to field over all rows of the drop-down, wrapping: the field left
  // commits, also when it is the only one.
  bool KeyDownFocusPass(const std::string& key) override;

  // The text buttons made by AddButton, in the order made (also among Children).
  std::vector<std::shared_ptr<SubMenuButton>> Buttons;

 protected:
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using SubMenuPanelPtr = std::shared_ptr<SubMenuPanel>;
