#pragma once
// The export progress window over a frameless QDialog with stock labels and a progress bar;
// the preview is a plain picture area that ignores the mouse. Escape and the window
// system's close requests are ignored, so only Close ends the modal display.

#include <memory>

#include "platform/ExportWindows.h"

class QLabel;
class QProgressBar;

namespace plat {

class QtExportProgress final : public ExportWindows::Progress {
 public:
  QtExportProgress();
  ~QtExportProgress() override;

  void SetCountText(const std::string& text) override;
  void SetFileLine(const std::string& text) override;
  void SetBar(int maximum, int value) override;
  void SetPreview(const PicturePtr& picture) override;
  void Repaint() override;
  void ShowModalWithin(DesktopWindow* parent) override;
  void Close() override;
  bool IsVisible() const override;

 private:
  class Frame;
  class PreviewArea;

  std::unique_ptr<Frame> mDialog;   // the window
  PreviewArea* mPreview = nullptr;  // owned by the window, like the controls below
  QLabel* mCount = nullptr;         // the count text
  QLabel* mFileLine = nullptr;      // the file line
  QProgressBar* mBar = nullptr;     // the progress bar
  bool mClosed = false;             // closed once; never shown again
};

}  // namespace plat
