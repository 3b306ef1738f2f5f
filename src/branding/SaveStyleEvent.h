#pragma once
// Fired by a module view right after it stored a look as a personal style. The key is the
// sender's: "PinStyleEvent" for a pinned style (the styles browser lists its personal
// styles again), "SaveStyleEvent" for a recent one (nobody listens).

#include <string>

#include "foundation/EventObject.h"
#include "pages/StampraLook.h"

class SaveStyleEvent final : public EventObject {
 public:
  static constexpr const char* kPinKey = "PinStyleEvent";
  static constexpr const char* kSaveKey = "SaveStyleEvent";

  SaveStyleEvent(StampraLookPtr look, std::string key)
      : EventObject(std::move(key)), Look(std::move(look)) {}

  StampraLookPtr Look;  // the look just stored
};
