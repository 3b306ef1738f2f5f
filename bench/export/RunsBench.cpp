// The export runs against the libraries they stand on, side by side in each iteration:
// - one tick of the album run writing a 7200 x 3600 spread of photographs at full resolution
//   into a wide-gamut profile (render from the pictures in memory on an off-screen canvas,
//   conversion, encode, file) beside a plain Little CMS transform of the same rendered pixels
//   plus a libjpeg-turbo encode of them;
// - a batch run of 50 branded photographs at 2048 px into a wide-gamut JPEG size, beside 50
//   plain transforms and encodes of 2048 px pictures.
// The "ratio" counter is the run's time over the reference's. The album run prints its
// phases: "render_ms" (the canvas), "write_ms" (the whole writer), split into "encode_ms"
// (the same writer on the same pixels without a conversion: opacity check, encode, file)
// and "convert_ms" (the rest); the reference prints "plain_transform_ms" and
// "plain_encode_ms".

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "ExportBenchReference.h"
#include "ExportBenchRuns.h"
#include "PhotoSpread.h"
#include "branding/StampraPage.h"
#include "canvas/KorvoCanvas.h"
#include "common/SideBySide.h"
#include "export/BatchExportTimer.h"
#include "export/ExportTimer.h"
#include "export/JpgExporter.h"
#include "images/Image.h"
#include "images/ImageHelper.h"
#include "pages/CanvasContent.h"
#include "pages/PageLinks.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/imaging/ColorProfile.h"
#include "projects/ProjectManager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using ExportBenchReference::PlainJpegEncode;
using ExportBenchReference::PlainTransform;
using ExportBenchReference::WideGamutProfile;

// The plain steps for one picture of that size: make it, convert it, encode it.
void PlainRun(int width, int height, const QByteArray& profile, int quality) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(qRgb(0x20, 0x60, 0xC0));
  PlainTransform(image, image, profile);
  benchmark::DoNotOptimize(PlainJpegEncode(image, quality));
}

fs::path Folder(const char* name) { return ExportBenchRuns::Scratch("runs", name); }

// A writer that times the one it wraps.
class TimedWriter final : public IExporter {
 public:
  explicit TimedWriter(std::shared_ptr<IExporter> writer) : mWriter(std::move(writer)) {}
  ExportOutcome SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                         int dpi) override {
    const auto start = Clock::now();
    ExportOutcome ok = mWriter->SaveFile(file, std::move(picture), dpi);
    Seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return ok;
  }
  double Seconds = 0;

 private:
  std::shared_ptr<IExporter> mWriter;
};

// The album run, timing its renders.
class TimedRun final : public ExportTimer {
 public:
  double RenderSeconds = 0;
  void Tick() { Event_Action(); }

 protected:
  plat::PicturePtr RenderPage(const CanvasContentPtr& page) override {
    const auto start = Clock::now();
    auto picture = ExportTimer::RenderPage(page);
    RenderSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    return picture;
  }
};

using ExportBenchRuns::Milliseconds;

void BM_AlbumRunWideGamutSpread(benchmark::State& state) {
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  const QByteArray wide = WideGamutProfile();
  auto jpg = std::make_shared<JpgExporter>();
  jpg->ColorProfile = wide;
  jpg->Quality = 100;
  auto writer = std::make_shared<TimedWriter>(jpg);
  const fs::path folder = Folder("album");
  const auto photos = PhotoSpread::Photos();
  const CanvasContentPtr spread = PhotoSpread::Spread(photos, 0);
  // The reference works on the very pixels the run renders.
  auto canvas = KorvoCanvas::Create();
  canvas->SetPage(spread);
  const plat::PicturePtr rendered = canvas->GetFullResolutionExport();
  QImage converted(rendered->Image().size(), rendered->Image().format());
  double render = 0, plainTransform = 0, plainEncode = 0;
  int runs = 0;
  TimeSideBySide(
      state,
      [&] {
        TimedRun run;
        run.Exporter = writer;
        run.ExportFolder = folder;
        run.ExportPages = {spread};
        run.Tick();
        render += run.RenderSeconds * 1000;
        ++runs;
      },
      [&] {
        auto start = Clock::now();
        PlainTransform(rendered->Image(), converted, wide);
        plainTransform += Milliseconds(start);
        start = Clock::now();
        benchmark::DoNotOptimize(PlainJpegEncode(converted, 100));
        plainEncode += Milliseconds(start);
      });
  // The writer's own steps on the same pixels once more, without the conversion.
  JpgExporter unconverted;
  unconverted.ColorProfile = ImageHelper::GetDisplayProfile();
  const plat::FolderItem target(folder / "unconverted.jpg");
  double encode = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    unconverted.SaveFile(target, rendered, 300);
    encode += Milliseconds(start);
  }
  const double write = writer->Seconds * 1000;
  const double n = runs ? runs : 1;
  state.counters["render_ms"] = render / n;
  state.counters["write_ms"] = write / n;
  state.counters["encode_ms"] = encode / n;
  state.counters["convert_ms"] = (write - encode) / n;
  state.counters["plain_transform_ms"] = plainTransform / n;
  state.counters["plain_encode_ms"] = plainEncode / n;
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_AlbumRunWideGamutSpread)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BatchRun50Branded2048(benchmark::State& state) {
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  ProjectManager::Instance();
  const QByteArray wide = WideGamutProfile();
  // Photographs known only in memory, each with a cached picture to draw from.
  std::map<std::string, ImagePtr> images;
  PageLinks::Instance().mFindImage = [&](const GuidPtr& id) -> PersistentObjectPtr {
    auto it = images.find(id->GuidString());
    return it == images.end() ? nullptr : it->second;
  };
  std::vector<CanvasContentPtr> pages;
  for (int i = 0; i < 50; ++i) {
    auto image = PersistentObject::New<Image>();
    image->SetOriginalWidth(3000);
    image->SetOriginalHeight(2000);
    image->SetFolderPath("/photos");
    image->SetFileName("IMG_" + std::to_string(i) + ".JPG");
    image->ProfileData = wide;
    auto proxy = plat::Picture::Create(300, 200);
    proxy->Fill(plat::Color(0x0030A050));
    image->SetProxy(proxy);
    images[image->Id->GuidString()] = image;
    pages.push_back(StampraPage::Create(std::make_shared<Guid>(), image));
  }
  const auto size = ExportBenchRuns::JpegSize(2048, 85);
  const fs::path folder = Folder("batch");
  int errors = 0;
  TimeSideBySide(
      state,
      [&] { errors += ExportBenchRuns::RunBatch(pages, size, folder); },
      [&] {
        for (int i = 0; i < 50; ++i) PlainRun(2048, 1365, wide, 85);
      });
  state.counters["errors"] = errors;
  PageLinks::Instance().mFindImage = nullptr;
  ProjectManager::ResetInstance();
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_BatchRun50Branded2048)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
