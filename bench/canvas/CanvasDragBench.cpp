// One step of dragging a zone by hand on a 1920 x 1080 page: the move with its snapping
// against another zone, then a paint of the whole page, for a zone of 15 and of 50 frames.
// The reference is the same paint of the unmoved page from its cached pictures; a step
// should cost at most twice that. "rebuilt" counts the steps after which the dragged zone's
// composed picture was a new one: 1, as the first step takes over the spacing of the other
// zone whose bottom edge it shares and lays the zone out once; after that every move reuses
// the frames' pictures.

#include <benchmark/benchmark.h>

#include <QImage>
#include <vector>

#include "canvas/BenchPage.h"
#include "canvas/KorvoCanvas.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

// A dragged zone on the left half and a second zone on the right to snap against.
struct DragPage {
  explicit DragPage(int frames) {
    mPage = std::make_shared<SizedPage>(1920, 1080);
    mPage->Id = std::make_shared<Guid>();
    std::vector<ImagePtr> images;
    for (int i = 0; i < 4; ++i) images.push_back(Photo(900, 600, i));
    mDragged = DropZone::Create(0.05, 0.1, 0.4, 0.8, mPage->Id);
    for (int i = 0; i < frames; ++i) mDragged->AddImage(images[i % images.size()]);
    auto other = DropZone::Create(0.55, 0.1, 0.4, 0.8, mPage->Id);
    for (int i = 0; i < 4; ++i) other->AddImage(images[i]);
    mPage->Children = {mDragged, other};
    mCanvas = KorvoCanvas::Create();
    mCanvas->SetPage(mPage);
    mCanvas->ScaleToOriginal();
    mTarget = plat::Picture::Create(1920, 1080);
    auto g = plat::Graphics::ForPicture(mTarget);
    mCanvas->Draw(g);  // lays the zones out and composes their pictures once
  }

  std::shared_ptr<SizedPage> mPage;
  DropZonePtr mDragged;
  KorvoCanvasPtr mCanvas;
  plat::PicturePtr mTarget;
};

void BM_DragStepSnapAndPaint(benchmark::State& state) {
  DragPage page(static_cast<int>(state.range(0)));
  auto g = plat::Graphics::ForPicture(page.mTarget);
  const auto zone = page.mDragged;
  const double top = zone->Top(), width = zone->Width(), height = zone->Height();
  const double left = zone->Left();
  int rebuilt = 0;
  int step = 0;
  for (auto _ : state) {
    const plat::PicturePtr before = zone->ImagesCache;
    // Back and forth by 4 pixels, so every step is a real move.
    const double x = left + ((++step % 2) ? 4 : 0);
    page.mCanvas->DragChildTo(zone, x, top, width, height);
    page.mCanvas->Draw(g);
    if (zone->ImagesCache != before) ++rebuilt;
    benchmark::DoNotOptimize(page.mTarget->Pixel(960, 540));
  }
  state.counters["rebuilt"] = rebuilt;
}
BENCHMARK(BM_DragStepSnapAndPaint)->Arg(15)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_CachedPaintOfTheSamePage(benchmark::State& state) {
  DragPage page(static_cast<int>(state.range(0)));
  auto g = plat::Graphics::ForPicture(page.mTarget);
  for (auto _ : state) {
    page.mCanvas->Draw(g);
    benchmark::DoNotOptimize(page.mTarget->Pixel(960, 540));
  }
}
BENCHMARK(BM_CachedPaintOfTheSamePage)->Arg(15)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
