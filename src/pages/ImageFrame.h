#pragma once
// One picture slot of a drop zone (table "ImageFrame"): the image it shows and how (zoom,
// pan, tilt, mirror, recolour, opacity). Its pixel rectangle, relative to the zone's
// top-left corner, comes from the zone's layout and is not stored.

#include <memory>

#include "pages/FRect.h"
#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"

class DropZone;
class ImageFrame;
using ImageFramePtr = std::shared_ptr<ImageFrame>;

class ImageFrame : public PersistentObject, public FRect, public ICanvasItem {
 public:
  GuidPtr DropzoneId;             // parent link, column "DropzoneId"
  std::int32_t Index = 0;         // column "FrameIndex"
  GuidPtr ImageId;                // column "ImageId"; null or the empty id: no image
  double CenterX = 0.5;           // column "CenterX": window centre, fraction of the zoomed width
  double CenterY = 0.5;           // column "CenterY": the same for the height
  double Scale = 1.0;             // column "Scale": zoom; 1 just covers the frame
  double Opacity = 1.0;           // column "Opacity": 0 invisible to 1 opaque
  double Tilt = 0;                // column "Tilt": degrees
  bool FlipHorizontally = false;  // column "FlipHorizontal"
  std::int32_t RecolorType = 0;   // column "RecolorType"; 0: the zone's recolour applies
  double LastAspectRatio = 1.0;   // column "LastAspectRatio": width / height at the last rebuild
  // The pending pan in canvas pixels, not yet folded into the centre; not stored.
  std::int32_t ShiftCenterX = 0;
  std::int32_t ShiftCenterY = 0;

  static constexpr double kMinScale = 1.0;

  using FRect::Contains;

  std::int32_t CanvasItemType() const override { return kImageFrame; }
  // The frame's image from the open project, looked up once and cached; null when none.
  PersistentObjectPtr Image();
  // Shows the image, or none (the empty id); the caller invalidates.
  void SetImage(const PersistentObjectPtr& image);

  // The zone that holds the frame, held weakly: null once the zone is gone.
  std::shared_ptr<DropZone> ParentDZ() const { return mParentDZ.lock(); }
  void SetParentDZ(const std::shared_ptr<DropZone>& zone);

  // Whole pixels, truncated toward zero.
  plat::Point GetPosition() const;
  plat::Point GetSize() const;
  void SetPosition(std::int32_t x, std::int32_t y);
  void SetSize(std::int32_t w, std::int32_t h);
  void SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void ScalePreservingAspectRatio(double f);

  // Change one side and the other in proportion; a frame without a proportion (a side of 0)
  // gets 0 for the other side.
  void SetWidthPreservingAspectRatio(std::int32_t w);
  void SetHeightPreservingAspectRatio(std::int32_t h);

  // The pan since the pointer went down; mirrored horizontally on a flipped frame, because
  // the mirror is applied after the crop.
  void DragWithinFrame(std::int32_t dx, std::int32_t dy);

  // A project file may hold any number; out-of-range zoom or opacity would break drawing.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  static void RegisterClass(Registry& registry);

 private:
  void ClampLoadedValues();

  PersistentObjectPtr mImage;         // not stored
  std::weak_ptr<DropZone> mParentDZ;  // not stored
};
