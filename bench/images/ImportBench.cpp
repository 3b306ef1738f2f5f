// Import of one photograph to its proxy (longer side 1,500) and thumbnail (shorter side 350)
// with the colour conversion, side by side with vipsthumbnail making the same two sizes,
// with a full-size decode followed by the same scaling, and with a plain full-size
// libjpeg-turbo decode. Counters give each reference's time and its ratio to the import.
//
// A fourth reference bounds what any DCT-scaled import can reach: the 1/8 decode. However
// small the output, every coefficient of the file must still be entropy-decoded, one after
// the other (these files have no restart markers to split the work on), so nothing decodes
// the file faster; full_decode_scale_over_eighth is the ratio an import would show if all
// its other work were free.

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "images/ImageHelper.h"
#include "platform/FolderItem.h"

namespace {

// libjpeg-turbo alone, with its default settings: the picture decoded at scaleEighths / 8
// into one 32-bit buffer.
void plainDecode(const QString& path, int scaleEighths = 8) {
  std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
  if (!file) return;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRA;
  cinfo.scale_num = unsigned(scaleEighths);
  cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  std::vector<unsigned char> pixels(size_t(cinfo.output_width) * cinfo.output_height * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + size_t(cinfo.output_scanline) * cinfo.output_width * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
  benchmark::DoNotOptimize(pixels.data());
}

// The same two pictures without DCT scaling: full decode, then scale, convert, thumbnail.
void fullDecodeThenScale(const QString& path) {
  const auto decoded = plat::JpegCodec::Read(path);
  auto proxy = ImageHelper::ScalePictureTo(decoded.picture, ImageHelper::kProxySize, true);
  if (!decoded.pixelProfile.isEmpty())
    proxy = ImageHelper::ConvertColorProfile(proxy, decoded.pixelProfile,
                                             ImageHelper::GetDisplayProfile());
  auto thumb = ImageHelper::ScalePictureToMin(proxy, ImageHelper::kThumbSize, false);
  benchmark::DoNotOptimize(thumb.get());
}

// vipsthumbnail makes one size per run: the proxy and the thumbnail, each from the file, into
// its own uncompressed format so that it pays for no encoding. A tagged file is converted to
// sRGB with the same intent.
void vipsBoth(const QString& path, bool tagged, const QString& outDir) {
  QStringList common;
  if (tagged)
    common << "-e"
           << "srgb"
           << "-n"
           << "relative";
  for (const QString& size : {QString("1500"), QString("100000x350")}) {
    QProcess vips;
    vips.start("vipsthumbnail", QStringList{path, "-s", size, "-o", outDir + "/tn_%s.v"} + common);
    vips.waitForFinished(60000);
  }
}

void BM_ImportProxyAndThumbnail(benchmark::State& state) {
  const bool large = state.range(0) == 1;
  const QString path = large ? benchsupport::TwentyFourMegapixel() : benchsupport::Jolla();
  if (path.isEmpty()) {
    state.SkipWithError("fixture missing");
    return;
  }
  plat::JpegReadOptions headerOnly;
  headerOnly.decodePixels = false;
  const bool tagged = !plat::JpegCodec::Read(path, headerOnly).iccProfile.isEmpty();
  const plat::FolderItem file(path.toStdString());
  QTemporaryDir outDir;
  double ours = 0, vips = 0, fullPath = 0, plain = 0, eighth = 0;
  for (auto _ : state) {
    const double import = benchsupport::Seconds([&] {
      auto image = ImageHelper::ImportPictureToImageMBS(file, true, {}, false);
      benchmark::DoNotOptimize(image->Thumb.get());
    });
    ours += import;
    state.SetIterationTime(import);
    vips += benchsupport::Seconds([&] { vipsBoth(path, tagged, outDir.path()); });
    fullPath += benchsupport::Seconds([&] { fullDecodeThenScale(path); });
    plain += benchsupport::Seconds([&] { plainDecode(path); });
    eighth += benchsupport::Seconds([&] { plainDecode(path, 1); });
  }
  const double n = double(state.iterations());
  state.counters["vips_ms"] = vips / n * 1000;
  state.counters["full_decode_scale_ms"] = fullPath / n * 1000;
  state.counters["plain_decode_ms"] = plain / n * 1000;
  state.counters["eighth_decode_ms"] = eighth / n * 1000;
  // Above 1: the reference takes that many times as long as the import.
  state.counters["vips_over_import"] = vips / ours;
  state.counters["full_decode_scale_over_import"] = fullPath / ours;
  state.counters["plain_decode_over_import"] = plain / ours;
  state.counters["full_decode_scale_over_eighth"] = fullPath / eighth;
  state.SetLabel(large ? "24 MP 5664x4248, wide-gamut profile" : "jolla.jpg 3264x2448, untagged");
}
BENCHMARK(BM_ImportProxyAndThumbnail)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
