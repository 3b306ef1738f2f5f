// Drawing looks, each beside a reference in the same run.
//
// BM_LookOverBatch: 100 branded pages (6000 x 4000 at export) on their own 200 px canvases,
// as the batch planner's tiles show them, each drawn with one shared look (a bar, a logo,
// a fixed text and a "(FILENAME)" text) beside the same pages drawn without a look. cold:1
// draws every page as for the first time (its zone pictures made again from the image, no
// text picture kept), cold:0 repaints pages whose pictures are kept.
// ratio = with the look / without; text_renders_per_page counts the text pictures rendered
// anew (a picture never drawn before).
//
// BM_TextRebuildAtExport: one rebuild of a 0.1 line's picture on a 6000 x 4000 branding
// canvas (the size fitted to the line height, rendered, trimmed and scaled), beside one
// plain draw of the same wording at the fitted size into a picture of the same size.
// ratio = rebuild / plain draw.
//
// BM_LongTextAtShareSize: one rebuild of a pasted look text of chars:N wide letters on a
// branding canvas at the 2400 px share size (a 3000 x 2000 photograph shown 2400 x 1600),
// beside one plain paint of a page of that size without a look into a picture of its size,
// as for the first time (its zone's pictures made again from the image).
// ratio = rebuild / plain paint; text_px = the pixels of the rebuilt line's picture.

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "branding/LookDrawing.h"
#include "branding/Stampra.h"
#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "branding/TextPictureCache.h"
#include "foundation/Extensions.h"
#include "images/Image.h"
#include "platform/Timer.h"
#include "projects/ProjectRecords.h"

namespace {

constexpr int kPages = 100;
constexpr int kTile = 200;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void Setup() {
  ProjectRecords::Register();
  Stampra::Register();
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
}

ImagePtr Photo(int index) {
  auto image = PersistentObject::New<Image>();
  auto proxy = plat::Picture::Create(600, 400);
  proxy->Fill(plat::Color(static_cast<std::uint32_t>(0x203040 + index * 0x010101)));
  image->SetProxy(proxy);
  image->SetOriginalWidth(3000);
  image->SetOriginalHeight(2000);
  image->SetFileName("IMG_" + std::to_string(1000 + index) + ".jpg");
  return image;
}

StampraTextPtr Text(const std::string& wording, double y) {
  auto text = PersistentObject::New<StampraText>();
  text->SetRawText(wording);
  text->SetFont("Open Sans");
  text->SetLineHeightPercent(0.05);
  text->YPercent = y;
  return text;
}

StampraLookPtr BatchLook() {
  auto look = PersistentObject::New<StampraLook>();
  look->ShowBar = true;
  look->BarColor = plat::Color(0x40000000u);
  look->ShowLogo = true;
  look->Text = {Text("Studio Korvo", 0.02), Text("(FILENAME)", 0.1)};
  return look;
}

struct Tile {
  StampraPagePtr Page;
  StampraCanvasPtr Canvas;
  plat::PicturePtr Target;
};

std::vector<Tile> Tiles(const GuidPtr& itemId, const StampraLookPtr& look) {
  std::vector<Tile> tiles;
  for (int i = 0; i < kPages; ++i) {
    Tile tile{StampraPage::Create(itemId, Photo(i)), KorvoCanvas::Create<StampraCanvas>(), {}};
    tile.Canvas->SetPage(tile.Page);
    tile.Canvas->SetLook(look);
    tile.Canvas->ScaleToFit(kTile, kTile);
    tile.Target = plat::Picture::Create(tile.Canvas->Width(), tile.Canvas->Height());
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

// Cold: drawn as for the first time, the zone's pictures made again from the image and the
// texts rendered again.
void Paint(Tile& tile, bool cold) {
  if (cold) {
    tile.Canvas->ClearCaches();
    TextPictureCache::Instance().Clear();
  }
  auto g = plat::Graphics::ForPicture(tile.Target);
  tile.Canvas->Draw(g);
}

void BM_LookOverBatch(benchmark::State& state) {
  Setup();
  auto itemId = std::make_shared<Guid>();
  auto look = BatchLook();
  auto branded = Tiles(itemId, look);
  auto plain = Tiles(itemId, nullptr);
  std::set<plat::PicturePtr> drawn;  // held, so no new picture reuses an old one's address
  const auto rendered = [&] {
    std::int64_t count = 0;
    for (const auto& text : look->Text) count += drawn.insert(text->Cache).second ? 1 : 0;
    return count;
  };
  for (auto& tile : branded) {  // both sets start with their pictures built
    Paint(tile, false);
    rendered();
  }
  for (auto& tile : plain) Paint(tile, false);
  const bool cold = state.range(0) == 1;
  double withLook = 0, without = 0;
  std::int64_t renders = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (auto& tile : branded) {
      Paint(tile, cold);
      renders += rendered();
    }
    withLook += Seconds(start);
    start = std::chrono::steady_clock::now();
    for (auto& tile : plain) Paint(tile, cold);
    without += Seconds(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["look_ms"] = benchmark::Counter(withLook * 1000 / n);
  state.counters["plain_ms"] = benchmark::Counter(without * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(without > 0 ? withLook / without : 0);
  state.counters["text_renders_per_page"] =
      benchmark::Counter(static_cast<double>(renders) / (n * kPages));
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_LookOverBatch)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The text's picture made anew, as a new wording or scale makes it: the seconds it took.
double RebuildText(StampraLook& look, StampraText& text) {
  const auto start = std::chrono::steady_clock::now();
  text.Cache.reset();
  TextPictureCache::Instance().Clear();
  LookDrawing::DrawText(look, nullptr, text);
  benchmark::DoNotOptimize(text.Cache.get());
  return Seconds(start);
}

// The rebuild beside its reference, each per iteration, and their ratio.
void CountRebuild(benchmark::State& state, double rebuild, double plain) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["rebuild_ms"] = benchmark::Counter(rebuild * 1000 / n);
  state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(plain > 0 ? rebuild / plain : 0);
}

void BM_TextRebuildAtExport(benchmark::State& state) {
  Setup();
  auto look = PersistentObject::New<StampraLook>();
  auto text = Text("Studio Korvo Vovovoda", 0);
  text->SetLineHeightPercent(0.1);
  look->Text = {text};
  auto page = StampraPage::Create(std::make_shared<Guid>(), Photo(0));
  auto canvas = KorvoCanvas::Create<StampraCanvas>();
  canvas->SetPage(page);
  canvas->SetLook(look);
  canvas->ScaleToOriginal();
  auto target = plat::Picture::Create(1, 1);
  auto g = plat::Graphics::ForPicture(target);
  LookDrawing::PostProcess(*look, *canvas, g);  // binds the canvas and sets the scale
  const int lineHeight = text->Cache->Height();

  // The reference: the same wording at the size the rebuild fits, drawn once.
  auto probe = plat::Picture::Create(1, 1);
  auto sizing = plat::Graphics::ForPicture(probe);
  sizing.SetTextFont(text->Font());
  Extensions::SetTextSizeFromPixelHeight(sizing, lineHeight);
  const double fontSize = sizing.TextSize();
  const int width = static_cast<int>(sizing.StringWidth(text->RawText()) + sizing.TextHeight());
  const int height = static_cast<int>(sizing.TextHeight()) + 1;

  double rebuild = 0, plain = 0;
  for (auto _ : state) {
    rebuild += RebuildText(*look, *text);

    const auto start = std::chrono::steady_clock::now();
    auto board = plat::Picture::Create(width, height);
    {
      auto b = plat::Graphics::ForPicture(board);
      b.SetTextFont(text->Font());
      b.SetTextSize(fontSize);
      b.SetForeColor(text->TextColor());
      b.DrawString(text->RawText(), 0, b.TextAscent());
    }
    benchmark::DoNotOptimize(board.get());
    plain += Seconds(start);
  }
  state.counters["line_px"] = benchmark::Counter(lineHeight);
  CountRebuild(state, rebuild, plain);
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_TextRebuildAtExport)->Unit(benchmark::kMillisecond);

void BM_LongTextAtShareSize(benchmark::State& state) {
  Setup();
  std::string wording;
  while (static_cast<std::int64_t>(wording.size()) < state.range(0)) wording += "WM";
  auto look = PersistentObject::New<StampraLook>();
  auto text = Text(wording, 0.02);
  look->Text = {text};
  auto page = StampraPage::Create(std::make_shared<Guid>(), Photo(0));
  auto canvas = KorvoCanvas::Create<StampraCanvas>();
  canvas->SetPage(page);
  canvas->SetLook(look);
  canvas->ScaleToFit(2400, 2400);
  auto target = plat::Picture::Create(canvas->Width(), canvas->Height());
  {
    auto g = plat::Graphics::ForPicture(target);
    canvas->Draw(g);  // binds the canvas, sets the scale and builds the zone's pictures
  }
  auto plainCanvas = KorvoCanvas::Create<StampraCanvas>();
  auto plainPage = StampraPage::Create(std::make_shared<Guid>(), Photo(1));
  plainCanvas->SetPage(plainPage);
  plainCanvas->ScaleToFit(2400, 2400);
  auto plainTarget = plat::Picture::Create(plainCanvas->Width(), plainCanvas->Height());
  {
    auto g = plat::Graphics::ForPicture(plainTarget);
    plainCanvas->Draw(g);
  }

  double rebuild = 0, plain = 0;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    rebuild += RebuildText(*look, *text);
    pixels = text->Cache ? std::int64_t(text->Cache->Width()) * text->Cache->Height() : 0;

    const auto start = std::chrono::steady_clock::now();
    plainCanvas->ClearCaches();
    auto g = plat::Graphics::ForPicture(plainTarget);
    plainCanvas->Draw(g);
    benchmark::DoNotOptimize(plainTarget.get());
    plain += Seconds(start);
  }
  CountRebuild(state, rebuild, plain);
  state.counters["text_px"] = benchmark::Counter(static_cast<double>(pixels));
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_LongTextAtShareSize)
    ->ArgName("chars")
    ->Arg(20)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
