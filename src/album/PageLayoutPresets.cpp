/*
 * Turns a preset number and a page's print measures into drop zones given as page fractions. Zones
 * turns away numbers outside the range, lets Margins work out cut and buffer, passes them to
 * Arrangement for the chosen layout, and last raises sides that came out too small. Margins and
 * Arrangement both get their page through Measurable, so they agree on a page without pixels.
 * Nothing is kept between calls.
 */
#include "album/PageLayoutPresets.h"

#include <algorithm>

namespace {

// A page of no pixels (a size whose resolution is 0) has no proportion and no cut to
// measure: it is laid out as a square page without a cut, so that no zone is made from a
// division by its sides.
PresetPage Measurable(const PresetPage& page) {
  if (page.Width >= 1 && page.Height >= 1) return page;
  PresetPage square = page;
  square.Width = 1;
  square.Height = 1;
  square.TrimLine = 0;
  return square;
}

}  // namespace

PresetMargins PageLayoutPresets::Margins(const PresetPage& given) {
  const PresetPage page = Measurable(given);
  const double w = page.Width;
  const double h = page.Height;
  PresetMargins m;
  m.TrimX = page.TrimLine * page.Dpi / w;
  m.TrimY = page.TrimLine * page.Dpi / h;
  if (page.Width < page.Height) {
    m.BufferX = page.Buffer;
    m.BufferY = page.Buffer * w / h;
  } else {
    m.BufferY = page.Buffer;
    m.BufferX = page.Buffer * h / w;
  }
  m.MarginX = m.TrimX + m.BufferX;
  m.MarginY = m.TrimY + m.BufferY;
  // Two buffers go off: one inside the cut, one before the centre line. A zone of this width that
  // starts at 0.5 + BufferX therefore ends at 1 - MarginX.
  m.HalfWidth = 0.5 - m.TrimX - 2 * m.BufferX;
  return m;
}

namespace {

using ZoneList = std::vector<PresetZone>;

PresetZone Edge(double l, double t, double w, double h) { return {l, t, w, h, 0, true, false}; }
PresetZone Main(double l, double t, double w, double h, std::int32_t ratio) {
  return {l, t, w, h, ratio, true, true};
}
PresetZone Fitted(double l, double t, double w, double h) { return {l, t, w, h, 0, false, false}; }

ZoneList Arrangement(std::int32_t preset, const PresetMargins& m, const PresetPage& page) {
  const double insideHeight = 1 - 2 * m.MarginY;
  const double rightHalf = 0.5 + m.BufferX;
  switch (preset) {
    case 0: return {Edge(0, 0, 1, 1)};
    case 1: return {Edge(0, 0, 0.5, 1), Edge(0.5, 0, 0.5, 1)};
    case 2: return {Main(0, 0, 0.5, 1, 2), Fitted(rightHalf, m.MarginY, m.HalfWidth, insideHeight)};
    case 3:
      return {Main(0, 0, 0.7, 1, 2),
              Fitted(0.7 + m.BufferX, m.MarginY, 0.3 - m.TrimX - 2 * m.BufferX, insideHeight)};
    case 4: return {Fitted(m.MarginX, m.MarginY, 1 - 2 * m.MarginX, insideHeight)};
    case 5: return {Edge(0, 0.25, 1, 0.5)};
    case 6: return {Edge(0, 0.25, 0.5, 0.5), Edge(0.5, 0.25, 0.5, 0.5)};
    case 7:
      return {Main(0, 0, 1, 0.5, 2),
              Edge(m.MarginX, 0.5 + m.BufferY, 1 - 2 * m.MarginX, 0.5 - m.TrimY - 2 * m.BufferY)};
    case 8:
      return {Main(0, 0.1, 0.72, 0.8, 2),
              Edge(0.72 + m.BufferX, 0, 0.28 - m.TrimX - 2 * m.BufferX, 1)};
    case 9: {
      PresetZone main = Main(m.MarginX, 0, m.HalfWidth, 1, 0);
      // Never wider than two thirds of its height on paper.
      main.Width = std::max(main.Width, PageLayoutPresets::kMinSide);
      // Width and height fractions measure different lengths, so the limit is converted by the
      // page's sides: full height on 3000 x 2000 allows 2/3 * 2000 / 3000 = 0.444.
      main.Width =
          std::min(main.Width, main.Height * 2 / 3 * static_cast<double>(page.Height) / page.Width);
      return {main, Edge(rightHalf, m.MarginY, m.HalfWidth, insideHeight)};
    }
    case 10:
      return {Fitted(m.MarginX, m.MarginY, m.HalfWidth, insideHeight),
              Fitted(rightHalf, m.MarginY, m.HalfWidth, insideHeight)};
    case 11:
      return {Main(m.MarginX, m.MarginY, m.HalfWidth, insideHeight, 0),
              Fitted(rightHalf, m.MarginY, m.HalfWidth, insideHeight)};
    default: return {};
  }
}

}  // namespace

std::vector<PresetZone> PageLayoutPresets::Zones(std::int32_t preset, const PresetPage& page) {
  if (!IsPreset(preset)) return {};
  ZoneList zones = Arrangement(preset, Margins(page), Measurable(page));
  for (PresetZone& zone : zones) {
    // A wide cut or buffer can make a computed side zero or negative, such as HalfWidth once TrimX
    // + 2 * BufferX reaches 0.5.
    zone.Width = std::max(zone.Width, kMinSide);
    zone.Height = std::max(zone.Height, kMinSide);
  }
  return zones;
}
