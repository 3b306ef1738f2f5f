// The writers against the libraries they stand on, side by side in each iteration:
// - a 7200 x 3600 spread into a wide-gamut profile through JpgExporter (flatten check,
//   conversion, encode, file) beside a plain libjpeg-turbo encode at the same quality plus
//   one Little CMS transform of the same pixels;
// - a 2048 px black-and-white photograph through JpgExporter into its own grey profile (the
//   check that it holds no colour, the conversion into grey, encode, file) beside one Little
//   CMS transform into the grey profile and a plain grey encode, as a batch writes each of
//   its files;
// - a 2048 px picture through PngExporter beside a plain libpng encode of its rows.
// The "ratio" counter is the writer's time over the reference's.

#include <benchmark/benchmark.h>
#include <png.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "ExportBenchReference.h"
#include "ExportBenchRuns.h"
#include "common/SideBySide.h"
#include "export/JpgExporter.h"
#include "export/PngExporter.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/imaging/ColorProfile.h"

namespace fs = std::filesystem;

namespace {

using ExportBenchReference::PlainJpegEncode;
using ExportBenchReference::PlainTransform;
using ExportBenchReference::WideGamutProfile;

// Smooth gradients with grain, so the encoder has about a photograph's work to do.
plat::PicturePtr Spread(int width, int height) {
  auto picture = plat::Picture::Create(width, height);
  QImage& image = picture->Image();
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int grain = int(random() % 17) - 8;
      row[x] = qRgb(std::clamp(x * 255 / width + grain, 0, 255),
                    std::clamp(y * 255 / height + grain, 0, 255),
                    std::clamp(128 + grain + (x ^ y) % 32, 0, 255));
    }
  }
  return picture;
}

void PlainPngEncode(const QImage& image, const fs::path& file) {
  FILE* out = std::fopen(file.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.height(); ++y)
    png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

fs::path Folder() { return ExportBenchRuns::Scratch("writers", "files"); }

void BM_JpgExporterWideGamutSpread(benchmark::State& state) {
  const auto spread = Spread(7200, 3600);
  const QByteArray wide = WideGamutProfile();
  const plat::FolderItem target(Folder() / "spread.jpg");
  QImage converted(spread->Image().size(), spread->Image().format());
  JpgExporter writer;
  writer.ColorProfile = wide;
  writer.Quality = 100;
  TimeSideBySide(
      state, [&] { benchmark::DoNotOptimize(writer.SaveFile(target, spread, 300)); },
      [&] {
        PlainTransform(spread->Image(), converted, wide);
        benchmark::DoNotOptimize(PlainJpegEncode(converted, 100));
      });
}
BENCHMARK(BM_JpgExporterWideGamutSpread)->Unit(benchmark::kMillisecond)->Iterations(5);

// The grain of Spread in grey, as a black-and-white photograph is drawn.
plat::PicturePtr GreyPhotograph(int width, int height) {
  auto picture = Spread(width, height);
  QImage& image = picture->Image();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = qRgb(qGreen(row[x]), qGreen(row[x]), qGreen(row[x]));
  }
  return picture;
}

void BM_JpgExporterGrey2048(benchmark::State& state) {
  QFile in("/usr/share/color/icc/Gray.icc");
  if (!in.open(QIODevice::ReadOnly)) {
    state.SkipWithError("/usr/share/color/icc/Gray.icc is not installed");
    return;
  }
  const QByteArray grey = in.readAll();
  const auto photograph = GreyPhotograph(2048, 1365);
  const plat::FolderItem target(Folder() / "grey.jpg");
  JpgExporter writer;
  writer.ColorProfile = grey;
  writer.Quality = 90;
  TimeSideBySide(
      state, [&] { benchmark::DoNotOptimize(writer.SaveFile(target, photograph, 300)); },
      [&] {
        benchmark::DoNotOptimize(
            PlainJpegEncode(ExportBenchReference::PlainGreyTransform(photograph->Image(), grey), 90));
      });
}
BENCHMARK(BM_JpgExporterGrey2048)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PngExporter2048(benchmark::State& state) {
  const auto picture = Spread(2048, 1365);
  const fs::path folder = Folder();
  const plat::FolderItem target(folder / "writer.png");
  PngExporter writer;
  TimeSideBySide(
      state, [&] { benchmark::DoNotOptimize(writer.SaveFile(target, picture, 72)); },
      [&] { PlainPngEncode(picture->Image(), folder / "plain.png"); });
}
BENCHMARK(BM_PngExporter2048)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
