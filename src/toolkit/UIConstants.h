#pragma once
// Layout values of the list controls. They are plain 32-bit integers underneath, and
// properties of these types accept any value: unknown values fall back as each reader says.

#include <cstdint>

namespace UIConstants {

// The direction a list box lays its items out in. The scroll bar reports its own direction
// with the same values (1 while wider than tall).
enum class Orientation : int32_t {
  Vertical = 0,
  Horizontal = 1,
};

// How a control is placed across the width of a vertical list; any other value acts as Left.
enum class HorizontalAlignment : int32_t {
  Stretch = 0,
  Left = 1,
  Right = 2,
  Center = 3,
};

// Carried with the controls for their owners; no layout reads it.
enum class VerticalAlignment : int32_t {
  Stretch = 0,
  Top = 1,
  Bottom = 2,
  Center = 3,
};

}  // namespace UIConstants
