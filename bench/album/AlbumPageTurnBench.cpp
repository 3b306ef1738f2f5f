// Turning a page in the album designer: the next-page button (which drops the proxy of every
// image of the project) and the first paint of the window, which reads the proxies of the
// new spread's images back from the project database and composes its zones. Spreads of 4,
// 12 and 24 images (four zones, two by two) in a project of 500 stored images, shown in a
// 1920 x 1080 window. A frame that the image's thumbnail covers is drawn from it, so only the
// spread of 4 needs its proxies back; "proxies" counts those read.
//
// The reference does the least work that puts the same spread on the screen: it reads and
// decodes those images' proxies with the imaging layer on the project's open connection and
// paints the window once. ratio = page turn / reference, per spread size.

#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "album/Album.h"
#include "album/AlbumVovovodaView.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "common/BenchProjectStore.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/PrintSize.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr int kImages = 500;
constexpr int kZones = 4;
constexpr int kProxyWidth = 1500;  // the longer side of an imported proxy
constexpr int kProxyHeight = 1000;
const int kSpreadSizes[] = {4, 12, 24};

// A proxy-sized photo whose pixels are a gradient tinted by seed.
plat::PicturePtr Gradient(int w, int h, int seed) {
  QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = qRgb(x * 255 / w, y * 255 / h, (seed * 40) % 256);
  }
  return plat::Picture::FromImage(std::move(pixels));
}

struct Setup {
  plat::FakeHostSurface surface{1920, 1080};
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<AlbumVovovodaView> view;
  AlbumPtr album;
  // Per spread size: the spread's index in the album and the ids of its images.
  std::vector<std::size_t> target;
  std::vector<std::vector<std::string>> ids;
};

// Stores 500 images (those on the spreads with proxies of full proxy size), an album of an
// empty spread before each measured spread, and the album view in designer mode.
Setup& setup() {
  static Setup s = [] {
    Setup made;
    benchsupport::OpenProjectStore();
    Album::Register();
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    MiniMenuBase::SetFactory(
        [](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
    auto manager = ProjectManager::Instance();
    // As the application links them at start: records read their proxies from the project.
    Image::SetProjectLink({
        [] { return ProjectManager::Instance()->CurrentProject() != nullptr; },
        [] { return ProjectManager::Instance()->UseFullResolutionImages; },
        [] { ProjectManager::Instance()->FlushProxies(); },
    });
    manager->AddProject("Bench");

    int onSpreads = 0;
    for (int n : kSpreadSizes) onSpreads += n;
    auto small = Gradient(150, 100, 0);
    for (int i = 0; i < kImages; ++i) {
      auto proxy = i < onSpreads ? Gradient(kProxyWidth, kProxyHeight, i) : small;
      auto image = Image::FromPicture(proxy, "img" + std::to_string(i) + ".jpg", "/nowhere",
                                      Date(2024, 1, 1));
      image->Save();
      manager->Images.push_back(image);
    }

    made.album = PersistentObject::New<Album>();
    auto size = PrintSize::Create();
    size->Width = 24;
    size->Height = 12;
    made.album->SetPrintSize(size);
    manager->SetCurrentAlbum(made.album);
    int next = 0;
    for (int n : kSpreadSizes) {
      made.album->Pages.push_back(AlbumPage::Create(made.album->Id));
      auto spread = AlbumPage::Create(made.album->Id);
      std::vector<std::string> ids;
      for (int z = 0; z < kZones; ++z) {
        auto zone = DropZone::Create((z % 2) * 0.5, (z / 2) * 0.5, 0.5, 0.5, spread->Id);
        for (int f = 0; f < n / kZones; ++f) {
          const auto& image = manager->Images[static_cast<std::size_t>(next++)];
          zone->ImageFrames.push_back(ImageFrame::Create(image, zone));
          ids.push_back(image->Id->GuidString());
        }
        spread->Children.push_back(zone);
      }
      made.target.push_back(made.album->Pages.size());
      made.album->Pages.push_back(spread);
      made.ids.push_back(std::move(ids));
    }
    made.album->SetPageIndexProperties();

    made.host = FlatUIRoot::Create(made.surface);
    made.surface.Open();
    made.view = std::make_shared<AlbumVovovodaView>(-1);
    made.host->FlatUI->AddChild(made.view);
    FireComplexEvent(
        std::make_shared<ModuleIsolateEvent>(GlobalDefs::EnumModuleView::AlbumDesigner));
    dynamic_cast<MiniMenuButton&>(*made.view->PlannerMenu->Children.at(1)).OnAction.Raise();
    made.surface.PaintPending();
    return made;
  }();
  return s;
}

void Press(const MiniMenuPtr& menu, std::size_t index) {
  dynamic_cast<MiniMenuButton&>(*menu->Children.at(index)).OnAction.Raise();
}

// Shows the empty spread before the measured one, as the user would have it on screen.
void ShowSpreadBefore(Setup& s, std::size_t target) {
  auto canvas = s.view->DesignCanvas();
  while (canvas->Page() != s.album->Pages[target - 1]) Press(s.view->VovovodaMenu, 2);
  s.surface.PaintPending();
}

void BM_PageTurn(benchmark::State& state) {
  Setup& s = setup();
  const auto which = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ShowSpreadBefore(s, s.target[which]);
    state.ResumeTiming();
    Press(s.view->VovovodaMenu, 2);
    s.surface.PaintPending();
  }
  // Proxies the first paint read back; frames that the thumbnail covers need none.
  state.counters["proxies"] = Image::ProxyCount();
  if (s.view->DesignCanvas()->Page() != s.album->Pages[s.target[which]])
    state.SkipWithError("the page turn showed another page");
}
BENCHMARK(BM_PageTurn)->DenseRange(0, 2)->ArgName("spread")->Unit(benchmark::kMillisecond);

void BM_ReferenceDecodeProxiesAndPaint(benchmark::State& state) {
  Setup& s = setup();
  const auto which = static_cast<std::size_t>(state.range(0));
  auto manager = ProjectManager::Instance();
  std::vector<ImagePtr> images;
  for (const auto& id : s.ids[which]) images.push_back(manager->GetImage(Guid(id)));
  for (auto _ : state) {
    state.PauseTiming();
    ShowSpreadBefore(s, s.target[which]);
    Press(s.view->VovovodaMenu, 2);
    manager->FlushProxies();
    s.view->DesignCanvas()->ClearCaches();
    // The project's cached handle: the same open file the records read through.
    auto db =
        SqlConnection::Make(manager->CurrentProject()->ProjectDbFile(), DatabaseKeys::ProjectKey());
    db->Connect();
    state.ResumeTiming();
    for (const auto& image : images) {
      auto rs =
          db->Select("SELECT Proxy FROM Images WHERE Id = ?", {SqlValue(image->Id->GuidString())});
      const SqlBlob blob = rs->Value(0).AsBlob();
      image->SetProxy(plat::Picture::FromData(
          QByteArray(reinterpret_cast<const char*>(blob.data()), static_cast<int>(blob.size()))));
    }
    s.view->InvalidateAll();
    s.surface.PaintPending();
    state.PauseTiming();
    db->Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReferenceDecodeProxiesAndPaint)
    ->DenseRange(0, 2)
    ->ArgName("spread")
    ->Unit(benchmark::kMillisecond);

}  // namespace
