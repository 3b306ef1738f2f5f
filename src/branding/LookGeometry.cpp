/*
 * Turns a canvas and its page into the pixel rectangles where a look's bar, logo and texts go, and
 * turns a placed rectangle back into an anchor. LookGeometry::Of takes a snapshot of the sizes,
 * and the free functions work from it and the look. CalculateColorBarArea and
 * CalculateExtensionArea store their results on the look, so they run before GetAnchorArea, which
 * reads them. Placement then goes through ValidateCorner to AlignRectToArea. FindAnchorForRect and
 * FindAnchorForColorBar go the opposite way, so both directions must measure offsets from the same
 * edges.
 */
#include "branding/LookGeometry.h"

#include <algorithm>

#include "branding/CollageCanvas.h"
#include "branding/StampraCanvas.h"
#include "canvas/KorvoCanvas.h"
#include "pages/PixelMath.h"

namespace {

using Corner = StampraLook::AnchorCorner;
using Type = StampraLook::AnchorType;

constexpr double kCentreTolerance = 10;  // pixels either side of a centre that still centre

// The order of Column and Row gives the indices into kGrid in CornerOf; reordering either one
// means reordering the table.
enum class Column { Left, Right, Centre };
enum class Row { Top, Bottom, Middle };

Column ColumnOf(Corner corner) {
  switch (corner) {
    case Corner::TopRight:
    case Corner::BottomRight:
    case Corner::MiddleRight: return Column::Right;
    case Corner::TopCentre:
    case Corner::BottomCentre:
    case Corner::Centre: return Column::Centre;
    default: return Column::Left;
  }
}

Row RowOf(Corner corner) {
  switch (corner) {
    case Corner::BottomLeft:
    case Corner::BottomRight:
    case Corner::BottomCentre: return Row::Bottom;
    case Corner::MiddleLeft:
    case Corner::MiddleRight:
    case Corner::Centre: return Row::Middle;
    default: return Row::Top;
  }
}

Corner CornerOf(Column column, Row row) {
  static constexpr Corner kGrid[3][3] = {
      {Corner::TopLeft, Corner::BottomLeft, Corner::MiddleLeft},
      {Corner::TopRight, Corner::BottomRight, Corner::MiddleRight},
      {Corner::TopCentre, Corner::BottomCentre, Corner::Centre},
  };
  return kGrid[static_cast<int>(column)][static_cast<int>(row)];
}

double HorizontalCenter(const plat::Rect& r) { return r.Left + r.Width / 2.0; }
double VerticalCenter(const plat::Rect& r) { return r.Top + r.Height / 2.0; }

// Which side of a centre a position lies on, with the centring tolerance.
template <class Class>
Class ClassAgainst(double position, double centre, Class before, Class after, Class middle) {
  // Both limits count as the middle: with a centre at 400, 389 is before, 390 to 410 is middle and
  // 411 is after.
  if (position < centre - kCentreTolerance) return before;
  if (centre + kCentreTolerance < position) return after;
  return middle;
}

bool Inside(const plat::Rect& rect, const plat::Rect& area) {
  return area.Left <= rect.Left && area.Top <= rect.Top && rect.Right() <= area.Right() &&
         rect.Bottom() <= area.Bottom();
}

// BarColorAlpha is a transparency, so 255 means there is no bar to see. Only the vertical centre
// is tested, because the caller has already checked that the rectangle lies inside the work area.
bool OnVisibleBar(const StampraLook& look, const plat::Rect& rect) {
  if (!look.ShowBar || look.BarColorAlpha() >= 255 || !look.BarArea) return false;
  const double v = VerticalCenter(rect);
  return look.BarArea->Top <= v && v < look.BarArea->Bottom();
}

// The extension strip's side forces one class on its axis.
void ForceExtensionSide(StampraLook::Extension side, Column& column, Row& row) {
  switch (side) {
    case StampraLook::Extension::Top: row = Row::Top; break;
    case StampraLook::Extension::Bottom: row = Row::Bottom; break;
    case StampraLook::Extension::Left: column = Column::Left; break;
    case StampraLook::Extension::Right: column = Column::Right; break;
  }
}

}  // namespace

int LookGeometry::MaxWH() const { return std::max(WorkArea.Width, WorkArea.Height); }

int LookGeometry::MinWH() const { return std::min(WorkArea.Width, WorkArea.Height); }

std::optional<LookGeometry> LookGeometry::Of(const KorvoCanvas& canvas) {
  auto page = canvas.Page();
  if (!page) return std::nullopt;
  LookGeometry geo;
  geo.WorkArea = canvas.WorkArea;
  geo.Width = canvas.Width();
  geo.Height = canvas.Height();
  geo.PageWidth = page->GetWidth();
  geo.PageHeight = page->GetHeight();
  // The kind decides which side the scale factor follows and how far the bar is inset; a canvas of
  // neither class keeps the struct's initial kind.
  if (dynamic_cast<const StampraCanvas*>(&canvas))
    geo.CanvasKind = Kind::Branding;
  else if (dynamic_cast<const CollageCanvas*>(&canvas))
    geo.CanvasKind = Kind::Collage;
  return geo;
}

std::optional<LookGeometry> LookGeometry::Of(const StampraLook& look) {
  auto canvas = look.Canvas();
  if (!canvas) return std::nullopt;
  return Of(*canvas);
}

// The pixel length that a look's relative sizes and offsets are multiplied by. For a 1200 x 600
// work area it is 800 on a branding canvas and 600 on one of kind Other; a collage takes the full
// canvas width instead of the work area.
std::int32_t ScaleFactor(const LookGeometry& geo) {
  switch (geo.CanvasKind) {
    case LookGeometry::Kind::Branding: return pixel::Whole((2 * geo.MaxWH()) / 3.0);
    case LookGeometry::Kind::Collage: return geo.Width;
    case LookGeometry::Kind::Other: break;
  }
  return geo.MinWH();
}

// Must follow the same rule per kind as ScaleFactor, with page sizes in place of canvas sizes:
// text is fitted at this scale and then shrunk to the other, so differing rules would change its
// proportions.
std::int32_t ScaleFactorAtExport(const LookGeometry& geo) {
  switch (geo.CanvasKind) {
    case LookGeometry::Kind::Branding:
      return pixel::Whole(std::max(geo.PageWidth, geo.PageHeight) * 2 / 3.0);
    case LookGeometry::Kind::Collage: return geo.PageWidth;
    case LookGeometry::Kind::Other: break;
  }
  return std::min(geo.PageWidth, geo.PageHeight);
}

plat::Rect ColorBarOuterRect(const StampraLook& look, const LookGeometry& geo) {
  // Spacing counts by half and against the longer side, the keyline against the shorter. On a 1000
  // x 600 branding work area, a Spacing of 0.02 and a KeylineThickness of 0.01 give 10 + 6, so the
  // bar's bounds shrink by 16 on each side to 968 x 568.
  const int s = pixel::Whole(look.Spacing * geo.MaxWH() / 2);
  const int k = pixel::Whole(look.KeylineThickness * geo.MinWH());
  int m = 0;
  if (geo.CanvasKind == LookGeometry::Kind::Branding) m = s + k;
  if (geo.CanvasKind == LookGeometry::Kind::Collage) m = s;
  const plat::Rect& wa = geo.WorkArea;
  return plat::Rect{wa.Left + m, wa.Top + m, wa.Width - 2 * m, wa.Height - 2 * m};
}

void CalculateColorBarArea(StampraLook& look, const LookGeometry& geo) {
  const plat::Rect outer = ColorBarOuterRect(look, geo);
  const std::int32_t sf = ScaleFactor(geo);
  const int height = pixel::Whole(sf * look.BarSize);
  const int d = pixel::Whole(sf * look.BarY);
  // Any corner but the two top ones measures BarY up from the bottom. With a scale factor of 600,
  // BarSize 0.1, BarY 0.05 and an outer rectangle from 0 to 600, the bar is 60 high and starts at
  // 600 - 30 - 60 = 510.
  const bool fromTop = look.BarCorner == Corner::TopLeft || look.BarCorner == Corner::TopRight;
  const int top = fromTop ? outer.Top + d : outer.Top + outer.Height - d - height;
  look.BarArea = plat::Rect{outer.Left, top, outer.Width, height};
}

// The first side with room wins, in the order left, right, top, bottom; a work area that fills the
// canvas gives the whole canvas. The right and bottom branches use the work area's size as its far
// edge, since its Left or Top is below 1 there. An 800 x 500 work area at the top of an 800 x 600
// canvas gives a strip 100 high starting at 500.
void CalculateExtensionArea(StampraLook& look, const LookGeometry& geo) {
  const plat::Rect& wa = geo.WorkArea;
  plat::Rect strip{0, 0, geo.Width, geo.Height};
  if (wa.Left >= 1) {
    strip.Width = wa.Left;
  } else if (wa.Width < geo.Width) {
    strip.Left = wa.Width;
    strip.Width = geo.Width - wa.Width;
  } else if (wa.Top >= 1) {
    strip.Height = wa.Top;
  } else if (wa.Height < geo.Height) {
    strip.Top = wa.Height;
    strip.Height = geo.Height - wa.Height;
  }
  look.ExtensionArea = strip;
}

std::optional<plat::Rect> GetAnchorArea(const StampraLook& look, const LookGeometry& geo,
                                        StampraLook::AnchorType type) {
  switch (type) {
    case Type::ColorBar: return look.BarArea;
    case Type::ImageArea: return geo.WorkArea;
    case Type::Extension: return look.ExtensionArea;
  }
  // Reached when a stored number cast to AnchorType matches no enumerator, as can happen with a
  // text's AnchorType.
  return std::nullopt;
}

StampraLook::AnchorCorner ValidateCorner(const StampraLook& look, StampraLook::AnchorCorner corner,
                                         StampraLook::AnchorType type) {
  // Only strip anchors depend on a side. A corner saved for one side is moved to the strip's
  // current outer edge, and the Centre that FindAnchorForRect stores becomes the middle of that
  // edge; corners not listed for the side stay as they are.
  if (type != Type::Extension) return corner;
  struct Move {
    Corner From, To;
  };
  auto moved = [corner](std::initializer_list<Move> moves) {
    for (const Move& m : moves)
      if (m.From == corner) return m.To;
    return corner;
  };
  switch (look.ExtensionSide) {
    case StampraLook::Extension::Top:
      return moved({{Corner::BottomLeft, Corner::TopLeft},
                    {Corner::BottomRight, Corner::TopRight},
                    {Corner::Centre, Corner::TopCentre}});
    case StampraLook::Extension::Bottom:
      return moved({{Corner::TopLeft, Corner::BottomLeft},
                    {Corner::TopRight, Corner::BottomRight},
                    {Corner::Centre, Corner::BottomCentre}});
    case StampraLook::Extension::Left:
      return moved({{Corner::TopRight, Corner::TopLeft},
                    {Corner::BottomRight, Corner::BottomLeft},
                    {Corner::Centre, Corner::MiddleLeft}});
    case StampraLook::Extension::Right:
      return moved({{Corner::TopLeft, Corner::TopRight},
                    {Corner::BottomLeft, Corner::BottomRight},
                    {Corner::Centre, Corner::MiddleRight}});
  }
  return corner;
}

// The Left and Top of rect are distances inward from the anchored corner, not a position: with an
// area ending at 800, a Left of 20 and a width of 100, a right corner puts the left edge at 680.
plat::Rect AlignRectToArea(const plat::Rect& rect, const plat::Rect& area,
                           StampraLook::AnchorCorner corner, const LookGeometry& geo) {
  double w = rect.Width;
  double h = rect.Height;
  // Shrinks to the canvas with the proportions kept and never enlarges; the checks avoid dividing
  // by zero. On an 800 x 600 canvas, 1000 x 1500 becomes 800 x 1200 by width, then 400 x 600 by
  // height.
  if (w > 0) {
    const double f = std::min(1.0, geo.Width / w);
    w *= f;
    h *= f;
  }
  if (h > 0) {
    const double f = std::min(1.0, geo.Height / h);
    w *= f;
    h *= f;
  }
  const int width = pixel::Whole(w);
  const int height = pixel::Whole(h);
  int left = 0;
  switch (ColumnOf(corner)) {
    // Left and top placements are held back from the far canvas edge, right and bottom ones from
    // going below 0. A centred axis ignores the offset.
    case Column::Left: left = std::min(area.Left + rect.Left, geo.Width - width); break;
    case Column::Right: left = std::max(area.Right() - (rect.Left + width), 0); break;
    case Column::Centre: left = pixel::Whole(HorizontalCenter(area) - width / 2.0); break;
  }
  int top = 0;
  switch (RowOf(corner)) {
    case Row::Top: top = std::min(area.Top + rect.Top, geo.Height - height); break;
    case Row::Bottom: top = std::max(area.Bottom() - (rect.Top + height), 0); break;
    case Row::Middle: top = pixel::Whole(VerticalCenter(area) - height / 2.0); break;
  }
  return plat::Rect{left, top, width, height};
}

SMAnchorPoint FindAnchorForRect(const StampraLook& look, const LookGeometry& geo,
                                const plat::Rect& rect) {
  const plat::Rect& wa = geo.WorkArea;
  Column column = ClassAgainst(HorizontalCenter(rect), HorizontalCenter(wa), Column::Left,
                               Column::Right, Column::Centre);
  Row row =
      ClassAgainst(VerticalCenter(rect), VerticalCenter(wa), Row::Top, Row::Bottom, Row::Middle);
  // The whole rectangle must fit in the work area; one that crosses its edge is anchored to the
  // extension.
  const bool inside = Inside(rect, wa);

  SMAnchorPoint anchor;
  plat::Rect reference = wa;
  if (inside && OnVisibleBar(look, rect)) {
    anchor.Type = Type::ColorBar;
    reference = *look.BarArea;
    // The row is classed again because the bar has its own centre. On a bar at most 20 pixels high
    // the tolerance makes this the middle row every time.
    row = ClassAgainst(VerticalCenter(rect), VerticalCenter(reference), Row::Top, Row::Bottom,
                       Row::Middle);
  } else if (inside) {
    anchor.Type = Type::ImageArea;
  } else {
    anchor.Type = Type::Extension;
    reference = look.ExtensionArea.value_or(plat::Rect{0, 0, geo.Width, geo.Height});
    // Must come before the corner and offset are worked out, so that the distance is measured from
    // the strip's outer edge.
    ForceExtensionSide(look.ExtensionSide, column, row);
  }
  anchor.Corner = CornerOf(column, row);

  // Offsets are in canvas pixels, while LookDrawing multiplies the stored positions by ScaleFactor
  // when placing. A centred axis gets no distance, as AlignRectToArea would not use it.
  plat::Point offset;
  if (column == Column::Left) offset.X = rect.Left - reference.Left;
  if (column == Column::Right) offset.X = reference.Right() - rect.Right();
  if (row == Row::Top) offset.Y = rect.Top - reference.Top;
  if (row == Row::Bottom) offset.Y = reference.Bottom() - rect.Bottom();

  // A middle-of-an-edge corner of the strip becomes its centre, keeping the distance from
  // the outer edge on both axes, so the element follows the strip to another side.
  if (anchor.Type == Type::Extension) {
    if (anchor.Corner == Corner::TopCentre || anchor.Corner == Corner::BottomCentre) {
      anchor.Corner = Corner::Centre;
      // An element 12 pixels above the bottom of a bottom strip is stored as Centre with 12 on
      // both axes. ValidateCorner makes that BottomCentre, which uses Y, or MiddleLeft once the
      // strip is on the left, which uses X.
      offset.X = offset.Y;
    } else if (anchor.Corner == Corner::MiddleLeft || anchor.Corner == Corner::MiddleRight) {
      anchor.Corner = Corner::Centre;
      offset.Y = offset.X;
    }
  }
  anchor.Offset = offset;
  return anchor;
}

// Reverses CalculateColorBarArea, so the offset is taken from the outer rectangle even though the
// type says ImageArea. There is no centring tolerance: a bar exactly in the middle is measured
// from the bottom.
SMAnchorPoint FindAnchorForColorBar(const StampraLook& look, const LookGeometry& geo,
                                    const plat::Rect& rect) {
  const plat::Rect outer = ColorBarOuterRect(look, geo);
  SMAnchorPoint anchor;
  anchor.Type = Type::ImageArea;
  if (VerticalCenter(rect) < VerticalCenter(outer)) {
    anchor.Corner = Corner::TopLeft;
    anchor.Offset = plat::Point{0, rect.Top - outer.Top};
  } else {
    anchor.Corner = Corner::BottomLeft;
    anchor.Offset = plat::Point{0, outer.Bottom() - rect.Bottom()};
  }
  return anchor;
}
