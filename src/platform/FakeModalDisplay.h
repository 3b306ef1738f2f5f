#pragma once
// What the fakes of modal windows share: a FakeHostSurface for their content, opened the
// first time they are shown, and a display that runs a scripted step in place of a modal
// event loop and leaves the window hidden. Main thread only.

#include <functional>

#include "platform/FakeHostSurface.h"

namespace plat {

class FakeModalDisplay final {
 public:
  explicit FakeModalDisplay(int width = 300, int height = 300) : mSurface(width, height) {}

  FakeHostSurface& Surface() { return mSurface; }
  // Visible while step runs; returns whether the step hid the window itself.
  bool Show(const std::function<void()>& step);
  void Hide() { mVisible = false; }
  bool IsVisible() const { return mVisible; }

 private:
  FakeHostSurface mSurface;  // the content
  bool mVisible = false;     // between show and hide
  bool mOpened = false;      // the surface was opened once
};

}  // namespace plat
