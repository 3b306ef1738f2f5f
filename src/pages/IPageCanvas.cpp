#include "pages/IPageCanvas.h"

#include <algorithm>

std::int32_t IPageCanvas::MaxWH() const {
  const plat::Rect area = WorkArea();
  return std::max(area.Width, area.Height);
}

std::int32_t IPageCanvas::MinWH() const {
  const plat::Rect area = WorkArea();
  return std::min(area.Width, area.Height);
}
