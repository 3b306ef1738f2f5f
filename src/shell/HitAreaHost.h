#pragma once
// The widget that measures the room the side panels take beside it (the navigation bar)
// and announces it on the bus. A side panel finds it among its ancestors when it opens
// and keeps it weakly, so it can still tell it about its closing once it has left the
// tree. Main thread only.

#include <memory>

#include "toolkit/FlatUIObject.h"

class HitAreaHost {
 public:
  virtual ~HitAreaHost() = default;

  // A panel opened, closed or changed its width: recompute the room and announce it.
  virtual void PanelsChanged() = 0;

  // The nearest ancestor of the widget that is a host; empty when none is.
  static std::weak_ptr<HitAreaHost> Above(const FlatUIObject& widget) {
    for (auto ancestor = widget.Parent(); ancestor; ancestor = ancestor->Parent())
      if (auto host = std::dynamic_pointer_cast<HitAreaHost>(ancestor)) return host;
    return {};
  }
};
