// Drawing drop zones, each beside the least work that draws the same pixels by hand.
//
// Screen: a zone of 15 frames, 5 x 3, on a canvas of 1500 x 900, drawn from its cached
// pictures and with every cache dropped; the reference draws the 15 frame pictures with one
// plain DrawPicture call each.
//
// Export: one frame filling a 7200 x 3600 zone, with a blurred drop shadow and rounded
// corners, drawn for export (which builds every picture and drops it afterwards); the
// reference builds the same shadow and the rounded, scaled frame directly with the imaging
// layer and the picture calls.

#include <benchmark/benchmark.h>

#include <vector>

#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ZoneDrawHost.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/imaging/ImageEffects.h"

namespace {

constexpr int kCols = 5;
constexpr int kRows = 3;
constexpr int kFrameW = 280;
constexpr int kFrameH = 280;
constexpr int kGap = 10;

ImagePtr Photo(int w, int h) {
  auto image = std::make_shared<Image>();
  auto proxy = plat::Picture::Create(w, h);
  // A gradient, so scaling has real work to do.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      proxy->SetPixel(x, y, plat::Color::RGB(x * 255 / w, y * 255 / h, 128));
  image->SetProxy(proxy);
  image->SetOriginalWidth(w);
  image->SetOriginalHeight(h);
  return image;
}

struct ScreenZone {
  DropZonePtr mZone = std::make_shared<DropZone>();
  ZoneDrawHost mHost;
  plat::PicturePtr mTarget = plat::Picture::Create(1500, 900);

  ScreenZone() {
    mHost.Layout.MinWH = 900;
    mHost.Layout.MaxWH = 1500;
    mHost.CanvasWidth = 1500;
    mHost.CanvasHeight = 900;
    mZone->SetLeft(20);
    mZone->SetTop(20);
    mZone->SetWidth(kCols * (kFrameW + kGap));
    mZone->SetHeight(kRows * (kFrameH + kGap));
    mZone->KeylineThickness = 0.002;
    mZone->KeylineColor = plat::Color(0x202020u);
    auto image = Photo(600, 400);
    for (int i = 0; i < kCols * kRows; ++i) {
      auto frame = std::make_shared<ImageFrame>();
      frame->SetLeft((i % kCols) * (kFrameW + kGap));
      frame->SetTop((i / kCols) * (kFrameH + kGap));
      frame->SetWidth(kFrameW);
      frame->SetHeight(kFrameH);
      frame->SetImage(image);
      mZone->ImageFrames.push_back(frame);
    }
    mZone->LayoutInvalid = false;  // the frames are placed by hand
  }

  void Draw() {
    auto g = plat::Graphics::ForPicture(mTarget);
    mZone->Draw(g, false, mHost);
  }

  void DropCaches() {
    mZone->DropPictureCaches();
    for (const auto& frame : mZone->ImageFrames) frame->ImageCache.reset();
  }
};

void BM_ZoneDrawCached(benchmark::State& state) {
  ScreenZone zone;
  zone.Draw();
  for (auto _ : state) {
    zone.Draw();
    benchmark::DoNotOptimize(zone.mTarget->Image().constBits());
  }
}

void BM_ZoneDrawUncached(benchmark::State& state) {
  ScreenZone zone;
  for (auto _ : state) {
    zone.DropCaches();
    zone.Draw();
    benchmark::DoNotOptimize(zone.mTarget->Image().constBits());
  }
}

void BM_PlainFramePictures(benchmark::State& state) {
  ScreenZone zone;
  zone.Draw();
  std::vector<plat::PicturePtr> pictures;
  for (const auto& frame : zone.mZone->ImageFrames) pictures.push_back(frame->ImageCache);
  for (auto _ : state) {
    auto g = plat::Graphics::ForPicture(zone.mTarget);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const auto& frame = *zone.mZone->ImageFrames[i];
      g.DrawPicture(pictures[i], 20 + int(frame.Left()), 20 + int(frame.Top()));
    }
    benchmark::DoNotOptimize(zone.mTarget->Image().constBits());
  }
}

constexpr int kExportW = 7200;
constexpr int kExportH = 3600;
constexpr double kBlur = 0.01;     // of MinWH: 36 pixels
constexpr double kCorners = 0.02;  // of MinWH: 72 pixels
constexpr double kShadow = 0.6;

struct ExportZone {
  DropZonePtr mZone = std::make_shared<DropZone>();
  ZoneDrawHost mHost;
  plat::PicturePtr mTarget = plat::Picture::Create(kExportW + 200, kExportH + 200);
  ImagePtr mImage = Photo(1500, 750);

  ExportZone() {
    mHost.Layout.MinWH = kExportH;
    mHost.Layout.MaxWH = kExportW;
    mZone->SetLeft(100);
    mZone->SetTop(100);
    mZone->SetWidth(kExportW);
    mZone->SetHeight(kExportH);
    mZone->DropShadowAmount = kShadow;
    mZone->DropShadowBlur = kBlur;
    mZone->DropShadowDistance = 0.01;
    mZone->CornerRounding = kCorners;
    auto frame = std::make_shared<ImageFrame>();
    frame->SetWidth(kExportW);
    frame->SetHeight(kExportH);
    frame->SetImage(mImage);
    mZone->ImageFrames.push_back(frame);
  }
};

void BM_ZoneDrawExport(benchmark::State& state) {
  ExportZone zone;
  for (auto _ : state) {
    // An export leaves the layout invalid; the frame keeps the place given here.
    zone.mZone->LayoutInvalid = false;
    auto g = plat::Graphics::ForPicture(zone.mTarget);
    zone.mZone->Draw(g, true, zone.mHost);
    benchmark::DoNotOptimize(zone.mTarget->Image().constBits());
  }
}

// The same pixels by hand: silhouette, blur, strength, shadow colour, then the scaled photo
// with its corners cut, both drawn onto the page.
void BM_DirectBlurAndComposition(benchmark::State& state) {
  ExportZone zone;
  const int r = int(kBlur * kExportH);
  const int corner = int(kCorners * kExportH);
  const auto photo = zone.mImage->Proxy();
  for (auto _ : state) {
    auto silhouette = plat::Picture::Create(kExportW + 2 * r, kExportH + 2 * r);
    silhouette->Fill(plat::Color(0xFFFFFFu));
    {
      auto sg = plat::Graphics::ForPicture(silhouette);
      sg.SetForeColor(plat::Color(0x000000u));
      sg.FillRect(r, r, kExportW, kExportH);
    }
    silhouette = plat::ImageEffects::GaussianBlur(*silhouette, r);
    {
      auto sg = plat::Graphics::ForPicture(silhouette);
      sg.SetForeColor(plat::Color(0xFFFFFFu).WithTransparency(int(kShadow * 255)));
      sg.FillRect(0, 0, silhouette->Width(), silhouette->Height());
    }
    auto shadow = plat::Picture::Create(silhouette->Width(), silhouette->Height());
    shadow->Fill(plat::Color(0x000000u));
    shadow->ApplyMask(*silhouette);

    auto frame = plat::Picture::Create(kExportW, kExportH);
    {
      auto fg = plat::Graphics::ForPicture(frame);
      fg.DrawPicture(photo, 0, 0, kExportW, kExportH, 0, 0, photo->Width(), photo->Height());
    }
    auto mask = plat::Picture::Create(kExportW, kExportH);
    mask->Fill(plat::Color(0xFFFFFFu));
    {
      auto mg = plat::Graphics::ForPicture(mask);
      mg.SetForeColor(plat::Color(0x000000u));
      mg.FillRoundRect(0, 0, kExportW, kExportH, corner, corner);
    }
    frame->ApplyMask(*mask);

    auto g = plat::Graphics::ForPicture(zone.mTarget);
    // Offset 36 to the right less the 36-pixel pad: the shadow starts at the zone's corner.
    g.DrawPicture(shadow, 100, 100);
    g.DrawPicture(frame, 100, 100);
    benchmark::DoNotOptimize(zone.mTarget->Image().constBits());
  }
}

}  // namespace

BENCHMARK(BM_ZoneDrawCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneDrawUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFramePictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneDrawExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectBlurAndComposition)->Unit(benchmark::kMillisecond)->Iterations(3);
