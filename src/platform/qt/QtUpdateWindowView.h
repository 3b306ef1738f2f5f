#pragma once
// The update window over a plain top-level QWidget with stock labels, a QTextBrowser for the
// notes, a progress bar and push buttons, placed at fixed positions and kept at their
// distances from the anchored edges as the window is resized. Return presses the Install
// button and Escape the Cancel or Remind Me Later button, whichever is showing.

#include <memory>

#include "platform/UpdateWindowView.h"

namespace plat {

class QtUpdateWindowView final : public UpdateWindowView {
 public:
  QtUpdateWindowView();
  ~QtUpdateWindowView() override;

  void SetTitle(const std::string& title) override;
  void SetText(Control control, const std::string& text) override;
  void SetNotesText(const std::string& text) override;
  void SetProgress(int percent) override;
  void SetVisible(Control control, bool visible) override;
  void SetEnabled(Control control, bool enabled) override;
  void Show() override;
  void Close() override;
  bool IsVisible() const override;

 private:
  class Frame;
  std::unique_ptr<Frame> mFrame;  // the window and its controls
};

}  // namespace plat
