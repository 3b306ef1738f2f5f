#include "platform/SilhouetteIcon.h"

#include "platform/Silhouette.h"

namespace plat {

void SilhouetteIcon::Draw(Graphics& g, const PicturePtr& picture, Color color, int side) {
  if (!picture || picture->IsNull() || side < 1) return;
  const bool smooth = g.AntiAlias();
  if (!Holds(picture, color, side, smooth)) {
    // Stretched onto a transparent square with the context's own smoothing, the silhouette
    // keeps the very pixels it would have had stretched straight onto the context.
    auto square = Picture::Create(side, side);
    {
      auto sg = Graphics::ForPicture(square);
      sg.SetAntiAlias(smooth);
      sg.DrawPicture(Silhouette(picture, color), 0, 0, side, side, 0, 0, picture->Width(),
                     picture->Height());
    }
    mSquare = square;
    mSource = picture;
    mColor = color;
    mSide = side;
    mSmooth = smooth;
  }
  g.DrawPicture(mSquare, 0, 0);
}

void SilhouetteIcon::Forget() {
  mSquare.reset();
  mSource.reset();
}

bool SilhouetteIcon::Holds(const PicturePtr& picture, Color color, int side, bool smooth) const {
  return mSquare && mSource.lock() == picture && mColor == color && mSide == side &&
         mSmooth == smooth;
}

}  // namespace plat
