#include "platform/imaging/ColorTransform.h"

#include <lcms2.h>

namespace plat {

ColorTransform::ColorTransform(void* handle, PixelLayout input) : mHandle(handle), mInput(input) {}

ColorTransform::~ColorTransform() {
  if (mHandle) cmsDeleteTransform(mHandle);
}

void ColorTransform::Apply(const void* in, uint32_t* out, int count) const {
  if (count <= 0) return;
  cmsDoTransform(mHandle, in, out, cmsUInt32Number(count));
  // Without an alpha channel in the input, Little CMS leaves the output's alpha bytes alone.
  if (mInput != PixelLayout::Bgra)
    for (int i = 0; i < count; ++i) out[i] |= 0xFF000000u;
}

}  // namespace plat
