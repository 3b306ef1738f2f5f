// One step of resizing a drop zone of 15 frames by its bottom-right handle, as the window
// runs it: the pointer moves, the zone's control turns the move into the new rectangle
// (the corner-resize rule), the canvas places the zone there, the zone lays its frames out
// again, and the host paints the dirty area (the control's old and new boxes). The
// reference is the paint of the same area of the unchanged page from the pictures the zone
// keeps between paints. A step should cost at most twice that, so a drag keeps up with 60
// pointer moves a second.
//
// The handle goes back and forth by 4 pixels, so every step is a real resize. "area" is the
// sum of the dirty rectangles handed to the paint per step, in pixels (they overlap), the
// same for both runs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "canvas/BenchPage.h"
#include "canvas/DropZoneControl.h"
#include "canvas/KorvoCanvas.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "pages/DropZone.h"
#include "pages/PageItemControls.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr int kFrames = 15;
constexpr int kStep = 4;

// The application database, made once per run in the benchmark's temporary home: a zone
// reads the file-names setting for every frame it composes, as it does in the application.
void OpenAppDatabase() {
  static const DatabaseManagerPtr manager = [] {
    const auto file = AppData::Folder() / AppConfig::AppDbFIleName();
    if (!std::filesystem::exists(file)) {
      AppSchema::WriteVersion1(file, DatabaseKeys::AppKey());
      AppDatabaseUpgrade::Driver({}).Run(file, DatabaseKeys::AppKey(), 1,
                                         AppSchema::kCurrentVersion);
    }
    return DatabaseManager::Instance();
  }();
}

// A 1920 x 1080 page in a window of that size, with the zone of 15 frames selected and
// painted once, and the pointer holding the zone's bottom-right handle.
struct ResizePage {
  ResizePage() {
    OpenAppDatabase();
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    PageItemControls::Instance().mForZone = [](const DropZonePtr& zone) {
      return std::make_shared<DropZoneControl>(zone, nullptr);
    };
    mPage = std::make_shared<SizedPage>(1920, 1080);
    mPage->Id = std::make_shared<Guid>();
    std::vector<ImagePtr> images;
    for (int i = 0; i < 4; ++i) images.push_back(Photo(900, 600, i));
    mZone = DropZone::Create(0.05, 0.1, 0.4, 0.8, mPage->Id);
    for (int i = 0; i < kFrames; ++i) mZone->AddImage(images[i % images.size()]);
    mPage->Children = {mZone};
    mHost->FlatUI->AddChild(mCanvas);
    mCanvas->SetPage(mPage);
    mCanvas->ScaleToOriginal();
    mSurface.PaintPending();  // binds the zone, lays it out and composes its picture
    mCanvas->SetSelectedChild(mZone);
    mSurface.PaintPending();
    auto control = std::dynamic_pointer_cast<CanvasBoxControl>(mCanvas->ChildControls());
    mHandleX = control->AbsoluteLeft() + static_cast<int>(control->P3->X);
    mHandleY = control->AbsoluteTop() + static_cast<int>(control->P3->Y);
    mSurface.MouseDown(mHandleX, mHandleY);
  }
  ~ResizePage() {
    mSurface.MouseUp(mHandleX, mHandleY);
    mCanvas->Close();
    PageItemControls::Instance() = PageItemControls{};
  }

  // One resize step to the handle's start or 4 pixels right of and below it; painted
  // unless told otherwise.
  void Step(bool out, bool paint = true) {
    const int d = out ? kStep : 0;
    mSurface.MouseDrag(mHandleX + d, mHandleY + d);
    if (paint) mSurface.PaintPending();
    mSurface.ClearRecords();
  }

  plat::FakeHostSurface mSurface{1920, 1080};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  KorvoCanvasPtr mCanvas = KorvoCanvas::Create();
  std::shared_ptr<SizedPage> mPage;
  DropZonePtr mZone;
  int mHandleX = 0;
  int mHandleY = 0;
};

double Area(const std::vector<plat::Rect>& areas) {
  double sum = 0;
  for (const plat::Rect& r : areas) sum += static_cast<double>(r.Width) * r.Height;
  return sum;
}

void BM_ZoneCornerResizeStep(benchmark::State& state) {
  ResizePage page;
  bool out = false;
  double area = 0;
  for (auto _ : state) {
    out = !out;
    page.Step(out);
    area = Area(page.mSurface.LastPaintAreas());
  }
  state.counters["area"] = area;
}
BENCHMARK(BM_ZoneCornerResizeStep)->Unit(benchmark::kMicrosecond);

// The step without its paint: the resize rule, the placing and the layout alone, to tell
// how much of a step the paint takes.
void BM_ZoneCornerResizeWithoutPaint(benchmark::State& state) {
  ResizePage page;
  bool out = false;
  for (auto _ : state) {
    out = !out;
    page.Step(out, false);
  }
}
BENCHMARK(BM_ZoneCornerResizeWithoutPaint)->Unit(benchmark::kMicrosecond);

void BM_CachedPaintOfTheZoneAlone(benchmark::State& state) {
  ResizePage page;
  // The dirty area of a resize step, painted again and again with nothing changed.
  page.Step(true);
  const std::vector<plat::Rect> areas = page.mSurface.LastPaintAreas();
  for (auto _ : state) page.mSurface.PaintAreas(areas);
  state.counters["area"] = Area(areas);
}
BENCHMARK(BM_CachedPaintOfTheZoneAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
