// The share picture of the collage view, beside a reference in the same run.
//
// BM_SharePicture: the view's picture to share (2400 pixels high) of a 15-image collage shown
// in a 1920 x 1080 window, beside the plain rendering of the same page on the same canvas at
// that height in export mode. ratio = share picture / reference; share_h is the picture's
// height.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "canvas/MiniMenu.h"
#include "collage/Collage.h"
#include "collage/CollageBenchSupport.h"
#include "collage/ColvaneView.h"
#include "common/SideBySide.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "images/Image.h"
#include "pages/ImageFrame.h"
#include "pages/PageLinks.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

namespace {

using namespace CollageBench;

void BM_SharePicture(benchmark::State& state) {
  SetUp();
  MiniMenuBase::SetFactory([](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
  ProjectManager::ResetInstance();
  const Fixture collage = MakeCollage();
  const auto& images = collage.Images;
  PageLinks::Instance().mFindImage = [&images](const GuidPtr& id) -> PersistentObjectPtr {
    for (const auto& image : images)
      if (*image->Id == *id) return image;
    return nullptr;
  };
  ProjectManager::Instance()->SetCurrentCollage(collage.TheCollage);

  // The view as the main window opens and the module switch activates it.
  plat::FakeHostSurface surface(kWidth, kHeight);
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto view = std::make_shared<ColvaneView>();
  host->FlatUI->AddChild(view);
  FireComplexEvent(std::make_shared<ModuleIsolateEvent>(GlobalDefs::EnumModuleView::Collage));
  auto canvas = view->DesignCanvas();
  surface.PaintAreas({});

  int shareHeight = 0;
  TimeSideBySide(
      state,
      [&] {
        auto picture = view->GetSpreadAsImage();
        shareHeight = picture ? picture->Height() : 0;
        benchmark::DoNotOptimize(picture);
      },
      [&] {
        canvas->ExportMode = true;
        benchmark::DoNotOptimize(canvas->RenderToImage(-1, ColvaneView::kShareSide));
        canvas->ExportMode = false;
      });
  state.counters["share_h"] = shareHeight;

  host->FlatUI->ClearChildren();
  view.reset();
  host.reset();
  ProjectManager::ResetInstance();
  PageLinks::Instance().mFindImage = nullptr;
  MiniMenuBase::SetFactory({});
  TearDown();
}
BENCHMARK(BM_SharePicture)->Unit(benchmark::kMillisecond);

}  // namespace
