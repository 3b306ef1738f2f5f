#pragma once
// The project home's item panels as the application installs them, on the real project
// store: projects get items through the project manager, and a click on a project's row
// opens its items or new-item panel (and its preview panel) beside the projects panel.

#include <memory>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "foundation/ModuleViews.h"
#include "home/AddSubProjectPanel.h"
#include "home/PreviewPanel.h"
#include "home/SubProjectPanel.h"
#include "platform/DesktopFake.h"

class ItemPanelsFixture : public HomeFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds items of the kinds to the project, in order, and closes it again.
  void AddItems(const std::string& project, const std::vector<GlobalDefs::EnumSubProjects>& kinds);
  ProjectPreviewPtr PreviewNamed(const std::string& name);
  ProjectPtr ProjectNamed(const std::string& name);
  void Open(const std::string& name);
  // The item names of the project's map entry, in its order.
  std::vector<std::string> ItemNames(const std::string& project);

  // Opens the projects panel and clicks the project's row; null when another panel opened.
  std::shared_ptr<SubProjectPanel> OpenItemsPanel(const std::string& project);
  std::shared_ptr<AddSubProjectPanel> OpenNewItemPanel(const std::string& project);
  ProjectsPanelPtr Projects() const { return mProjects; }

  // Chooses the item of a row's contextual menu ("Delete", "Duplicate").
  void ChooseFromMenu(const FlatUIObjectPtr& row, const std::string& item);

  std::shared_ptr<plat::DesktopFake> desktop;

 private:
  void ClickProject(const std::string& project);
  ProjectsPanelPtr mProjects;  // the projects panel last opened
};
