#pragma once
// One cell of the thumbnail grid: the project image it shows, whether it is selected, and
// where it was last drawn inside its thumbnail page. Cells are never reused: every rebuild
// of the grid's list makes new ones, which is what empties the selection.

#include <memory>

#include "images/Image.h"

class Thumb {
 public:
  explicit Thumb(ImagePtr image) : Image(std::move(image)) {}

  ImagePtr Image;         // the project image; owned by the project manager's list
  bool Selected = false;  // the cell belongs to the selection
  int X = 0;              // left edge inside its page, written each time the page is drawn
  int Y = 0;              // top edge inside its page, written each time the page is drawn

  // The reduced thumbnail last drawn, kept while the image's stored thumbnail and the style
  // stay the same, so redrawing a page after a selection change does not scale it again.
  plat::PicturePtr Reduced;
  std::weak_ptr<plat::Picture> ReducedFrom;  // the stored thumbnail it was made from
  bool ReducedSquare = true;                 // the style it was made in
};

using ThumbPtr = std::shared_ptr<Thumb>;
