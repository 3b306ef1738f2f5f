#pragma once
// The editing control of one selected image frame inside a drop zone. It draws the yellow
// selection border around the frame (no handles: it takes no mouse input, so every press
// and drag over the frame reaches the canvas, which pans and swaps pictures) and a faint
// copy of the frame's picture. Below the frame hang two bars, both children of the root
// widget: four buttons (edit externally, colour filter, flip, sliders) and, shown on
// demand, a column of three sliders for the frame's opacity, zoom and tilt.
//
// While open it is the only listener of the Edit menu's "Delete Image" and "Edit Image
// Externally" commands. Every change to the frame takes its undo snapshot first: a slider
// drag with the frame's id and " Opacity", " Zoom" or " Tilt" (one step per drag: releasing
// the ball ends it), a flip, tilt reset, filter or delete with the empty key.
//
// The control holds its frame and the frame's zone weakly; the canvas owns the control and
// closes it before it lets go of the frame. Main thread only.

#include <memory>

#include "canvas/CanvasBoxControl.h"
#include "foundation/CanvasEnums.h"
#include "foundation/EventObject.h"

class DropZone;
class FlatUISlider;
class ImageFrame;
class KorvoCanvas;
class MiniMenuButton;
class MiniMenuSlider;

class ImageFrameControl : public CanvasBoxControl {
 public:
  // ---- captions, in the user's language
  static std::string kBWToolTip();
  static std::string kEditToolTip();
  static std::string kFlipToolTip();
  static std::string kOpacityToolTip();
  static std::string kSlidersToolTip();
  static std::string kTiltToolTip();
  static std::string kZoomToolTip();

  // Gaps between the frame, the button bar and the sliders bar.
  static constexpr int kBarGap = 3;
  static constexpr int kBarHeight = 28;
  static constexpr int kBarSpacing = 2;
  static constexpr int kSlidersWidth = 118;  // four 28-pixel buttons and three gaps
  static constexpr int kSliderHeight = 28;
  static constexpr int kBorderThickness = 4;

  // ---- construction
  // A control for the frame, as the frame asks for it: no handles, a 4-pixel border in the
  // selection colour, attached to the frame so it follows the frame's box.
  static std::shared_ptr<ImageFrameControl> Create(const std::shared_ptr<ImageFrame>& frame);
  // No geometry until the first ResyncPosition. The zone is the frame's zone.
  explicit ImageFrameControl(const std::shared_ptr<ImageFrame>& frame);

  // ---- the frame and where it is shown
  std::shared_ptr<ImageFrame> HandledIFrame() const { return mHandledIFrame.lock(); }
  // Detaches the frame held now from whatever control it names, then holds the new one
  // (null allowed) without attaching to it.
  void SetHandledIFrame(const std::shared_ptr<ImageFrame>& frame);
  // The zone holding the frame; nothing is placed while it is gone.
  std::weak_ptr<DropZone> DZ;
  // The canvas showing the frame, set by the canvas when it adds the control; the delete
  // command needs it.
  std::weak_ptr<KorvoCanvas> IFrameCanvas;

  // ---- placement
  // The frame's rectangle on the canvas (frame in zone, zone in canvas), then the sliders.
  void ResyncPosition() override;
  // Both bars below the frame: the buttons centred 3 pixels under the control, the sliders
  // under the buttons, or above them when they would pass the bottom of the host.
  void SyncMenu() override;
  // The sliders from the frame's opacity, zoom and tilt; raises no slider event.
  void UpdateSliders();

  // ---- the bars, for their owners and tests (null before the control opens)
  MiniMenuPtr SlidersMenu() const { return mSlidersMenu; }
  std::shared_ptr<MiniMenuSlider> OpacitySlider() const { return mOpacitySlider; }
  std::shared_ptr<MiniMenuSlider> ZoomSlider() const { return mZoomSlider; }
  std::shared_ptr<MiniMenuSlider> TiltSlider() const { return mTiltSlider; }

  // The sliders bar is the frame's drop-down too: it goes when another control opens one.
  void CloseDropDowns() override;

 protected:
  void BoxOpened() override;
  void BoxPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void ControlClosing() override;
  void ControlHidden() override;
  void ControlRevealed() override;

 private:
  using Filter = GlobalDefs::EnumRecolorType;

  // ---- the Edit menu's commands
  void EditDeleteImage(const EventObjectPtr& event);
  void EditImageExternally(const EventObjectPtr& event);
  // ---- the buttons
  void OnEditClicked(MiniMenuButton& button);
  void OnBlackAndWhiteClicked(MiniMenuButton& button);
  void OnFlipClicked(MiniMenuButton& button);
  void OnSlidersClicked(MiniMenuButton& button);
  // ---- the sliders
  void OnOpacityChanged(MiniMenuSlider& slider, int value);
  void OnZoomChanged(MiniMenuSlider& slider, int value);
  void OnTiltChanged(MiniMenuSlider& slider, int value);
  void OnTiltReset(FlatUIObject& slider, int x, int y);
  // ---- the colour-filter list's rows
  void ChangeColorFilter(Filter filter);

  void EditExternally();
  void MakeButtonBar();
  void MakeSlidersBar();
  void HideSliders();
  // The undo key of a slider edit of the frame.
  std::string UndoKey(const char* action) const;
  // After a slider step: the frame and its zone's composed picture drawn again.
  void FrameChanged(ImageFrame& frame);

  std::weak_ptr<ImageFrame> mHandledIFrame;        // the edited frame
  MiniMenuPtr mSlidersMenu;                        // the column of sliders, hidden at first
  std::shared_ptr<MiniMenuSlider> mOpacitySlider;  // sets Opacity
  std::shared_ptr<MiniMenuSlider> mZoomSlider;     // sets Scale
  std::shared_ptr<MiniMenuSlider> mTiltSlider;     // sets Tilt
  bool mSlidersShownBeforeHiding = false;          // shown again when the control is revealed
};
using ImageFrameControlPtr = std::shared_ptr<ImageFrameControl>;
