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

constexpr int kImages = 15;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

ImagePtr Photo(int index) {
  const bool portrait = index % 4 == 1;
  const int w = portrait ? 400 : 600;
  const int h = portrait ? 600 : 400;
  auto image = PersistentObject::New<Image>();
  auto proxy = plat::Picture::Create(w, h);
  proxy->Fill(plat::Color(static_cast<std::uint32_t>(0x203040 + index * 0x050505)));
  image->SetProxy(proxy);
  image->SetOriginalWidth(w * 5);
  image->SetOriginalHeight(h * 5);
  return image;
}

void BM_SharePicture(benchmark::State& state) {
  ProjectRecords::Register();
  Collage::Register();
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  // The tool bars' icons.
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  MiniMenuBase::SetFactory([](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
  ProjectManager::ResetInstance();
  auto collage = PersistentObject::New<Collage>();
  auto page = collage->Page;
  auto zone = DropZone::Create(0, 0, 1, 1, page->Id);
  zone->LineStyle = 0;
  std::vector<ImagePtr> images;  // held: frames find their images through these
  for (int i = 0; i < kImages; ++i) {
    images.push_back(Photo(i));
    zone->ImageFrames.push_back(ImageFrame::Create(images.back(), zone));
  }
  page->SetDZ(zone);
  PageLinks::Instance().mFindImage = [&images](const GuidPtr& id) -> PersistentObjectPtr {
    for (const auto& image : images)
      if (*image->Id == *id) return image;
    return nullptr;
  };
  ProjectManager::Instance()->SetCurrentCollage(collage);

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
  plat::Desktop::SetResourcesFolder({});
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_SharePicture)->Unit(benchmark::kMillisecond);

}  // namespace
