// Opening the styles browser on its default tab, beside the drawing it cannot avoid.
//
// BM_OpenDefaultStyles: a branding browser (the batch gives it a landscape and a portrait
// sample) opened in a host tall enough to show every tile, and painted once: fourteen
// default looks built, fourteen tiles made, and 28 sample pages rendered (each tile draws
// its look around both samples). The reference builds the same fourteen looks and renders
// the same 28 pages, one look around one sample each, on one branding canvas into pictures
// of the tile's size. ratio = browser / reference; tiles_rendered counts the tiles of an opening
// that drew their preview (all fourteen).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../common/BenchProjectStore.h"
#include "../common/SideBySide.h"
#include "branding/DefaultStyles.h"
#include "branding/Stampra.h"
#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "branding/StylePreview.h"
#include "branding/StylesBrowserPanel.h"
#include "database/SettingsManager.h"
#include "images/Image.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr int kTileWidth = 312;
constexpr int kTileHeight = 210;
constexpr int kTiles = 14;

ImagePtr Photo(int width, int height, std::uint32_t colour) {
  auto image = PersistentObject::New<Image>();
  auto proxy = plat::Picture::Create(width, height);
  proxy->Fill(plat::Color(colour));
  image->SetProxy(proxy);
  image->SetOriginalWidth(width * 5);
  image->SetOriginalHeight(height * 5);
  return image;
}

struct Sample {
  ImagePtr image;
  int boxWidth, boxHeight, centreX, centreY;
};

// What a tile does for one sample, on the shared canvas.
void Render(StampraCanvas& canvas, const StampraLookPtr& look, const Sample& sample,
            plat::Graphics& g) {
  StampraPagePtr page = StampraPage::Create(nullptr, sample.image);
  canvas.SetPage(page);
  canvas.SetLook(look);
  look->SetCanvas(std::static_pointer_cast<KorvoCanvas>(canvas.shared_from_this()));
  canvas.ScaleToFit(sample.boxWidth, sample.boxHeight);
  canvas.ExportMode = true;
  const int left = static_cast<int>(sample.centreX - canvas.Width() / 2.0);
  const int top = static_cast<int>(sample.centreY - canvas.Height() / 2.0);
  plat::Graphics clipped = g.Clipped(left, top, canvas.Width(), canvas.Height());
  canvas.Draw(clipped);
}

void BM_OpenDefaultStyles(benchmark::State& state) {
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  benchsupport::OpenProjectStore();
  Stampra::Register();
  const Sample portrait{Photo(400, 600, 0x406080u), 110, 165, 68, 115};
  const Sample landscape{Photo(600, 400, 0x806040u), 165, 165, 217, 115};
  auto batch = PersistentObject::New<Stampra>();
  for (const Sample* sample : {&landscape, &portrait}) {
    auto page = StampraPage::Create(batch->Id, sample->image);
    page->SetImg(sample->image);
    batch->Pages.push_back(page);
  }
  ProjectManager::Instance()->SetCurrentStampra(batch);
  // The browser opens on its defaults only while no personal look is stored.
  if (!SettingsManager::Instance()->GetCustomLooks().empty()) {
    state.SkipWithError("the application database holds personal looks");
    return;
  }

  plat::FakeHostSurface surface(400, StylesBrowserPanel::kTrayTop + kTiles * kTileHeight);
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto canvas = KorvoCanvas::Create<StampraCanvas>();
  std::vector<plat::PicturePtr> targets;
  for (int i = 0; i < 2 * kTiles; ++i)
    targets.push_back(plat::Picture::Create(kTileWidth, kTileHeight));

  int rendered = 0;  // tiles of the last opening that rendered their preview
  TimeSideBySide(
      state,
      [&] {
        auto panel = std::make_shared<StylesBrowserPanel>(GlobalDefs::EnumSubProjects::Branding);
        host->FlatUI->AddChild(panel);
        surface.PaintAreas({});
        rendered = 0;
        for (const auto& tile : panel->Tiles()) rendered += tile->CachedView() ? 1 : 0;
        panel->Close();
      },
      [&] {
        const std::vector<StampraLookPtr> looks = DefaultStyles::Looks();
        for (int i = 0; i < kTiles; ++i) {
          plat::Graphics portraitTile = plat::Graphics::ForPicture(targets[2 * i]);
          Render(*canvas, looks[i], portrait, portraitTile);
          plat::Graphics landscapeTile = plat::Graphics::ForPicture(targets[2 * i + 1]);
          Render(*canvas, looks[i], landscape, landscapeTile);
        }
      });
  state.counters["tiles_rendered"] = rendered;
  host->FlatUI->ClearChildren();
  ProjectManager::ResetInstance();
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_OpenDefaultStyles)->Unit(benchmark::kMillisecond);

}  // namespace
