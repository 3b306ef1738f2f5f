// The branding view of a project whose twelve images have stored thumbnails of 350 x 32,000
// (a panorama's, as long as a picture may be: 44 MB each decoded), beside the reference: the
// same steps over twelve photographs' thumbnails (467 x 350). Through the application's own
// installation and main window, the project is opened and its branding item chosen as the
// home's item row does, and then, as a user goes through it: the planner painted, the
// designer opened and painted, every image of the batch stepped to and painted, the styles
// browser opened and painted, and back to the planner. The view opens with the IMAGES panel
// (the thumbnail grid) beside it, and opens it again back in the planner; the runs of
// argument 0 close that panel each time, so that only the branding view's own pictures
// count.
//
// "peak_mb" is the process's resident peak over those steps, "grown_mb" that peak less the
// resident memory before the project opened, "after_mb" the resident memory once back in
// the planner, "decoded_mb" the most decoded thumbnail pixels the thumbnail budget counted
// after a paint, and "x_reference" the growth over the reference's growth (the same panel
// state). Each project is made anew in the benchmark's home.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AppModules.h"
#include "branding/ImageStampraView.h"
#include "branding/Stampra.h"
#include "branding/StampraPage.h"
#include "canvas/MiniMenuButton.h"
#include "common/BenchProjectStore.h"
#include "common/ResidentMemory.h"
#include "database/DatabaseManager.h"
#include "home/HomeBenchSetup.h"
#include "images/Image.h"
#include "images/ThumbCache.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxFake.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/Project.h"
#include "projects/ProjectManager.h"
#include "shell/App.h"
#include "shell/IWebService.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/Pictures.h"

namespace {

namespace fs = std::filesystem;
using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;

constexpr int kImages = 12;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;

// The application as main() installs it, on a hand-moved clock and with message boxes that
// only count, in its main window of kWindowWidth x kWindowHeight.
class Application {
 public:
  Application() {
    // Nothing of an earlier application's databases stays open.
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    plat::TimerService::SetInstance(mClock);
    plat::MessageBox::SetInstance(mBoxes);
    const fs::path resources = fs::path(KORVO_BINARY_DIR) / "bin" / "resources";
    plat::Desktop::SetResourcesFolder(resources);
    DatabaseManager::SetTemplateFile(resources / "ApplicationDb.ksa");
    benchsupport::EnsureAppDatabase();
    InstallAppModules();
    IWebService::SetInstance(nullptr);  // offline
    benchsupport::OpenProjectFolder();
    mApp = std::make_unique<App>();
    mApp->Register();
    mApp->AddMenuHandlers();
    MainFrame::Instance().Window().Resize(kWindowWidth, kWindowHeight);
    QCoreApplication::processEvents();
  }
  ~Application() {
    ProjectManager::Instance()->UnloadProject();
    mApp.reset();
    MainFrame::ResetInstance();
    MainFrame::SetViewFactory(nullptr);
    MainBar::SetPanelFactory(nullptr);
    ProjectManager::ResetInstance();
    Pictures::ForgetLoaded();
    plat::MessageBox::SetInstance(nullptr);
    plat::TimerService::SetInstance(nullptr);
  }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The whole window painted, as a repaint of an uncovered window paints it.
  void Paint() {
    MainFrame& frame = MainFrame::Instance();
    auto picture = plat::Picture::Create(frame.FlatUI->Width(), frame.FlatUI->Height());
    auto g = plat::Graphics::ForPicture(picture);
    frame.FlatUI->SurfacePaint(g, {});
    mMostDecoded = std::max(mMostDecoded, ThumbCache::DecodedBytes());
  }
  // The most decoded thumbnail bytes counted after a paint, in megabytes.
  double MostDecoded() const { return static_cast<double>(mMostDecoded) / (1024 * 1024); }
  // Time passes for the window's timers (the thumbnails read ahead among them).
  void Wait(int ms) {
    for (int step = 0; step < ms; step += 10) mClock->Advance(10);
  }
  bool AskedAnything() const { return !mBoxes->ShownBoxes().empty(); }

 private:
  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
  std::unique_ptr<App> mApp;
  std::int64_t mMostDecoded = 0;
};

// A project of twelve images whose stored thumbnails are width x height (and whose proxies
// are none, so each is drawn from its thumbnail), with one branding item holding a page of
// each, alone in the projects folder and closed; false when it could not be made. Made by an
// application of its own, gone before the measured one starts, so none of its pictures counts.
bool MakeProject(int width, int height) {
  Application maker;
  fs::remove_all(DatabaseManager::Instance()->ProjectDataFolder());
  benchsupport::OpenProjectFolder();
  auto manager = ProjectManager::Instance();
  static int made = 0;
  if (!manager->AddProject("Bench " + std::to_string(++made))) return false;
  manager->AddSubProject(EnumSubProjects::Branding);
  auto batch = std::dynamic_pointer_cast<Stampra>(manager->CurrentStampra());
  for (int i = 0; i < kImages; ++i) {
    auto image =
        Image::FromPicture(benchsupport::GradientPicture(width, height, i),
                           "img" + std::to_string(i) + ".jpg", "/nowhere", Date(2024, 1, 1));
    image->SetProxy(nullptr);
    image->Save();
    manager->AddImage(image);
    batch->Pages.push_back(StampraPage::Create(batch->Id, image));
  }
  batch->Save(false);
  manager->SaveProject("Bench");
  manager->UnloadProject();
  return true;
}

void Press(const MiniMenuPtr& menu, std::size_t index) {
  dynamic_cast<MiniMenuButton&>(*menu->Children.at(index)).OnAction.Raise();
}

struct Figures {
  double before = 0;
  double peak = 0;
  double after = 0;
  double decoded = 0;
};

// Opens the project and its branding item and goes through the view as a user does; false
// (the state told why) when a step did not come.
bool GoThroughBranding(benchmark::State& state, Application& app, bool withImagesPanel,
                       Figures& figures) {
  auto manager = ProjectManager::Instance();
  const auto& map = manager->ProjectMap();
  auto project =
      map.empty() ? nullptr : std::dynamic_pointer_cast<Project>(map.front().second->Project);
  if (!project) {
    state.SkipWithError("the project is not listed");
    return false;
  }
  app.Paint();
  figures.before = ResidentMemory::Current();
  ResidentMemory::ResetPeak();

  if (!manager->LoadProject(project)) {
    state.SkipWithError("the project did not open");
    return false;
  }
  const auto& items =
      manager->SubProjectMap()[static_cast<std::int32_t>(EnumSubProjects::Branding)];
  if (items.empty()) {
    state.SkipWithError("the project has no branding item");
    return false;
  }
  manager->LoadSubProject(items.front());
  if (!withImagesPanel) MainBar::Instance()->CloseSubPanels();
  auto view = std::dynamic_pointer_cast<ImageStampraView>(
      MainFrame::Instance().GetModuleView(EnumModuleView::Branding));
  if (!view || !view->Planner || view->Planner->Pages.size() != kImages + 1) {
    state.SkipWithError("the branding planner does not show the batch");
    return false;
  }
  app.Paint();
  app.Wait(2000);
  app.Paint();

  Press(view->PlannerMenu, 0);  // "Apply or Design Styles"
  if (view->Planner->Visible()) {
    state.SkipWithError("the designer did not open");
    return false;
  }
  app.Paint();
  for (int i = 0; i < kImages; ++i) {
    view->NextImage();
    app.Paint();
  }
  MainBar::Instance()->OpenSubPanel("STYLES");
  app.Paint();
  MainBar::Instance()->CloseSubPanels();
  Press(view->VovovodaMenu, 0);  // Cancel, back to the planner, which opens IMAGES again
  if (!withImagesPanel) MainBar::Instance()->CloseSubPanels();
  app.Paint();
  figures.peak = ResidentMemory::Peak();
  figures.after = ResidentMemory::Current();
  figures.decoded = app.MostDecoded();
  if (app.AskedAnything()) {
    state.SkipWithError("the application asked a question");
    return false;
  }
  return true;
}

// The reference's growth, by the argument (with the images panel or without).
double gReferenceGrowth[2] = {0, 0};

void Report(benchmark::State& state, const Figures& figures) {
  state.counters["peak_mb"] = figures.peak;
  state.counters["grown_mb"] = figures.peak - figures.before;
  state.counters["after_mb"] = figures.after;
  state.counters["decoded_mb"] = figures.decoded;
}

void BM_BrandingOfPhotographThumbnails(benchmark::State& state) {
  const bool withImagesPanel = state.range(0) != 0;
  if (!MakeProject(467, 350)) return state.SkipWithError("the project could not be made");
  Application app;
  for (auto _ : state) {
    Figures figures;
    if (!GoThroughBranding(state, app, withImagesPanel, figures)) return;
    gReferenceGrowth[withImagesPanel] = figures.peak - figures.before;
    Report(state, figures);
  }
}
BENCHMARK(BM_BrandingOfPhotographThumbnails)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_BrandingOfTallThumbnails(benchmark::State& state) {
  const bool withImagesPanel = state.range(0) != 0;
  if (!MakeProject(350, 32'000)) return state.SkipWithError("the project could not be made");
  Application app;
  for (auto _ : state) {
    Figures figures;
    if (!GoThroughBranding(state, app, withImagesPanel, figures)) return;
    Report(state, figures);
    if (const double reference = gReferenceGrowth[withImagesPanel]; reference > 0)
      state.counters["x_reference"] = (figures.peak - figures.before) / reference;
  }
}
BENCHMARK(BM_BrandingOfTallThumbnails)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
