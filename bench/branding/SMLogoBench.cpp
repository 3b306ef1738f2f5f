// Repainting the logo picker, beside a reference in the same run.
//
// BM_LogoPickerRepaint: a 1000 x 700 picker holding the import tile and 24 saved logos of
// 1600 x 800 pixels, repainted whole, beside a plain paint of the same shade, tile grounds
// and frames, and the same pictures already scaled to the tiles, into a picture of the
// window's size. Every repaint after the first draws the tiles' kept pictures.
// ratio = picker repaint / plain paint; scales_per_repaint counts tile pictures made anew
// during the timed repaints (0 when the cache holds).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "branding/SMLogoBox.h"
#include "branding/SMLogoOverlay.h"
#include "images/ImageHelper.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Graphics.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr int kLogos = 24;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

plat::PicturePtr LogoPicture(int index) {
  auto pic = plat::Picture::Create(1600, 800);
  pic->Fill(plat::Color(static_cast<std::uint32_t>(0x102030 + index * 0x030201)));
  return pic;
}

// The reference: what the picker's paint amounts to, with the scaled pictures at hand.
void PaintPlain(plat::Graphics& g, const std::vector<std::shared_ptr<SMLogoBox>>& boxes,
                const std::vector<plat::PicturePtr>& scaled) {
  g.SetForeColor(SMLogoOverlay::kShade);
  g.FillRect(0, 0, g.Width(), g.Height());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const auto& box = *boxes[i];
    g.SetForeColor(box.Blank ? SMLogoBox::kBlankFill : SMLogoBox::kLogoFill);
    g.FillRect(box.Left(), box.Top(), box.Width(), box.Height());
    if (!box.Blank) {
      g.SetForeColor(SMLogoBox::kFrame);
      g.DrawRect(box.Left(), box.Top(), box.Width(), box.Height());
    }
    if (scaled[i])
      g.DrawPicture(scaled[i], box.Left() + box.Width() / 2 - scaled[i]->Width() / 2,
                    box.Top() + box.Height() / 2 - scaled[i]->Height() / 2);
  }
}

void BM_LogoPickerRepaint(benchmark::State& state) {
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  plat::FakeHostSurface surface(1000, 700);
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto view = std::make_shared<FlatUIObject>();
  view->Reposition(0, 0, 1000, 700);
  host->FlatUI->AddChild(view);
  auto overlay = std::make_shared<SMLogoOverlay>(nullptr);
  view->AddChild(overlay);
  for (int i = 0; i < kLogos; ++i) {
    auto logo = StampraLogo::Create();
    logo->Pic = LogoPicture(i);
    overlay->AddLogo(logo);
  }
  overlay->ArrangeLogos();
  surface.PaintAreas({});  // the first paint scales every picture once

  std::vector<plat::PicturePtr> scaled;
  for (const auto& box : overlay->LogoBoxes) scaled.push_back(box->ScaledPic());
  auto board = plat::Picture::Create(1000, 700);

  double picker = 0, plain = 0;
  int remade = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    surface.PaintAreas({});
    picker += Seconds(start);
    start = std::chrono::steady_clock::now();
    {
      plat::Graphics g = plat::Graphics::ForPicture(board);
      PaintPlain(g, overlay->LogoBoxes, scaled);
    }
    plain += Seconds(start);
    for (size_t i = 0; i < scaled.size(); ++i)
      if (overlay->LogoBoxes[i]->ScaledPic() != scaled[i]) ++remade;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["picker_ms"] = benchmark::Counter(picker * 1000 / n);
  state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(plain > 0 ? picker / plain : 0);
  state.counters["scales_per_repaint"] = benchmark::Counter(remade / n);
  overlay->Close();
  host->FlatUI->ClearChildren();
  surface.Close();
  plat::TimerService::SetInstance(nullptr);
}
BENCHMARK(BM_LogoPickerRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
