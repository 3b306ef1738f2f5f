/*
 * Maps class names and module types to the home's panels and views, and hands the layers below the
 * callbacks through which they build or draw home parts.
 */
#include "home/HomePanels.h"

#include <memory>

#include "home/AddProjectPanel.h"
#include "home/AddSubProjectPanel.h"
#include "home/PreviewPanel.h"
#include "home/ProjectHomeView.h"
#include "home/ProjectsPanel.h"
#include "home/SpinnerBusyOverlay.h"
#include "home/SubProjectPanel.h"
#include "home/WVPanel.h"
#include "home/WallviaView.h"

// Names must match exactly, including case, and the caller has to handle null.
FlatUIObjectPtr HomePanels::Create(const std::string& panelClass) {
  if (panelClass == "ProjectsPanel") return ProjectsPanel::Create();
  if (panelClass == "AddProjectPanel") return AddProjectPanel::Create();
  if (panelClass == "WVPanel") return WVPanel::Create();
  return nullptr;
}

std::shared_ptr<ModuleView> HomePanels::CreateView(GlobalDefs::EnumModuleView type) {
  if (type == GlobalDefs::EnumModuleView::ProjectHome) return std::make_shared<ProjectHomeView>();
  if (type == GlobalDefs::EnumModuleView::Gallery) return std::make_shared<WallviaView>();
  return nullptr;
}

void HomePanels::Install() {
  BusyOverlay::Install(std::make_shared<SpinnerBusyOverlay>());
  SpinnerProgress::SetBackdropRenderer(&PreviewPanel::Backdrop);
  // The factories capture nothing and build a panel only when called, so they depend on no object
  // that exists during Install.
  ProjectsPanel::SetItemsPanelFactory(
      [](ProjectsPanel& owner, const ProjectPreviewPtr& preview) -> std::shared_ptr<NavPanelBase> {
        return SubProjectPanel::Create(owner, preview);
      });
  ProjectsPanel::SetNewItemPanelFactory(
      [](ProjectsPanel& owner, const ProjectPreviewPtr& preview) -> std::shared_ptr<NavPanelBase> {
        return AddSubProjectPanel::Create(owner, preview);
      });
  // This factory takes the preview first and the owner second, the reverse of the two above.
  // Passing the owner picks the constructor that marks the panel as having a parent, so it fills
  // the host from its own left edge instead of taking the host's whole size. The owner must be
  // held by a shared_ptr for shared_from_this to work.
  ProjectsPanel::SetPreviewPanelFactory(
      [](const ProjectPreviewPtr& preview, ProjectsPanel& owner) -> FlatUIObjectPtr {
        return std::make_shared<PreviewPanel>(
            preview, std::static_pointer_cast<ProjectsPanel>(owner.shared_from_this()));
      });
}
