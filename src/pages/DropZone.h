#pragma once
// An area of a page that holds image frames (table "Dropzones"). Only what the project
// store relies on so far: its page, its place, a few settings and its frames.

#include <memory>
#include <vector>

#include "pages/ICanvasItem.h"
#include "pages/ImageFrame.h"
#include "persistence/PersistentObject.h"

class DropZone;
using DropZonePtr = std::shared_ptr<DropZone>;

class DropZone : public PersistentObject, public ICanvasItem {
 public:
  GuidPtr PageId;                          // parent link, column "PageId"
  std::int32_t Index = 0;                  // column "ItemIndex"
  double LeftPercent = 0;                  // column "LeftPercent"
  double TopPercent = 0;                   // column "TopPercent"
  double WidthPercent = 0;                 // column "WidthPercent"
  double HeightPercent = 0;                // column "HeightPercent"
  double Opacity = 1.0;                    // column "Opacity"
  std::vector<ImageFramePtr> ImageFrames;  // child table "ImageFrame"

  std::int32_t CanvasItemType() const override { return kDropZone; }

  static void RegisterClass(Registry& registry);
};
