#pragma once
// The desktop window over QMainWindow: its central widget is the host surface
// (QtHostWidget), its menu bar a QtMenuBar over the application's menu model.

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "platform/DesktopWindow.h"

namespace plat {

class QtHostWidget;
class QtMenuBar;

class QtDesktopWindow final : public DesktopWindow {
 public:
  QtDesktopWindow();
  ~QtDesktopWindow() override;

  void SetTitle(const std::string& title) override;
  void SetMinimumSize(int width, int height) override;
  void SetMaximumSize(int width, int height) override;
  void Resize(int width, int height) override;
  void SetBackColor(Color color) override;
  void InstallMenuBar(MenuItemBar& bar) override;
  HostSurface& Surface() override;
  void EmbedSurface() override;
  void Maximize() override;
  void Show() override;
  void Hide() override;
  bool IsVisible() const override;
  int ContentWidth() const override;
  int ContentHeight() const override;
  Rect ScreenFrame() const override;

  // The Qt window, for tests and screenshots.
  QMainWindow* Window() const;
  QtMenuBar* Menus() const { return mMenus; }

 private:
  class Frame;

  std::unique_ptr<Frame> mWindow;  // the QMainWindow
  QtHostWidget* mHost = nullptr;   // the central widget, owned by the window
  QtMenuBar* mMenus = nullptr;     // owned by the window
};

}  // namespace plat
