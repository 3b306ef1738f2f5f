#pragma once
// One picture slot of a drop zone (table "ImageFrame"). Only what the project store
// relies on so far: its zone, its place and the image it shows.

#include <memory>

#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"

class ImageFrame;
using ImageFramePtr = std::shared_ptr<ImageFrame>;

class ImageFrame : public PersistentObject, public ICanvasItem {
 public:
  GuidPtr DropzoneId;      // parent link, column "DropzoneId"
  std::int32_t Index = 0;  // column "FrameIndex"
  GuidPtr ImageId;         // column "ImageId"; null or the empty id: no image
  double Opacity = 1.0;    // column "Opacity"
  double Scale = 1.0;      // column "Scale"

  std::int32_t CanvasItemType() const override { return kImageFrame; }
  // The frame's image from the open project, looked up once and cached; null when none.
  PersistentObjectPtr Image();

  static void RegisterClass(Registry& registry);

 private:
  PersistentObjectPtr mImage;  // not stored
};
