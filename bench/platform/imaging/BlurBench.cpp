// Gaussian blur of a print-size drop-shadow silhouette (7200 x 3600, radius 36), side by side
// with a plain copy of the same picture. The radii around it show that the cost does not
// grow with the radius.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/imaging/ImageEffects.h"

namespace {

plat::PicturePtr silhouette() {
  auto p = plat::Picture::Create(7200, 3600);
  p->Image().fill(Qt::white);
  QImage& image = p->Image();
  for (int y = 400; y < 3200; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 400; x < 6800; ++x) row[x] = qRgb(0, 0, 0);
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

}  // namespace
