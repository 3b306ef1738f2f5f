// The layout alternatives, beside a reference in the same run.
//
// BM_RemakePages: twelve alternatives of a 15-image collage made and rendered by an overlay
// of 1920 x 1080 (cells of 324 x 293), beside the collage page itself rendered 12 times at
// the same cell size on the same canvas, each time shown afresh (its zone laid out and its
// frame pictures made again, as each alternative is). ratio = alternatives / reference;
// copies_ms is what twelve copies laid out cost besides rendering; alternatives_render_ms is
// what rendering the twelve alternatives as made costs again (twelve different layouts read
// far more of the proxies than one layout drawn twelve times, whose samples stay in the
// processor's caches); shared_proxies is 1 when every copy's frames show the very images
// (and so the proxies) of the collage.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "branding/CollageCanvas.h"
#include "collage/Collage.h"
#include "collage/CollageBenchSupport.h"
#include "collage/CollageLayoutArray.h"
#include "common/SideBySide.h"
#include "images/Image.h"
#include "pages/ImageFrame.h"
#include "pages/PageLinks.h"
#include "pages/StampraLook.h"
#include "platform/Desktop.h"
#include "platform/Timer.h"
#include "projects/ProjectRecords.h"
#include "toolkit/FlatUIObject.h"

namespace {

using namespace CollageBench;

bool SharesImages(const CollageLayoutArray& overlay, const DropZone& zone) {
  for (const auto& tile : overlay.Thumbnails) {
    const auto copy = tile->Page ? tile->Page->DZ() : nullptr;
    if (!copy || copy->ImageFrames.size() != zone.ImageFrames.size()) return false;
    for (const auto& frame : copy->ImageFrames) {
      bool found = false;
      for (const auto& original : zone.ImageFrames) found |= frame->Image() == original->Image();
      if (!found) return false;
    }
  }
  return true;
}

void BM_RemakePages(benchmark::State& state) {
  SetUp();
  const Fixture collage = MakeCollage();
  const auto& page = collage.Page;
  const auto& zone = collage.Zone;
  // The copies find the collage's look through the collage, as in a loaded project.
  const StampraLookPtr look = page->Look();
  PageLinks::Instance().mFindLook = [look](const GuidPtr&, const GuidPtr&) { return look; };
  // The collage as an earlier choice left it: a random row layout like the alternatives'.
  std::mt19937 random(7);
  page->GenerateLayout(random);

  // The view's canvas, opened in its view as the designer shows it: its page grows with
  // the laid-out zone.
  auto view = std::make_shared<FlatUIObject>();
  auto canvas = KorvoCanvas::Create<CollageCanvas>();
  view->AddChild(canvas);
  canvas->SetPage(page);
  canvas->ScaleToFit(kWidth, kHeight);
  auto overlay = std::make_shared<CollageLayoutArray>();
  overlay->Canvas = canvas;
  view->AddChild(overlay);
  overlay->SetWidth(kWidth);
  overlay->SetHeight(kHeight);
  const int cellWidth = (kWidth - 300) / 5;
  const int cellHeight = (kHeight - 200) / 3;
  const int canvasWidth = canvas->Width();
  const int canvasHeight = canvas->Height();

  TimeSideBySide(
      state, [&] { overlay->RemakePages(); },
      [&] {
        canvas->ExportMode = true;
        for (std::size_t i = 0; i < CollageLayoutArray::kAlternatives; ++i) {
          canvas->SetPage(page);
          canvas->ScaleToFit(cellWidth, cellHeight);
          benchmark::DoNotOptimize(canvas->RenderToImage(canvas->Width(), canvas->Height()));
        }
        canvas->ExportMode = false;
        canvas->SetPage(page);
        canvas->ScaleToExact(canvasWidth, canvasHeight);
      });
  // What the alternatives cost besides rendering: twelve copies laid out.
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < 20; ++round)
    for (std::size_t i = 0; i < CollageLayoutArray::kAlternatives; ++i)
      page->CopyPage()->GenerateLayout();
  state.counters["copies_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      20;
  // The twelve alternatives as made, rendered again the way the overlay renders them: what
  // their layouts cost to draw, against the reference's one layout drawn twelve times.
  std::vector<CollagePagePtr> alternatives;
  for (const auto& tile : overlay->Thumbnails)
    if (tile->Page) alternatives.push_back(tile->Page);
  const auto again = std::chrono::steady_clock::now();
  constexpr int kRounds = 20;
  canvas->ExportMode = true;
  for (int round = 0; round < kRounds; ++round) {
    for (const auto& alternative : alternatives) {
      canvas->SetPage(alternative);
      canvas->ScaleToFit(cellWidth, cellHeight);
      benchmark::DoNotOptimize(canvas->RenderToImage(canvas->Width(), canvas->Height()));
    }
  }
  canvas->ExportMode = false;
  canvas->SetPage(page);
  canvas->ScaleToExact(canvasWidth, canvasHeight);
  state.counters["alternatives_render_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - again).count() /
      kRounds;
  state.counters["shared_proxies"] = SharesImages(*overlay, *zone) ? 1 : 0;
  state.counters["tile_w"] = overlay->Thumbnails.front()->Width();
  state.counters["tile_h"] = overlay->Thumbnails.front()->Height();
  overlay->Close();
  PageLinks::Instance().mFindLook = nullptr;
  TearDown();
}
BENCHMARK(BM_RemakePages)->Unit(benchmark::kMillisecond);

}  // namespace
