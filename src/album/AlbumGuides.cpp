#include "album/AlbumGuides.h"

namespace {

// Inches on the printed page to whole screen pixels at the work area's scale. The order of
// the products matters: the truncation happens once, on the screen value.
std::int32_t ScreenInset(const AlbumGuides::Geometry& geometry, double inches, int areaWidth) {
  if (geometry.PageWidth == 0) return 0;
  return static_cast<std::int32_t>(static_cast<double>(geometry.Dpi) * inches * areaWidth /
                                   geometry.PageWidth);
}

std::int32_t Truncated(double value) { return static_cast<std::int32_t>(value); }

}  // namespace

std::vector<CanvasGuideLine> AlbumGuides::Make(const Geometry& geometry, const plat::Rect& workArea,
                                               std::int32_t canvasWidth,
                                               std::int32_t canvasHeight) {
  const int l = workArea.Left;
  const int t = workArea.Top;
  const int w = workArea.Width;
  const int h = workArea.Height;
  const std::int32_t c = ScreenInset(geometry, geometry.TrimInches, w);
  const std::int32_t m = ScreenInset(geometry, geometry.MarginInches, w);
  auto horizontal = [canvasHeight](std::int32_t y) { return HorizontalGuide(y, canvasHeight); };
  auto vertical = [canvasWidth](std::int32_t x) { return VerticalGuide(x, canvasWidth); };

  std::vector<CanvasGuideLine> guides{horizontal(t + c), horizontal(t + h - c), horizontal(t + m),
                                      horizontal(t + h - m)};
  // The bound side is not cut, so its safe zone is measured from the uncut edge.
  if (geometry.Bound == Binding::LeftSide) {
    guides.push_back(vertical(l + m - c));
  } else {
    guides.push_back(vertical(l + c));
    guides.push_back(vertical(l + m));
  }
  if (geometry.Bound == Binding::RightSide) {
    guides.push_back(vertical(l + w - (m - c)));
  } else {
    guides.push_back(vertical(l + w - c));
    guides.push_back(vertical(l + w - m));
  }
  guides.push_back(vertical(Truncated(l + w * geometry.CenterLine)));
  guides.push_back(horizontal(Truncated(t + h / 2.0)));
  if (geometry.Spread) {
    // The halves are centred on the geometric middle, whatever the fold setting says.
    const double middle = l + w / 2.0;
    guides.push_back(vertical(Truncated(middle - w / 4.0 + c / 2.0)));
    guides.push_back(vertical(Truncated(middle + w / 4.0 - c / 2.0)));
    guides.push_back(vertical(Truncated(middle - (m - c))));
    guides.push_back(vertical(Truncated(middle + (m - c))));
  }
  return guides;
}
