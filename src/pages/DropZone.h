#pragma once
// An area of a page that holds image frames (table "Dropzones") and lays them out itself in
// rows or columns. It stores its page, its place, its layout and style settings and its
// frames; caches and drag-time values live only in memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/EventObject.h"
#include "pages/AutoLayoutLine.h"
#include "pages/FRect.h"
#include "pages/ICanvasItem.h"
#include "pages/IPageCanvas.h"
#include "pages/ImageFrame.h"
#include "pages/ZoneCanvas.h"
#include "pages/ZoneDrawHost.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Point.h"

class DropZone;
class Image;
using DropZonePtr = std::shared_ptr<DropZone>;

// Made through PersistentObject::New, the registry or Create, a zone listens for the
// redraw-needed event (type 7) for as long as it exists, also while no canvas shows it.
// It holds the canvas that shows it weakly; unbound, its pixel rectangle is (0, 0, 100, 100)
// and the values it would take from the page are the base page's.
class DropZone : public PersistentObject, public FRect, public ICanvasItem {
 public:
  // A new zone on the page with the given id, at page fractions; a width or height below
  // 0.01 is raised to 0.01.
  static DropZonePtr Create(double left, double top, double width, double height, GuidPtr pageId);

  GuidPtr PageId;                          // parent link, column "PageId"
  std::int32_t Index = 0;                  // column "ItemIndex"
  double LeftPercent = 0;                  // column "LeftPercent"
  double TopPercent = 0;                   // column "TopPercent"
  double WidthPercent = 0;                 // column "WidthPercent"
  double HeightPercent = 0;                // column "HeightPercent"
  double Opacity = 1.0;                    // column "Opacity": every frame's opacity, 0..1
  std::vector<ImageFramePtr> ImageFrames;  // child table "ImageFrame"

  // Layout settings.
  std::int32_t AspectRatio = 2;      // frame shapes: 0 classic 3:2 or 2:3, 1 square, 2 the image's
  bool DynamicLineCount = true;      // the layout chooses LineCount itself
  std::int32_t LineCount = 0;        // number of lines; kept within 1 and the number of frames
  std::int32_t LineStyle = 1;        // 1: columns; any other value: rows
  bool Fill = false;                 // final layouts stretch the lines to the free space
  double OuterBufferHorizontal = 0;  // fraction of MaxWH: margin above and below the frames
  double OuterBufferVertical = 0;    // fraction of MaxWH: margin left and right of the frames
  double ImageSpacing = -1;          // fraction of MinWH; negative: the page's spacing

  // Style settings. Colours carry the transparency byte on top (255: not painted).
  plat::Color KeylineColor{0xFF000000u};  // exactly this value: the page's keyline colour
  double KeylineThickness = -1;           // fraction of MinWH; negative: the page's width
  plat::Color DropShadowColor{0x00000000u};
  double DropShadowDistance = 0.01;  // fraction of MinWH
  double DropShadowAmount = 0;       // shadow strength 0..1; 0: no shadow
  double DropShadowDirection = 0;    // radians, 0 points right
  double DropShadowBlur = 0.01;      // fraction of MinWH
  plat::Color BackgroundColor{0xFFFFFFFFu};
  std::int32_t RecolorType = 0;  // colour filter handed to every frame

  // In memory only.
  double TempImageBuffer = -1;     // spacing while a drag snaps; negative: none
  bool DynamicHeightMode = false;  // the zone's height follows its laid-out rows
  bool LayoutInvalid = true;
  std::vector<std::int32_t> RowSizes;  // frames per line
  std::vector<bool> RowSizeLocked;     // per line: its size is fixed
  // Raised with the new count each time the layout has chosen the line count itself.
  std::function<void(std::int32_t)> LineCountChanged;

  // Setters of the settings a change of which needs a new layout or picture. Each does
  // nothing when given the value held (exact comparison); writing a field directly marks
  // nothing, which is how a loaded row or an undo copy fills them.
  void SetAspectRatio(std::int32_t rule);          // a new rule marks the layout invalid
  void SetOuterBufferHorizontal(double fraction);  // a new buffer marks the layout invalid
  void SetOuterBufferVertical(double fraction);
  void SetDropShadowAmount(double amount);  // a new value drops the shadow picture
  void SetDropShadowBlur(double fraction);
  void SetDropShadowColor(plat::Color color);
  void SetKeylineColor(plat::Color color);  // a new value drops the composed picture
  void SetKeylineThickness(double fraction);
  void SetRecolorType(std::int32_t kind);
  // Stores the zone's own spacing (negative: the page's) and ends a temporary spacing, also
  // when the value is the one held; the layout is then invalid.
  void SetImageBuffer(double fraction);
  // Every write marks the layout invalid, also of the value held.
  void SetTempImageBuffer(double fraction);

  // The stored opacity goes through these: a value outside 0..1 is brought inside and NaN
  // reads as opaque, so a damaged row cannot reach the drawing.
  double LoadedOpacity() const { return Opacity; }
  void SetLoadedOpacity(double value);

  // The stored form of RowSizes and RowSizeLocked: per line "count-T" (locked) or "count-F",
  // joined by ",". Reading keeps both lists one length; counts below 0 read as 0.
  std::string RowSizeString() const;
  void SetRowSizeString(const std::string& text);

  std::int32_t CanvasItemType() const override { return kDropZone; }
  using FRect::Contains;
  bool Contains(int x, int y) const override { return FRect::Contains(x, y); }

  // The spacing in force: the temporary one, else the zone's own, else the page's.
  double ImageBuffer(const ZoneCanvas& canvas) const;

  // Sizes and places every frame; does nothing for a zone without frames.
  void GenerateLayout(const ZoneCanvas& canvas);
  // One layout run with a given line count; a measuring run never fills.
  void GenerateRowLayout(std::int32_t lineCount, bool measuring, const ZoneCanvas& canvas);
  void GenerateColumnLayout(std::int32_t lineCount, bool measuring, const ZoneCanvas& canvas);
  // The line count for the current frames, within 1 and the number of frames.
  std::int32_t AutoLineCount(const ZoneCanvas& canvas);
  // Deals the frames in order to the lines, keeping locked line sizes.
  void AssignImagesToLines(std::vector<AutoLayoutLine>& lines);
  // Gives each frame a starting size whose ratio is the shape the aspect rule asks for.
  void SetFrameAspectRatios(const ZoneCanvas& canvas);
  // Area of the box that encloses all frames, square pixels.
  std::int32_t LayoutArea() const;
  void CenterAllObjectsHorizontally();
  void CenterAllObjectsVertically();

  // --- canvas binding
  // The canvas that shows the zone; null when never bound or when that canvas is gone.
  IPageCanvasPtr ParentCanvas() const { return mParentCanvas.lock(); }
  // Binds the zone (weakly) and recomputes its pixel rectangle from its fractions.
  void SetParentCanvasLink(const IPageCanvasPtr& canvas);
  IPageCanvasPtr GetParentCanvas() const override { return ParentCanvas(); }
  void SetParentCanvas(const IPageCanvasPtr& canvas) override;
  // The pixel rectangle from the page fractions over the canvas's work area, each side
  // rounded on its own; a changed pixel size marks the layout invalid.
  void Resize();
  // Stores the fractions (the height as 1 in dynamic-height mode), then the pixel rectangle.
  void Resize(double left, double top, double width, double height);
  // Whole pixels, the fractions dropped.
  plat::Point GetPosition() const override;
  plat::Point GetSize() const override;
  // Moves or sizes the zone in canvas pixels, kept inside the work area, and stores the
  // fractions of the result. They neither invalidate nor repaint; an unbound zone ignores them.
  void SetPosition(std::int32_t x, std::int32_t y) override;
  plat::Point PositionFor(std::int32_t x, std::int32_t y) const override;
  void SetSize(std::int32_t w, std::int32_t h) override;
  void SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
  // The rectangle from two corners in canvas pixels, kept inside the canvas.
  void SetBoundingBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  // Marks the layout invalid and, when bound, has the canvas repaint its page.
  void Invalidate() override;
  // Has the bound canvas repaint where the zone's pictures lie (RepaintArea) and drop the
  // page's thumbnail; a frame whose picture changed asks this. During a layout the frames'
  // requests become one.
  void RepaintZone();
  // Where the zone painted last and where it paints next (its box, and its shadow's when it
  // casts one), canvas pixels.
  plat::Rect RepaintArea() const;
  // A new editing control for the zone, without a look; null while none can be made.
  CanvasSelectionControlPtr GetUiControls() override;

  // What the layout reads of the bound canvas and its page.
  ZoneCanvas LayoutCanvas() const;
  // Lays the zone out on the canvas it is bound to.
  void GenerateLayout();
  // Spacing, keyline colour and keyline width in force: the zone's own, else those of the
  // page its canvas shows, else (unbound, or a canvas without a page) the base page's.
  double ImageBuffer() const;
  plat::Color EffectiveKeylineColor() const;
  // The stored colour &hFF000000 stands for "the page's keyline colour".
  bool UsesPageKeylineColor() const { return KeylineColor == plat::Color(0xFF000000u); }
  double EffectiveKeylineThickness() const;
  // Turns a pending temporary spacing into the zone's own.
  void CommitImageBufferChanges();

  // Shrinks the zone to the box around its frames widened by the outer buffers (as the
  // layouts apply them), switches Fill on and lays out again. Needs a bound zone.
  void CollapseToImages();

  // --- frames
  // Shows the image in a free frame (one of the same orientation first) or a new last frame.
  void AddImage(const std::shared_ptr<Image>& image);
  // Takes a frame from another zone into a free place, or at the end, as a new row.
  void AddImageFrame(const ImageFramePtr& frame);
  // Removes every frame, the last first; the layout flag stays.
  void RemoveAllImages();
  // Removes the first frame that shows this very image.
  void RemoveImage(const PersistentObjectPtr& image);
  // Gives the frame (of any zone) another image, or none.
  void ReplaceImage(const ImageFramePtr& frame, const PersistentObjectPtr& image);
  // Exchanges the places of two frames, in one zone or between two. Each frame keeps its
  // own id and tells the zone that now lists it as its own, so a save writes every row
  // with one frame's values under that frame's id.
  void SwapImages(const ImageFramePtr& frame1, const ImageFramePtr& frame2);

  // --- copies (DropZoneCopy.cpp)
  // A zone with the same id and stored settings and no frames, whose other state is a new
  // zone's (unbound, layout invalid, no pictures): what Clone gives, made directly.
  DropZonePtr CopySettings() const;
  // The same, holding a copy of each frame (ImageFrame::CopyFor): what a working copy of
  // the page needs.
  DropZonePtr CopyWithFrames() const;

  static void RegisterClass(Registry& registry);
  // A stored size or spacing past what the zone editors give is held to that, so that a
  // damaged or foreign row cannot make the zone compose a picture many times its page;
  // values in range are kept as they are.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  // ---- Drawing (DropZoneDraw.cpp)
  double CornerRounding = 0;  // corner size of every frame, fraction of MinWH; not stored
  // Every frame with its keyline, corners, opacity and caption on a transparent background,
  // of the zone's pixel size; kept between paints.
  plat::PicturePtr ImagesCache;
  // The blurred silhouette of the frames in the shadow colour, larger than the zone by the
  // blur radius on every side; it does not depend on the shadow's direction or distance.
  // Each layout drops it. While the pointer resizes the zone it is a draft made at a
  // fraction of that size, which the end of the gesture drops.
  const plat::PicturePtr& DropShadowCache() const { return mDropShadowCache; }

  // Draws with what the bound canvas hands out for drawing; an unbound zone draws nothing.
  void Draw(plat::Graphics& g, bool exportMode) override;
  // What the bound canvas hands out for drawing the zone and its frames; empty unbound.
  std::optional<ZoneDrawHost> CanvasDrawHost() const;
  // Paints the zone at its pixel rectangle: background, drop shadow, composed frames (or the
  // outline of an empty zone) and the drag highlight, laying it out first when needed. A draw
  // for export leaves no picture of the zone or its frames behind.
  void Draw(plat::Graphics& g, bool exportMode, const ZoneDrawHost& host);
  // For a read-ahead of originals that is listening: lays the zone out as a drawing would
  // and has each frame ask for its picture at the size it draws it; nothing is composed or
  // drawn, and the zone is left as that drawing leaves it. An unbound zone asks nothing.
  void LearnOriginals(bool exportMode);
  // Drops the composed picture and the shadow picture.
  void DropPictureCaches();
  // While the pointer resizes the zone, every step lays it out anew; its frames are then
  // drawn as quick drafts, and the end of the gesture has them drawn the usual way.
  void BeginLiveResize() { mLiveResize = true; }
  void EndLiveResize();

 protected:
  // Every made zone (new, loaded or copied) registers its redraw listener here.
  void Constructor(GuidPtr id) override;

 private:
  void OnRedrawNeeded(const EventObjectPtr& event);
  // This zone as shared, or null when nothing owns it through a shared pointer.
  DropZonePtr Self();
  // A frame whose picture no longer matches what it shows: the canvas of its zone repaints.
  static void InvalidateFrame(ImageFrame& frame);

  std::weak_ptr<IPageCanvas> mParentCanvas;  // not stored

  bool LayoutNeedsRegenerating() const;
  void RegenerateLayout(const ZoneDrawHost& host);
  // A draft paint may take a shadow made at a fraction of its size; a smooth one never does.
  void DrawDropShadow(plat::Graphics& g, double minWH, bool draft);
  // The shadow's picture with every length divided by scale (1: full size).
  void BuildDropShadow(double minWH, int scale);
  void ComposeFrames(bool exportMode, const ZoneDrawHost& host);
  // For a drawing that only tells the export which originals it needs: each frame asks for
  // its picture at its size, and nothing is composed or drawn.
  void LearnFrames(bool exportMode, const ZoneDrawHost& host);
  // Before the zone is drawn or learned: its layout made, a composition that lost a
  // frame's picture dropped.
  void PrepareFrames(const ZoneDrawHost& host);
  // Links the frame to this zone while it is drawn.
  void BindFrame(ImageFrame& frame);
  plat::PicturePtr ComposeFrame(ImageFrame& frame, bool exportMode, const ZoneDrawHost& host);
  // Whether a frame's draft needs nothing drawn over it nor masked: no keyline, corners,
  // fading, highlight or caption.
  bool DraftsStraight(ImageFrame& frame, const ZoneDrawHost& host) const;
  // The frame's own picture into fg, a context of the frame's box.
  void DrawFramePicture(ImageFrame& frame, plat::Graphics& fg, bool exportMode,
                        const ZoneDrawHost& host);
  // The file name's band along the frame's bottom; the name stops short of the warning.
  void DrawCaption(plat::Graphics& g, int width, int height, const std::string& name,
                   const std::optional<plat::Rect>& warning) const;
  void DropAllPictures();
  // What the next draw covers: the zone's box and, with a shadow, the shadow's box.
  plat::Rect DrawnArea(double minWH) const;
  plat::Point ShadowOrigin(double minWH) const;

  plat::PicturePtr mDropShadowCache;
  plat::Point mDropShadowSize;   // the size the shadow picture is drawn at
  bool mDraftShadow = false;     // the shadow picture was made small, for a resize step
  plat::Rect mPaintedArea;       // what the last screen draw covered; empty before one
  bool mLiveResize = false;      // a resize gesture is under way
  int mRepaintBatch = 0;         // above 0 while a layout gathers its frames' repaints
  bool mRepaintPending = false;  // a frame asked for a repaint during the batch
  // ---- end of drawing
};
