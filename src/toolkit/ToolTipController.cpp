#include "toolkit/ToolTipController.h"

#include <QString>

#include "platform/NoCase.h"
#include "toolkit/FlatUIRoot.h"

namespace {}  // namespace

ToolTipController::ToolTipController(const std::weak_ptr<FlatUIRoot>& host)
    : mHost(host), mTimer(plat::TimerService::Instance().CreateTimer()) {
  std::weak_ptr<FlatUIRoot> weak = host;
  mTimer->Action = [weak] {
    if (auto live = weak.lock()) live->ToolTips().TimerAction();
  };
}

void ToolTipController::SetDelay(int milliseconds) {
  mDelay = milliseconds;
  if (mTimer->IsRunning()) mTimer->Start(mDelay, false);
}

FlatUIObjectPtr ToolTipController::Target() const {
  auto host = mHost.lock();
  auto target = mTarget.lock();
  if (!host || !target || !host->FlatUI || target->RecursiveParent() != host->FlatUI)
    return nullptr;
  return target;
}

void ToolTipController::Stop() { mTimer->Stop(); }

void ToolTipController::PointerAt(int x, int y) {
  auto host = mHost.lock();
  if (!host || !host->FlatUI || !host->HasSurface()) return;
  const FlatUIObjectPtr target = host->FlatUI->GetToolTipTarget(x, y);
  const FlatUIObjectPtr current = Target();
  // A tip still on screen for a widget that has since left the tree is stale too, even
  // when the pointer now finds no target at all.
  const bool shownForGone = !current && !mLastShown.empty();
  const bool stale = target != current || shownForGone ||
                     (target && !plat::SameTextNoCase(target->ToolTip, mLastShown));
  if (stale) {
    host->Canvas1().HideToolTip();
    mLastShown.clear();
  }
  mTarget = target;
  if (target && !plat::SameTextNoCase(target->ToolTip, mLastShown)) {
    SetDelay(kDelayMs);
    mTimer->Start(mDelay, false);
  } else {
    Stop();
  }
}

void ToolTipController::TimerAction() {
  auto host = mHost.lock();
  // A target that left the tree while its tip was pending gets no tip.
  const FlatUIObjectPtr target = Target();
  if (!host || !target || !host->HasSurface()) return;
  host->Canvas1().ShowToolTip(target->ToolTip, host->PointerPosition());
  mLastShown = target->ToolTip;
}
