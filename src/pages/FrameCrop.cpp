#include "pages/FrameCrop.h"

#include <algorithm>

#include "pages/PixelMath.h"

namespace {

// Whether the picture is zoomed to the frame's height (and cut at the sides): when it is
// wider in proportion than the frame, and at equal proportions when the frame is landscape.
bool CoverHeight(double frameW, double frameH, double imageW, double imageH) {
  const double fa = pixel::Divide(frameW, frameH);
  const double ia = pixel::Divide(imageW, imageH);
  if (frameH < frameW) return imageH < imageW && !(ia < fa);
  return imageH < imageW || fa < ia;
}

// Left edge of the window along one axis, clamped into the zoomed picture.
double WindowStart(double zoomed, double center, double frame, double shift) {
  return std::max(std::min(zoomed * center - frame / 2 + shift, zoomed - frame), 0.0);
}

}  // namespace

FrameCrop FrameCrop::Compute(const Input& in) {
  using pixel::Divide;
  using pixel::Rounded;
  using pixel::Whole;
  const double W = in.FrameWidth, H = in.FrameHeight;
  const double pw = in.PictureWidth, ph = in.PictureHeight;
  const double fa = Divide(W, H);
  const double ia = Divide(in.ImageWidth, in.ImageHeight);

  FrameCrop c;
  c.CoversByHeight = CoverHeight(W, H, in.ImageWidth, in.ImageHeight);
  if (c.CoversByHeight) {
    c.ZoomedHeight = Whole(H * in.Scale);
    c.ZoomedWidth = Whole(Divide(c.ZoomedHeight, ph) * pw);
    c.SourceWidth = Whole(Divide(fa * Rounded(Divide(pw, in.Scale)), ia));
    c.SourceHeight = Whole(Rounded(Divide(ph, in.Scale)));
  } else {
    c.ZoomedWidth = Whole(W * in.Scale);
    c.ZoomedHeight = Whole(Divide(c.ZoomedWidth, pw) * ph);
    c.SourceWidth = Whole(Rounded(Divide(pw, in.Scale)));
    c.SourceHeight = Whole(Divide(ia * Rounded(Divide(ph, in.Scale)), fa));
  }
  const double G = c.ZoomedWidth, D = c.ZoomedHeight;
  // A picture of a pixel or two (or one pixel thin) zoomed far past its size leaves less
  // than a pixel of it in the window, which truncates to nothing and draws an empty frame:
  // the window keeps at least one pixel of the picture each way.
  if (pw >= 1 && ph >= 1 && W > 0 && H > 0 && G > 0 && D > 0) {
    c.SourceWidth = std::max(c.SourceWidth, std::int32_t{1});
    c.SourceHeight = std::max(c.SourceHeight, std::int32_t{1});
  }
  c.WindowLeft = WindowStart(G, in.CenterX, W, in.ShiftX);
  c.WindowTop = WindowStart(D, in.CenterY, H, in.ShiftY);
  // A frame or picture of no size has no window to centre: the centre it had stays.
  c.CenterX = G > 0 ? (c.WindowLeft + W / 2) / G : in.CenterX;
  c.CenterY = D > 0 ? (c.WindowTop + H / 2) / D : in.CenterY;
  c.SourceLeft = Whole(c.CenterX * pw - (W / 2) * Divide(pw, G));
  c.SourceTop = Whole(c.CenterY * ph - (H / 2) * Divide(ph, D));
  return c;
}
