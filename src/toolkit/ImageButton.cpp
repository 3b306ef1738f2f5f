/*
 * Holds one picture and paints it stretched to the control, turning the window's presses and
 * releases into events.
 */
#include "toolkit/ImageButton.h"

#include "foundation/Theme.h"
#include "platform/Silhouette.h"
#include "toolkit/FlatUIImageButton.h"

ImageButton::ImageButton() : OverlayColor(GlobalDefs::Theme::ImageOverlay) {}

void ImageButton::SetButtonImage(const plat::PicturePtr& picture) {
  mOriginal = picture && !picture->IsNull() ? picture->Copy() : nullptr;
  OnInvalidate.Raise(true);
}

bool ImageButton::MouseDown(int x, int y) {
  OnMouseDown.Raise(x, y);
  return true;
}

void ImageButton::MouseUp(int x, int y) {
  OnClicked.Raise();
  OnMouseUp.Raise(x, y);
}

void ImageButton::Paint(plat::Graphics& g) {
  // A picture set before the first paint wins, and Backdrop then stays untouched. An adopted one
  // is shared, not copied; a null one is dropped without being drawn.
  if (Backdrop && !mOriginal) {
    if (!Backdrop->IsNull()) mOriginal = Backdrop;
    Backdrop.reset();
  }
  if (mOriginal) {
    const plat::PicturePtr shown =
        UseOverlay ? plat::Silhouette(mOriginal, OverlayColor) : mOriginal;
    g.DrawPicture(shown, 0, 0, Width, Height, 0, 0, shown->Width(), shown->Height());
  }
  OnPaintOverride.Raise(g);
}
