#include "common/MadePng.h"

#include <png.h>

#include <csetjmp>

namespace testsupport {

namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}
void flush(png_structp) {}
[[noreturn]] void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore(png_structp, png_const_charp) {}

int channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// The samples packed as PNG stores them: big-endian, several to a byte below 8 bits.
std::vector<png_byte> packedRow(const MadePng& made, int y) {
  const int count = channels(made.colourType);
  std::vector<png_byte> row((std::size_t(made.width) * count * made.depth + 7) / 8);
  std::size_t bit = 0;
  for (int x = 0; x < made.width; ++x) {
    for (std::uint16_t v : made.samples(x, y)) {
      if (made.depth == 16) {
        row[bit / 8] = png_byte(v >> 8);
        row[bit / 8 + 1] = png_byte(v);
      } else {
        row[bit / 8] |= png_byte(v << (8 - made.depth - bit % 8));
      }
      bit += std::size_t(made.depth);
    }
  }
  return row;
}

int eightBit(std::uint32_t value, int depth) {
  const std::uint32_t most = (1u << depth) - 1;
  return int((value * 255 + most / 2) / most);
}

// Sample values that cover each depth's range and differ from pixel to pixel and row to row.
std::uint16_t spread(int x, int y, int channel, int depth) {
  const std::uint32_t most = (1u << depth) - 1;
  return std::uint16_t((std::uint32_t(x) * 37 + std::uint32_t(y) * 91 + std::uint32_t(channel) * 53) *
                       997 % (most + 1));
}

}  // namespace

MadePng MadePng::Spread(int colourType, int depth) {
  MadePng png;
  png.width = 13;
  png.height = 7;
  png.colourType = colourType;
  png.depth = depth;
  const int count = channels(colourType);
  png.samples = [depth, count](int x, int y) {
    std::vector<std::uint16_t> s;
    for (int c = 0; c < count; ++c) s.push_back(spread(x, y, c, depth));
    return s;
  };
  return png;
}

MadePng MadePng::Paletted(int depth, int entries) {
  MadePng png = Spread(PNG_COLOR_TYPE_PALETTE, depth);
  for (int i = 0; i < entries; ++i)
    png.palette.push_back(qRgba(i * 13 % 256, 255 - i * 7 % 256, i * 29 % 256,
                                i % 4 == 0 ? 0 : 255 - i % 256));
  png.samples = [entries](int x, int y) {
    return std::vector<std::uint16_t>{std::uint16_t((x + 3 * y) % entries)};
  };
  return png;
}

MadePng MadePng::PastItsPalette() {
  MadePng png = Paletted(8, 10);
  png.samples = [](int x, int y) {
    return std::vector<std::uint16_t>{std::uint16_t((x * 20 + y) % 256)};
  };
  return png;
}

MadePng MadePng::Keyed() const {
  MadePng png = *this;
  const auto plain = samples;
  const std::vector<std::uint16_t> chosen = plain(0, 0);
  png.key = chosen;
  png.samples = [plain, chosen](int x, int y) {
    return y == 0 && x % 3 == 0 ? chosen : plain(x, y);
  };
  return png;
}

MadePng MadePng::Interlaced() const {
  MadePng png = *this;
  png.interlaced = true;
  return png;
}

QByteArray MadePng::Bytes() const {
  std::vector<std::vector<png_byte>> rows;
  for (int y = 0; y < height; ++y) rows.push_back(packedRow(*this, y));
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  std::vector<png_color> entries;
  std::vector<png_byte> alphas;
  for (QRgb c : palette) {
    entries.push_back({png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
    alphas.push_back(png_byte(qAlpha(c)));
  }
  png_color_16 colourKey{};
  if (key.size() == 1) colourKey.gray = key[0];
  if (key.size() == 3) {
    colourKey.red = key[0];
    colourKey.green = key[1];
    colourKey.blue = key[2];
  }

  QByteArray out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, append, flush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  if (!entries.empty()) {
    png_set_PLTE(png, info, entries.data(), int(entries.size()));
    png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  }
  if (!key.empty()) png_set_tRNS(png, info, nullptr, 0, &colourKey);
  if (fileGamma) png_set_gAMA(png, info, *fileGamma);
  if (srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  if (!iccProfile.isEmpty())
    png_set_iCCP(png, info, "made", PNG_COMPRESSION_TYPE_BASE,
                 reinterpret_cast<png_const_bytep>(iccProfile.constData()),
                 png_uint_32(iccProfile.size()));
  // A palette index past the palette is written as it is, so a test can make such a file.
  png_set_check_for_invalid_index(png, 0);
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

QImage MadePng::Expected() const {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::vector<std::uint16_t> s = samples(x, y);
      QRgb pixel = 0;
      switch (colourType) {
        case PNG_COLOR_TYPE_PALETTE: pixel = palette.at(s[0]); break;
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA: {
          const int grey = eightBit(s[0], depth);
          pixel = qRgba(grey, grey, grey, s.size() > 1 ? eightBit(s[1], depth) : 255);
          break;
        }
        default:
          pixel = qRgba(eightBit(s[0], depth), eightBit(s[1], depth), eightBit(s[2], depth),
                        s.size() > 3 ? eightBit(s[3], depth) : 255);
      }
      if (!key.empty() && std::vector<std::uint16_t>(s.begin(), s.begin() + key.size()) == key)
        pixel &= 0x00FFFFFFu;
      image.setPixel(x, y, pixel);
    }
  }
  return image;
}

}  // namespace testsupport
