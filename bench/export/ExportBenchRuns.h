#pragma once
// What the export benchmarks do around the runs they time: a scratch folder of each, a run
// driven to its end tick by tick as its window's timer would drive it, and the peak memory
// such a run takes above what the process held before it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ResidentMemory.h"
#include "database/BatchExportSize.h"
#include "export/BatchExportTimer.h"
#include "export/ExportTimer.h"

namespace ExportBenchRuns {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A folder of the temporary folder, made if missing: `bench` names the benchmark file.
inline std::filesystem::path Scratch(const std::string& bench, const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvo-" + bench + "-bench") / name;
  std::filesystem::create_directories(folder);
  return folder;
}

// A JPEG size of the batch run, "jpg-<quality>-<side>px".
inline BatchExportSizePtr JpegSize(int maxSize, int quality) {
  auto size = BatchExportSize::Create();
  size->Format = "public.jpeg";
  size->MaxSize = maxSize;
  size->Quality = quality;
  return size;
}

// Starts the run and gives it `ticks` ticks; answers how many of its files it did not write.
inline int RunToEnd(ExportTimer& run, std::size_t ticks) {
  run.StartRepeating(15);
  for (std::size_t i = 0; i < ticks; ++i) run.Event_Action();
  return static_cast<int>(run.Summary().Total() - run.Summary().WrittenCount());
}

// The album run of `pages` with `writer` into `folder`, to its end: the files not written.
inline int RunAlbum(const std::shared_ptr<IExporter>& writer, const std::filesystem::path& folder,
                    const std::vector<CanvasContentPtr>& pages) {
  ExportTimer run;
  run.Exporter = writer;
  run.ExportFolder = folder;
  run.ExportPages = pages;
  return RunToEnd(run, pages.size());
}

// The batch run of `pages` in one size into `folder`, to its end: the files not written.
inline int RunBatch(const std::vector<CanvasContentPtr>& pages, const BatchExportSizePtr& size,
                    const std::filesystem::path& folder) {
  BatchExportTimer run;
  run.ExportFolder = folder;
  run.ExportPages = pages;
  run.ExportSizes = {size};
  return RunToEnd(run, pages.size());
}

// The highest peak, in megabytes above the memory held just before it, of `iteration` run
// once per benchmark iteration; `iteration` answers the files it did not write, which are
// added to `errors`.
template <class Iteration>
double PeakAboveIdle(benchmark::State& state, int& errors, Iteration iteration) {
  double above = 0;
  for (auto _ : state) {
    const double idle = ResidentMemory::Current();
    ResidentMemory::ResetPeak();
    errors += iteration(idle);
    above = std::max(above, ResidentMemory::Peak() - idle);
  }
  return above;
}

}  // namespace ExportBenchRuns
