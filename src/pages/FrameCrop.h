#pragma once
// The window of a picture that an image frame shows: the picture zoomed to cover the frame,
// the pan clamped so that the picture never uncovers part of the frame, and the source box
// of the picture that fills the frame. Pure arithmetic; a zero size anywhere gives zeros
// instead of a division by zero.

#include <cstdint>

struct FrameCrop {
  struct Input {
    double FrameWidth = 0;   // W, canvas pixels
    double FrameHeight = 0;  // H
    double ImageWidth = 0;   // the image's own pixel size, which decides the cover direction
    double ImageHeight = 0;
    double PictureWidth = 0;  // the picture actually drawn (after any tilt crop)
    double PictureHeight = 0;
    double Scale = 1;
    double CenterX = 0.5;
    double CenterY = 0.5;
    double ShiftX = 0;  // pending pan, canvas pixels
    double ShiftY = 0;
  };

  bool CoversByHeight = false;
  std::int32_t ZoomedWidth = 0;   // G
  std::int32_t ZoomedHeight = 0;  // D
  std::int32_t SourceWidth = 0;   // E
  std::int32_t SourceHeight = 0;  // F
  double WindowLeft = 0;          // x0, in zoomed pixels
  double WindowTop = 0;           // y0
  double CenterX = 0;             // the clamped window centre, fractions of the zoomed size
  double CenterY = 0;
  std::int32_t SourceLeft = 0;  // sx, in picture pixels
  std::int32_t SourceTop = 0;   // sy

  static FrameCrop Compute(const Input& in);
};
