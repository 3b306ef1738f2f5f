// The body of a photo post for a 7200 x 3600 spread (JPEG encode, Base64, the JSON text
// with caption, file name and target map) beside the least any post must do: encode the
// picture and turn the bytes into Base64. Both run in every iteration on the same picture;
// ratio = post body / reference, the target is under 1.3. The Base64 text is some 10 MB,
// so a copy of it, or a detour through UTF-16 JSON values, would show here.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <chrono>

#include "platform/Picture.h"
#include "webservice/RestConnector.h"

namespace {

// A spread with smooth gradients and fine detail, so the encoder works as on a photograph.
plat::PicturePtr spread() {
  static plat::PicturePtr picture = [] {
    QImage image(7200, 3600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int grain = int((uint32_t(x * 7919 + y * 104729) * 2654435761u) >> 28);
        line[x] = qRgb((x / 29 + grain) & 0xFF, (y / 15 + grain) & 0xFF, ((x + y) / 43) & 0xFF);
      }
    }
    return plat::Picture::FromImage(std::move(image));
  }();
  return picture;
}

std::vector<std::shared_ptr<RoUserSocial>> accounts() {
  auto page = std::make_shared<RoUserSocialPage>();
  page->Id = "1029384756";
  auto account = std::make_shared<RoUserSocial>();
  account->Id = "7d5b7e7c-0a4f-4d59-9a61-3f1f4f2b8c11";
  account->ProviderUserId = "5647382910";
  account->Pages = {page};
  return {account};
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_PostBodyBesideEncodeAndBase64(benchmark::State& state) {
  const plat::PicturePtr picture = spread();
  const auto targets = accounts();
  const std::string caption = "Our \"best\" day\nat the lake #KorvoSoftware";
  double body = 0, reference = 0;
  for (auto _ : state) {
    auto from = std::chrono::steady_clock::now();
    std::string text = RestConnector::PhotoPostBody(targets, caption, "image.jpg", picture);
    benchmark::DoNotOptimize(text.data());
    body += seconds(from);

    from = std::chrono::steady_clock::now();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture->Image().save(&buffer, "JPEG");
    QByteArray base64 = jpeg.toBase64();
    benchmark::DoNotOptimize(base64.data());
    reference += seconds(from);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["body_ms"] = benchmark::Counter(1000 * body / n);
  state.counters["reference_ms"] = benchmark::Counter(1000 * reference / n);
  state.counters["ratio"] = benchmark::Counter(reference > 0 ? body / reference : 0);
}
BENCHMARK(BM_PostBodyBesideEncodeAndBase64)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
