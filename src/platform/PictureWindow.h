#pragma once
// A plain modal window of the desktop placed at a chosen frame, with one host surface
// filling it; it can be resized within its limits. The owner draws on the surface and
// hides the window when it is done; the window system's close button hides it too. Showing
// it within a window returns once it is hidden. Windows come from the process's factory:
// the Qt one unless a test installed another (PictureWindowFake). Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/HostSurface.h"
#include "platform/Rect.h"

namespace plat {

class DesktopWindow;

class PictureWindow {
 public:
  using Factory = std::function<std::unique_ptr<PictureWindow>()>;

  virtual ~PictureWindow() = default;

  // A new hidden window from the installed factory.
  static std::unique_ptr<PictureWindow> Create();
  // Installs the factory every later Create uses; empty brings back the Qt one.
  static void SetFactory(Factory factory);

  // ---- settings
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) = 0;
  // The content area's position on the screen and its size.
  virtual void SetFrame(const Rect& frame) = 0;

  // ---- content
  virtual HostSurface& Surface() = 0;

  // ---- state
  // Shows the window modally over the window (null: over none) and returns once hidden.
  virtual void ShowModalWithin(DesktopWindow* parent) = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
};

}  // namespace plat
