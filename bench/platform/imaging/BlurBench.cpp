// Gaussian blur of a print-size drop-shadow silhouette (7200 x 3600, radius 36), side by side
// with a plain copy of the same picture. The radii around it show that the cost does not
// grow with the radius. The draft shadow of a zone being dragged on screen (120 x 90 at a
// quarter of its size, radius 4) is built again at each move, so what the blur costs beyond
// its pixels shows there.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/imaging/ImageEffects.h"

namespace {

// A frame's silhouette inside a white margin of a ninth of each side.
plat::PicturePtr silhouette(int width = 7200, int height = 3600) {
  auto p = plat::Picture::Create(width, height);
  p->Image().fill(Qt::white);
  QImage& image = p->Image();
  for (int y = height / 9; y < height - height / 9; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = width / 18; x < width - width / 18; ++x) row[x] = qRgb(0, 0, 0);
  }
  return p;
}

void BM_GaussianBlur(benchmark::State& state) {
  static const auto picture = silhouette();
  const int radius = int(state.range(0));
  double blur = 0, copy = 0;
  for (auto _ : state) {
    const double t = benchsupport::Seconds(
        [&] { benchmark::DoNotOptimize(plat::ImageEffects::GaussianBlur(*picture, radius)); });
    blur += t;
    state.SetIterationTime(t);
    copy += benchsupport::Seconds([&] { benchmark::DoNotOptimize(picture->Copy()); });
  }
  state.counters["copy_ms"] = copy / double(state.iterations()) * 1000;
  state.counters["blur_over_copy"] = blur / copy;
}
BENCHMARK(BM_GaussianBlur)
    ->Arg(4)
    ->Arg(36)
    ->Arg(144)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GaussianBlurDraftShadow(benchmark::State& state) {
  static const auto picture = silhouette(120, 90);
  double blur = 0, copy = 0;
  for (auto _ : state) {
    blur += benchsupport::Seconds(
        [&] { benchmark::DoNotOptimize(plat::ImageEffects::GaussianBlur(*picture, 4)); });
    copy += benchsupport::Seconds([&] { benchmark::DoNotOptimize(picture->Copy()); });
  }
  state.counters["copy_us"] = copy / double(state.iterations()) * 1e6;
  state.counters["blur_over_copy"] = blur / copy;
}
BENCHMARK(BM_GaussianBlurDraftShadow)->Unit(benchmark::kMicrosecond);

}  // namespace
