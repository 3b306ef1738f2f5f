#pragma once
// A picture button for the plain windows that the widget toolkit does not draw. It is the
// behaviour of a canvas control of such a window: the window's layout gives it its size
// and, optionally, a Backdrop picture; the window delivers its press, release and paint
// and lets it ask for repaints through OnInvalidate. It shows one picture stretched to
// its size, optionally as a silhouette in OverlayColor (at the picture's own opacity:
// the colour's transparency byte plays no part), and takes every press.
//
// A picture that is missing (it could not be loaded) leaves the control without a
// picture: it draws nothing of its own rather than failing the paint. Main thread only.

#include <memory>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "toolkit/Event.h"

class ImageButton final {
 public:
  // ---- construction
  ImageButton();

  // ---- placement and look, as the window's layout sets them
  int Width = 0;
  int Height = 0;
  // The layout's picture; the first paint adopts it as the picture while none is held and
  // clears it, so the window no longer draws it.
  plat::PicturePtr Backdrop;
  bool UseOverlay = false;   // draw the silhouette instead of the picture
  plat::Color OverlayColor;  // colour of the silhouette

  // Keeps a copy of the picture and asks for a repaint that erases the background.
  void SetButtonImage(const plat::PicturePtr& picture);
  const plat::PicturePtr& Original() const { return mOriginal; }

  // ---- events the window delivers, in control coordinates
  // Always taken, so that the window delivers the release.
  bool MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void Paint(plat::Graphics& g);

  // ---- events that owners bind
  Event<void()> OnClicked;                         // at every release, before OnMouseUp
  Event<void(int x, int y)> OnMouseDown;           // at every press
  Event<void(int x, int y)> OnMouseUp;             // at every release, after OnClicked
  Event<void(plat::Graphics& g)> OnPaintOverride;  // after the picture was drawn
  // Bound by the window that shows the control: repaint it, erasing the background or not.
  Event<void(bool eraseBackground)> OnInvalidate;

 private:
  plat::PicturePtr mOriginal;  // the control's own copy of its picture
};
