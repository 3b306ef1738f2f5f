#include "common/DamagedPng.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>

namespace testsupport {

namespace {

QByteArray Word(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  PutWord(bytes, 0, value);
  return bytes;
}

QByteArray Chunk(const char* name, const QByteArray& data) {
  const QByteArray body = QByteArray(name, 4) + data;
  return Word(static_cast<std::uint32_t>(data.size())) + body + Word(PngCrc32(body));
}

std::uint32_t Adler32(const QByteArray& bytes) {
  std::uint32_t a = 1, b = 0;
  for (char byte : bytes) {
    a = (a + static_cast<unsigned char>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// A zlib stream of one stored (uncompressed) block holding `size` bytes of zeros.
QByteArray StoredZlib(int size) {
  const QByteArray rows(size, '\0');
  QByteArray stream("\x78\x01\x01", 3);  // zlib header, then the final block, stored
  stream.append(static_cast<char>(size & 0xFF)).append(static_cast<char>(size >> 8));
  stream.append(static_cast<char>(~size & 0xFF)).append(static_cast<char>((~size >> 8) & 0xFF));
  return stream + rows + Word(Adler32(rows));
}

}  // namespace

QByteArray JpegClaiming(int width, int height) {
  QImage small(40, 30, QImage::Format_RGB32);
  small.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  small.save(&buffer, "JPG");
  const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  const auto put = [&bytes](qsizetype at, int value) {  // big-endian
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
  };
  put(frame + 5, height);
  put(frame + 7, width);
  return bytes;
}

std::uint32_t PngCrc32(const QByteArray& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes) {
    c ^= static_cast<unsigned char>(byte);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void PutWord(QByteArray& bytes, int at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

QByteArray UndecodablePng(int width, int height, PixelData data) {
  QByteArray header = Word(static_cast<std::uint32_t>(width)) +
                      Word(static_cast<std::uint32_t>(height));
  header.append("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, adaptive, no interlace
  // Enough pixel data that no count of bytes gives the damage away: deflate packs at most
  // 1032 bytes into one, and the rows need (1 + width / 8) bytes each.
  const std::int64_t rowBytes = std::int64_t{height} * (1 + (width + 7) / 8);
  const int size = static_cast<int>(std::min<std::int64_t>(rowBytes / 1000 + 64, 65535));
  const QByteArray pixels =
      data == PixelData::NoZlib ? QByteArray(size, '\xFF') : StoredZlib(size);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", pixels) +
         Chunk("IEND", QByteArray());
}

}  // namespace testsupport
