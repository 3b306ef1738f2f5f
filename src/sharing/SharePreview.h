#pragma once
// The preview of the picture to share in the post popup: the whole picture, keeping its
// proportions, fitted into a 490 x 330 box centred in the 500 x 340 preview area (a small
// picture is enlarged to that box), with a 1-pixel black frame around it.
//
// A spread can hold tens of megapixels, and the popup repaints many times a second while
// its loading text animates or the user types the comment. So the preview is drawn from a
// copy scaled once to the drawn size and kept until another picture (or the same picture
// with changed pixels) is drawn; each later paint only copies that small picture.
// Main thread only.

#include <cstdint>
#include <memory>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Rect.h"

class SharePreview {
 public:
  // The preview area of the popup, in the popup's coordinates.
  static constexpr plat::Rect kArea{300, 135, 500, 340};
  static constexpr int kFitWidth = 490;
  static constexpr int kFitHeight = 330;
  static constexpr plat::Color kFrameColor{0x000000u};

  // Where a picture of that size is drawn, in the popup's coordinates; the sides are whole
  // pixels with the fraction dropped, as is the corner. An empty size gives an empty box.
  static plat::Rect Fit(int width, int height);

  // Draws the picture fitted into the area of g (popup coordinates) with its frame; a null
  // or empty picture draws nothing.
  void Draw(plat::Graphics& g, const plat::PicturePtr& picture);

  // The scaled copy the last Draw used; null before the first.
  const plat::PicturePtr& Scaled() const { return mScaled; }

 private:
  // The kept copy when it was made from these very pixels at this size, else a new one.
  const plat::PicturePtr& ScaledFor(const plat::PicturePtr& picture, int width, int height);

  plat::PicturePtr mScaled;              // the picture at its drawn size
  std::weak_ptr<plat::Picture> mSource;  // the picture mScaled was made from
  std::int64_t mSourceKey = 0;           // the source's pixels when it was made
};
