/*
 * Keeps one click record and one cancel flag for all areas together. Pressed stores where a press
 * landed, ReleaseCancels uses that record up and only answers, and Cancel raises the flag, which
 * HandedOn or the last area's destructor lowers.
 */
#include "platform/WaitCancelArea.h"

#include <algorithm>

namespace plat {

namespace {

std::vector<const WaitCancelArea*> gAreas;  // live, oldest first
bool gPending = false;                      // a cancelling click not yet handed on

// Where the latest press seen during a wait landed, until its release is seen.
enum class Press { Unseen, InArea, Elsewhere };
Press gPress = Press::Unseen;
// Compared by address, never dereferenced.
const HostSurface* gPressSurface = nullptr;  // of a press in an area

}  // namespace

WaitCancelArea::WaitCancelArea(const HostSurface& surface, std::function<bool(int x, int y)> hits)
    : mSurface(surface), mHits(std::move(hits)) {
  gAreas.push_back(this);
}

WaitCancelArea::~WaitCancelArea() {
  gAreas.erase(std::remove(gAreas.begin(), gAreas.end(), this), gAreas.end());
  if (!gAreas.empty()) return;
  gPending = false;
  gPress = Press::Unseen;
  gPressSurface = nullptr;
}

bool WaitCancelArea::Claims(const HostSurface& surface, int x, int y) {
  return std::any_of(gAreas.begin(), gAreas.end(), [&](const WaitCancelArea* area) {
    // An empty mHits claims nothing; calling it would throw std::bad_function_call.
    return &area->mSurface == &surface && area->mHits && area->mHits(x, y);
  });
}

void WaitCancelArea::Pressed(const HostSurface& surface, int x, int y) {
  const bool inArea = Claims(surface, x, y);
  gPress = inArea ? Press::InArea : Press::Elsewhere;
  gPressSurface = inArea ? &surface : nullptr;
}

bool WaitCancelArea::ReleaseCancels(const HostSurface& surface, int x, int y) {
  // Copied and cleared first, so one press decides one release; a second release without a new
  // press is judged by its own point.
  const Press press = gPress;
  const HostSurface* pressed = gPressSurface;
  gPress = Press::Unseen;
  gPressSurface = nullptr;
  if (press == Press::Unseen) return Claims(surface, x, y);
  return press == Press::InArea && pressed == &surface && !gAreas.empty();
}

bool WaitCancelArea::CancelPending() { return gPending; }

void WaitCancelArea::Cancel() {
  // With no area alive, no destructor would be left to lower the flag.
  if (!gAreas.empty()) gPending = true;
}

void WaitCancelArea::HandedOn() { gPending = false; }

}  // namespace plat
