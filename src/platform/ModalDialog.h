#pragma once
// A small fixed-size modal dialog of the desktop with one host surface filling it. The
// owner builds its content on the surface, then shows it within a window: the call returns
// once the dialog is hidden, which only its owner does (its timers keep running meanwhile;
// the window system's close button and the Escape key do not end it). Dialogs come from
// the process's factory: the Qt one unless a test installed another (ModalDialogFake).
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/HostSurface.h"

namespace plat {

class DesktopWindow;

class ModalDialog {
 public:
  using Factory = std::function<std::unique_ptr<ModalDialog>()>;

  virtual ~ModalDialog() = default;

  // A new hidden dialog from the installed factory.
  static std::unique_ptr<ModalDialog> Create();
  // Installs the factory every later Create uses; empty brings back the Qt one.
  static void SetFactory(Factory factory);

  // ---- settings
  virtual void SetTitle(const std::string& title) = 0;
  // The dialog cannot be resized; it has no minimise, maximise or full-screen control.
  virtual void SetFixedSize(int width, int height) = 0;
  virtual void SetBackColor(Color color) = 0;

  // ---- content
  virtual HostSurface& Surface() = 0;

  // ---- state
  // Shows the dialog modally, centred on the screen of the window (null: of the primary
  // screen), and returns once it is hidden.
  virtual void ShowModalWithin(DesktopWindow* parent) = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
};

}  // namespace plat
