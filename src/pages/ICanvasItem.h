#pragma once
// What a page's children share: their kind on the canvas.

#include <cstdint>
#include <memory>

class ICanvasItem {
 public:
  static constexpr std::int32_t kDropZone = 0;
  static constexpr std::int32_t kImageFrame = 1;
  static constexpr std::int32_t kText = 3;

  virtual ~ICanvasItem() = default;
  virtual std::int32_t CanvasItemType() const = 0;
};
using ICanvasItemPtr = std::shared_ptr<ICanvasItem>;
