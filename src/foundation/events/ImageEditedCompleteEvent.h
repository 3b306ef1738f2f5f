#pragma once
// Images were changed on disk and re-read; pictures made from them must be rebuilt.
// Its type is always the integer code EventCode::ImageEditedComplete.

#include "foundation/EventObject.h"

class ImageEditedCompleteEvent final : public EventObject {
 public:
  ImageEditedCompleteEvent() : EventObject(EventCode::ImageEditedComplete) {}
};
