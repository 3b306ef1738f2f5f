// The libjpeg-turbo settings a shrinking decode could use, each timed on the 24-megapixel
// file: the DCT scale (N/8), the fast integer IDCT and plain instead of smooth chroma
// upsampling. They show why the import decodes at 1/8, 1/4, 1/2 or the whole size only (the
// other scales have no SIMD code and decode slower than the next of these) and why it keeps
// the accurate IDCT and smooth upsampling: at the scaled sizes they save next to nothing,
// and at the whole size (files less than twice the proxy's size) about a tenth, for blocky
// colour edges that the little shrinking after it would not hide.

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <QFile>
#include <vector>

#include "BenchSupport.h"

namespace {

enum Lever { kDefault = 0, kFastIdct = 1, kFastIdctPlainUpsampling = 2 };

void decode(const QByteArray& bytes, int eighths, int lever) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRA;
  cinfo.scale_num = unsigned(eighths);
  cinfo.scale_denom = 8;
  if (lever != kDefault) cinfo.dct_method = JDCT_IFAST;
  if (lever == kFastIdctPlainUpsampling) cinfo.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&cinfo);
  std::vector<unsigned char> rows(size_t(cinfo.output_width) * 4 * 16);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW pointers[16];
    for (int i = 0; i < 16; ++i) pointers[i] = rows.data() + size_t(i) * cinfo.output_width * 4;
    jpeg_read_scanlines(&cinfo, pointers, 16);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  benchmark::DoNotOptimize(rows.data());
}

void BM_ScaledDecodeLevers(benchmark::State& state) {
  static const QByteArray bytes = [] {
    QFile file(benchsupport::TwentyFourMegapixel());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  if (bytes.isEmpty()) {
    state.SkipWithError("fixture missing");
    return;
  }
  const int eighths = int(state.range(0));
  const int lever = int(state.range(1));
  for (auto _ : state) decode(bytes, eighths, lever);
  static const char* const kNames[] = {"accurate IDCT, smooth upsampling", "fast IDCT",
                                       "fast IDCT, plain upsampling"};
  state.SetLabel(kNames[lever]);
}
BENCHMARK(BM_ScaledDecodeLevers)
    ->ArgsProduct({{1, 2, 3, 4, 6, 8}, {kDefault, kFastIdct, kFastIdctPlainUpsampling}})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
