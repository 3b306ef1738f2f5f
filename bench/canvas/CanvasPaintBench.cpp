// Painting pages through the design canvas, each beside the least work that puts the same
// pixels on the target.
//
// Screen: a 1920 x 1080 page of 4 zones of 10 frames, painted by the canvas from the
// pictures its zones keep between paints; the reference fills the background and draws the
// 4 composed zone pictures with plain QPainter calls.
//
// Spread: a 7200 x 3600 page of 2 zones of 6 frames whose images are 2400 x 1600, rendered
// for export with RenderToImage (every picture built at that size and dropped afterwards);
// the reference draws the same zones straight into a picture of that size with the values
// the canvas would hand them. Both report the peak resident memory of their own run.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "canvas/BenchPage.h"
#include "canvas/KorvoCanvas.h"
#include "common/ResidentMemory.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/ZoneDrawHost.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

// A page with zones side by side in a grid, each holding `frames` frames of the images.
struct CanvasPage {
  CanvasPage(int width, int height, int columns, int rows, int frames, int imageW, int imageH) {
    mPage = std::make_shared<SizedPage>(width, height);
    mPage->Id = std::make_shared<Guid>();
    std::vector<ImagePtr> images;
    for (int i = 0; i < 4; ++i) images.push_back(Photo(imageW, imageH, i));
    const double w = 1.0 / columns, h = 1.0 / rows;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        auto zone = DropZone::Create(c * w + 0.01, r * h + 0.01, w - 0.02, h - 0.02, mPage->Id);
        zone->KeylineThickness = 0.001;
        zone->KeylineColor = plat::Color(0x202020u);
        for (int i = 0; i < frames; ++i) zone->AddImage(images[(r + c + i) % images.size()]);
        mPage->Children.push_back(zone);
      }
    }
    mCanvas = KorvoCanvas::Create();
    mCanvas->SetPage(mPage);
    mCanvas->ScaleToOriginal();
  }

  std::shared_ptr<SizedPage> mPage;
  KorvoCanvasPtr mCanvas;
};

void BM_CanvasPaintCached(benchmark::State& state) {
  CanvasPage page(1920, 1080, 2, 2, 10, 900, 600);
  auto target = plat::Picture::Create(1920, 1080);
  auto g = plat::Graphics::ForPicture(target);
  page.mCanvas->Draw(g);  // lays the zones out and composes their pictures once
  for (auto _ : state) {
    page.mCanvas->Draw(g);
    benchmark::DoNotOptimize(target->Pixel(960, 540));
  }
}
BENCHMARK(BM_CanvasPaintCached)->Unit(benchmark::kMicrosecond);

void BM_PlainPaintOfTheSamePictures(benchmark::State& state) {
  CanvasPage page(1920, 1080, 2, 2, 10, 900, 600);
  auto target = plat::Picture::Create(1920, 1080);
  {
    auto g = plat::Graphics::ForPicture(target);
    page.mCanvas->Draw(g);
  }
  struct Placed {
    QImage picture;
    int x, y;
  };
  std::vector<Placed> pictures;
  for (const auto& child : page.mPage->Children) {
    auto zone = std::static_pointer_cast<DropZone>(child);
    pictures.push_back({zone->ImagesCache->Image(), static_cast<int>(zone->Left()),
                        static_cast<int>(zone->Top())});
  }
  const QColor background(page.mPage->GetBackgroundColor().Red(),
                          page.mPage->GetBackgroundColor().Green(),
                          page.mPage->GetBackgroundColor().Blue());
  for (auto _ : state) {
    QPainter painter(&target->Image());
    painter.fillRect(0, 0, 1920, 1080, background);
    for (const auto& p : pictures) painter.drawImage(p.x, p.y, p.picture);
    painter.end();
    benchmark::DoNotOptimize(target->Pixel(960, 540));
  }
}
BENCHMARK(BM_PlainPaintOfTheSamePictures)->Unit(benchmark::kMicrosecond);

void BM_RenderSpreadForExport(benchmark::State& state) {
  ResidentMemory::ResetPeak();
  CanvasPage page(7200, 3600, 2, 1, 6, 2400, 1600);
  page.mCanvas->ExportMode = true;
  for (auto _ : state) {
    auto picture = page.mCanvas->RenderToImage(-1, -1);
    benchmark::DoNotOptimize(picture->Pixel(3600, 1800));
  }
  state.counters["peak_rss_mb"] = ResidentMemory::Peak();
}
BENCHMARK(BM_RenderSpreadForExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawSpreadZonesDirectly(benchmark::State& state) {
  ResidentMemory::ResetPeak();
  CanvasPage page(7200, 3600, 2, 1, 6, 2400, 1600);
  for (const auto& child : page.mPage->Children) child->SetParentCanvas(page.mCanvas->PageLink());
  for (auto _ : state) {
    auto picture = plat::Picture::Create(7200, 3600);
    auto g = plat::Graphics::ForPicture(picture);
    g.SetForeColor(page.mPage->GetBackgroundColor());
    g.FillRect(0, 0, 7200, 3600);
    for (const auto& child : page.mPage->Children) {
      auto zone = std::static_pointer_cast<DropZone>(child);
      zone->Draw(g, true, *zone->CanvasDrawHost());
    }
    benchmark::DoNotOptimize(picture->Pixel(3600, 1800));
  }
  state.counters["peak_rss_mb"] = ResidentMemory::Peak();
}
BENCHMARK(BM_DrawSpreadZonesDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
