#include "toolkit/PressMark.h"

namespace {

std::uint64_t gPresses = 0;  // presses so far, on every host
bool gPressing = false;      // a press is under way

}  // namespace

void PressMark::NextPress() {
  ++gPresses;
  gPressing = true;
}

void PressMark::PressEnded() { gPressing = false; }

void PressMark::Mark() {
  if (gPressing)
    mPress = gPresses;
  else
    mPress.reset();
}

bool PressMark::IsCurrentPress() const { return gPressing && mPress == gPresses; }
