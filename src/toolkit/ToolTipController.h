#pragma once
// The tooltip delay of one host: after the pointer has rested over a widget with a tooltip
// text for the delay, the host's surface shows that text at the pointer; moving to another
// target (or to one whose text changed) hides it at once and starts the wait again.
//
// Owned by its FlatUIRoot and reaching it through a weak link, so a timer that fires after
// the host went does nothing. A target that leaves the host's tree gets no tip. Main thread
// only.

#include <memory>
#include <string>

#include "platform/Timer.h"
#include "toolkit/FlatUIObject.h"

class FlatUIRoot;

class ToolTipController {
 public:
  static constexpr int kDelayMs = 1000;

  explicit ToolTipController(const std::weak_ptr<FlatUIRoot>& host);
  ToolTipController(const ToolTipController&) = delete;
  ToolTipController& operator=(const ToolTipController&) = delete;

  // The pointer rests at x, y (host coordinates): finds the target there and starts, keeps
  // or cancels the wait.
  void PointerAt(int x, int y);
  // Cancels a pending tip; a tip on screen stays.
  void Stop();
  // Sets the delay; a running countdown starts again with it, as it is measured from now.
  void SetDelay(int milliseconds);

  // The widget whose tip is pending or shown, while it is still in the host's tree.
  FlatUIObjectPtr Target() const;
  // The text of the tip on screen; empty when none.
  const std::string& LastShown() const { return mLastShown; }

 private:
  void TimerAction();

  std::weak_ptr<FlatUIRoot> mHost;      // the host whose surface shows the tips
  std::unique_ptr<plat::Timer> mTimer;  // the delay, single shot
  int mDelay = kDelayMs;                // the delay the next start uses
  std::weak_ptr<FlatUIObject> mTarget;  // widget under the pointer with a tip
  std::string mLastShown;               // text of the tip shown, empty when none
};
