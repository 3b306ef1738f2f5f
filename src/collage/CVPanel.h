#pragma once
// The side panel that names the collage being designed: the branding module's name panel
// for the current collage, under the collage module's own header and label. Everything it
// does (the field, Cancel, Save, storing the name as typed when it closes) is that panel's.
// Main thread only.

#include <memory>
#include <string>

#include "branding/SMPanel.h"

class CVPanel final : public SMPanel {
 public:
  // ---- construction
  // The panel for ProjectManager's current collage (may be none).
  static std::shared_ptr<CVPanel> Create();
  CVPanel(ConstructKey key, ProjectItemPtr item);

  static std::string HeaderTxt();  // "Colvane"
  static std::string NameTxt();    // "Collage Name"
};
