/*
 * Builds and removes the surroundings of the project home's tests and turns actions on a widget
 * into window input. SetUp installs fake services, opens a project store and sets static hooks
 * such as the panel factory and the import runner; TearDown clears those hooks. A test makes its
 * projects first, then opens the bar or a panel through it, then clicks, types or drops.
 */
#include "HomeFixture.h"

#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "common/TestSupport.h"
#include "home/HomePanels.h"
#include "projects/BusyOverlay.h"

namespace fs = std::filesystem;

void HomeFixture::SetUp() {
  testsupport::ResetProjectStore();
  const testsupport::FakeServices fakes = testsupport::InstallFakeServices();
  clock = fakes.clock;
  messages = fakes.boxes;
  dialogs = fakes.dialogs;
  mFolder = testsupport::OpenProjectStore();
  BusyOverlay::Install(nullptr);
  IProjectManager::SetInstance(ProjectManager::Instance());
  MainBar::SetPanelFactory([](const std::string& panelClass, GlobalDefs::EnumSubProjects) {
    return HomePanels::Create(panelClass);
  });
  // The runner captures this fixture, so TearDown must unset it before the fixture goes away.
  AddProjectPanel::SetImportRunner([this](const std::vector<fs::path>& items) {
    imports.push_back(items);
    return cancelImport;
  });
}

void HomeFixture::TearDown() {
  // The window lets go of the bar and its panels while the store and the fakes still exist.
  if (host) host->FlatUI->ClearChildren();
  bar.reset();
  MainBar::SetInstance(nullptr);
  MainBar::SetPanelFactory(nullptr);
  AddProjectPanel::SetImportRunner(nullptr);
  ProjectsPanel::SetItemsPanelFactory(nullptr);
  ProjectsPanel::SetNewItemPanelFactory(nullptr);
  ProjectsPanel::SetPreviewPanelFactory(nullptr);
  IProjectManager::SetInstance(nullptr);
  testsupport::CloseProjectStore();
  testsupport::RemoveFakeServices();
}

void HomeFixture::MakeProjects(const std::vector<std::string>& names) {
  // A failed assertion leaves only this function; the calling test runs on.
  for (const auto& name : names) ASSERT_TRUE(Manager().AddProject(name)) << name;
  Manager().UnloadProject();
}

std::vector<std::string> HomeFixture::MapNames() {
  std::vector<std::string> names;
  for (const auto& [id, preview] : Manager().ProjectMap()) names.push_back(preview->Name);
  return names;
}

void HomeFixture::OpenBar() {
  host = FlatUIRoot::Create(surface);
  surface.Open();
  bar = MainBar::Create();
  MainBar::SetInstance(bar);
  host->FlatUI->AddChild(bar);
}

std::shared_ptr<ProjectsPanel> HomeFixture::OpenProjectsPanel() {
  if (!bar) {
    OpenBar();
    // The bar opens the projects panel by itself while there are projects.
    if (auto panel = OpenPanel<ProjectsPanel>()) return panel;
  }
  // Reached when the bar was already there or opened with a different panel.
  bar->OpenSubPanel("PROJECTS");
  return OpenPanel<ProjectsPanel>();
}

std::shared_ptr<AddProjectPanel> HomeFixture::OpenAddProjectPanel() {
  if (!bar) {
    OpenBar();
    if (auto panel = OpenPanel<AddProjectPanel>()) return panel;
  }
  bar->OpenSubPanel("ADD PROJECT");
  return OpenPanel<AddProjectPanel>();
}

void HomeFixture::Click(const FlatUIObjectPtr& widget, int x, int y) {
  // Window position of the point: a widget at 100, 40 with the default offset is hit at 105, 45.
  const int hx = widget->AbsoluteLeft() + x, hy = widget->AbsoluteTop() + y;
  surface.MouseMove(hx, hy);
  surface.MouseDown(hx, hy);
  surface.MouseUp(hx, hy);
}

void HomeFixture::Type(const std::string& keys) {
  // Sends one key per byte, so it suits ASCII text only.
  for (char c : keys) surface.KeyDown(std::string(1, c));
}

void HomeFixture::Drop(const FlatUIObjectPtr& widget, plat::DragItem& item) {
  const int hx = widget->AbsoluteLeft() + 5, hy = widget->AbsoluteTop() + 5;
  surface.DragOver(hx, hy, item);
  surface.Drop(hx, hy, item);
}

fs::path HomeFixture::PhotoFolder(const std::string& hint, const std::vector<std::string>& photos) {
  const fs::path folder = testsupport::FreshFolder(hint);
  // copy_file does not overwrite, so a photo listed twice throws.
  for (const auto& photo : photos) fs::copy_file(testsupport::Photo(photo), folder / photo);
  return folder;
}
