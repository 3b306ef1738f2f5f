#include "platform/WaitCancelArea.h"

#include <algorithm>

namespace plat {

namespace {

std::vector<const WaitCancelArea*> gAreas;  // live, oldest first
bool gPending = false;                      // a cancelling click not yet handed on

}  // namespace

WaitCancelArea::WaitCancelArea(const HostSurface& surface, std::function<bool(int x, int y)> hits)
    : mSurface(surface), mHits(std::move(hits)) {
  gAreas.push_back(this);
}

WaitCancelArea::~WaitCancelArea() {
  gAreas.erase(std::remove(gAreas.begin(), gAreas.end(), this), gAreas.end());
  if (gAreas.empty()) gPending = false;
}

bool WaitCancelArea::Claims(const HostSurface& surface, int x, int y) {
  return std::any_of(gAreas.begin(), gAreas.end(), [&](const WaitCancelArea* area) {
    return &area->mSurface == &surface && area->mHits && area->mHits(x, y);
  });
}

bool WaitCancelArea::CancelPending() { return gPending; }

void WaitCancelArea::Cancel() {
  if (!gAreas.empty()) gPending = true;
}

void WaitCancelArea::HandedOn() { gPending = false; }

}  // namespace plat
