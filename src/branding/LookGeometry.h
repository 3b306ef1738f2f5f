#pragma once
// Where a look's colour bar, logo and texts go on a canvas. A look keeps every position and
// size as a fraction of its scale factor, a whole number of pixels that depends on the kind
// of canvas; these functions turn the fractions into canvas pixels and back. They read the
// canvas only through a LookGeometry value (its work area, its own size, its page's size
// and its kind), so they can be worked out without any widget.
//
// Every real becomes a whole pixel count by dropping its fraction (a NaN gives 0). Corners
// outside the nine codes are read as the top left corner.

#include <cstdint>
#include <optional>

#include "pages/StampraLook.h"
#include "platform/Point.h"
#include "platform/Rect.h"

class KorvoCanvas;

struct LookGeometry {
  // The canvas kinds a look tells apart when it sizes its elements.
  enum class Kind { Branding, Collage, Other };

  plat::Rect WorkArea;  // the page's rectangle inside the canvas
  int Width = 0;        // the canvas: page plus extension band
  int Height = 0;
  int PageWidth = 0;  // the page's size at export
  int PageHeight = 0;
  Kind CanvasKind = Kind::Other;

  int MaxWH() const;
  int MinWH() const;

  // The geometry of a canvas showing a page; none without a page.
  static std::optional<LookGeometry> Of(const KorvoCanvas& canvas);
  // The geometry of the canvas the look was last drawn on; none once it is gone.
  static std::optional<LookGeometry> Of(const StampraLook& look);
};

// Where a moved logo, text or colour bar is anchored: the area, the corner and the pixel
// distances from the corner's edges (0 on a centred axis). Made per edit, never stored.
struct SMAnchorPoint {
  StampraLook::AnchorCorner Corner = StampraLook::AnchorCorner::TopLeft;
  std::optional<plat::Point> Offset;
  StampraLook::AnchorType Type = StampraLook::AnchorType::ColorBar;
};

// ---- scale
// Two thirds of MaxWH on a branding canvas, the canvas width on a collage canvas, MinWH
// on any other.
std::int32_t ScaleFactor(const LookGeometry& geo);
// The same rule over the page's export size, which only the texts' rendering uses.
std::int32_t ScaleFactorAtExport(const LookGeometry& geo);

// ---- areas
// The work area shrunk by the look's margin: half its spacing of MaxWH plus its keyline of
// MinWH on a branding canvas, the spacing part alone on a collage canvas, none elsewhere.
plat::Rect ColorBarOuterRect(const StampraLook& look, const LookGeometry& geo);
// Sets BarArea: the outer rectangle's width, at the stored height and distance from the
// top edge (corners 0 and 1) or the bottom edge (every other corner).
void CalculateColorBarArea(StampraLook& look, const LookGeometry& geo);
// Sets ExtensionArea: the strip of the canvas beside the work area, found from where the
// work area lies; the whole canvas when there is none.
void CalculateExtensionArea(StampraLook& look, const LookGeometry& geo);
// The bar, the work area or the extension strip; none for any other area, or for the bar
// and strip before the first drawing.
std::optional<plat::Rect> GetAnchorArea(const StampraLook& look, const LookGeometry& geo,
                                        StampraLook::AnchorType type);

// ---- anchors
// The corner to draw with: in the extension strip a corner on the side touching the page
// moves to the outer side, and the centre to the middle of the outer edge.
StampraLook::AnchorCorner ValidateCorner(const StampraLook& look, StampraLook::AnchorCorner corner,
                                         StampraLook::AnchorType type);
// A new rectangle of rect's size (shrunk to fit the canvas, keeping its proportions) placed
// in the area at rect's offsets from the corner's edges; one anchored to an edge is kept
// from running past the opposite canvas edge, a centred one is not.
plat::Rect AlignRectToArea(const plat::Rect& rect, const plat::Rect& area,
                           StampraLook::AnchorCorner corner, const LookGeometry& geo);
// The anchor of a rectangle the user left on the canvas: the bar when it lies over a
// visible bar inside the page, else the page when inside it, else the extension strip.
SMAnchorPoint FindAnchorForRect(const StampraLook& look, const LookGeometry& geo,
                                const plat::Rect& rect);
// The colour bar's anchor: its distance from the top or the bottom of the outer rectangle,
// whichever half its centre lies in.
SMAnchorPoint FindAnchorForColorBar(const StampraLook& look, const LookGeometry& geo,
                                    const plat::Rect& rect);
