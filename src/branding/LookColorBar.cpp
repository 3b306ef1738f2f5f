#include "branding/LookColorBar.h"

#include <cstdint>

namespace {

constexpr std::int32_t kUnpainted = 255;  // the transparency of a colour that is not painted

}  // namespace

void ToggleLookColorBar(StampraLook& look) {
  if (look.BarColorAlpha() == kUnpainted) {
    look.SetBarColorAlpha(0);
    look.ShowBar = true;
  } else {
    look.ShowBar = !look.ShowBar;
  }
}
