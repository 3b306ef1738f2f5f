#pragma once
// An import run has finished.
// Its type is always the integer code EventCode::ImageImportComplete.

#include "foundation/EventObject.h"

class ImageImportCompleteEvent final : public EventObject {
 public:
  ImageImportCompleteEvent() : EventObject(EventCode::ImageImportComplete) {}
};
