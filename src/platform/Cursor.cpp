/*
 * Builds one shared cursor per shape on the first request and hands out those same instances
 * afterwards.
 */
#include "platform/Cursor.h"

#include <array>

namespace plat {

CursorPtr Cursor::Standard(Shape shape) {
  static const auto cursors = [] {
    std::array<CursorPtr, size_t(Shape::Custom) + 1> all;
    for (size_t i = 0; i < all.size(); ++i) all[i] = std::make_shared<Cursor>(Shape(i));
    return all;
  }();
  return cursors[size_t(shape)];
}

}  // namespace plat
