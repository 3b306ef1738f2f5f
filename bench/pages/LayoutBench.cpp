// A drop zone laying out its frames with the line count chosen automatically: up to 50
// frames by trial layouts, above that by the weight rule followed by one layout. Beside it,
// the reference: the same number of frames fitted into a single row with plain rectangle
// arithmetic (scale to a common height, then to the zone's width), the least work any
// layout of those frames has to do.

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "pages/DropZone.h"

namespace {

struct BenchZone {
  DropZonePtr mZone = std::make_shared<DropZone>();
  ZoneCanvas mCanvas;
  std::map<const ImageFrame*, ImagePixelSize> mSizes;

  explicit BenchZone(int frames) {
    mZone->SetWidth(3000);
    mZone->SetHeight(2000);
    mZone->LineStyle = 0;
    mZone->ImageSpacing = 0.01;
    mZone->OuterBufferHorizontal = mZone->OuterBufferVertical = 0.02;
    mCanvas.MaxWH = 3000;
    mCanvas.MinWH = 2000;
    for (int i = 0; i < frames; ++i) {
      auto frame = std::make_shared<ImageFrame>();
      // A mix of landscape, portrait and square pictures, as a real zone holds.
      mSizes[frame.get()] = i % 3 == 0   ? ImagePixelSize{6000, 4000}
                            : i % 3 == 1 ? ImagePixelSize{4000, 6000}
                                         : ImagePixelSize{3000, 3000};
      mZone->ImageFrames.push_back(frame);
    }
    mCanvas.ImageSize = [this](const ImageFrame& f) -> std::optional<ImagePixelSize> {
      return mSizes.at(&f);
    };
  }
};

void BM_GenerateLayout(benchmark::State& state) {
  BenchZone zone(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zone.mZone->GenerateLayout(zone.mCanvas);
    benchmark::DoNotOptimize(zone.mZone->ImageFrames.back()->Left());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct PlainRect {
  double left, top, width, height;
};

void BM_PlainRectangles(benchmark::State& state) {
  const auto frames = static_cast<std::size_t>(state.range(0));
  std::vector<PlainRect> rects(frames);
  std::vector<ImagePixelSize> sizes(frames);
  for (std::size_t i = 0; i < frames; ++i)
    sizes[i] = i % 3 == 0   ? ImagePixelSize{6000, 4000}
               : i % 3 == 1 ? ImagePixelSize{4000, 6000}
                            : ImagePixelSize{3000, 3000};
  for (auto _ : state) {
    double rowWidth = 0;
    for (std::size_t i = 0; i < frames; ++i) {
      rects[i].height = 500;
      rects[i].width = 500.0 * sizes[i].Width / sizes[i].Height;
      rowWidth += rects[i].width;
    }
    double scale = 2940.0 / rowWidth;
    double x = 0;
    for (auto& r : rects) {
      r.width *= scale;
      r.height *= scale;
      r.left = x;
      r.top = 0;
      x += r.width;
    }
    benchmark::DoNotOptimize(rects.back().left);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Trial path (1 to 50 frames) and weight-rule path (51 to 1,000 frames).
void FrameCounts(benchmark::internal::Benchmark* b) {
  for (int n : {1, 5, 15, 30, 50, 51, 100, 250, 500, 1000}) b->Arg(n);
}

BENCHMARK(BM_GenerateLayout)->Apply(FrameCounts);
BENCHMARK(BM_PlainRectangles)->Apply(FrameCounts);

}  // namespace
