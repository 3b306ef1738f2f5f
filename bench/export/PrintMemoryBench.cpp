// Peak memory of a Print export (full resolution, wide-gamut JPEG at quality 100) of 7200 x
// 3600 spreads of photographs through the album run, one spread and twelve: a run holds one
// page at a time, so twelve spreads should peak as high as one, and a page should cost at
// most 2.5 page buffers above what the process held before the run (the rendered page, the
// zones' pictures while they draw, the encoded file). Counters: "peak_above_idle_mb", the
// same in "page_buffers" (one buffer = the spread's 32-bit pixels, "page_buffer_mb"), and
// "errors" (pages reported as not written). "render_buffers" is the peak up to the end of
// the first page's render, so it tells the drawing's share from the writer's.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "ExportBenchReference.h"
#include "ExportBenchRuns.h"
#include "PhotoSpread.h"
#include "common/ResidentMemory.h"
#include "export/ExportTimer.h"
#include "export/JpgExporter.h"
#include "platform/Timer.h"

namespace fs = std::filesystem;

namespace {

// The album run noting the peak once its first page is drawn.
class MeasuredRun final : public ExportTimer {
 public:
  double Idle = 0;
  double AfterFirstRender = 0;

 protected:
  plat::PicturePtr RenderPage(const CanvasContentPtr& page) override {
    auto picture = ExportTimer::RenderPage(page);
    if (Iteration == 0) AfterFirstRender = ResidentMemory::Peak() - Idle;
    return picture;
  }
};

void BM_PrintExportPeakMemory(benchmark::State& state) {
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  const int spreads = static_cast<int>(state.range(0));
  const fs::path folder = ExportBenchRuns::Scratch("print-memory", "print");
  const auto photos = PhotoSpread::Photos();
  std::vector<CanvasContentPtr> pages;
  for (int i = 0; i < spreads; ++i) pages.push_back(PhotoSpread::Spread(photos, i));
  auto writer = std::make_shared<JpgExporter>();
  writer->ColorProfile = ExportBenchReference::WideGamutProfile();
  writer->Quality = 100;
  double rendering = 0;
  int errors = 0;
  const double above = ExportBenchRuns::PeakAboveIdle(state, errors, [&](double idle) {
    MeasuredRun run;
    run.Exporter = writer;
    run.ExportFolder = folder;
    run.ExportPages = pages;
    run.Idle = idle;
    const int notWritten = ExportBenchRuns::RunToEnd(run, pages.size());
    rendering = std::max(rendering, run.AfterFirstRender);
    return notWritten;
  });
  state.counters["peak_above_idle_mb"] = above;
  state.counters["page_buffer_mb"] = PhotoSpread::PageBufferMegabytes();
  state.counters["page_buffers"] = above / PhotoSpread::PageBufferMegabytes();
  state.counters["render_buffers"] = rendering / PhotoSpread::PageBufferMegabytes();
  state.counters["errors"] = errors;
  std::error_code ec;
  fs::remove_all(folder, ec);
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_PrintExportPeakMemory)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
