#pragma once
// What the canvas draws and does through layers above it: the branding look's two drawing
// phases and the album's cover template and layout presets. The application fills these at
// start-up; while one is empty the canvas skips that step.

#include <cstdint>
#include <functional>

#include "platform/Graphics.h"
#include "platform/Picture.h"

class CanvasContent;
class KorvoCanvas;
class StampraLook;

struct CanvasPageHooks {
  // Pushes the look's styling onto the page's zones and its colour onto the page, before
  // anything is laid out or painted.
  std::function<void(KorvoCanvas& canvas, StampraLook& look)> mLookPreProcess;
  // Draws the look's colour bar, logo and texts over the painted page.
  std::function<void(KorvoCanvas& canvas, StampraLook& look, plat::Graphics& g)> mLookPostProcess;
  // The current album's cover picture when the page is an album cover, else null.
  std::function<plat::PicturePtr(const CanvasContent& page)> mCoverPicture;
  // Rebuilds an album page's zones for a layout preset (0 to 11) and deals its images.
  std::function<void(CanvasContent& page, std::int32_t preset)> mPageLayout;

  // Drawn over frames whose image has too few pixels for the printed album; asked when a
  // page is drawn, since the built-in pictures are read only once the application runs.
  std::function<plat::PicturePtr()> mWarningIcon;

  static CanvasPageHooks& Instance();
};
