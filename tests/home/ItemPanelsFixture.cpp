/*
 * Extends the home fixture with the real item panels and a fake desktop, and finds projects by
 * name instead of id. A name leads to its preview in the project map and from there to the project
 * or its items. The panel openers click the project's row and then cast whatever sub-panel
 * appeared.
 */
#include "ItemPanelsFixture.h"

#include "foundation/ShownName.h"
#include "home/HomePanels.h"
#include "home/SpinnerProgress.h"
#include "projects/BusyOverlay.h"

void ItemPanelsFixture::SetUp() {
  // The base comes first, since it opens the store and installs the fakes.
  HomeFixture::SetUp();
  HomePanels::Install();
  BusyOverlay::Install(nullptr);
  desktop = std::make_shared<plat::DesktopFake>();
  plat::Desktop::SetInstance(desktop);
  // The rows' and buttons' pictures come from the build's resources.
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_BINARY_DIR) / "bin" / "resources");
}

void ItemPanelsFixture::TearDown() {
  // Releases the panel before the base removes the bar and closes the store.
  mProjects.reset();
  HomeFixture::TearDown();
  SpinnerProgress::SetBackdropRenderer(nullptr);
  plat::Desktop::SetInstance(nullptr);
  plat::Desktop::SetResourcesFolder({});
}

void ItemPanelsFixture::AddItems(const std::string& project,
                                 const std::vector<GlobalDefs::EnumSubProjects>& kinds) {
  Open(project);
  for (auto kind : kinds) Manager().AddSubProject(kind);
  Manager().UnloadProject();
}

ProjectPreviewPtr ItemPanelsFixture::PreviewNamed(const std::string& name) {
  // If two projects share a name, the first in map order is returned.
  for (const auto& [id, preview] : Manager().ProjectMap())
    if (preview->Name == name) return preview;
  return nullptr;
}

ProjectPtr ItemPanelsFixture::ProjectNamed(const std::string& name) {
  auto preview = PreviewNamed(name);
  return preview ? std::dynamic_pointer_cast<Project>(preview->Project) : nullptr;
}

void ItemPanelsFixture::Open(const std::string& name) {
  ASSERT_TRUE(Manager().LoadProject(ProjectNamed(name))) << name;
}

std::vector<std::string> ItemPanelsFixture::ItemNames(const std::string& project) {
  std::vector<std::string> names;
  // An unknown project gives an empty list, and objects that are not a ProjectItem are skipped.
  if (auto preview = PreviewNamed(project))
    for (const auto& object : preview->SubProjects)
      if (auto item = std::dynamic_pointer_cast<ProjectItem>(object)) names.push_back(item->Name);
  return names;
}

void ItemPanelsFixture::ClickProject(const std::string& project) {
  mProjects = OpenProjectsPanel();
  ASSERT_TRUE(mProjects);
  for (const auto& row : mProjects->Rows())
    if (row->BtnTxt == ShownName::Of(project)) {
      Click(row);
      return;
    }
  FAIL() << project;
}

std::shared_ptr<SubProjectPanel> ItemPanelsFixture::OpenItemsPanel(const std::string& project) {
  ClickProject(project);
  // A failed assertion in ClickProject returns only from there, so the panel may be null here.
  return mProjects ? std::dynamic_pointer_cast<SubProjectPanel>(mProjects->mSubPanel) : nullptr;
}

std::shared_ptr<AddSubProjectPanel> ItemPanelsFixture::OpenNewItemPanel(
    const std::string& project) {
  ClickProject(project);
  return mProjects ? std::dynamic_pointer_cast<AddSubProjectPanel>(mProjects->mSubPanel) : nullptr;
}

void ItemPanelsFixture::ChooseFromMenu(const FlatUIObjectPtr& row, const std::string& item) {
  // The choice must be in place before the press that opens the menu, and it is cleared afterwards
  // so that later menus do not reuse it.
  surface.ChooseMenuItem = [item](const plat::ContextMenuItem& menu) -> plat::ContextMenuItemPtr {
    return menu.Find(item);
  };
  surface.MouseDown(row->AbsoluteLeft() + 50, row->AbsoluteTop() + 10, true);
  surface.ChooseMenuItem = nullptr;
}
