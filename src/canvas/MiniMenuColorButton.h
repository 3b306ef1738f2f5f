#pragma once
// A tool-bar colour swatch: a click opens the platform's colour dialog, starting from
// SelectedColor; a confirmed colour becomes SelectedColor and is reported through
// ColorPicked (even when it is the colour already shown); a cancelled dialog changes
// nothing. Main thread only; the dialog is modal.

#include <memory>
#include <vector>

#include "canvas/MiniMenuButton.h"

class MiniMenuColorButton final : public MiniMenuButton {
 public:
  static constexpr const char* kPrompt = "Select a Color";

  // ---- construction
  using MiniMenuButton::MiniMenuButton;

  // ---- colour
  plat::Color SelectedColor{0x000000u};  // shown in the swatch; changed by owners or the dialog

  // ---- events that owners bind
  Event<void(plat::Color color)> OnColorPicked;  // a colour confirmed in the dialog

 protected:
  void HandleAction() override;
  void HandleButtonPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using MiniMenuColorButtonPtr = std::shared_ptr<MiniMenuColorButton>;
