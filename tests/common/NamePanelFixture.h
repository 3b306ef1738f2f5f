#pragma once
// A module's name panel as the navigation bar opens it, on a real project store with one
// sub-project of that module loaded (header only: the test executables that use it link
// the module layers). Panel is the panel class; the derived fixture names the module, its
// bar button and the panel's class name, and reads the sub-project the module made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "common/SqlTestSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/ModuleViews.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextField.h"

namespace testsupport {

template <class Panel>
class NamePanelFixture : public ::testing::Test {
 protected:
  NamePanelFixture(GlobalDefs::EnumSubProjects module, std::string caption, std::string panelClass)
      : mModule(module), mCaption(std::move(caption)), mPanelClass(std::move(panelClass)) {}

  // The sub-project the module made current after it was added.
  virtual ProjectItemPtr CurrentItem(ProjectManager& manager) const = 0;

 public:
  void SetUp() override {
    ResetProjectStore();
    InstallFakeServices();
    OpenProjectStore();
    IProjectManager::SetInstance(ProjectManager::Instance());
    MainBar::SetPanelFactory(
        [panelClass = mPanelClass](const std::string& asked, GlobalDefs::EnumSubProjects) {
          return asked == panelClass ? Panel::Create() : nullptr;
        });
    ProjectManager& manager = *ProjectManager::Instance();
    ASSERT_TRUE(manager.AddProject("Trip"));
    manager.AddSubProject(mModule);
    mItem = CurrentItem(manager);
    ASSERT_TRUE(mItem);

    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mBar = MainBar::Create();
    MainBar::SetInstance(mBar);
    mHost->FlatUI->AddChild(mBar);
    AppServices::GetEventManager()->FireEvent(std::make_shared<SubProjectLoadedEvent>(mModule));
  }
  void TearDown() override {
    if (mHost) mHost->FlatUI->ClearChildren();
    mItem.reset();
    mBar.reset();
    MainBar::SetInstance(nullptr);
    MainBar::SetPanelFactory(nullptr);
    IProjectManager::SetInstance(nullptr);
    CloseProjectStore();
    RemoveFakeServices();
  }

  // Presses the module's bar button, as the user opens the panel.
  std::shared_ptr<Panel> OpenPanel() {
    MainButtonPtr button = Button(mCaption);
    EXPECT_TRUE(button);
    if (!button) return nullptr;
    Click(button, 30, 30);
    return std::dynamic_pointer_cast<Panel>(mBar->OpenPanel());
  }
  MainButtonPtr Button(const std::string& caption) const {
    for (const auto* list : {&mBar->MenuButtons(), &mBar->SubMenuButtons()})
      for (const auto& b : *list)
        if (b->BtnTxt == caption) return b;
    return nullptr;
  }
  std::vector<std::string> Highlighted() const {
    std::vector<std::string> captions;
    for (const auto* list : {&mBar->MenuButtons(), &mBar->SubMenuButtons()})
      for (const auto& b : *list)
        if (b->Active()) captions.push_back(b->BtnTxt);
    return captions;
  }
  void Click(const FlatUIObjectPtr& widget, int x = 5, int y = 5) {
    const int hx = widget->AbsoluteLeft() + x, hy = widget->AbsoluteTop() + y;
    mSurface.MouseMove(hx, hy);
    mSurface.MouseDown(hx, hy);
    mSurface.MouseUp(hx, hy);
  }
  void Type(const std::string& keys) {
    for (char c : keys) mSurface.KeyDown(std::string(1, c));
  }
  // Replaces the field's text by typing, as the user does.
  void Retype(Panel& panel, const std::string& text) {
    Click(panel.NameField());
    Type(std::string(panel.NameField()->Text.size(), plat::KeyCode::Right));
    Type(std::string(panel.NameField()->Text.size(), plat::KeyCode::Backspace));
    Type(text);
  }
  // The sub-project's name as the project file holds it.
  std::vector<std::string> StoredName() const {
    return ColumnOf(ProjectManager::Instance()->ProjectDbFile(), DatabaseKeys::ProjectKey(),
                    "SELECT Name FROM ProjectItem WHERE Id = '" + mItem->Id->GuidString() + "'");
  }
  // What every way of closing the panel leaves: the panel gone, the name stored as given,
  // the project map rebuilt or not, the bar's open panel (null: not asked) and its button idle.
  void ExpectClosed(const Panel& panel, const std::string& stored, bool mapRebuilt,
                    const ProjectPreviewPtr& entryBefore, const char* openPanel) {
    EXPECT_EQ(panel.Parent(), nullptr);
    EXPECT_EQ(StoredName(), std::vector<std::string>{stored});
    EXPECT_EQ(mItem->Name, stored);
    EXPECT_EQ(MapEntry() != entryBefore, mapRebuilt);
    if (openPanel) {
      EXPECT_EQ(mBar->OpenPanelClass(), openPanel);
    }
    EXPECT_FALSE(Button(mCaption)->Active());
  }
  ProjectPreviewPtr MapEntry() const {
    const auto& map = ProjectManager::Instance()->ProjectMap();
    return map.empty() ? nullptr : map.front().second;
  }

  const GlobalDefs::EnumSubProjects mModule;
  const std::string mCaption;     // the module's bar button
  const std::string mPanelClass;  // the class name the bar asks the factory for
  plat::FakeHostSurface mSurface{1400, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  MainBarPtr mBar;
  ProjectItemPtr mItem;
};

}  // namespace testsupport
