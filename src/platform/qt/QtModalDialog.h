#pragma once
// The modal dialog over QDialog: the host surface (QtHostWidget) fills it; rejecting it
// (Escape) and the window system's close requests are ignored, so only Hide ends the
// modal display.

#include <memory>

#include "platform/ModalDialog.h"

namespace plat {

class QtHostWidget;

class QtModalDialog final : public ModalDialog {
 public:
  QtModalDialog();
  ~QtModalDialog() override;

  void SetTitle(const std::string& title) override;
  void SetFixedSize(int width, int height) override;
  void SetBackColor(Color color) override;
  HostSurface& Surface() override;
  void ShowModalWithin(DesktopWindow* parent) override;
  void Hide() override;
  bool IsVisible() const override;

 private:
  class Frame;

  std::unique_ptr<Frame> mDialog;  // the QDialog
  QtHostWidget* mHost = nullptr;   // fills the dialog, owned by it
};

}  // namespace plat
