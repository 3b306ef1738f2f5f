#include "platform/imaging/PngReader.h"

#include <png.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/imaging/ColorProfile.h"

namespace plat {

namespace {

// Where libpng reads an in-memory file from.
struct MemorySource {
  const unsigned char* data;
  std::size_t size;
  std::size_t at;
};

void readMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "the file ends early");
  std::copy_n(source->data + source->at, length, out);
  source->at += length;
}

[[noreturn]] void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore(png_structp, png_const_charp) {}

// What the header and the chunks before the pixels say. Plain data only: it lives in the
// frame that libpng may jump out of.
struct Header {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool hasAlpha = false;
  bool palette = false;
  int paletteEntries = 0;
  std::array<std::uint8_t, 4 * 256> paletteRgba{};  // each entry as R, G, B, A
  png_bytep icc = nullptr;  // owned by libpng's info, valid while it lives
  png_uint_32 iccLength = 0;
  bool srgb = false;
  double fileGamma = 0;  // 0: no gAMA
  bool chromaticities = false;
  ColorProfile::Chromaticities primaries;
};

// The palette and its transparency (tRNS) as RGBA entries.
void readPalette(png_structp png, png_infop info, Header* header) {
  png_colorp entries = nullptr;
  int count = 0;
  if (!png_get_PLTE(png, info, &entries, &count)) return;
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  if (!png_get_tRNS(png, info, &alphas, &alphaCount, nullptr)) alphaCount = 0;
  header->paletteEntries = std::min(count, 256);
  for (int i = 0; i < header->paletteEntries; ++i) {
    std::uint8_t* entry = &header->paletteRgba[std::size_t(i) * 4];
    entry[0] = entries[i].red;
    entry[1] = entries[i].green;
    entry[2] = entries[i].blue;
    entry[3] = i < alphaCount ? alphas[i] : 0xFF;
  }
}

// Reads the chunks before the pixels and sets the transforms that make every kind 8-bit
// RGBA. False when libpng gave up on the file. No object with a destructor lives in this
// frame across a libpng call.
bool readHeader(png_structp png, png_infop info, Header* header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool colourKey = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  header->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || colourKey;
  header->palette = colourType == PNG_COLOR_TYPE_PALETTE;
  if (header->palette) readPalette(png, info, header);
  png_charp name = nullptr;
  int compression = 0;
  png_get_iCCP(png, info, &name, &compression, &header->icc, &header->iccLength);
  int intent = 0;
  header->srgb = png_get_sRGB(png, info, &intent) != 0;
  png_get_gAMA(png, info, &header->fileGamma);
  ColorProfile::Chromaticities& c = header->primaries;
  header->chromaticities = png_get_cHRM(png, info, &c.whiteX, &c.whiteY, &c.redX, &c.redY,
                                        &c.greenX, &c.greenY, &c.blueX, &c.blueY) != 0;

  // A palette index comes out as one byte, checked against the palette and looked up once
  // every row is read (see expandPalette); every other kind is made 8-bit RGBA by libpng.
  if (header->palette) {
    png_set_packing(png);
  } else {
    png_set_expand(png);  // grey to 8 bits, a colour key to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if (!header->hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == std::size_t{header->width} * (header->palette ? 1 : 4);
}

// Reads every row (every pass of an interlaced file) and the chunks after them. False when
// libpng gave up.
bool readRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

// Each row's palette indices, one byte each at the start of the row, turned into the
// entries' RGBA in place, from the right so no index is overwritten before it is read.
// False when an index lies past the palette: libpng would draw such a pixel from an entry
// the file never gave, and says so only in a warning.
bool expandPalette(QImage& image, const Header& header) {
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* row = image.scanLine(y);
    for (int x = image.width() - 1; x >= 0; --x) {
      const int index = row[x];
      if (index >= header.paletteEntries) return false;
      std::copy_n(&header.paletteRgba[std::size_t(index) * 4], 4, row + std::size_t(x) * 4);
    }
  }
  return true;
}

// The sRGB encoding's gamma as gAMA writes it: most writers tag sRGB pixels with it alone,
// and viewers show such files as sRGB rather than through a pure power curve.
constexpr double kSrgbFileGamma = 0.45455;

QByteArray pixelProfileOf(const Header& header) {
  if (header.icc && header.iccLength > 0)
    return QByteArray(reinterpret_cast<const char*>(header.icc), qsizetype(header.iccLength));
  if (header.srgb || header.fileGamma <= 0) return {};
  if (!header.chromaticities && std::abs(header.fileGamma - kSrgbFileGamma) < 0.00001) return {};
  const ColorProfilePtr made = ColorProfile::FromGammaCurve(
      1.0 / header.fileGamma,
      header.chromaticities ? header.primaries : ColorProfile::Chromaticities::Srgb());
  return made ? made->Bytes() : QByteArray();
}

// libpng's read and info structures, released together.
class ReadStructs {
 public:
  ReadStructs() {
    mPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    if (mPng) mInfo = png_create_info_struct(mPng);
  }
  ~ReadStructs() { png_destroy_read_struct(&mPng, mInfo ? &mInfo : nullptr, nullptr); }
  ReadStructs(const ReadStructs&) = delete;
  ReadStructs& operator=(const ReadStructs&) = delete;

  bool Made() const { return mPng && mInfo; }
  png_structp Png() const { return mPng; }
  png_infop Info() const { return mInfo; }

 private:
  png_structp mPng = nullptr;
  png_infop mInfo = nullptr;
};

// Decodes from whatever source the structures were given.
PngReadResult decode(const ReadStructs& structs, std::int64_t maxPixels) {
  PngReadResult result;
  Header header;
  if (!readHeader(structs.Png(), structs.Info(), &header)) return result;
  result.width = int(header.width);
  result.height = int(header.height);
  if (std::int64_t{result.width} * result.height > maxPixels) {
    result.status = PngReadStatus::TooLarge;
    return result;
  }
  // RGBA8888 is the byte order libpng writes, so its rows go straight into the picture.
  QImage image(result.width, result.height, QImage::Format_RGBA8888);
  if (image.isNull()) return result;
  std::vector<png_bytep> rows(header.height);
  for (int y = 0; y < result.height; ++y) rows[std::size_t(y)] = image.scanLine(y);
  if (!readRows(structs.Png(), rows.data())) return result;
  if (header.palette && !expandPalette(image, header)) return result;
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  result.image = std::move(image);
  result.hasAlpha = header.hasAlpha;
  result.pixelProfile = pixelProfileOf(header);
  result.status = PngReadStatus::Ok;
  return result;
}

}  // namespace

PngReadResult PngReader::Read(const QByteArray& bytes, std::int64_t maxPixels) {
  ReadStructs structs;
  if (!structs.Made()) return {};
  MemorySource source{reinterpret_cast<const unsigned char*>(bytes.constData()),
                      std::size_t(bytes.size()), 0};
  png_set_read_fn(structs.Png(), &source, readMemory);
  return decode(structs, maxPixels);
}

PngReadResult PngReader::ReadFile(const QString& path, std::int64_t maxPixels) {
  if (!QFileInfo(path).isFile()) return {};
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(QFile::encodeName(path).constData(), "rb"), &std::fclose);
  if (!file) return {};
  ReadStructs structs;
  if (!structs.Made()) return {};
  png_init_io(structs.Png(), file.get());
  return decode(structs, maxPixels);
}

}  // namespace plat
