#pragma once
// One picture slot of a drop zone (table "ImageFrame"): the image it shows and how (zoom,
// pan, tilt, mirror, recolour, opacity). Its pixel rectangle, relative to the zone's
// top-left corner, comes from the zone's layout and is not stored.

#include <QSize>
#include <memory>
#include <optional>
#include <string>

#include "pages/FRect.h"
#include "pages/FrameQuickPicture.h"
#include "pages/ICanvasItem.h"
#include "pages/IOverlayControl.h"
#include "persistence/PersistentObject.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Rect.h"

class DropZone;
class Image;
class ImageFrame;
struct ZoneDrawHost;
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
  // The editing control now attached, which follows the frame's box; it sets and clears
  // this itself. Held weakly: the control holds its frame, and the canvas owns the control.
  // Not stored.
  std::weak_ptr<IOverlayControl> AttachedOverlayControls;

  // A new frame showing the image, as large as the image's pixels, held by the zone's id
  // (the zone must be present); a new id when none is given.
  static ImageFramePtr Create(const std::shared_ptr<::Image>& image,
                              const std::shared_ptr<DropZone>& zone, GuidPtr id = nullptr);

  static constexpr double kMinScale = 1.0;

  using FRect::Contains;
  // Relative to the zone's top-left corner.
  bool Contains(int x, int y) const override { return FRect::Contains(x, y); }

  std::int32_t CanvasItemType() const override { return kImageFrame; }
  // A frame reaches its canvas only through its zone: it answers none and ignores the call.
  IPageCanvasPtr GetParentCanvas() const override { return nullptr; }
  void SetParentCanvas(const IPageCanvasPtr&) override {}
  CanvasSelectionControlPtr GetUiControls() override;
  // Drops the frame's picture and its zone's composed picture, and has the zone's canvas
  // repaint (which also drops the page's thumbnail).
  void Invalidate() override;
  // The frame's image from the open project, looked up once and cached; null when none.
  PersistentObjectPtr Image();
  // Shows the image, or none (the empty id); the caller invalidates.
  void SetImage(const PersistentObjectPtr& image);

  // A new frame (a new id) with this frame's stored settings, held by the zone; the pixel
  // box, pictures, pending pan and control stay at a new frame's, and the image is looked up
  // again from the copied ImageId: what CloneDeep gives, made directly.
  ImageFramePtr CopyFor(const std::shared_ptr<DropZone>& zone) const;

  // The zone that holds the frame, held weakly: null once the zone is gone.
  std::shared_ptr<DropZone> ParentDZ() const { return mParentDZ.lock(); }
  void SetParentDZ(const std::shared_ptr<DropZone>& zone);

  // Whole pixels, truncated toward zero.
  plat::Point GetPosition() const override;
  plat::Point GetSize() const override;
  void SetPosition(std::int32_t x, std::int32_t y) override;
  void SetSize(std::int32_t w, std::int32_t h) override;
  void SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
  void ScalePreservingAspectRatio(double f);

  // Change one side and the other in proportion; a frame without a proportion (a side of 0)
  // gets 0 for the other side.
  void SetWidthPreservingAspectRatio(std::int32_t w);
  void SetHeightPreservingAspectRatio(std::int32_t h);

  // The pan since the pointer went down; mirrored horizontally on a flipped frame, because
  // the mirror is applied after the crop. The frame is drawn again with it.
  void DragWithinFrame(std::int32_t dx, std::int32_t dy);

  // A project file may hold any number; out-of-range zoom or opacity would break drawing.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  static void RegisterClass(Registry& registry);

  // ---- Drawing (ImageFrameDraw.cpp)
  // The finished picture at the frame's pixel size, or the placeholder of an empty frame;
  // kept between paints, dropped by a drawing for export.
  plat::PicturePtr ImageCache;
  // Where the oversize warning icon lies, frame-local pixels; empty when no warning applies.
  std::optional<plat::Rect> OversizeWarningRect;

  // Paints the whole frame at the origin of g: the image, zoomed, panned, tilted, recoloured,
  // mirrored and faded, or the empty look. A recolour of 0 leaves the frame's own.
  // Draws with what its zone's canvas hands out; a frame of no bound zone draws nothing.
  void Draw(plat::Graphics& g, bool exportMode) override;
  void Draw(plat::Graphics& g, bool exportMode, const ZoneDrawHost& host) {
    Draw(g, exportMode, 0, host);
  }
  void Draw(plat::Graphics& g, bool exportMode, std::int32_t recolour, const ZoneDrawHost& host);
  // For a read-ahead of originals that is listening: asks for the picture the frame would
  // draw, at the size it would draw it, and composes nothing.
  void LearnOriginal(bool exportMode, std::int32_t recolour, const ZoneDrawHost& host);
  // Folds the pending pan into the centre, clamped so the picture still covers the frame.
  void CommitCenterChanges();
  // The warning text for the frame; meaningful while OversizeWarningRect is set.
  std::string WarningToolTip();
  // Ends the quick drawing of a resize gesture: a picture drawn quickly is dropped, so the
  // next paint draws it the usual way. True when there was one.
  bool DropQuickPicture();

 private:
  // Rebuilds the picture when needed and draws it; in commit mode only stores the centre.
  void DrawAlgorithm(plat::Graphics* g, bool commit, bool exportMode, std::int32_t recolour,
                     const ZoneDrawHost* host);
  void DrawEmpty(plat::Graphics& g, bool exportMode);
  plat::PicturePtr BuildPicture(const plat::PicturePtr& picture, const FrameCrop& crop,
                                std::int32_t recolour) const;
  // The frame's window, once cropped: recoloured, mirrored and faded.
  plat::PicturePtr Finish(plat::PicturePtr result, std::int32_t recolour) const;
  void CheckOversize(::Image& image, double tiltWidth, double tiltHeight, bool exportMode,
                     const ZoneDrawHost& host);
  // The picture of the image to crop from, covering at least w x h pixels, or its thumbnail
  // where the host asks for thumbnails only.
  static plat::PicturePtr SourcePicture(::Image& image, std::int32_t w, std::int32_t h,
                                        const ZoneDrawHost* host);
  // The size a picture of an iw x ih image must have so that the frame's window of it, as
  // zoomed and tilted, is drawn at W x H without being enlarged.
  QSize NeededSize(double W, double H, double iw, double ih) const;

  std::int32_t mFullFrameWidth = 0;   // export pixels the frame needs, worked out with the
  std::int32_t mFullFrameHeight = 0;  // oversize warning
  FrameQuickPicture mQuick;           // the reduced copies a resize gesture draws from
  bool mQuickPicture = false;         // ImageCache was drawn quickly, during a gesture
                                      // ---- end of drawing

 private:
  void ClampLoadedValues();
  // An attached control follows every write of the box.
  void OnMoved() override { ResyncControl(); }
  void OnResized() override { ResyncControl(); }
  void ResyncControl();

  PersistentObjectPtr mImage;         // not stored
  std::weak_ptr<DropZone> mParentDZ;  // not stored
};
