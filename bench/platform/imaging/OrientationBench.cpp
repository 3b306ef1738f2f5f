// Turning a full-size decode upright (a camera portrait, stored a quarter turn round), side by
// side with a plain copy of the same picture and with the decode itself, so the cost of the
// turn shows against what a full-resolution draw pays anyway.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/imaging/ExifOrientation.h"
#include "platform/imaging/JpegCodec.h"

namespace {

void BM_UprightQuarterTurn(benchmark::State& state) {
  static const auto decoded = plat::JpegCodec::Read(benchsupport::Jolla()).picture;
  const int orientation = int(state.range(0));
  double turn = 0, copy = 0, decode = 0;
  for (auto _ : state) {
    auto picture = decoded->Copy();
    const double t =
        benchsupport::Seconds([&] { plat::ExifOrientation::Apply(*picture, orientation); });
    turn += t;
    state.SetIterationTime(t);
    copy += benchsupport::Seconds([&] { benchmark::DoNotOptimize(decoded->Copy()); });
    decode += benchsupport::Seconds(
        [&] { benchmark::DoNotOptimize(plat::JpegCodec::Read(benchsupport::Jolla())); });
  }
  const double n = double(state.iterations());
  state.counters["copy_ms"] = copy / n * 1000;
  state.counters["decode_ms"] = decode / n * 1000;
  state.counters["turn_over_copy"] = turn / copy;
}
BENCHMARK(BM_UprightQuarterTurn)
    ->Arg(3)
    ->Arg(6)
    ->Arg(7)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
