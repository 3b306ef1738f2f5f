#pragma once
// The opacity slider on the bars of a look's editors (colour bar, logo, text line): 0 to
// 100 under the grey layering icon. Releasing its ball ends the change group of the drag,
// so the next drag of the slider is an undo step of its own.

#include <memory>

#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuSlider.h"

struct LookOpacitySlider {
  static constexpr int kMinimum = 0;
  static constexpr int kMaximum = 100;

  // Appends the slider to the bar and returns it.
  static std::shared_ptr<MiniMenuSlider> AddTo(MiniMenu& menu,
                                               MiniMenuSlider::ValueChangedDelegate changed,
                                               MiniMenu::DoubleClickDelegate toFull);
};
