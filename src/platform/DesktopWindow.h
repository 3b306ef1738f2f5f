#pragma once
// A top-level document window of the desktop with one host surface filling its content
// area and the application's menu bar. The window is created hidden; the owner builds
// its content, then maximises and shows it. Closing it from the window system (its close
// button, the window manager) calls OnClose; the window itself does nothing more, so the
// owner decides what closing means. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/HostSurface.h"
#include "platform/MenuItemBar.h"
#include "platform/Rect.h"

namespace plat {

class DesktopWindow {
 public:
  virtual ~DesktopWindow() = default;

  // A new hidden window over Qt.
  static std::unique_ptr<DesktopWindow> Create();

  // ---- settings
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetMinimumSize(int width, int height) = 0;
  virtual void SetMaximumSize(int width, int height) = 0;
  virtual void Resize(int width, int height) = 0;
  virtual void SetBackColor(Color color) = 0;
  // Shows the menu bar's menus in the window; the bar must outlive the window.
  virtual void InstallMenuBar(MenuItemBar& bar) = 0;

  // ---- content
  // The surface that fills the content area and follows every resize of the window.
  virtual HostSurface& Surface() = 0;
  // Places the surface over the whole content area (below the menu bar where the desktop
  // shows it in the window), hidden while it moves so nothing flickers, then restores its
  // visibility. From then on it follows every resize of the window.
  virtual void EmbedSurface() = 0;

  // ---- state
  virtual void Maximize() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  // Size of the content area (what the surface fills).
  virtual int ContentWidth() const = 0;
  virtual int ContentHeight() const = 0;
  // The window's content area on the screen: position and size.
  virtual Rect ScreenFrame() const = 0;

  // The window system asks the window to close.
  std::function<void()> OnClose;
};

}  // namespace plat
