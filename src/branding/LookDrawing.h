#pragma once
// Draws a look around a page in two phases. Before the page: the look's image styling goes
// into every drop zone of the page and its background colour into the page. After the
// page's items: the look's areas are worked out for the canvas (LookGeometry) and the
// colour bar, the logo and the texts are drawn on top, later texts over earlier ones.
//
// The logo and each text are rendered once (texts in the font size fitted to the page's
// export size, scaled to the canvas) and kept on the look until the scale factor, the
// processed wording or one of their settings changes; the texts' pictures are also kept by
// wording (TextPictureCache), so pages sharing one look each find their file name again. The areas
// where they were last placed are what the hit test and the editors use.
//
// Every operation that needs the look's canvas does nothing once that canvas is gone; an
// element anchored to an area other than the bar, the page or the extension is neither
// placed nor drawn. Main thread only.

#include <memory>

#include "canvas/CanvasSelectionControl.h"
#include "pages/StampraLook.h"
#include "platform/Graphics.h"

class KorvoCanvas;

class LookDrawing {
 public:
  // What lies under a point of the canvas, topmost first: a text, then the shown logo,
  // then the shown colour bar.
  struct Hit {
    enum class Kind { None, Text, Logo, Bar };
    Kind What = Kind::None;
    StampraTextPtr Text;  // the text hit
  };
  // The least width and height a text is hit over, however thin its line was drawn.
  static constexpr int kMinHitSide = 8;

  // Styles the page's drop zones (on a collage canvas with half the shadow distance and
  // blur and a fifth of the keyline) and gives the page the look's background colour.
  static void PreProcess(StampraLook& look, KorvoCanvas& canvas);
  // Remembers the canvas, drops the caches when the scale factor changed, works out the
  // bar and extension areas and draws the bar, the logo and every text.
  static void PostProcess(StampraLook& look, KorvoCanvas& canvas, plat::Graphics& g);

  // Fills BarArea with the bar colour, transparency included, when the bar is shown.
  static void DrawColorBar(const StampraLook& look, plat::Graphics& g);
  // Places the logo (LogoArea, also while hidden) and draws it when shown and g is given.
  static void DrawLogo(StampraLook& look, plat::Graphics* g);
  // Places the text (TextArea) and draws it when g is given; an empty processed wording
  // draws nothing and keeps the last placement.
  static void DrawText(StampraLook& look, plat::Graphics* g, StampraText& text);

  // A text is hit over its TextArea grown about its centre to at least kMinHitSide a side.
  static Hit HitAt(const StampraLook& look, int x, int y);
  // A new editing control for the object under the point, or null. A text or bar hit has
  // the canvas repaint.
  static CanvasSelectionControlPtr GetControlAtXY(KorvoCanvas& canvas, const StampraLookPtr& look,
                                                  int x, int y);

  // Gives the design canvas both phases and the hit test.
  static void InstallHooks();
};
