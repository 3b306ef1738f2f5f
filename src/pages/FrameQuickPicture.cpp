#include "pages/FrameQuickPicture.h"

#include <algorithm>
#include <cmath>

#include "images/ImageHelper.h"
#include "platform/Graphics.h"

namespace {

// Room to grow before the copy is made again, and how far it may shrink below the copy
// before dropped pixels show.
constexpr double kHeadroom = 1.25;
constexpr double kMostOversampled = 2.0;
// A copy barely smaller than the picture saves too little to be worth making.
constexpr double kWorthReducing = 0.8;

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
  auto result = plat::Picture::Create(width, height);
  if (result->IsNull() || crop.SourceWidth <= 0 || crop.SourceHeight <= 0) return result;
  const double zoom =
      std::max(double(width) / crop.SourceWidth, double(height) / crop.SourceHeight);
  const plat::PicturePtr& source = Reduced(picture, zoom);
  const double fx = double(source->Width()) / picture->Width();
  const double fy = double(source->Height()) / picture->Height();
  auto g = plat::Graphics::ForPicture(result);
  g.SetAntiAlias(false);
  g.DrawPicture(source, 0, 0, width, height, int(std::lround(crop.SourceLeft * fx)),
                int(std::lround(crop.SourceTop * fy)),
                std::max(1, int(std::lround(crop.SourceWidth * fx))),
                std::max(1, int(std::lround(crop.SourceHeight * fy))));
  return result;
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
