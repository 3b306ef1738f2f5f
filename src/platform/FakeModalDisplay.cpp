/*
 * Show() notes whether the step hid the window before hiding it itself, so an empty step yields
 * false.
 */
#include "platform/FakeModalDisplay.h"

namespace plat {

bool FakeModalDisplay::Show(const std::function<void()>& step) {
  mVisible = true;
  if (!mOpened) {
    mOpened = true;
    mSurface.Open();
  }
  if (step) step();
  const bool hidden = !mVisible;
  mVisible = false;
  return hidden;
}

}  // namespace plat
