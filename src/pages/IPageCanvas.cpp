/*
 * Derives side lengths, area repaints and drawing sizes from the virtual getters on every call, so
 * a resized canvas needs no update here.
 */
#include "pages/IPageCanvas.h"

#include <algorithm>

#include "pages/CanvasContent.h"

std::int32_t IPageCanvas::MaxWH() const {
  const plat::Rect area = WorkArea();
  return std::max(area.Width, area.Height);
}

std::int32_t IPageCanvas::MinWH() const {
  const plat::Rect area = WorkArea();
  return std::min(area.Width, area.Height);
}

void IPageCanvas::InvalidatePageArea(const plat::Rect&) { InvalidatePage(); }

ZoneDrawHost IPageCanvas::DrawHost() const {
  ZoneDrawHost host;
  host.CanvasWidth = CanvasWidth();
  host.CanvasHeight = CanvasHeight();
  // Without a page, the host's page size keeps whatever ZoneDrawHost initialises it to.
  if (auto page = ShownPage()) {
    host.PageWidth = page->GetWidth();
    host.PageHeight = page->GetHeight();
  }
  return host;
}
