#pragma once
// A captioned tool-bar button with an On/Off box at its right end: each click flips Value
// and reports the new value through Toggled. The box is 30 pixels wide (not scaled) and the
// button is that much longer than a plain button with the same caption and icon. Assigning
// Value raises nothing and repaints nothing. Main thread only.

#include <memory>
#include <vector>

#include "canvas/MiniMenuButton.h"

class MiniMenuToggleButton final : public MiniMenuButton {
 public:
  static constexpr int kBoxWidth = 30;

  // ---- construction
  using MiniMenuButton::MiniMenuButton;

  // ---- value
  bool Value = false;  // True: On

  int CalculateTextWidth() override;

  // ---- events that owners bind
  Event<void(bool value)> OnToggled;  // after each flip, with the new value

 protected:
  void HandleOpen() override;
  void HandleAction() override;
  void HandleButtonPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using MiniMenuToggleButtonPtr = std::shared_ptr<MiniMenuToggleButton>;
