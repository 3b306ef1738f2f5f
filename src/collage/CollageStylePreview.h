#pragma once
// The collage module's side of the style previews: the look drawn around a throw-away
// copy of the collage being designed, and the grey portrait sample the styles browser
// hands to collage tiles. Install registers both with the style tiles at start-up.
//
// A preview copies the current collage's page deeply (new ids, never stored), so drawing
// it changes nothing of the real collage. Without a loaded collage or its page the tile
// keeps only its divider. Main thread only.

#include <memory>

#include "images/Image.h"
#include "pages/StampraLook.h"
#include "platform/Graphics.h"

class CollageStylePreview {
 public:
  static constexpr int kSampleWidth = 200;
  static constexpr int kSampleHeight = 300;

  // Fills the style tiles' collage registration with Sample and Render.
  static void Install();

  // A new 200 x 300 grey image record that exists only in memory: not stored, not in the
  // project.
  static ImagePtr Sample();

  // Draws the look around a deep copy of the current collage's page onto g (the tile's
  // picture, width x height): fitted into width - 10 by 165 pixels, centred on
  // (width / 2, 115), as for export.
  static void Render(plat::Graphics& g, int width, int height, const StampraLookPtr& look);
};
