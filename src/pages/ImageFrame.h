#pragma once
// One picture slot of a drop zone (table "ImageFrame"). Only what the project store
// relies on so far: its zone, its place and the image it shows; its pixel rectangle,
// relative to the zone's top-left corner, comes from the zone's layout.

#include <memory>

#include "pages/FRect.h"
#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"

class ImageFrame;
using ImageFramePtr = std::shared_ptr<ImageFrame>;

class ImageFrame : public PersistentObject, public FRect, public ICanvasItem {
 public:
  GuidPtr DropzoneId;            // parent link, column "DropzoneId"
  std::int32_t Index = 0;        // column "FrameIndex"
  GuidPtr ImageId;               // column "ImageId"; null or the empty id: no image
  double Opacity = 1.0;          // column "Opacity"
  double Scale = 1.0;            // column "Scale"
  double LastAspectRatio = 1.0;  // width / height at the last rebuild of its picture

  using FRect::Contains;

  std::int32_t CanvasItemType() const override { return kImageFrame; }
  // The frame's image from the open project, looked up once and cached; null when none.
  PersistentObjectPtr Image();

  // Change one side and the other in proportion; a frame without a proportion (a side of 0)
  // gets 0 for the other side.
  void SetWidthPreservingAspectRatio(std::int32_t w);
  void SetHeightPreservingAspectRatio(std::int32_t h);

  static void RegisterClass(Registry& registry);

 private:
  PersistentObjectPtr mImage;  // not stored
};
