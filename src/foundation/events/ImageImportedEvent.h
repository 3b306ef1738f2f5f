#pragma once
// A new image was imported into the open project.
// Its type is always the integer code EventCode::ImageImported.

#include "foundation/EventObject.h"
#include "foundation/Guid.h"

class ImageImportedEvent final : public EventObject {
 public:
  explicit ImageImportedEvent(GuidPtr imageId)
      : EventObject(EventCode::ImageImported), ImageId(std::move(imageId)) {}

  GuidPtr ImageId;
};
