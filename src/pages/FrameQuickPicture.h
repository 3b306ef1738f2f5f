#pragma once
// A frame's picture while the pointer resizes its zone. Each step of such a drag gives every
// frame a new size, and scaling the image's proxy smoothly for all of them at every step
// cannot keep up with the pointer. Here the source picture (tilted, when the frame is) is
// reduced smoothly once to a little more than the frame needs; each step then crops the
// frame's window from that copy without smoothing. The copy is made again only when the
// frame outgrows it or shrinks well below it. The result is a draft: once the gesture ends
// the frame is drawn again the usual way.

#include "pages/FrameCrop.h"
#include "platform/Picture.h"

class FrameQuickPicture {
 public:
  // The picture the frame crops from: `picture` tilted by `degrees`, reused while neither
  // changes (a tilt is a rotation of the whole picture, too slow for every step).
  plat::PicturePtr Tilted(const plat::PicturePtr& picture, double degrees);
  // The window of `picture` that `crop` chooses, at width x height pixels.
  plat::PicturePtr Build(const plat::PicturePtr& picture, const FrameCrop& crop, int width,
                         int height);
  // Forgets the copies, when the gesture ends.
  void Clear();

 private:
  // The reduced copy for a picture shown at `zoom` frame pixels per picture pixel.
  const plat::PicturePtr& Reduced(const plat::PicturePtr& picture, double zoom);

  plat::PicturePtr mTiltFrom;  // the picture the tilted one was made from
  double mTiltDegrees = 0;
  plat::PicturePtr mTilted;
  plat::PicturePtr mReducedFrom;  // the picture the reduced copy was made from
  plat::PicturePtr mReduced;
  double mFactor = 1;  // the copy's size over the picture's
};
