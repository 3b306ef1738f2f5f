#pragma once
// The timers both text fields share: the caret blink (shown and hidden for kBlinkMs each
// while the field has the focus) and the click-suppression window, during which presses
// and drags leave the caret and the selection alone. The timers exist once the field has
// opened; before that nothing blinks and nothing is suppressed. Main loop only.

#include <functional>
#include <memory>

#include "platform/Timer.h"

class CaretTimers {
 public:
  static constexpr int kBlinkMs = 500;
  static constexpr int kPressSuppressionMs = 50;         // after a handled press
  static constexpr int kDoubleClickSuppressionMs = 250;  // a double click's selection holds

  CaretTimers() = default;
  // The blink action refers to this object, so it stays where it was made.
  CaretTimers(const CaretTimers&) = delete;
  CaretTimers& operator=(const CaretTimers&) = delete;

  // Makes the timers once; onBlink runs after every flip of the blink phase.
  void Create(std::function<void()> onBlink);

  // The blink phase: the caret is drawn only while it is shown.
  bool Shown() const { return mShown; }
  // Phase shown, blinking from now on.
  void StartBlinking();
  // Phase hidden, no more blinking.
  void StopBlinking();

  bool Suppressing() const { return mSuppression && mSuppression->IsRunning(); }
  void Suppress(int ms);

 private:
  bool mShown = true;                         // blink phase
  std::unique_ptr<plat::Timer> mBlink;        // repeating while the field has the focus
  std::unique_ptr<plat::Timer> mSuppression;  // single shot; running: presses wait
};
