#include "toolkit/CaretTimers.h"

void CaretTimers::Create(std::function<void()> onBlink) {
  if (!mBlink) {
    mBlink = plat::TimerService::Instance().CreateTimer();
    mBlink->Action = [this, onBlink = std::move(onBlink)] {
      mShown = !mShown;
      if (onBlink) onBlink();
    };
  }
  if (!mSuppression) mSuppression = plat::TimerService::Instance().CreateTimer();
}

void CaretTimers::StartBlinking() {
  mShown = true;
  if (mBlink) mBlink->Start(kBlinkMs, true);
}

void CaretTimers::StopBlinking() {
  mShown = false;
  if (mBlink) mBlink->Stop();
}

void CaretTimers::Suppress(int ms) {
  if (mSuppression) mSuppression->Start(ms, false);
}
