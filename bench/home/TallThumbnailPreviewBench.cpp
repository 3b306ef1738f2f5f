// The home's preview of a project whose twelve images have stored thumbnails of 350 x 32,000
// (a panorama's, as long as a picture may be: 44 MB each decoded) and whose project
// thumbnail is the same, beside the reference: the same preview of a project of twelve
// photographs' thumbnails (467 x 350). The home opens, the project's row is clicked and its
// preview painted; "peak_mb" is the process's resident peak over the click and the paint,
// "grown_mb" that peak less the resident memory before the click, and "x_reference" the
// growth over the reference's growth. Each project is made anew in the benchmark's home.

#include <benchmark/benchmark.h>

#include <string>

#include "HomeBenchSetup.h"
#include "common/ResidentMemory.h"
#include "database/DatabaseKeys.h"
#include "home/ProjectsPanel.h"
#include "images/Image.h"
#include "persistence/SqlConnection.h"

namespace {

constexpr int kImages = 12;

// A project of twelve images whose stored thumbnails are width x height, its own thumbnail
// of the same size, alone in the projects folder.
void MakeProject(const std::shared_ptr<plat::ManualTimerService>& clock, int width, int height) {
  namespace fs = std::filesystem;
  benchsupport::InstallHome(clock);
  fs::remove_all(DatabaseManager::Instance()->ProjectDataFolder());
  benchsupport::OpenProjectFolder();
  auto manager = benchsupport::FreshProjectManager();
  manager->AddProject("Bench " + std::to_string(width) + "x" + std::to_string(height));
  manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
  for (int i = 0; i < kImages; ++i) {
    auto image = Image::FromPicture(benchsupport::GradientPicture(width, height, i),
                                    "img" + std::to_string(i) + ".jpg", "/nowhere",
                                    Date(2024, 1, 1));
    image->SetProxy(nullptr);
    image->Save();
  }
  const fs::path file = manager->CurrentProject()->ProjectDbFile();
  manager->SaveProject("Bench");
  manager->UnloadProject();
  auto db = SqlConnection::Make(file, DatabaseKeys::ProjectKey());
  db->Connect();
  const QByteArray png = benchsupport::GradientPicture(width, height, 99)->ToPng();
  db->Execute("UPDATE Project SET Thumb = ?",
              {SqlValue(SqlBlob(png.begin(), png.end()))});
  db->Close();
  SqlConnection::ReleaseCachedHandles();
}

// Opens the home, clicks the project's row and paints its preview; the resident peak over
// the click and the paint, and the resident memory before it, in megabytes.
bool ShowPreview(benchmark::State& state, const std::shared_ptr<plat::ManualTimerService>& clock,
                 double& peak, double& before) {
  auto manager = benchsupport::FreshProjectManager();
  manager->ProjectMap();
  benchsupport::HomeWindow window;
  plat::FakeHostSurface& surface = window.Surface();
  auto projects = std::dynamic_pointer_cast<ProjectsPanel>(window.OpenBar().OpenPanel());
  if (!projects || projects->Rows().empty()) {
    state.SkipWithError("the projects panel did not open");
    return false;
  }
  surface.PaintAreas({});
  const auto& row = projects->Rows().front();
  const int x = row->AbsoluteLeft() + 20, y = row->AbsoluteTop() + 5;
  before = ResidentMemory::Current();
  ResidentMemory::ResetPeak();
  surface.MouseMove(x, y);
  surface.MouseDown(x, y);
  surface.MouseUp(x, y);
  clock->Advance(20);
  surface.PaintAreas({});
  peak = ResidentMemory::Peak();
  if (projects->mPreviewPanel) return true;
  state.SkipWithError("the project's preview was not shown");
  return false;
}

double gReferenceGrowth = 0;

void BM_PreviewOfPhotographThumbnails(benchmark::State& state) {
  auto clock = std::make_shared<plat::ManualTimerService>();
  MakeProject(clock, 467, 350);
  for (auto _ : state) {
    double peak = 0, before = 0;
    if (!ShowPreview(state, clock, peak, before)) return;
    gReferenceGrowth = peak - before;
    state.counters["peak_mb"] = peak;
    state.counters["grown_mb"] = peak - before;
  }
}
BENCHMARK(BM_PreviewOfPhotographThumbnails)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewOfTallThumbnails(benchmark::State& state) {
  auto clock = std::make_shared<plat::ManualTimerService>();
  MakeProject(clock, 350, 32'000);
  for (auto _ : state) {
    double peak = 0, before = 0;
    if (!ShowPreview(state, clock, peak, before)) return;
    state.counters["peak_mb"] = peak;
    state.counters["grown_mb"] = peak - before;
    if (gReferenceGrowth > 0) state.counters["x_reference"] = (peak - before) / gReferenceGrowth;
  }
}
BENCHMARK(BM_PreviewOfTallThumbnails)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
