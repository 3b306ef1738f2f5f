#pragma once
// The design canvas of album pages, used by the album designer and by every tile of the
// album planner. It behaves exactly as the design canvas does, and adds two things: once it
// is opened it takes dropped images and frames (both travel as text) with dragging on, and
// it supplies the guide lines of the album page it shows, worked out afresh on every call
// from the page's geometry and the loaded album. Made through KorvoCanvas::Create.
//
// InstallHooks fills what the design canvas asks of the album layer: the cover template
// drawn over a cover and the layout presets. Main thread only.

#include <vector>

#include "album/AlbumGuides.h"
#include "canvas/KorvoCanvas.h"

class AlbumPage;

class AlbumCanvas : public KorvoCanvas {
 public:
  // The guides of the album page shown; none when the canvas shows no album page.
  std::vector<CanvasGuideLine> GetGuides() override;

  // Which side of a page is bound, as its place in the loaded album decides.
  static AlbumGuides::Binding BindingOf(const AlbumPage& page);

  // Lets every design canvas draw the loaded album's cover template and lay album pages out.
  static void InstallHooks();

 protected:
  void HandleOpen() override;
};

using AlbumCanvasPtr = std::shared_ptr<AlbumCanvas>;
