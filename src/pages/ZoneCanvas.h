#pragma once
// What a zone's layout reads from the canvas that shows it and from the images of its frames.
// The canvas layer fills it; the page model takes it as a value so layouts run without one.

#include <cstdint>
#include <functional>
#include <optional>

class ImageFrame;

struct ImagePixelSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

struct ZoneCanvas {
  std::int32_t MaxWH = 0;          // larger side of the work area, pixels
  std::int32_t MinWH = 0;          // smaller side of the work area, pixels
  std::int32_t WidgetWidth = 0;    // the canvas widget's width, pixels
  bool DynamicHeightMode = false;  // the canvas's page height follows its content
  double PageImageSpacing = 0;     // the page's spacing, fraction of MinWH
  // The pixel size of the frame's image; empty, or answering nothing: the frame has none.
  std::function<std::optional<ImagePixelSize>(ImageFrame&)> ImageSize;
};
