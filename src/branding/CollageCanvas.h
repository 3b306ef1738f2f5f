#pragma once
// The collage module's design canvas: a page with one drop zone whose height follows its
// laid-out content. Once opened in a widget tree every drop lands in the page's one zone
// (made covering the page when missing), a press selects a frame or the look's logo,
// texts and colour bar, never the zone itself, and the application's own image drags are
// accepted. A canvas only drawn off screen (style previews, the collage export) is never
// opened and sets what it needs itself. A look drawn on it sizes its elements by the
// canvas's width and halves its shadows and thins its keylines on the zones.
//
// Every way images reach the zone (drops on the canvas, drops on the view) goes through
// AddImagesToDZ, which keeps a collage to 15 frames: over the limit the user may add the
// first images that still fit or cancel; a full zone takes nothing and answers False. A
// drop on the canvas asks before the design canvas records the drop's undo point, so a
// cancelled or refused drop leaves the history as it was. Questions go through the
// platform's message boxes. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas/KorvoCanvas.h"

class CollageCanvas : public KorvoCanvas {
 public:
  static constexpr std::int32_t kMaxImages = 15;

  // ---- texts, in the user's language
  // The zone holds kMaxImages frames or more.
  static std::string kCollageFullText();
  // The selection does not fit: may the first `free` images be added?
  static std::string kAddFirstImagesText(std::int32_t free);
  static std::string kAddImagesCaption();

  // Adds the images in order until the zone holds kMaxImages frames, an undo point first.
  // True when the drop went ahead; False when the user cancelled, or when the zone was
  // already full, and then neither the zone nor the history changed.
  bool AddImagesToDZ(const DropZonePtr& zone, const std::vector<ImagePtr>& images) override;

  // ---- placing the canvas in its view
  struct Box {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool operator==(const Box&) const = default;
  };
  // The box the canvas fits into in a view of that size with `inset` pixels kept free above
  // and below: as high as the view allows, never wider than high, and 100 pixels narrower
  // than the view at most.
  static Box FitBox(std::int32_t viewWidth, std::int32_t viewHeight, std::int32_t inset);
  // Scales the page into FitBox and centres the canvas in the view (half pixels dropped).
  // Nothing without a page.
  void CenterInView(std::int32_t viewWidth, std::int32_t viewHeight, std::int32_t inset);

 protected:
  void HandleOpen() override;
  bool HandleDropObject(plat::DragItem& item, int action) override;

 private:
  // The question or message when `count` more images would pass the limit; True when they
  // may be added (the first ones that fit).
  static bool MayAdd(const DropZone& zone, std::size_t count);
  // The drag state a drop leaves behind, for a drop that was refused.
  void EndRefusedDrop(int x, int y, plat::DragItem& item, int action);

  bool mDropApproved = false;  // the drop under way was asked about already
};

using CollageCanvasPtr = std::shared_ptr<CollageCanvas>;
