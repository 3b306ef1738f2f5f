#pragma once
// A Little CMS transform from one profile to another, always writing Qt's 32-bit pixel layout
// (BGRA bytes in memory). Built without the one-pixel cache, so one transform may run on
// several threads at once.

#include <cstdint>
#include <memory>

namespace plat {

// The layout of the pixels handed to a transform.
enum class PixelLayout {
  Bgra,          // Qt's 32-bit layout, straight (not premultiplied) alpha, alpha copied through
  Gray,          // one byte per pixel
  Cmyk,          // four bytes, 0 = no ink
  CmykInverted,  // four bytes, 255 = no ink, as Adobe applications store CMYK in JPEG files
};

class ColorTransform;
using ColorTransformPtr = std::shared_ptr<const ColorTransform>;

class ColorTransform {
 public:
  // Takes ownership of a cmsHTRANSFORM.
  ColorTransform(void* handle, PixelLayout input);
  ~ColorTransform();
  ColorTransform(const ColorTransform&) = delete;
  ColorTransform& operator=(const ColorTransform&) = delete;

  PixelLayout Input() const { return mInput; }
  // Converts `count` pixels. Output alpha is the input's for Bgra, opaque otherwise.
  // `in` and `out` may be the same buffer for Bgra.
  void Apply(const void* in, uint32_t* out, int count) const;

 private:
  void* mHandle = nullptr;  // cmsHTRANSFORM
  PixelLayout mInput;       // what Apply reads
};

}  // namespace plat
