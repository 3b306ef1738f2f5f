/*
 * Sizes the picker's previews and places them, with one width shared by all twelve.
 */
#include "album/LayoutPickerGeometry.h"

#include <algorithm>

std::int32_t LayoutPickerGeometry::PreviewWidth(int pickerWidth, int pickerHeight,
                                                std::int32_t pageWidth, std::int32_t pageHeight) {
  // A page of no pixels has no proportion to fit: no preview.
  if (pageWidth < 1 || pageHeight < 1) return 0;
  const double across = (pickerWidth - 250) / static_cast<double>(kColumns);
  // Turns the height of one row into a width through the page's proportion. A 1250 x 800 picker
  // and a 200 x 100 page give 250 across and 400 down, so 250 wins.
  const double down = (pickerHeight - 200) / static_cast<double>(kRows) * pageWidth / pageHeight;
  return static_cast<std::int32_t>(std::min(across, down));
}

plat::Rect LayoutPickerGeometry::PreviewBox(int index, int pickerWidth, int pickerHeight, int width,
                                            int height) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  // One more gap than columns: 1250 - 4 * 250 leaves 250, so five gaps of 50.
  const int gapX = (pickerWidth - kColumns * width) / (kColumns + 1);
  const int gapY = (pickerHeight - kRows * height) / (kRows + 1);
  return {gapX + column * (gapX + width), gapY + row * (gapY + height), width, height};
}
