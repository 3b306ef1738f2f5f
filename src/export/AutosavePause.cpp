/*
 * Reads the timer's state before stopping it; the destructor restarts from that.
 */
#include "export/AutosavePause.h"

AutosavePause::AutosavePause(plat::Timer& timer)
    : mTimer(timer), mWasRunning(timer.IsRunning()), mPeriodMs(timer.Period()) {
  mTimer.Stop();
}

AutosavePause::~AutosavePause() {
  if (mWasRunning) mTimer.Start(mPeriodMs, true);
}
