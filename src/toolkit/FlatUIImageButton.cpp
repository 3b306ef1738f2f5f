#include "toolkit/FlatUIImageButton.h"

#include "foundation/Extensions.h"
#include "foundation/Theme.h"
#include "platform/Silhouette.h"

namespace {
bool isUsable(const plat::PicturePtr& picture) { return picture && !picture->IsNull(); }
}  // namespace

// ---------------------------------------------------------------- construction

FlatUIImageButton::FlatUIImageButton(const plat::PicturePtr& picture) {
  SetButtonImage(picture);
  OverlayColor = GlobalDefs::Theme::ImageOverlay;
}

FlatUIImageButton::FlatUIImageButton(const plat::PicturePtr& picture,
                                     const plat::PicturePtr& mouseOverPicture) {
  MouseOverImage = mouseOverPicture;
  SetButtonImage(picture);
  OverlayColor = GlobalDefs::Theme::ImageOverlay;
}

// ---------------------------------------------------------------- picture

void FlatUIImageButton::SetButtonImage(const plat::PicturePtr& picture) {
  // A copy, so later changes to the caller's picture do not reach the button.
  mOriginal = isUsable(picture) ? picture->Copy() : nullptr;
  Invalidate();
}

// ---------------------------------------------------------------- mouse

bool FlatUIImageButton::HandleMouseDown(int x, int y) {
  OnMouseDown.Raise(x, y);
  return Clickable;
}

void FlatUIImageButton::HandleMouseUp(int x, int y) {
  OnClicked.Raise();
  OnMouseUp.Raise(x, y);
}

void FlatUIImageButton::HandleMouseEnter(int x, int y) {
  mMouseover = true;
  Invalidate();
  OnMouseEnter.Raise(x, y);
}

void FlatUIImageButton::HandleMouseExit() {
  mMouseover = false;
  Invalidate();
  OnMouseExit.Raise();
}

// ---------------------------------------------------------------- painting

void FlatUIImageButton::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  if (mOriginal) {
    plat::PicturePtr shown;
    if (UseOverlay) {
      shown = plat::Silhouette(mOriginal, OverlayColor);
      Extensions::SetOpacity(shown, 1 - OverlayColor.Transparency() / 255.0);
    } else {
      shown = mMouseover && isUsable(MouseOverImage) ? MouseOverImage : mOriginal;
    }
    g.DrawPicture(shown, 0, 0, Width(), Height(), 0, 0, shown->Width(), shown->Height());
  }
  OnPaint.Raise(g, areas);
}
