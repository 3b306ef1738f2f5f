#include "home/SpinnerBusyOverlay.h"

#include "shell/MainBar.h"
#include "shell/MainFrame.h"

SpinnerBusyOverlay::SpinnerBusyOverlay()
    : mWindow([]() -> FlatUIObjectPtr {
        MainFrame* frame = MainFrame::Existing();
        return frame && frame->FlatUI ? frame->FlatUI->FlatUI : nullptr;
      }) {}

void SpinnerBusyOverlay::Show(const std::string& text, const ProjectPreviewPtr& preview) {
  FlatUIObjectPtr window = mWindow ? mWindow() : nullptr;
  if (!window) {
    mShown.push_back(nullptr);
    return;
  }
  mShown.push_back(preview ? SpinnerProgress::Create(window, text, preview)
                           : SpinnerProgress::Create(window, text, MainBar::kWidth));
}

void SpinnerBusyOverlay::Close() {
  if (mShown.empty()) return;
  auto overlay = std::move(mShown.back());
  mShown.pop_back();
  if (overlay) overlay->CloseNoFlicker();
}
