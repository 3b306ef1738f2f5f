#pragma once
// A small swatch that shows one colour, framed in black or white (whichever stands out
// from it), and lets the user choose another in the platform's colour dialog, which a
// press opens. The owner sets the colour with SetColor and hears of a confirmed choice
// through ColorChosen; a cancelled dialog changes nothing. There is no read-back: the
// owner keeps the colour it set or received. Main thread only; the dialog is modal.

#include <memory>
#include <vector>

#include "toolkit/FlatUIObject.h"

class FlatUIColorPicker : public FlatUIObject {
 public:
  static constexpr const char* kPrompt = "Select Color";

  // ---- construction
  FlatUIColorPicker() = default;

  // ---- colour
  // Shows the colour (repaints); raises nothing.
  virtual void SetColor(plat::Color color);

  // ---- events that owners bind
  // After the user confirmed a colour in the dialog, with that colour.
  Event<void(plat::Color color)> OnColorChosen;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  plat::Color CurrentColor{0x000000u};  // shown, and where the dialog starts
};

using FlatUIColorPickerPtr = std::shared_ptr<FlatUIColorPicker>;
