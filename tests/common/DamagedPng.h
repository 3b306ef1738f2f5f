#pragma once
// PNG bytes damaged the way a stored picture can be: whole as chunks, wrong inside.

#include <QByteArray>
#include <cstdint>

namespace testsupport {

// How the pixel data of an undecodable PNG fails.
enum class PixelData {
  NoZlib,    // bytes that are no zlib stream at all
  CutShort,  // a whole zlib stream that holds far fewer rows than the header declares
};

// A PNG that passes every check made of a stored picture before it is decoded (signature,
// a header declaring width x height, every chunk whole with its checksum, enough pixel
// data for the declared size) and still does not decode. A grey picture of one bit a
// pixel, so that a huge declared size takes only a few kilobytes.
QByteArray UndecodablePng(int width, int height, PixelData data = PixelData::NoZlib);

// A small JPEG whose frame header claims width x height pixels: a few hundred bytes that a
// decoder would make a picture of that size of.
QByteArray JpegClaiming(int width, int height);

// The checksum of a PNG chunk (over its name and data).
std::uint32_t PngCrc32(const QByteArray& bytes);

// Writes a big-endian 32-bit word at `at`.
void PutWord(QByteArray& bytes, int at, std::uint32_t value);

}  // namespace testsupport
