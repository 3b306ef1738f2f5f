// Painting one page of the thumbnail grid (four rows of six cells, drawn afresh: the page
// cache, or the whole cell list, is dropped before every paint) in a project of 2,000
// images, beside drawing the same stored thumbnails as cropped 113-pixel squares onto a
// white picture with plain QPainter calls. The counter "x_plain" is the grid's time over
// the plain reference's time.

#include <benchmark/benchmark.h>

#include <QPainter>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/PhotoThumbnail.h"
#include "images/ImageHelper.h"
#include "library/ThumbnailView.h"
#include "platform/FakeHostSurface.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "toolkit/FlatUIRoot.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kImages = 2000;
constexpr int kColumns = 6;
constexpr int kCell = 113;
constexpr int kGap = 4;
constexpr int kGridWidth = kColumns * (kCell + kGap) + ThumbnailView::kScrollBarWidth + 2;
constexpr int kPageHeight = ThumbnailView::kRowsPerPage * (kCell + kGap);

// The project's images: a real photograph's thumbnails of 467 x 350, each linked to a file
// of its own so the badge checks read the disk as they do in use.
std::vector<ImagePtr> MakeImages(const fs::path& folder) {
  fs::create_directories(folder);
  std::vector<ImagePtr> images;
  for (int i = 0; i < kImages; ++i) {
    const QImage pixels = benchsupport::PhotoThumbnail(i);
    const std::string name = "IMG_" + std::to_string(1000 + i) + ".JPG";
    const fs::path file = folder / name;
    std::ofstream(file) << name;
    auto image = Image::FromPicture(plat::Picture::FromImage(pixels), name, file, Date(2024, 1, 1));
    image->SetThumb(plat::Picture::FromImage(pixels));
    image->SetProxy(nullptr);
    images.push_back(image);
  }
  return images;
}

struct GridFixture {
  plat::FakeHostSurface surface{kGridWidth, kPageHeight};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<ThumbnailView> grid = std::make_shared<ThumbnailView>();

  GridFixture() {
    ProjectRecords::Register();
    ProjectManager::Instance()->Images = MakeImages(fs::temp_directory_path() / "korvo-grid-bench");
    surface.Open();
    grid->Reposition(0, 0, kGridWidth, kPageHeight);
    grid->SetFilterUnused(false);
    host->AddChild(grid);
    surface.PaintPending();
  }
  ~GridFixture() { ProjectManager::ResetInstance(); }
};

// The plain reference: the same thumbnails, cropped to squares and scaled to the cell.
void PlainPage(QImage& target, const std::vector<ImagePtr>& images) {
  QPainter p(&target);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.fillRect(target.rect(), Qt::white);
  for (int i = 0; i < kColumns * ThumbnailView::kRowsPerPage; ++i) {
    const QImage& thumb = images[static_cast<size_t>(i)]->Thumb()->Image();
    const int side = std::min(thumb.width(), thumb.height());
    const QRect source((thumb.width() - side) / 2, (thumb.height() - side) / 2, side, side);
    const int x = 1 + kGap + (i % kColumns) * (kCell + kGap);
    const int y = 1 + kGap + (i / kColumns) * (kCell + kGap);
    p.drawImage(QRect(x, y, kCell, kCell), thumb, source);
  }
}

// How the page is dropped before each paint.
enum class Drop {
  Pages,  // a selection change or the refresh: the cells keep their reduced thumbnails
  Cells,  // a rebuild (sort, filter, the end of a drag): new cells reduce every thumbnail
};

void BM_GridPagePaint(benchmark::State& state) {
  const Drop drop = static_cast<Drop>(state.range(0));
  GridFixture fixture;
  const std::vector<plat::Rect> everything;
  double seconds = 0;
  int64_t calls = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (drop == Drop::Cells)
      fixture.grid->SyncImages();
    else
      fixture.grid->ClearThumbPages();
    fixture.surface.PaintAreas(everything);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++calls;
  }
  QImage target(kGridWidth, kPageHeight, QImage::Format_ARGB32_Premultiplied);
  const auto& images = ProjectManager::Instance()->Images;
  PlainPage(target, images);  // warm up
  int plainCalls = 0;
  const auto plainStart = Clock::now();
  auto now = plainStart;
  while (plainCalls < 5 || now - plainStart < std::chrono::milliseconds(300)) {
    PlainPage(target, images);
    ++plainCalls;
    now = Clock::now();
  }
  const double plain = std::chrono::duration<double>(now - plainStart).count() / plainCalls;
  state.counters["x_plain"] = seconds / calls / plain;
  state.counters["plain_ms"] = plain * 1e3;
  state.counters["cells"] = fixture.grid->PictureCount();
}

BENCHMARK(BM_GridPagePaint)
    ->ArgName("drop_cells")
    ->Arg(static_cast<int>(Drop::Pages))
    ->Arg(static_cast<int>(Drop::Cells))
    ->Unit(benchmark::kMillisecond);

}  // namespace
