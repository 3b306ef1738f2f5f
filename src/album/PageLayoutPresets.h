#pragma once
// The twelve fixed arrangements of drop zones that an album page can be given, as page
// fractions worked out from the page's size, resolution, cut line and page buffer, so that
// one arrangement fits every print size. Pure arithmetic: nothing here touches a page.
//
// The cut line is applied on all four sides, also on single pages. The page buffer is a
// fraction of the shorter side and stands for the same print distance across and down.

#include <cstdint>
#include <vector>

// What an arrangement reads of its page.
struct PresetPage {
  std::int32_t Width = 0;   // print pixels
  std::int32_t Height = 0;  // print pixels
  std::int32_t Dpi = 300;
  double TrimLine = 0;  // inches
  double Buffer = 0;    // fraction of the shorter side
};

// Distances from the page edges, page fractions.
struct PresetMargins {
  double TrimX = 0;
  double TrimY = 0;
  double BufferX = 0;
  double BufferY = 0;
  double MarginX = 0;  // to the inside of the safe area, across
  double MarginY = 0;  // and down
  // A zone from the safe area's edge to one buffer short of the vertical centre line.
  double HalfWidth = 0;
};

// One zone of an arrangement, in the order it is made.
struct PresetZone {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  std::int32_t AspectRatio = 0;  // 0 classic 3:2 or 2:3 frames, 2 each image's own shape
  bool Fill = true;
  bool Main = false;  // takes one image before the other zones are dealt the rest
};

class PageLayoutPresets {
 public:
  static constexpr std::int32_t kCount = 12;
  static constexpr double kMinSide = 0.01;  // what the zone constructor raises a side to

  static bool IsPreset(std::int32_t preset) { return preset >= 0 && preset < kCount; }
  // A page without a pixel on a side is measured as a square page without a cut.
  static PresetMargins Margins(const PresetPage& page);
  // The zones of the arrangement, sides already raised to the zone minimum and the main zone
  // of arrangement 9 narrowed to 2:3 on paper; none for a number outside 0..11.
  static std::vector<PresetZone> Zones(std::int32_t preset, const PresetPage& page);
};
