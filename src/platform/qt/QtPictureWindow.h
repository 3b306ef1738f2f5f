#pragma once
// The picture window over QDialog: the host surface (QtHostWidget) fills it.

#include <QDialog>
#include <memory>

#include "platform/PictureWindow.h"

namespace plat {

class QtHostWidget;

class QtPictureWindow final : public PictureWindow {
 public:
  QtPictureWindow();
  ~QtPictureWindow() override;

  void SetTitle(const std::string& title) override;
  void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override;
  void SetFrame(const Rect& frame) override;
  HostSurface& Surface() override;
  void ShowModalWithin(DesktopWindow* parent) override;
  void Hide() override;
  bool IsVisible() const override;

 private:
  std::unique_ptr<QDialog> mDialog;  // the window
  QtHostWidget* mHost = nullptr;     // fills the window, owned by it
  Rect mFrame;                       // where the content goes when shown
};

}  // namespace plat
