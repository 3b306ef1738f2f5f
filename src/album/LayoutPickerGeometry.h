#pragma once
// Where the layout picker puts its twelve previews: four across and three down, the gaps
// around and between them equal in each direction. Pure arithmetic, in picker pixels.

#include <cstdint>

#include "platform/Rect.h"

struct LayoutPickerGeometry {
  static constexpr int kColumns = 4;
  static constexpr int kRows = 3;

  // The width of every preview in a picker of that size over a page of that print size:
  // four across and three down leave at least 250 pixels of width and 200 of height for
  // the gaps. Below 1 when the picker is too small to show a preview.
  static std::int32_t PreviewWidth(int pickerWidth, int pickerHeight, std::int32_t pageWidth,
                                   std::int32_t pageHeight);

  // The box of the preview at that place in the grid (row by row), for a preview picture
  // of width x height.
  static plat::Rect PreviewBox(int index, int pickerWidth, int pickerHeight, int width, int height);
};
