#pragma once
// An area of a page that holds image frames (table "Dropzones") and lays them out itself in
// rows or columns. Stored so far: its page, its place, a few settings and its frames; the
// layout settings below are working values until their storage is mapped.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pages/AutoLayoutLine.h"
#include "pages/FRect.h"
#include "pages/ICanvasItem.h"
#include "pages/ImageFrame.h"
#include "pages/ZoneCanvas.h"
#include "persistence/PersistentObject.h"

class DropZone;
using DropZonePtr = std::shared_ptr<DropZone>;

class DropZone : public PersistentObject, public FRect, public ICanvasItem {
 public:
  GuidPtr PageId;                          // parent link, column "PageId"
  std::int32_t Index = 0;                  // column "ItemIndex"
  double LeftPercent = 0;                  // column "LeftPercent"
  double TopPercent = 0;                   // column "TopPercent"
  double WidthPercent = 0;                 // column "WidthPercent"
  double HeightPercent = 0;                // column "HeightPercent"
  double Opacity = 1.0;                    // column "Opacity"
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
  double TempImageBuffer = -1;       // spacing while a drag snaps; negative: none
  bool DynamicHeightMode = false;    // the zone's height follows its laid-out rows
  bool LayoutInvalid = true;
  std::vector<std::int32_t> RowSizes;  // frames per line
  std::vector<bool> RowSizeLocked;     // per line: its size is fixed
  // Raised with the new count each time the layout has chosen the line count itself.
  std::function<void(std::int32_t)> LineCountChanged;

  std::int32_t CanvasItemType() const override { return kDropZone; }
  using FRect::Contains;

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

  static void RegisterClass(Registry& registry);
};
