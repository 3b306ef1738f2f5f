#pragma once
// The busy overlay the project manager shows over the main window while it loads or saves:
// a text over a picture of the project's preview, drawn before Show returns. The project
// home, a higher layer, installs the real one at start-up; until then nothing is shown.
// Main thread only.

#include <memory>
#include <string>

#include "database/ProjectPreview.h"

class BusyOverlay {
 public:
  virtual ~BusyOverlay() = default;
  virtual void Show(const std::string& text, const ProjectPreviewPtr& preview) = 0;
  // Hides and closes the overlay that Show put up.
  virtual void Close() = 0;

  // Shows the overlay for the life of the scope, so no path leaves it up.
  class Scope {
   public:
    Scope(const std::string& text, const ProjectPreviewPtr& preview);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::shared_ptr<BusyOverlay> mOverlay;  // the one shown, kept until closed
  };

  // The installed overlay, or null.
  static std::shared_ptr<BusyOverlay> Installed();
  static void Install(std::shared_ptr<BusyOverlay> overlay);
};
