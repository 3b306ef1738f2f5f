#pragma once
// Writes 32-bit premultiplied pictures as PNG files in memory, for the pictures the
// database stores (proxies, thumbnails). Every import writes two, so the writer is tuned
// for speed over a photograph's pixels: each row is predicted from the one above, and the
// residues are Huffman-coded without searching for repeats, which photographs hardly have.
// On photographs that is several times faster than Qt's writer at zlib's fastest level,
// and the files come out no larger. An opaque picture is written without its alpha channel.
// Any PNG reader reads the result. Safe to call from any thread.

#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace plat {

class PngWriter {
 public:
  // Whether the picture's alpha is to be looked at: a caller that knows its picture is
  // opaque (decoded from a JPEG) spares the scan of every pixel.
  enum class Alpha { Scan, Opaque };

  // The PNG bytes of the picture (any format; converted to 32-bit premultiplied first when
  // it is not); empty for a null picture or when the encoder fails. A picture said to be
  // opaque is written without its alpha channel, unlooked at.
  static QByteArray Write(const QImage& picture, Alpha alpha = Alpha::Scan);

 private:
  static bool Opaque(const QImage& picture);
  // Encodes the 32-bit premultiplied picture into out, a row of the file's width at a time
  // through the row buffer; false when the encoder failed.
  static bool Encode(const QImage& image, bool opaque, std::uint8_t* row, QByteArray* out);
};

}  // namespace plat
