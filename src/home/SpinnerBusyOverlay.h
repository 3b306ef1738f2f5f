#pragma once
// The busy overlay the project manager shows around its loads and saves: a SpinnerProgress
// over the main window, on the project's preview when there is one, else beside the
// navigation bar. Nothing is shown while no main window exists (tests, start-up). Shows
// may nest; each Close takes away the overlay shown last. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "home/SpinnerProgress.h"
#include "projects/BusyOverlay.h"

class SpinnerBusyOverlay final : public BusyOverlay {
 public:
  // The root widget of the window to cover; null when there is none.
  using WindowRoot = std::function<FlatUIObjectPtr()>;

  // Over the main window.
  SpinnerBusyOverlay();
  explicit SpinnerBusyOverlay(WindowRoot window) : mWindow(std::move(window)) {}

  void Show(const std::string& text, const ProjectPreviewPtr& preview) override;
  void Close() override;

 private:
  WindowRoot mWindow;                      // what the overlays cover
  std::vector<SpinnerProgressPtr> mShown;  // the overlays up now, the last on top (null: none)
};
