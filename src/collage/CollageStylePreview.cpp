#include "collage/CollageStylePreview.h"

#include "branding/CollageCanvas.h"
#include "branding/StylePreview.h"
#include "collage/Collage.h"
#include "platform/Picture.h"
#include "projects/ProjectManager.h"

namespace {

constexpr int kSideMargin = 10;  // the copy stays this much narrower than the tile
constexpr int kBoxHeight = 165;
constexpr int kCentreY = 115;

CollagePagePtr CurrentPage() {
  auto manager = ProjectManager::Instance();
  auto collage = manager ? std::dynamic_pointer_cast<Collage>(manager->CurrentCollage()) : nullptr;
  return collage ? collage->Page : nullptr;
}

}  // namespace

void CollageStylePreview::Install() { StylePreview::Collage() = {&Sample, &Render}; }

ImagePtr CollageStylePreview::Sample() {
  return StylePreview::StandIn(kSampleWidth, kSampleHeight);
}

void CollageStylePreview::Render(plat::Graphics& g, int width, int, const StampraLookPtr& look) {
  auto original = CurrentPage();
  if (!original || !look) return;
  // A copy with its own ids: laying it out and drawing it never touches the real collage.
  auto page = std::dynamic_pointer_cast<CollagePage>(original->CloneDeep());
  if (!page) return;
  auto canvas = KorvoCanvas::Create<CollageCanvas>();
  canvas->SetPage(page);
  canvas->SetLook(look);
  canvas->DynamicHeightMode = true;
  canvas->ExportMode = true;
  // The look sizes its parts by the canvas it is drawn on.
  look->SetCanvas(canvas);
  canvas->ScaleToFit(width - kSideMargin, kBoxHeight);
  const int left = static_cast<int>(width / 2.0 - canvas->Width() / 2.0);
  const int top = static_cast<int>(kCentreY - canvas->Height() / 2.0);
  plat::Graphics clipped = g.Clipped(left, top, canvas->Width(), canvas->Height());
  canvas->Draw(clipped);
}
