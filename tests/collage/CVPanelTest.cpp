// The collage's name panel as the navigation bar opens it from COLLAGE, on a real project
// store with one collage: its captions, and what Save, Cancel and the bar opening another
// panel store as the collage's name.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collage/CVPanel.h"
#include "collage/Collage.h"
#include "common/FakeServices.h"
#include "common/SqlTestSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "shell/ModuleManager.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextField.h"

namespace {

// A project "Trip" with one collage named "Summer", loaded, and the bar of a fake window
// that makes the name panel for COLLAGE (placeholders for the other panels).
class CVPanelTest : public ::testing::Test {
 public:
  void SetUp() override {
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    DatabaseManager::SetTemplateFile(std::filesystem::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
    testsupport::InstallFakeServices();
    DatabaseManager::Instance()->SetProjectDataFolder(testsupport::FreshFolder("projects"));
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
    ProjectRecords::Register();
    Collage::Register();
    ModuleManager::ResetInstance();
    ProjectManager::ResetInstance();
    IProjectManager::SetInstance(ProjectManager::Instance());
    MainBar::SetPanelFactory([](const std::string& panelClass, GlobalDefs::EnumSubProjects) {
      return panelClass == "CVPanel" ? CVPanel::Create() : nullptr;
    });
    ProjectManager& manager = *ProjectManager::Instance();
    ASSERT_TRUE(manager.AddProject("Trip"));
    manager.AddSubProject(GlobalDefs::EnumSubProjects::Collage);
    mCollage = manager.CurrentCollage();
    ASSERT_TRUE(mCollage);

    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mBar = MainBar::Create();
    MainBar::SetInstance(mBar);
    mHost->FlatUI->AddChild(mBar);
    AppServices::GetEventManager()->FireEvent(
        std::make_shared<SubProjectLoadedEvent>(GlobalDefs::EnumSubProjects::Collage));
  }
  void TearDown() override {
    if (mHost) mHost->FlatUI->ClearChildren();
    mCollage.reset();
    mBar.reset();
    MainBar::SetInstance(nullptr);
    MainBar::SetPanelFactory(nullptr);
    IProjectManager::SetInstance(nullptr);
    ProjectManager::ResetInstance();
    PersistenceManager::SetFirstSaveHook(nullptr);
    PersistenceManager::SetDatabaseProvider(nullptr);
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    DatabaseManager::SetTemplateFile({});
    testsupport::RemoveFakeServices();
  }

  // Presses the bar's COLLAGE button, as the user opens the panel.
  std::shared_ptr<CVPanel> OpenPanel() {
    MainButtonPtr button = Button("COLLAGE");
    EXPECT_TRUE(button);
    if (!button) return nullptr;
    Click(button, 30, 30);
    return std::dynamic_pointer_cast<CVPanel>(mBar->OpenPanel());
  }
  MainButtonPtr Button(const std::string& caption) const {
    for (const auto* list : {&mBar->MenuButtons(), &mBar->SubMenuButtons()})
      for (const auto& b : *list)
        if (b->BtnTxt == caption) return b;
    return nullptr;
  }
  void Click(const FlatUIObjectPtr& widget, int x = 5, int y = 5) {
    const int hx = widget->AbsoluteLeft() + x, hy = widget->AbsoluteTop() + y;
    mSurface.MouseMove(hx, hy);
    mSurface.MouseDown(hx, hy);
    mSurface.MouseUp(hx, hy);
  }
  // Replaces the field's text by typing, as the user does.
  void Retype(CVPanel& panel, const std::string& text) {
    Click(panel.NameField());
    const std::size_t length = panel.NameField()->Text.size();
    for (std::size_t i = 0; i < length; ++i) mSurface.KeyDown(std::string(1, plat::KeyCode::Right));
    for (std::size_t i = 0; i < length; ++i)
      mSurface.KeyDown(std::string(1, plat::KeyCode::Backspace));
    for (char c : text) mSurface.KeyDown(std::string(1, c));
  }
  std::vector<std::string> StoredName() const {
    return testsupport::ColumnOf(
        ProjectManager::Instance()->ProjectDbFile(), DatabaseKeys::ProjectKey(),
        "SELECT Name FROM ProjectItem WHERE Id = '" + mCollage->Id->GuidString() + "'");
  }
  ProjectPreviewPtr MapEntry() const {
    const auto& map = ProjectManager::Instance()->ProjectMap();
    return map.empty() ? nullptr : map.front().second;
  }

  plat::FakeHostSurface mSurface{1400, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  MainBarPtr mBar;
  ProjectItemPtr mCollage;
};

TEST_F(CVPanelTest, ThePanelNamesTheCurrentCollageUnderTheCollageCaptions) {
  mCollage->Name = "Summer";
  auto panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Left(), 72);
  EXPECT_EQ(panel->Width(), 250);
  EXPECT_EQ(panel->Header()->Text(), "Colvane");
  EXPECT_EQ(panel->NameLabel()->Text(), "Collage Name");
  EXPECT_EQ(panel->NameField()->Text, "Summer");
}

TEST_F(CVPanelTest, SaveAndAnotherPanelStoreTheNameAsTypedAndCancelDiscardsIt) {
  struct Case {
    const char* name;
    const char* typed;
    std::function<void(CVPanelTest&, CVPanel&)> close;
    const char* stored;  // the collage's name in the project file afterwards
    bool mapRebuilt;
    const char* openPanel;  // the bar's panel afterwards; null: not asked
  };
  // Far longer than the field shows: the whole name is kept, as typed.
  const std::string longName = "Summer at the lake with the whole family, " + std::string(260, 'x');
  const Case cases[] = {
      {"Save", "Beach Day", [](CVPanelTest& t, CVPanel& p) { t.Click(p.SaveButton()); },
       "Beach Day", true, "ImageBrowserPanel"},
      {"Save keeps quotes and slashes", "Ann's \"best\" / ../50%",
       [](CVPanelTest& t, CVPanel& p) { t.Click(p.SaveButton()); }, "Ann's \"best\" / ../50%", true,
       "ImageBrowserPanel"},
      {"Save keeps a long name whole", longName.c_str(),
       [](CVPanelTest& t, CVPanel& p) { t.Click(p.SaveButton()); }, longName.c_str(), true,
       "ImageBrowserPanel"},
      {"another panel", "Beach Day",
       [](CVPanelTest& t, CVPanel&) { t.mBar->OpenSubPanel("IMAGES"); }, "Beach Day", true,
       "ImageBrowserPanel"},
      {"Cancel", "Beach Day", [](CVPanelTest& t, CVPanel& p) { t.Click(p.CancelButton()); },
       "Summer", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mCollage->Name = "Summer";
    mCollage->Save(false);
    mBar->CloseSubPanels();
    ProjectManager::Instance()->UpdateProjectMap(ProjectManager::Instance()->CurrentProject());
    const ProjectPreviewPtr entry = MapEntry();
    ASSERT_TRUE(entry);

    auto panel = OpenPanel();
    ASSERT_TRUE(panel);
    Retype(*panel, c.typed);
    c.close(*this, *panel);

    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_EQ(StoredName(), std::vector<std::string>{c.stored});
    EXPECT_EQ(mCollage->Name, c.stored);
    EXPECT_EQ(MapEntry() != entry, c.mapRebuilt);
    if (c.openPanel) {
      EXPECT_EQ(mBar->OpenPanelClass(), c.openPanel);
    }
    EXPECT_FALSE(Button("COLLAGE")->Active());
  }
}

}  // namespace
