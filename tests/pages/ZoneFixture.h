/*
 * Keeps a zone beside the canvas values that a layout reads, without binding the zone to a canvas.
 * AddFrame files an image size under the frame's address, and the canvas's ImageSize callback
 * looks it up there. Boxes copies the frame rectangles out in list order, so tests can compare
 * them whole and read them in failure messages.
 */
#pragma once
// A zone on a stand-in canvas, with frames whose images have given pixel sizes.

#include <map>
#include <optional>
#include <vector>

#include "pages/DropZone.h"
#include "pages/ZoneCanvas.h"

struct FrameBox {
  double left, top, width, height;
  bool operator==(const FrameBox&) const = default;
};

class ZoneFixture {
 public:
  ZoneFixture(double width, double height, std::int32_t maxWH, std::int32_t minWH) {
    mZone = std::make_shared<DropZone>();
    mZone->SetWidth(width);
    mZone->SetHeight(height);
    mCanvas.MaxWH = maxWH;
    mCanvas.MinWH = minWH;
    // The callback captures this, so a fixture must stay where it was constructed. A frame with no
    // entry yields no size, which is how a frame without an image is told apart.
    mCanvas.ImageSize = [this](const ImageFrame& f) -> std::optional<ImagePixelSize> {
      auto it = mSizes.find(&f);
      if (it == mSizes.end()) return std::nullopt;
      return it->second;
    };
  }

  // Adds a frame; a missing size is a frame without an image.
  ImageFrame& AddFrame(std::optional<ImagePixelSize> size) {
    auto frame = std::make_shared<ImageFrame>();
    if (size) mSizes[frame.get()] = *size;
    mZone->ImageFrames.push_back(frame);
    return *frame;
  }
  void AddFrames(std::initializer_list<ImagePixelSize> sizes) {
    for (auto s : sizes) AddFrame(s);
  }

  std::vector<FrameBox> Boxes() const {
    std::vector<FrameBox> boxes;
    for (const auto& f : mZone->ImageFrames)
      boxes.push_back({f->Left(), f->Top(), f->Width(), f->Height()});
    return boxes;
  }

  DropZone& Zone() { return *mZone; }
  ZoneCanvas& Canvas() { return mCanvas; }

 private:
  DropZonePtr mZone;
  ZoneCanvas mCanvas;
  std::map<const ImageFrame*, ImagePixelSize> mSizes;
};

inline void PrintTo(const FrameBox& b, std::ostream* os) {
  *os << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}
