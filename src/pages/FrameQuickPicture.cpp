#include "pages/FrameQuickPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "images/ImageHelper.h"
#include "platform/Graphics.h"

namespace {

// Room to grow before the copy is made again, and how far it may shrink below the copy
// before dropped pixels show.
constexpr double kHeadroom = 1.25;
constexpr double kMostOversampled = 2.0;
// A copy barely smaller than the picture saves too little to be worth making.
constexpr double kWorthReducing = 0.8;

// The window (x, y, w, h) of `source` scaled to width x height by taking, for every pixel,
// the source pixel under its centre: a plain copy of rows, several times faster than any
// filtering, and close enough to it from a copy at most a little larger than the result.
plat::PicturePtr Nearest(const QImage& source, double x, double y, double w, double h, int width,
                         int height) {
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return plat::Picture::Create(width, height);
  const int lastColumn = source.width() - 1, lastRow = source.height() - 1;
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i)
    columns[i] = std::clamp(int(x + (i + 0.5) * w / width), 0, lastColumn);
  const int* column = columns.data();
  const uchar* from = source.constBits();
  uchar* to = out.bits();
  for (int j = 0; j < height; ++j) {
    const int row = std::clamp(int(y + (j + 0.5) * h / height), 0, lastRow);
    const auto* in = reinterpret_cast<const QRgb*>(from + row * source.bytesPerLine());
    auto* line = reinterpret_cast<QRgb*>(to + j * out.bytesPerLine());
    for (int i = 0; i < width; ++i) line[i] = in[column[i]];
  }
  return plat::Picture::FromImage(std::move(out));
}

}  // namespace

plat::PicturePtr FrameQuickPicture::Tilted(const plat::PicturePtr& picture, double degrees) {
  if (!mTilted || mTiltFrom != picture || mTiltDegrees != degrees) {
    mTilted = ImageHelper::TiltCorrect(picture, degrees);
    mTiltFrom = picture;
    mTiltDegrees = degrees;
  }
  return mTilted;
}

plat::PicturePtr FrameQuickPicture::Build(const plat::PicturePtr& picture, const FrameCrop& crop,
                                          int width, int height) {
  if (width < 1 || height < 1 || crop.SourceWidth <= 0 || crop.SourceHeight <= 0)
    return plat::Picture::Create(width, height);
  const double zoom =
      std::max(double(width) / crop.SourceWidth, double(height) / crop.SourceHeight);
  const plat::PicturePtr& source = Reduced(picture, zoom);
  if (source->IsNull()) return plat::Picture::Create(width, height);
  const double fx = double(source->Width()) / picture->Width();
  const double fy = double(source->Height()) / picture->Height();
  return Nearest(source->Image(), crop.SourceLeft * fx, crop.SourceTop * fy, crop.SourceWidth * fx,
                 crop.SourceHeight * fy, width, height);
}

const plat::PicturePtr& FrameQuickPicture::Reduced(const plat::PicturePtr& picture, double zoom) {
  const double need = std::min(1.0, zoom);
  const bool fits =
      mReduced && mReducedFrom == picture && need <= mFactor && mFactor <= kMostOversampled * need;
  if (fits) return mReduced;
  mReducedFrom = picture;
  mFactor = std::min(1.0, kHeadroom * need);
  if (mFactor >= kWorthReducing) {
    mFactor = 1;
    mReduced = picture;
    return mReduced;
  }
  const int w = std::max(1, int(std::lround(picture->Width() * mFactor)));
  const int h = std::max(1, int(std::lround(picture->Height() * mFactor)));
  mReduced = plat::Picture::Create(w, h);
  if (!mReduced->IsNull())
    plat::Graphics::ForPicture(mReduced).DrawPicture(picture, 0, 0, w, h, 0, 0, picture->Width(),
                                                     picture->Height());
  return mReduced;
}

void FrameQuickPicture::Clear() { *this = FrameQuickPicture{}; }
