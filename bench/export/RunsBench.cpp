// The export runs against the libraries they stand on, side by side in each iteration:
// - one tick of the album run writing a 7200 x 3600 spread at full resolution into a
//   wide-gamut profile (render on an off-screen canvas, conversion, encode, file) beside a
//   plain Little CMS transform of a picture of that size plus a libjpeg-turbo encode;
// - a batch run of 50 branded photographs at 2048 px into a wide-gamut JPEG size, beside 50
//   plain transforms and encodes of 2048 px pictures.
// The "ratio" counter is the run's time over the reference's; "render_ms" and "write_ms"
// split the run's own time between drawing the page and the writer.

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <lcms2.h>

#include <QByteArray>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "ExportBenchReference.h"
#include "branding/StampraPage.h"
#include "common/SideBySide.h"
#include "export/BatchExportTimer.h"
#include "export/ExportTimer.h"
#include "export/JpgExporter.h"
#include "images/Image.h"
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
using ExportBenchReference::WideGamutProfile;

void PlainTransform(QImage& image, const QByteArray& target) {
  const QByteArray& working = plat::ColorProfile::Working()->Bytes();
  cmsHPROFILE input = cmsOpenProfileFromMem(working.constData(), cmsUInt32Number(working.size()));
  cmsHPROFILE output = cmsOpenProfileFromMem(target.constData(), cmsUInt32Number(target.size()));
  cmsHTRANSFORM transform =
      cmsCreateTransform(input, TYPE_BGRA_8, output, TYPE_BGRA_8, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA);
  for (int y = 0; y < image.height(); ++y)
    cmsDoTransform(transform, image.constScanLine(y), image.scanLine(y),
                   cmsUInt32Number(image.width()));
  cmsDeleteTransform(transform);
  cmsCloseProfile(output);
  cmsCloseProfile(input);
}

// The plain steps for one picture of that size: make it, convert it, encode it.
void PlainRun(int width, int height, const QByteArray& profile, int quality) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(qRgb(0x20, 0x60, 0xC0));
  PlainTransform(image, profile);
  benchmark::DoNotOptimize(PlainJpegEncode(image, quality));
}

fs::path Folder(const char* name) {
  const fs::path folder = fs::temp_directory_path() / "korvo-runs-bench" / name;
  fs::create_directories(folder);
  return folder;
}

class FlatSpread final : public CanvasContent {
 public:
  FlatSpread() {
    PageType = "AlbumDouble";
    SetBackgroundColor(plat::Color(0x002060C0));
  }
  std::int32_t GetWidth() const override { return 7200; }
  std::int32_t GetHeight() const override { return 3600; }
};

// A writer that times the one it wraps.
class TimedWriter final : public IExporter {
 public:
  explicit TimedWriter(std::shared_ptr<IExporter> writer) : mWriter(std::move(writer)) {}
  bool SaveFile(const plat::FolderItem& file, const plat::PicturePtr& picture, int dpi) override {
    const auto start = Clock::now();
    const bool ok = mWriter->SaveFile(file, picture, dpi);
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

void BM_AlbumRunWideGamutSpread(benchmark::State& state) {
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  const QByteArray wide = WideGamutProfile();
  auto jpg = std::make_shared<JpgExporter>();
  jpg->ColorProfile = wide;
  jpg->Quality = 100;
  auto writer = std::make_shared<TimedWriter>(jpg);
  const fs::path folder = Folder("album");
  const CanvasContentPtr spread = std::make_shared<FlatSpread>();
  double render = 0;
  int runs = 0;
  TimeSideBySide(
      state,
      [&] {
        TimedRun run;
        run.Exporter = writer;
        run.ExportFolder = folder;
        run.ExportPages = {spread};
        run.Tick();
        render += run.RenderSeconds;
        ++runs;
      },
      [&] { PlainRun(7200, 3600, wide, 100); });
  state.counters["render_ms"] = runs ? render * 1000 / runs : 0;
  state.counters["write_ms"] = runs ? writer->Seconds * 1000 / runs : 0;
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
  auto size = BatchExportSize::Create();
  size->Format = "public.jpeg";
  size->MaxSize = 2048;
  size->Quality = 85;
  const fs::path folder = Folder("batch");
  int errors = 0;
  TimeSideBySide(
      state,
      [&] {
        BatchExportTimer run;
        run.ExportFolder = folder;
        run.ExportPages = pages;
        run.ExportSizes = {size};
        run.UpdateUI.Bind([&](ExportWindowRun&, const ExportWindowRun::Notice& notice) {
          errors += notice.Error ? 1 : 0;
        });
        run.StartRepeating(15);
        for (int i = 0; i < 50; ++i) run.Event_Action();
      },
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
