/*
 * Opens the shared naming panel for the current collage, with this module's own header and field
 * label.
 */
#include "collage/CVPanel.h"

#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"

std::shared_ptr<CVPanel> CVPanel::Create() {
  auto manager = ProjectManager::Instance();
  auto panel =
      std::make_shared<CVPanel>(ConstructKey{}, manager ? manager->CurrentCollage() : nullptr);
  // Called after make_shared, when a shared pointer already owns the panel; without a project
  // manager its item is null.
  panel->Constructor();
  return panel;
}

CVPanel::CVPanel(ConstructKey key, ProjectItemPtr item)
    : SMPanel(key, std::move(item), Texts{HeaderTxt(), NameTxt()}) {}

std::string CVPanel::HeaderTxt() { return AppTexts::Localized("CVPanel.HeaderTxt", "Colvane", {}); }

std::string CVPanel::NameTxt() {
  return AppTexts::Localized("CVPanel.NameTxt", "Collage Name", {});
}
