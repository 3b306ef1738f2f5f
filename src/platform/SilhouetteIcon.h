#pragma once
// An icon drawn as a silhouette (see Silhouette.h) stretched to a square, kept between
// paints: tool-bar buttons repaint their icon at every paint of their bar, while the icon
// itself rarely changes. The kept square is made again when the picture, the colour, the
// side or the context's smoothing differs from the last draw. A picture is told apart by
// identity: one changed in place is not noticed, so its owner calls Forget.

#include <memory>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace plat {

class SilhouetteIcon {
 public:
  // Draws the silhouette of picture in color into (0, 0, side, side) of g, the picture
  // stretched to the square as Graphics::DrawPicture stretches it. Nothing for a null or
  // empty picture or a side below 1.
  void Draw(Graphics& g, const PicturePtr& picture, Color color, int side);
  // Drops the kept square; the next draw makes it again.
  void Forget();

 private:
  bool Holds(const PicturePtr& picture, Color color, int side, bool smooth) const;

  PicturePtr mSquare;                    // the stretched silhouette; null before a draw
  std::weak_ptr<const Picture> mSource;  // the picture it was made from
  Color mColor;                          // the colour it was made in
  int mSide = 0;                         // its side
  bool mSmooth = false;                  // whether it was stretched smoothly
};

}  // namespace plat
