#pragma once
// PNG files of any colour type, bit depth, interlace and transparency, written by libpng
// from samples a test chooses, with the pixels any correct reader must give back for them.

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct MadePng {
  int width = 1;
  int height = 1;
  int colourType = 2;  // PNG's colour type: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  int depth = 8;       // bits a sample: 1, 2, 4, 8 or 16 as the colour type allows
  bool interlaced = false;  // Adam7
  // The file's samples of one pixel, as they are stored (a palette index for colour type 3):
  // one value for grey, two for grey and alpha, three for RGB, four for RGBA.
  std::function<std::vector<std::uint16_t>(int x, int y)> samples;
  std::vector<QRgb> palette;       // colour type 3: its entries (their alpha goes in tRNS)
  std::vector<std::uint16_t> key;  // the colour key (tRNS) of grey or RGB; empty: none
  // Colour chunks: none when unset.
  std::optional<double> fileGamma;  // gAMA
  bool srgb = false;                // sRGB
  QByteArray iccProfile;            // iCCP

  // A 13 x 7 file of that colour type and depth whose samples cover the depth's range and
  // differ from pixel to pixel and row to row.
  static MadePng Spread(int colourType, int depth);
  // A palette of that many entries, some of them transparent, every entry used.
  static MadePng Paletted(int depth, int entries);
  // A damaged file: ten palette entries, pixels of indices up to 255.
  static MadePng PastItsPalette();
  // The same with a colour key that every third pixel of the first row matches.
  MadePng Keyed() const;
  // The same, interlaced.
  MadePng Interlaced() const;

  // The file.
  QByteArray Bytes() const;
  // What the file shows, straight alpha (Format_ARGB32): every sample scaled to the nearest
  // of 8 bits, grey spread over red, green and blue, the colour key and the palette's alpha
  // made transparency.
  QImage Expected() const;
};

}  // namespace testsupport
