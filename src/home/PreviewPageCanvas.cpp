#include "home/PreviewPageCanvas.h"

#include "pages/DropZone.h"
#include "pages/ZoneDrawHost.h"

namespace {

ZoneDrawHost drawHostFor(const DropZone& zone, int width, int height) {
  ZoneDrawHost host;
  host.Layout = zone.LayoutCanvas();
  host.CanvasWidth = width;
  host.CanvasHeight = height;
  host.PageWidth = width;
  host.PageHeight = height;
  host.ViewFileNames = [] { return false; };
  // The preview's records hold their thumbnails (ProjectPreview::ShowPictures); a larger
  // picture would be read from the open project's file, frame by frame, on the main thread.
  host.ThumbnailsOnly = true;
  return host;
}

}  // namespace

plat::PicturePtr PreviewPageCanvas::Render(const CanvasContentPtr& page, int width, int height) {
  if (!page || width < 1 || height < 1) return nullptr;
  auto picture = plat::Picture::Create(width, height);
  if (picture->IsNull()) return nullptr;
  picture->Fill(page->GetBackgroundColor());
  auto canvas = std::make_shared<PreviewPageCanvas>(page, width, height);
  auto g = plat::Graphics::ForPicture(picture);
  for (const auto& item : page->Children) {
    auto zone = std::dynamic_pointer_cast<DropZone>(item);
    if (!zone) continue;
    zone->SetParentCanvas(canvas);
    zone->Draw(g, true, drawHostFor(*zone, width, height));
  }
  return picture;
}
