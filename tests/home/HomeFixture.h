#pragma once
// The project home's panels on the real project store: a fresh projects folder, manual
// timers, scripted message boxes and folder dialog, a fake window surface with the
// navigation bar making the home panels, and a recording import runner.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "home/AddProjectPanel.h"
#include "home/ProjectsPanel.h"
#include "platform/DialogsFake.h"
#include "platform/FakeHostSurface.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUIRoot.h"

class HomeFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProjectManager& Manager() { return *ProjectManager::Instance(); }
  std::filesystem::path Folder() const { return mFolder; }
  std::filesystem::path FileOf(const std::string& name) const { return mFolder / (name + ".ksd"); }
  // Creates the projects in order, so the last is the most recent; none stays open.
  void MakeProjects(const std::vector<std::string>& names);
  // The names of the project map's previews, in map order.
  std::vector<std::string> MapNames();

  // Puts the navigation bar in the window; it opens its first panel.
  void OpenBar();
  std::shared_ptr<ProjectsPanel> OpenProjectsPanel();
  std::shared_ptr<AddProjectPanel> OpenAddProjectPanel();
  // The open panel of the bar as that class; null when another is open.
  template <typename Panel>
  std::shared_ptr<Panel> OpenPanel() const {
    return std::dynamic_pointer_cast<Panel>(bar->OpenPanel());
  }

  // Input at a widget's own coordinates, through the window.
  void Click(const FlatUIObjectPtr& widget, int x = 5, int y = 5);
  void Type(const std::string& keys);
  void Drop(const FlatUIObjectPtr& widget, plat::DragItem& item);

  // A folder of copies of the named test photographs.
  std::filesystem::path PhotoFolder(const std::string& hint,
                                    const std::vector<std::string>& photos);

  std::shared_ptr<plat::ManualTimerService> clock;
  std::shared_ptr<plat::MessageBoxFake> messages;
  std::shared_ptr<plat::DialogsFake> dialogs;
  plat::FakeHostSurface surface{1200, 800};
  std::shared_ptr<FlatUIRoot> host;
  MainBarPtr bar;

  // Every import run's items; the runner answers cancelImport.
  std::vector<std::vector<std::filesystem::path>> imports;
  bool cancelImport = false;

 private:
  std::filesystem::path mFolder;
};
