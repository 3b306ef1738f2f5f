#pragma once
// An image file was edited outside the application; ImageNativePath is its path.
// Its type is always the integer code EventCode::ImageEdited.

#include <string>

#include "foundation/EventObject.h"

class ImageEditedEvent final : public EventObject {
 public:
  explicit ImageEditedEvent(std::string imageNativePath)
      : EventObject(EventCode::ImageEdited), ImageNativePath(std::move(imageNativePath)) {}

  std::string ImageNativePath;
};
