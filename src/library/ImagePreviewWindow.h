#pragma once
// A plain modal window that shows one picture as large as the main window allows, and
// closes on a press anywhere in it or on any key. The picture is never enlarged: it is
// reduced to the main window's width, then to its height less 40 pixels, keeping its
// proportions up to whole pixels, and the window is centred on the main window 40 pixels
// lower than exact centring; its title is the name of the file shown. Created for one
// preview, shown, then discarded; it changes nothing in the project. Main thread only.

#include <memory>
#include <string>

#include "platform/Picture.h"
#include "platform/PictureWindow.h"
#include "platform/Rect.h"

namespace plat {
class DesktopWindow;
}

class ImagePreviewWindow {
 public:
  static constexpr int kTopBand = 40;  // vertical budget taken off, and the shift down
  static constexpr int kMinSide = 64;
  static constexpr int kMaxSide = 32'000;

  // Sizes and places the window for the picture (which must be present) within the main
  // window's frame on the screen; a null main window counts as an empty frame. The title
  // names what is shown (the image's file name).
  ImagePreviewWindow(plat::PicturePtr picture, plat::DesktopWindow* mainWindow,
                     const std::string& title);
  ~ImagePreviewWindow();
  ImagePreviewWindow(const ImagePreviewWindow&) = delete;
  ImagePreviewWindow& operator=(const ImagePreviewWindow&) = delete;

  // Where a picture of that size is shown for a main window at that frame: every side is
  // at least 1 pixel, and the position is relative to the screen.
  static plat::Rect Placement(int pictureWidth, int pictureHeight, const plat::Rect& mainFrame);

  // Shows the window modally over the main window; returns once it has closed.
  void ShowModalWithin(plat::DesktopWindow* parent);

  // One preview of the picture over the application's main window, as the thumbnail grid
  // and the design canvas open it; returns once it has closed. A null picture, or one whose
  // stored bytes turn out damaged, shows nothing.
  static void ShowOverMainWindow(const plat::PicturePtr& picture, const std::string& title);
  // Puts the preview of an image's proxy picture behind the design canvas's double-click
  // on an image frame. Called once at start-up.
  static void InstallHooks();

  const plat::PicturePtr& Image() const { return mImage; }
  const plat::Rect& Frame() const { return mFrame; }

 private:
  class Canvas;

  plat::PicturePtr mImage;                       // the picture shown
  plat::Rect mFrame;                             // where the window stands
  std::unique_ptr<plat::PictureWindow> mWindow;  // the desktop window
  std::shared_ptr<Canvas> mCanvas;               // draws the picture, closes on a press or key
};
