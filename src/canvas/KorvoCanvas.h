#pragma once
// The design canvas: the widget that shows one page (CanvasContent) and lets the user edit
// it. It holds the page weakly, draws it through its items, keeps the selection, the clicked
// items and the drop-target highlights, owns the editing controls of the selection as child
// widgets, and carries the flags by which each owner tailors it. Without a parent it renders
// pages to pictures off screen.
//
// Pixel coordinates are the canvas's own (0, 0 at its top-left corner). WorkArea is the
// page's rectangle inside the canvas at the current view scale; its sides MaxWH and MinWH
// are the unit of every relative size of the page's items. Main thread only.
//
// Made through Create, which runs Constructor once the canvas is shared (the drag assistant
// holds it weakly).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/CanvasGuideLine.h"
#include "canvas/CanvasPageLink.h"
#include "canvas/CanvasSelectionControl.h"
#include "canvas/ImageFrameControl.h"
#include "foundation/EventObject.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/ICanvasItem.h"
#include "pages/ImageFrame.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Point.h"
#include "platform/Rect.h"
#include "platform/Timer.h"
#include "shell/ModuleCanvas.h"
#include "toolkit/DragAssistant.h"
#include "toolkit/FlatUIObject.h"

class Image;
class StampraLook;
using ImagePtr = std::shared_ptr<Image>;
using StampraLookPtr = std::shared_ptr<StampraLook>;

class KorvoCanvas;
using KorvoCanvasPtr = std::shared_ptr<KorvoCanvas>;

class KorvoCanvas : public ModuleCanvas {
 public:
  // A canvas of kind T with everything a canvas owns.
  template <class T = KorvoCanvas>
  static std::shared_ptr<T> Create() {
    auto canvas = std::make_shared<T>();
    canvas->Constructor();
    return canvas;
  }

  KorvoCanvas();
  ~KorvoCanvas() override;

  // ---- flags
  bool AllowUI = true;                // selections get editing controls; drops may make zones
  bool DynamicHeightMode = false;     // the page's height follows its first zone's content
  bool ExportMode = false;            // drawing for a picture that leaves the screen
  bool FrameInputSuppressed = false;  // presses, drags and double-clicks ignored until a paint
  bool IgnorePaint = false;           // the paint handler does nothing
  bool MakeDragItem = false;          // the press on ClickedFrame became a drag out of it
  bool SingleDZMode = false;          // the page is one zone wherever the pointer is

  // ---- state
  DropZonePtr ClickedDZ;       // the zone the last handled press selected
  ImageFramePtr ClickedFrame;  // the frame the last handled press selected
  plat::Rect WorkArea;         // the page's rectangle inside the canvas, canvas pixels

  // ---- events raised to the owner (the canvas handles the base's pointer events itself)
  Event<void(int x, int y)> OnCanvasClicked;
  Event<void(int x, int y)> OnDoubleClick;
  Event<void()> OnProportionsChanged;

  // ---- the page, the look and the selection
  // The page shown; null when none was set or it no longer exists.
  CanvasContentPtr Page() const;
  // Drops the old page's zone and frame pictures, holds the new page weakly, drops the cover
  // template and deselects everything.
  void SetPage(const CanvasContentPtr& page);
  bool HasPage() const override { return Page() != nullptr; }
  bool HasSelectedDropZone() const override { return SelectedDZ() != nullptr; }
  // The canvas's own look, else the page's.
  StampraLookPtr Look() const;
  // Null reverts to the page's look; nothing is repainted.
  void SetLook(const StampraLookPtr& look) { mLook = look; }
  double WhitespaceBuffer() const;

  ICanvasItemPtr SelectedChild() const { return mSelectedChild; }
  void SetSelectedChild(const ICanvasItemPtr& item);
  // SelectedChild when it is a drop zone.
  DropZonePtr SelectedDZ() const;
  ImageFramePtr SelectedImage() const { return mSelectedImage; }
  void SetSelectedImage(const ImageFramePtr& frame);
  CanvasSelectionControlPtr ChildControls() const { return mChildControls; }
  // Closes the control held so far and adds the new one as a child widget.
  void SetChildControls(const CanvasSelectionControlPtr& control);
  ImageFrameControlPtr ImageControls() const { return mImageControls; }
  void SetImageControls(const ImageFrameControlPtr& control);

  // ---- drop targets
  DropZonePtr HighlightedDZ() const { return mHighlightedDZ; }
  // A change repaints the old and the new zone.
  void SetHighlightedDZ(const DropZonePtr& zone);
  ImageFramePtr HighlightedImage() const { return mHighlightedImage; }
  // A change repaints the zones of the old and the new frame.
  void SetHighlightedImage(const ImageFramePtr& frame);

  // What the page's items see of the canvas; valid for as long as the canvas lives.
  std::shared_ptr<CanvasPageLink> PageLink() const { return mPageLink; }

  // ---- widget
  // Repaints the canvas's whole box and nothing else.
  void Invalidate() override;
  using FlatUIObject::Invalidate;

  // ---- the canvas's own operations
  virtual void ClearCaches();
  virtual void DeselectAll();
  // Look pre-step, page background, every item, guides or cover template, look post-step.
  virtual void Draw(plat::Graphics& g);
  virtual void FlipPageHorizontally();
  // The page at its own size, drawn for export from full-resolution images.
  virtual plat::PicturePtr GetFullResolutionExport();
  // The guide lines to draw and snap to; none for the base canvas.
  virtual std::vector<CanvasGuideLine> GetGuides();
  virtual void HandleDrop() {}
  virtual std::int32_t ImageCount();
  virtual std::int32_t MaxWH() const;
  virtual std::int32_t MinWH() const;
  virtual void OrderChild(const ICanvasItemPtr& item, std::int32_t delta);
  virtual void PageLayout(std::int32_t preset);
  // The page drawn at a size; a value below 1 leaves that side to the page's proportions.
  // While a read-ahead of originals listens, a page its frames describe is not drawn: they
  // ask for their originals at the sizes they would be drawn at, and no picture comes.
  virtual plat::PicturePtr RenderToImage(std::int32_t width, std::int32_t height);
  virtual void ResyncControls();
  virtual void ScaleToExact(std::int32_t width, std::int32_t height);
  void ScaleToFit(std::int32_t width, std::int32_t height) override;
  virtual void ScaleToHeight(std::int32_t height);
  virtual void ScaleToOriginal();
  virtual void ScaleToWidth(std::int32_t width);
  virtual void ZoomChanged(double value);

  // ---- hit tests (canvas pixels); the topmost item wins
  ICanvasItemPtr GetChildAt(int x, int y);
  // In single-zone mode the topmost zone wherever the point is, made when the page has none.
  DropZonePtr GetDropZoneAt(int x, int y);
  ImageFramePtr GetImageFrameAt(int x, int y);
  void HighlightDropZoneForAdd(int x, int y);
  void HighlightImageForSwap(int x, int y);

  // pointer input, drags, drops, alignment, snapping
  // Adds the images to the zone one by one; always True. A derived canvas may limit it.
  virtual bool AddImagesToDZ(const DropZonePtr& zone, const std::vector<ImagePtr>& images);
  // Pushes a page item against the left ("Left") or right ("Right") edge of the free space
  // around it, or centres it there ("Center"), and centres it vertically; another text
  // moves nothing. Records no undo step: the callers do.
  virtual void AlignChild(const ICanvasItemPtr& item, const std::string& side);
  virtual void CenterChild(const ICanvasItemPtr& item);
  virtual void LeftAlignChild(const ICanvasItemPtr& item);
  virtual void RightAlignChild(const ICanvasItemPtr& item);
  // Removes a page item; the selection goes with it when it was the selected item.
  // Announces that the used images may have changed. The caller takes the undo snapshot.
  virtual void DeleteChild(const ICanvasItemPtr& item);
  // Removes the selected frame from its zone, keeping the zone's line sizes in step.
  virtual void DeleteSelectedImage();
  // Moves or resizes a page item by hand to the rectangle asked for (canvas pixels): a
  // zone's edges snap to the other zones and, while guides show, to the guides, unless
  // Control or Option is held; every item stays inside the work area.
  virtual void DragChildTo(const ICanvasItemPtr& item, double x, double y, double w, double h);

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void HandleDoubleClick(int x, int y) override;
  bool HandleDragEnter(int x, int y, plat::DragItem& item, int action) override;
  void HandleDragExit(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDragOver(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDropObject(plat::DragItem& item, int action) override;

 private:
  // The drag assistant's begin-drag step.
  void BeginDrag(int x, int y);
  // One drag-over step; images null and frame null: the clicked frame is dragged.
  void Drag(int x, int y, const std::vector<ImagePtr>* images, const ImageFramePtr& frame);
  // The hover timer's action: switch a hovering drag to swapping.
  void ChangeDropMode();
  // Stops the hover timer and forgets where it was armed and that it switched to swapping.
  void ResetHover();
  // What the end of a press resets: hover, drag assistant, highlights, the clicked zone and
  // the carrying of the clicked frame.
  void EndPress();
  // The selection a press at a point makes.
  void SelectAt(int x, int y);
  // Opens the preview of an image-showing frame under a point; false when none was opened.
  bool PreviewFrameAt(int x, int y);
  // The zone a drop at a point goes to, made or picked when no zone lies there; null when
  // the page has none to take it.
  DropZonePtr DropTargetZone(CanvasContent& page, int x, int y, bool& zoneUnderPoint);
  // A dragged frame dropped on the zone: exchanged, kept, or moved into it.
  bool DropFrame(const DropZonePtr& zone, const ImageFramePtr& under, bool swap);

 public:
  // end of pointer input, drags, drops, alignment, snapping

 protected:
  // Everything a canvas owns that needs the canvas shared: the drag assistant, the hover
  // timer, the image-edited listener and the work area.
  virtual void Constructor();

  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  // The owners size the canvas through the scaling operations, never through this.
  void HandleResized() override {}

  bool CanSelectStampraObjects = false;  // a press is offered to the look's objects first
  bool CanSelectDirectChildren = true;   // a press may select a page item
  bool CanSelectImages = true;           // a press may select a frame
  bool DragEnabled = true;               // presses drag, and images and frames may be dropped
  bool SwapImages = false;               // a hovering drag switched to swapping

  plat::PicturePtr CoverTemplateCache;            // the album cover template, once built
  std::optional<plat::Point> DragHoverPoint;      // where the hover timer was last started
  std::unique_ptr<plat::Timer> DragHoverTimer;    // 500 ms single shot; switches to swapping
  std::unique_ptr<DragAssistant> mDragAssistant;  // turns presses into drags

 private:
  // The drag assistant's mid-drag step: drags the clicked frame.
  void MidDrag(int x, int y);
  void OnImageEditedComplete(const EventObjectPtr& event);

  // The drawing steps.
  void DrawGuides(plat::Graphics& g, const CanvasContent& page);
  void DrawCoverTemplate(plat::Graphics& g, const plat::PicturePtr& cover);
  // For a listening read-ahead: the page's frames ask for their originals as a drawing at
  // the canvas's present scale would, with nothing drawn. False, asking nothing, when the
  // page holds items other than zones and texts, which only a drawing can tell about.
  bool LearnOriginals();
  // Dynamic height: the page's first zone laid out at the work area's width.
  void FitHeightToContent(CanvasContent& page);
  void ExtendForLook();
  void ScaleUniformly(double factor);
  void SetCanvasSize(int width, int height);

  std::optional<plat::Rect> LastPaintedSize;  // the box at the last paint that drew

  CanvasSelectionControlPtr mChildControls;
  DropZonePtr mHighlightedDZ;
  ImageFramePtr mHighlightedImage;
  ImageFrameControlPtr mImageControls;
  StampraLookPtr mLook;
  std::weak_ptr<CanvasContent> mPage;
  ICanvasItemPtr mSelectedChild;
  ImageFramePtr mSelectedImage;
  std::shared_ptr<CanvasPageLink> mPageLink;
};
