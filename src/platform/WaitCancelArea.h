#pragma once
// A place on a host surface that cancels the main thread's requests, such as a dialog's
// Cancel button over a load. While the area lives, a click pressed inside it and released
// during a main-thread wait ends that request as Cancelled (the press decides, as it does for
// the button, which acts on the release of a press on it wherever that lands; a press made
// while no wait ran was not seen, and the release decides), and every main-thread request
// made after it ends so at once, until the click has been handed on to its target (by
// HttpsRequest::DeliverHeldInput or at the end of the waits). The click itself is held and
// handed on like any other, so the button under it then does what it always does: the
// user's Cancel stops the request in flight instead of waiting for its end.
//
// Main thread only.

#include <functional>
#include <vector>

namespace plat {

class HostSurface;

class WaitCancelArea {
 public:
  // hits tells whether a point of the surface (in its coordinates) lies in the area; it is
  // asked at each release, so the area may move meanwhile.
  WaitCancelArea(const HostSurface& surface, std::function<bool(int x, int y)> hits);
  ~WaitCancelArea();
  WaitCancelArea(const WaitCancelArea&) = delete;
  WaitCancelArea& operator=(const WaitCancelArea&) = delete;

  // True when a live area of the surface holds the point.
  static bool Claims(const HostSurface& surface, int x, int y);
  // A press seen during a wait, at a point of the surface.
  static void Pressed(const HostSurface& surface, int x, int y);
  // True when this release, seen during a wait, ends the click of a press in an area of the
  // surface (or the press was not seen and the release lies in one).
  static bool ReleaseCancels(const HostSurface& surface, int x, int y);
  // True from a cancelling click until it has been handed on, while its area lives.
  static bool CancelPending();
  // The click in an area has been seen: requests end as Cancelled from now on.
  static void Cancel();
  // Held input has been handed on: requests go again.
  static void HandedOn();

 private:
  const HostSurface& mSurface;              // where the area lies
  std::function<bool(int x, int y)> mHits;  // the area, in the surface's coordinates
};

}  // namespace plat
