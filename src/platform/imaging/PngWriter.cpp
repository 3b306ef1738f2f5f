#include "platform/imaging/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace plat {

namespace {

constexpr int kFastestDeflate = 1;
// Huffman coding alone: the prediction from the row above leaves residues that are small
// but seldom repeat, so searching for repeats costs time and gains next to nothing.
constexpr int kHuffmanOnly = 2;  // zlib's Z_HUFFMAN_ONLY

void append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void flush(png_structp) {}

[[noreturn]] void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ignore(png_structp, png_const_charp) {}

// One row of premultiplied pixels as the file's bytes: RGB, or RGBA with straight alpha.
void packRow(const QRgb* pixels, int width, bool opaque, std::uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const QRgb p = opaque ? pixels[x] : qUnpremultiply(pixels[x]);
    *out++ = std::uint8_t(qRed(p));
    *out++ = std::uint8_t(qGreen(p));
    *out++ = std::uint8_t(qBlue(p));
    if (!opaque) *out++ = std::uint8_t(qAlpha(p));
  }
}

}  // namespace

bool PngWriter::Opaque(const QImage& picture) {
  const int width = picture.width(), height = picture.height();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (qAlpha(row[x]) != 255) return false;
  }
  return true;
}

QByteArray PngWriter::Write(const QImage& picture, Alpha alpha) {
  if (picture.isNull()) return {};
  const QImage image = picture.format() == QImage::Format_ARGB32_Premultiplied
                           ? picture
                           : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const bool opaque = alpha == Alpha::Opaque || Opaque(image);
  std::vector<std::uint8_t> row(size_t(image.width()) * (opaque ? 3 : 4));
  QByteArray bytes;
  bytes.reserve(qsizetype(row.size()) * image.height() / 2);
  if (!Encode(image, opaque, row.data(), &bytes)) return {};
  return bytes;
}

bool PngWriter::Encode(const QImage& image, bool opaque, std::uint8_t* row, QByteArray* out) {
  // The encoder jumps back here on an error, so this function holds nothing that a jump
  // could leave half-made: the buffers belong to the caller.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, append, flush);
  png_set_compression_level(png, kFastestDeflate);
  png_set_compression_strategy(png, kHuffmanOnly);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
    png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                 PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    packRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), opaque, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace plat
