#pragma once
// The inset box of the text fields: a frame with a darker top edge and a soft shadow
// under it, so the field looks pressed into the panel; grey when disabled.

#include "platform/Color.h"
#include "platform/Graphics.h"

class FieldBox {
 public:
  static constexpr plat::Color kDisabledFill{0xC0C0C0u};

  // Fills (0, 0, w, h) with fill (kDisabledFill when disabled) and draws the frame.
  static void Draw(plat::Graphics& g, int w, int h, bool enabled, plat::Color fill);
};
