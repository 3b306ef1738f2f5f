// The exports as they really run: drawing from the photographs' original files through the
// image records' link to the project, not from pictures in memory. Twelve camera-sized
// originals (6000 x 4000, made from the test photographs with their EXIF and profiles) are
// made once in the temporary folder.
// - One tick of the album run writing a 7200 x 3600 spread of twelve frames from the
//   originals, beside its reference: the twelve originals decoded by libjpeg-turbo at the
//   DCT scale a 1728 px frame needs, plus the plain render, transform and encode of the same
//   spread drawn from pictures in memory. "vips_ms" is one libvips program doing the same
//   work (vips_reference spread: the originals decoded at scale into frames, laid out on the
//   page, the page converted into the profile and encoded) on as many threads as the run
//   uses, and "of_vips" the run's own time ("run_ms") over it; "vips_tools_ms" and
//   "of_vips_tools" the same for vips-reference.sh, the vips tools chained through files.
// - A batch run of 50 branded pictures at 2048 px from the originals, each with a look's
//   colour bar, logo and file name, beside 50 decodes at the needed scale, transforms and
//   encodes; "vips_ms" one libvips program doing the same work (vips_reference branded:
//   decoded at scale, the bar, logo and name composited, encoded) on as many threads as the
//   batch uses, and "of_vips" the run's time over it; "vips_tools_ms" and "of_vips_tools"
//   the same for vips-reference.sh. On a shared machine the wall times swing with the
//   others' load: "cpu_of_vips" sets the processor time of the run (all its threads,
//   "run_cpu_s") beside the one program's ("vips_cpu_s"), and "run_faults" counts the pages
//   the run faulted in afresh. The same run's peak memory above idle, in
//   page buffers, with the originals decoding ahead.
// - The peak memory of a Print export of twelve spreads from the originals, in page buffers
//   above idle ("page_buffers").

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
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
#include "branding/LookDrawing.h"
#include "branding/StampraPage.h"
#include "canvas/CanvasPageHooks.h"
#include "canvas/BenchPage.h"
#include "canvas/KorvoCanvas.h"
#include "common/CameraOriginals.h"
#include "common/SideBySide.h"
#include "export/BatchExportTimer.h"
#include "export/ExportTimer.h"
#include "export/JpgExporter.h"
#include "images/Image.h"
#include "images/OriginalsPrefetch.h"
#include "pages/DropZone.h"
#include "pages/PageLinks.h"
#include "pages/StampraLook.h"
#include "pages/StampraText.h"
#include "platform/Desktop.h"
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

// The threads an export run works on: the drawing thread and the originals decoding ahead.
constexpr int kRunThreads = static_cast<int>(OriginalsPrefetch::kAhead) + 1;


QStringList Paths(const std::vector<fs::path>& files) {
  QStringList paths;
  for (const fs::path& file : files) paths << QString::fromStdString(file.string());
  return paths;
}

// vips's times for the work of a run, two ways: the one libvips program (vips_reference,
// built beside this benchmark when libvips is installed), where each picture goes through
// one pipeline in memory, and vips-reference.sh, beside this file, which chains vips
// processes through files. -1 when one failed or is not there.
struct VipsTimes {
  double program = -1;
  double tools = -1;
  double programCpu = -1;  // the processor time of the one program, seconds of all its threads
};

// Processor time, user and system, in seconds: of this process's threads or of its children
// that have ended.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The pages this process has faulted in so far (each a fresh page zeroed by the system).
double MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_minflt);
}

double Timed(const QString& program, const QStringList& arguments, double* cpu = nullptr) {
  const double cpuBefore = CpuSeconds(RUSAGE_CHILDREN);
  const auto start = Clock::now();
  if (QProcess::execute(program, arguments) != 0) return -1;
  const double ms = Milliseconds(start);
  if (cpu) *cpu = CpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
  return ms;
}

// Both, doing the work of `mode` to its end on as many threads as the runs.
VipsTimes VipsMilliseconds(const char* mode, const QStringList& arguments) {
  const QStringList common = QStringList{mode, QString::number(kRunThreads)} + arguments;
  VipsTimes times;
#ifdef KORVO_VIPS_REFERENCE
  times.program = Timed(KORVO_VIPS_REFERENCE, common, &times.programCpu);
#endif
  const QString script = QString::fromStdString(
      (fs::path(KORVO_SOURCE_DIR) / "bench" / "export" / "vips-reference.sh").string());
  times.tools = Timed("sh", QStringList{script} + common);
  return times;
}

// The run's time beside both of vips's, and the run's over each: "of_vips" over the one
// program, "of_vips_tools" over the chained processes. On a shared machine the processor
// time is the steadier measure: "cpu_of_vips" is the run's over the one program's, both of
// every thread, when the run's is given.
void Report(benchmark::State& state, double runMs, const VipsTimes& vips, double runCpu = -1) {
  state.counters["run_ms"] = runMs;
  if (runCpu >= 0 && vips.programCpu > 0) {
    state.counters["run_cpu_s"] = runCpu;
    state.counters["vips_cpu_s"] = vips.programCpu;
    state.counters["cpu_of_vips"] = runCpu / vips.programCpu;
  }
  state.counters["vips_ms"] = vips.program;
  state.counters["of_vips"] = vips.program > 0 ? runMs / vips.program : 0;
  state.counters["vips_tools_ms"] = vips.tools;
  state.counters["of_vips_tools"] = vips.tools > 0 ? runMs / vips.tools : 0;
  if (vips.program < 0)
    state.SetLabel("no one-program vips reference: vips_reference is not built (libvips-dev) "
                   "or failed (its message is above)");
  else if (vips.tools < 0)
    state.SetLabel("no vips tools reference: vips-reference.sh failed (its message is above)");
}

// The look's bar and logo on a clear picture of a 2048 x 1365 branded file, where the batch
// draws them (the bar 0.1 of the look's scale high, 0.05 above the bottom, the logo on it),
// as a PNG file for vips to lay over each picture.
QString BrandingOverlay(const StampraLook& look) {
  constexpr int kWidth = 2048, kHeight = 1365;
  const int scale = kWidth * 2 / 3;
  const QRect bar(0, kHeight - scale / 20 - scale / 10, kWidth, scale / 10);
  QImage overlay(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  overlay.fill(Qt::transparent);
  QPainter painter(&overlay);
  const plat::Color colour = look.BarColorRGB();
  painter.fillRect(bar, QColor(colour.Red(), colour.Green(), colour.Blue()));
  const QImage& logo = look.Logo()->Image();
  painter.drawImage(QRect(bar.left(), bar.top(), logo.width() * bar.height() / logo.height(),
                          bar.height()),
                    logo);
  painter.end();
  const fs::path file = Scratch("vips-look") / "overlay.png";
  overlay.save(QString::fromStdString(file.string()));
  return QString::fromStdString(file.string());
}

class Linked {
 public:
  Linked() {
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
    ProjectManager::Instance();
    ProjectManager::LinkImages();
    // Looks are drawn as the application draws them.
    LookDrawing::InstallHooks();
  }
  ~Linked() {
    CanvasPageHooks::Instance() = CanvasPageHooks{};
    Image::SetProjectLink({});
    ProjectManager::ResetInstance();
    plat::Desktop::SetResourcesFolder({});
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
  double runMs = 0;
  TimeSideBySide(
      state,
      [&] {
        const auto start = Clock::now();
        errors += ExportBenchRuns::RunAlbum(writer, folder, {spread});
        runMs += Milliseconds(start);
      },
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
  // Frames about those of the spread: four across and three down its 7200 x 3600.
  const fs::path wideFile = Scratch("profiles") / "wide.icc";
  {
    QFile out(QString::fromStdString(wideFile.string()));
    if (out.open(QIODevice::WriteOnly)) out.write(wide);
  }
  const VipsTimes vips = VipsMilliseconds(
      "spread",
      QStringList{"1728", "1152", QString::number(PhotoSpread::kWidth),
                  QString::number(PhotoSpread::kHeight), QString::fromStdString(wideFile.string()),
                  "100", QString::fromStdString((Scratch("vips") / "spread.jpg").string())} +
          Paths(files));
  Report(state, runMs / static_cast<double>(state.iterations()), vips);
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
      auto page = StampraPage::Create(std::make_shared<Guid>(), image);
      page->SetLook(Look);
      Pages.push_back(page);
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

  // A look as a studio brands with: a colour bar along the bottom, the sample logo on it
  // and the file's name in the top left corner.
  StampraLookPtr Look = [] {
    auto look = PersistentObject::New<StampraLook>();
    look->ShowBar = true;
    look->BarColor = plat::Color(0x0029A08Au);
    look->ShowLogo = true;
    auto name = PersistentObject::New<StampraText>();
    name->SetRawText(StampraText::kFileNamePlaceholder);
    name->SetFont("Open Sans");
    name->SetLineHeightPercent(0.05);
    name->SetTextColor(plat::Color(0xFFFFFFu));
    look->Text.push_back(name);
    return look;
  }();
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
  double runMs = 0, runCpu = 0, runFaults = 0;
  TimeSideBySide(
      state,
      [&] {
        const double cpuBefore = CpuSeconds(RUSAGE_SELF), faultsBefore = MinorFaults();
        const auto start = Clock::now();
        errors += ExportBenchRuns::RunBatch(pages, size, folder);
        runMs += Milliseconds(start);
        runCpu += CpuSeconds(RUSAGE_SELF) - cpuBefore;
        runFaults += MinorFaults() - faultsBefore;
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
  const VipsTimes vips = VipsMilliseconds(
      "branded",
      QStringList{"2048", "85", BrandingOverlay(*batch.Look),
                  // The name's line: 0.05 of the look's scale (2/3 of 2048), white.
                  "Open Sans 16", "40", "40",
                  QString::fromStdString(Scratch("vips-batch").string())} +
          Paths(sources));
  Report(state, runMs / static_cast<double>(state.iterations()), vips,
         runCpu / static_cast<double>(state.iterations()));
  state.counters["run_faults"] = runFaults / static_cast<double>(state.iterations());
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
