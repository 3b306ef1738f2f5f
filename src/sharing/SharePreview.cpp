#include "sharing/SharePreview.h"

#include <QImage>

plat::Rect SharePreview::Fit(int width, int height) {
  if (width < 1 || height < 1) return {};
  // The scale is the smaller of 330 / height and 490 / width. Whole-number arithmetic
  // keeps the limiting side at exactly its box size, where a floating scale multiplied
  // back could fall a hair short and lose a pixel when the fraction is dropped.
  const std::int64_t w = width;
  const std::int64_t h = height;
  int drawnWidth = kFitWidth;
  int drawnHeight = kFitHeight;
  if (kFitHeight * w <= kFitWidth * h) {
    drawnWidth = static_cast<int>(w * kFitHeight / h);
  } else {
    drawnHeight = static_cast<int>(h * kFitWidth / w);
  }
  const int halfAreaWidth = kArea.Width / 2;
  const int halfAreaHeight = kArea.Height / 2;
  const int x = kArea.Left + static_cast<int>(halfAreaWidth - drawnWidth / 2.0);
  const int y = kArea.Top + static_cast<int>(halfAreaHeight - drawnHeight / 2.0);
  return {x, y, drawnWidth, drawnHeight};
}

const plat::PicturePtr& SharePreview::ScaledFor(const plat::PicturePtr& picture, int width,
                                                int height) {
  const bool same = mScaled && mSource.lock() == picture && mSourceKey == picture->PixelsKey() &&
                    mScaled->Width() == width && mScaled->Height() == height;
  if (!same) {
    mScaled = plat::Picture::FromImage(
        picture->Image().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    mSource = picture;
    mSourceKey = picture->PixelsKey();
  }
  return mScaled;
}

void SharePreview::Draw(plat::Graphics& g, const plat::PicturePtr& picture) {
  if (!picture || picture->IsNull()) return;
  const plat::Rect box = Fit(picture->Width(), picture->Height());
  if (box.IsEmpty()) return;
  g.DrawPicture(ScaledFor(picture, box.Width, box.Height), box.Left, box.Top);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(kFrameColor);
  g.DrawRect(box.Left - 1, box.Top - 1, box.Width + 2, box.Height + 2);
}
