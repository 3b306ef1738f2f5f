// The preview of the post popup, beside a reference in the same run.
//
// BM_PreviewPaint: one paint of the preview of a 26-megapixel spread (6240 x 4160) after
// the first paint has made its scaled copy, as every repaint of the popup does while the
// loading text steps or the user types, beside drawing a picture that is already 490 x 330
// at the same place with the same frame. ratio = preview / reference; it should stay
// within 2.
//
// BM_PreviewFirstPaint: the first paint, which scales the spread once, beside the same
// reference, to show what the cache saves on every later paint.

#include <benchmark/benchmark.h>

#include "common/SideBySide.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "sharing/PostToFacebookPopup.h"
#include "sharing/SharePreview.h"

namespace {

constexpr int kSpreadWidth = 6240;
constexpr int kSpreadHeight = 4160;

// A spread with some detail, so scaling is not a uniform fill.
plat::PicturePtr MakeSpread(int width, int height) {
  auto picture = plat::Picture::Create(width, height);
  QImage& image = picture->Image();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
  }
  return picture;
}

// The popup's canvas: the whole popup, as a paint of the host draws it.
plat::PicturePtr MakeCanvas() {
  return plat::Picture::Create(PostToFacebookPopup::kPopupWidth, PostToFacebookPopup::kPopupHeight);
}

// The reference: a picture already at its drawn size, drawn with its frame.
void DrawReference(plat::Graphics& g, const plat::PicturePtr& small, const plat::Rect& box) {
  g.DrawPicture(small, box.Left, box.Top);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(SharePreview::kFrameColor);
  g.DrawRect(box.Left - 1, box.Top - 1, box.Width + 2, box.Height + 2);
}

void BM_PreviewPaint(benchmark::State& state) {
  const plat::PicturePtr spread = MakeSpread(kSpreadWidth, kSpreadHeight);
  const plat::Rect box = SharePreview::Fit(kSpreadWidth, kSpreadHeight);
  const plat::PicturePtr small = MakeSpread(box.Width, box.Height);
  const plat::PicturePtr canvas = MakeCanvas();
  plat::Graphics g = plat::Graphics::ForPicture(canvas);
  SharePreview preview;
  preview.Draw(g, spread);  // the first paint makes the scaled copy
  TimeSideBySide(
      state, [&] { preview.Draw(g, spread); }, [&] { DrawReference(g, small, box); });
  benchmark::DoNotOptimize(canvas->Pixel(box.Left, box.Top));
}
BENCHMARK(BM_PreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_PreviewFirstPaint(benchmark::State& state) {
  const plat::PicturePtr spread = MakeSpread(kSpreadWidth, kSpreadHeight);
  const plat::Rect box = SharePreview::Fit(kSpreadWidth, kSpreadHeight);
  const plat::PicturePtr small = MakeSpread(box.Width, box.Height);
  const plat::PicturePtr canvas = MakeCanvas();
  plat::Graphics g = plat::Graphics::ForPicture(canvas);
  TimeSideBySide(
      state,
      [&] {
        SharePreview preview;
        preview.Draw(g, spread);
      },
      [&] { DrawReference(g, small, box); });
}
BENCHMARK(BM_PreviewFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
