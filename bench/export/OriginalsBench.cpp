// The exports as they really run: drawing from the photographs' original files through the
// image records' link to the project, not from pictures in memory. Twelve camera-sized
// originals (6000 x 4000, made from the test photographs with their EXIF and profiles) are
// made once in the temporary folder.
// - One tick of the album run writing a 7200 x 3600 spread of twelve frames from the
//   originals, beside its reference: the twelve originals decoded by libjpeg-turbo at the
//   DCT scale a 1728 px frame needs, plus the plain render, transform and encode of the same
//   spread drawn from pictures in memory. "vips_ms" is vipsthumbnail doing the same resize,
//   profile conversion and encode of the twelve originals, for comparison.
// - A batch run of 50 branded pictures at 2048 px from the originals, beside 50 decodes at
//   the needed scale, transforms and encodes; "vips_ms" the same for vipsthumbnail, and
//   "of_vips" the run's own time ("run_ms") over it. The
//   same run's peak memory above idle, in page buffers, with the originals decoding ahead.
// - The peak memory of a Print export of twelve spreads from the originals, in page buffers
//   above idle ("page_buffers").

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExportBenchReference.h"
#include "ExportBenchRuns.h"
#include "PhotoSpread.h"
#include "branding/StampraPage.h"
#include "canvas/BenchPage.h"
#include "canvas/KorvoCanvas.h"
#include "common/CameraOriginals.h"
#include "common/SideBySide.h"
#include "export/BatchExportTimer.h"
#include "export/ExportTimer.h"
#include "export/JpgExporter.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/PageLinks.h"
#include "platform/Timer.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"
#include "projects/ProjectManager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kOriginalWidth = 6000;
constexpr int kOriginalHeight = 4000;
constexpr int kOriginals = 12;
constexpr int kFrameSide = 1728;  // the longer side of a frame of the spread, about

using ExportBenchRuns::Milliseconds;

fs::path Scratch(const char* name) { return ExportBenchRuns::Scratch("originals", name); }

// The twelve originals, made once.
std::vector<fs::path> Originals() {
  return CameraOriginals::Make(Scratch("originals"), kOriginals, kOriginalWidth, kOriginalHeight);
}

// Records linked to the originals, as a project's image list holds them: no picture in
// memory, the file's size known.
std::vector<ImagePtr> Records(const std::vector<fs::path>& files) {
  std::vector<ImagePtr> images;
  for (const fs::path& file : files) {
    auto image = std::make_shared<Image>();
    image->SetFolderPath(file.string());
    image->SetFileName(file.filename().string());
    image->SetOriginalWidth(kOriginalWidth);
    image->SetOriginalHeight(kOriginalHeight);
    images.push_back(image);
  }
  return images;
}

// Twelve frames, six a side, each showing another photograph.
CanvasContentPtr Spread(const std::vector<ImagePtr>& photos, int index) {
  auto page = std::make_shared<SizedPage>(PhotoSpread::kWidth, PhotoSpread::kHeight);
  page->Id = std::make_shared<Guid>();
  page->PageType = "AlbumDouble";
  page->PageIndex = index;
  for (int side = 0; side < 2; ++side) {
    auto zone = DropZone::Create(side * 0.5 + 0.01, 0.01, 0.48, 0.98, page->Id);
    for (int i = 0; i < 6; ++i) zone->AddImage(photos[(side * 6 + i) % photos.size()]);
    page->Children.push_back(zone);
  }
  return page;
}

// The plain decode of an original at the DCT scale whose picture is at least `side` long.
void PlainDecodeAtScale(const fs::path& file, int side) {
  plat::JpegReadOptions options;
  options.scaleEighths = std::max(
      2, plat::JpegCodec::ScaleEighthsFor(kOriginalWidth, kOriginalHeight, side));
  benchmark::DoNotOptimize(plat::JpegCodec::Read(QString::fromStdString(file.string()), options));
}

// vipsthumbnail resizing the files to `side`, converting them to sRGB and encoding them.
double VipsMilliseconds(const std::vector<fs::path>& files, int side, int quality) {
  QStringList arguments{"--size", QString::number(side), "--export-profile", "srgb", "-o",
                        QString::fromStdString((Scratch("vips") / "%s.jpg").string()) +
                            QString("[Q=%1]").arg(quality)};
  for (const fs::path& file : files) arguments << QString::fromStdString(file.string());
  const auto start = Clock::now();
  if (QProcess::execute("vipsthumbnail", arguments) != 0) return -1;
  return Milliseconds(start);
}

class Linked {
 public:
  Linked() {
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    ProjectManager::Instance();
    ProjectManager::LinkImages();
  }
  ~Linked() {
    Image::SetProjectLink({});
    ProjectManager::ResetInstance();
    plat::TimerService::SetInstance(nullptr);
  }
};

void BM_SpreadFromOriginals(benchmark::State& state) {
  const Linked linked;
  const auto files = Originals();
  const auto records = Records(files);
  const CanvasContentPtr spread = Spread(records, 0);
  auto writer = std::make_shared<JpgExporter>();
  writer->Quality = 100;
  // The reference draws the same spread from pictures already in memory.
  const auto inMemory = PhotoSpread::Photos();
  const CanvasContentPtr plainSpread = PhotoSpread::Spread(inMemory, 0);
  const QByteArray wide = ExportBenchReference::WideGamutProfile();
  const fs::path folder = Scratch("spread");
  int errors = 0;
  TimeSideBySide(
      state,
      [&] { errors += ExportBenchRuns::RunAlbum(writer, folder, {spread}); },
      [&] {
        for (const fs::path& file : files) PlainDecodeAtScale(file, kFrameSide);
        auto canvas = KorvoCanvas::Create();
        canvas->SetPage(plainSpread);
        const plat::PicturePtr rendered = canvas->GetFullResolutionExport();
        QImage converted(rendered->Image().size(), rendered->Image().format());
        ExportBenchReference::PlainTransform(rendered->Image(), converted, wide);
        benchmark::DoNotOptimize(ExportBenchReference::PlainJpegEncode(converted, 100));
      });
  state.counters["errors"] = errors;
  state.counters["vips_ms"] = VipsMilliseconds(files, kFrameSide, 100);
}
BENCHMARK(BM_SpreadFromOriginals)->Unit(benchmark::kMillisecond)->Iterations(2);

// Fifty branded pages, each of a record linked to one of the originals in turn, found
// through the page links while the batch lives.
class Batch50 {
 public:
  Batch50() {
    const auto files = Originals();
    for (int i = 0; i < 50; ++i) {
      auto image = PersistentObject::New<Image>();
      image->SetFolderPath(files[i % files.size()].string());
      image->SetFileName("IMG_" + std::to_string(i) + ".jpg");
      image->SetOriginalWidth(kOriginalWidth);
      image->SetOriginalHeight(kOriginalHeight);
      mById[image->Id->GuidString()] = image;
      Pages.push_back(StampraPage::Create(std::make_shared<Guid>(), image));
      Sources.push_back(files[i % files.size()]);
    }
    PageLinks::Instance().mFindImage = [this](const GuidPtr& id) -> PersistentObjectPtr {
      auto it = mById.find(id->GuidString());
      return it == mById.end() ? nullptr : it->second;
    };
  }
  ~Batch50() { PageLinks::Instance().mFindImage = nullptr; }
  Batch50(const Batch50&) = delete;
  Batch50& operator=(const Batch50&) = delete;

  std::vector<CanvasContentPtr> Pages;
  std::vector<fs::path> Sources;  // the original of each page

 private:
  std::map<std::string, ImagePtr> mById;
};

void BM_Batch50FromOriginals(benchmark::State& state) {
  const Linked linked;
  const Batch50 batch;
  const auto& pages = batch.Pages;
  const auto& sources = batch.Sources;
  const auto size = ExportBenchRuns::JpegSize(2048, 85);
  const fs::path folder = Scratch("batch");
  const QByteArray working = plat::ColorProfile::Working()->Bytes();
  int errors = 0;
  double runMs = 0;
  TimeSideBySide(
      state,
      [&] {
        const auto start = Clock::now();
        errors += ExportBenchRuns::RunBatch(pages, size, folder);
        runMs += Milliseconds(start);
      },
      [&] {
        for (const fs::path& file : sources) {
          PlainDecodeAtScale(file, 2048);
          QImage image(2048, 1365, QImage::Format_ARGB32_Premultiplied);
          image.fill(qRgb(0x20, 0x60, 0xC0));
          ExportBenchReference::PlainTransform(image, image, working);
          benchmark::DoNotOptimize(ExportBenchReference::PlainJpegEncode(image, 85));
        }
      });
  state.counters["errors"] = errors;
  const double vipsMs = VipsMilliseconds(sources, 2048, 85);
  state.counters["vips_ms"] = vipsMs;
  state.counters["run_ms"] = runMs / static_cast<double>(state.iterations());
  state.counters["of_vips"] = vipsMs > 0 ? state.counters["run_ms"] / vipsMs : 0;
}
BENCHMARK(BM_Batch50FromOriginals)->Unit(benchmark::kMillisecond)->Iterations(1);

// The batch's peak memory above idle, in page buffers of the print export: the originals
// decoding ahead must stay within a few.
void BM_Batch50FromOriginalsPeakMemory(benchmark::State& state) {
  const Linked linked;
  const Batch50 batch;
  const auto size = ExportBenchRuns::JpegSize(2048, 85);
  const fs::path folder = Scratch("batch-memory");
  int errors = 0;
  const double above = ExportBenchRuns::PeakAboveIdle(
      state, errors, [&](double) { return ExportBenchRuns::RunBatch(batch.Pages, size, folder); });
  state.counters["peak_above_idle_mb"] = above;
  state.counters["page_buffers"] = above / PhotoSpread::PageBufferMegabytes();
  state.counters["errors"] = errors;
}
BENCHMARK(BM_Batch50FromOriginalsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintFromOriginalsPeakMemory(benchmark::State& state) {
  const Linked linked;
  const auto records = Records(Originals());
  std::vector<CanvasContentPtr> pages;
  for (int i = 0; i < 12; ++i) pages.push_back(Spread(records, i));
  auto writer = std::make_shared<JpgExporter>();
  writer->ColorProfile = ExportBenchReference::WideGamutProfile();
  writer->Quality = 100;
  const fs::path folder = Scratch("print");
  int errors = 0;
  const double above = ExportBenchRuns::PeakAboveIdle(
      state, errors, [&](double) { return ExportBenchRuns::RunAlbum(writer, folder, pages); });
  state.counters["peak_above_idle_mb"] = above;
  state.counters["page_buffers"] = above / PhotoSpread::PageBufferMegabytes();
  state.counters["errors"] = errors;
}
BENCHMARK(BM_PrintFromOriginalsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
