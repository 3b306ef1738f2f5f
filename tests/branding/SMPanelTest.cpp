// The branded-image collection panel as the navigation bar opens it from STAMPRA, on a real
// project store with one branding batch: its fields, and every way it closes (Save, Cancel,
// the bar opening another panel) with what each stores, the project map and the bar's
// buttons afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "branding/SMPanel.h"
#include "branding/Stampra.h"
#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "common/SqlTestSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextField.h"

namespace {

// A project "Trip" with one branding batch, loaded, and the bar of a fake window that makes
// the collection panel for STAMPRA (placeholders for the other panels).
class SMPanelTest : public ::testing::Test {
 public:
  void SetUp() override {
    testsupport::ResetProjectStore();
    testsupport::InstallFakeServices();
    testsupport::OpenProjectStore();
    IProjectManager::SetInstance(ProjectManager::Instance());
    MainBar::SetPanelFactory([](const std::string& panelClass, GlobalDefs::EnumSubProjects) {
      return panelClass == "SMPanel" ? SMPanel::Create() : nullptr;
    });
    ProjectManager& manager = *ProjectManager::Instance();
    ASSERT_TRUE(manager.AddProject("Trip"));
    manager.AddSubProject(GlobalDefs::EnumSubProjects::Branding);
    mBatch = manager.CurrentStampra();
    ASSERT_TRUE(mBatch);
    mBatch->Name = "Wedding";
    mBatch->Save(false);

    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mBar = MainBar::Create();
    MainBar::SetInstance(mBar);
    mHost->FlatUI->AddChild(mBar);
    AppServices::GetEventManager()->FireEvent(
        std::make_shared<SubProjectLoadedEvent>(GlobalDefs::EnumSubProjects::Branding));
  }
  void TearDown() override {
    if (mHost) mHost->FlatUI->ClearChildren();
    mBatch.reset();
    mBar.reset();
    MainBar::SetInstance(nullptr);
    MainBar::SetPanelFactory(nullptr);
    IProjectManager::SetInstance(nullptr);
    testsupport::CloseProjectStore();
    testsupport::RemoveFakeServices();
  }

  // Presses the bar's STAMPRA button, as the user opens the panel.
  std::shared_ptr<SMPanel> OpenPanel() {
    MainButtonPtr button = Button("STAMPRA");
    EXPECT_TRUE(button);
    if (!button) return nullptr;
    Click(button, 30, 30);
    return std::dynamic_pointer_cast<SMPanel>(mBar->OpenPanel());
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
  void Retype(SMPanel& panel, const std::string& text) {
    Click(panel.NameField());
    Type(std::string(panel.NameField()->Text.size(), plat::KeyCode::Right));
    Type(std::string(panel.NameField()->Text.size(), plat::KeyCode::Backspace));
    Type(text);
  }
  std::vector<std::string> StoredName() const {
    return testsupport::ColumnOf(
        ProjectManager::Instance()->ProjectDbFile(), DatabaseKeys::ProjectKey(),
        "SELECT Name FROM ProjectItem WHERE Id = '" + mBatch->Id->GuidString() + "'");
  }
  ProjectPreviewPtr MapEntry() const {
    const auto& map = ProjectManager::Instance()->ProjectMap();
    return map.empty() ? nullptr : map.front().second;
  }

  plat::FakeHostSurface mSurface{1400, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  MainBarPtr mBar;
  ProjectItemPtr mBatch;
};

TEST_F(SMPanelTest, ThePanelShowsTheBatchsNameUnderItsHeaderOverTwoBands) {
  auto panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Width(), 250);
  EXPECT_EQ(panel->Header()->Text(), "Image Stampra");
  EXPECT_EQ(panel->NameLabel()->Text(), "Collection Name");
  EXPECT_EQ(panel->NameField()->Text, "Wedding");
  EXPECT_EQ(panel->CancelButton()->Text(), "Cancel");
  EXPECT_EQ(panel->SaveButton()->Text(), "Save");
  EXPECT_EQ(panel->SaveButton()->Left(), 160);
  EXPECT_EQ(panel->SaveButton()->Top(), 140);
  mSurface.PaintAreas({});
  const auto& screen = *mSurface.Screen();
  const int x = panel->AbsoluteLeft() + 245;  // right of every child
  EXPECT_EQ(screen.Pixel(x, panel->AbsoluteTop() + 70), plat::Color(0x272C33u));
  EXPECT_EQ(screen.Pixel(x, panel->AbsoluteTop() + 73), plat::Color(0x484F5Au));
  EXPECT_EQ(screen.Pixel(x, panel->AbsoluteTop() + 700), plat::Color(0x484F5Au));
}

TEST_F(SMPanelTest, OnlyCancelDiscardsATypedNameAndNoButtonStaysHighlighted) {
  struct Case {
    const char* name;
    const char* typed;  // null: the field is left alone
    std::function<void(SMPanelTest&, SMPanel&)> close;
    const char* stored;  // the name in the project file afterwards
    bool mapRebuilt;
    const char* openPanel;  // the bar's panel afterwards; null: not asked
  };
  const Case cases[] = {
      {"Save after typing", "Beach Day",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); }, "Beach Day", true,
       "ImageBrowserPanel"},
      {"Save without typing", nullptr, [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); },
       "Wedding", true, "ImageBrowserPanel"},
      {"Save of an empty name", "", [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); }, "",
       true, "ImageBrowserPanel"},
      {"Save keeps quotes and slashes", "Ann's \"best\" / ../50%",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); }, "Ann's \"best\" / ../50%", true,
       "ImageBrowserPanel"},
      {"another panel after typing", "Beach Day",
       [](SMPanelTest& t, SMPanel&) { t.mBar->OpenSubPanel("IMAGES"); }, "Beach Day", true,
       "ImageBrowserPanel"},
      {"Cancel after typing", "Beach Day",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.CancelButton()); }, "Wedding", false, nullptr},
      {"its button again, untouched", nullptr,
       [](SMPanelTest& t, SMPanel&) { t.Click(t.Button("STAMPRA"), 30, 30); }, "Wedding", false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mBatch->Name = "Wedding";
    mBatch->Save(false);
    mBar->CloseSubPanels();
    ProjectManager::Instance()->UpdateProjectMap(ProjectManager::Instance()->CurrentProject());
    const ProjectPreviewPtr entry = MapEntry();
    ASSERT_TRUE(entry);

    auto panel = OpenPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"STAMPRA"});
    if (c.typed) Retype(*panel, c.typed);
    c.close(*this, *panel);

    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_EQ(StoredName(), std::vector<std::string>{c.stored});
    EXPECT_EQ(mBatch->Name, c.stored);
    EXPECT_EQ(MapEntry() != entry, c.mapRebuilt);
    if (c.openPanel) {
      EXPECT_EQ(mBar->OpenPanelClass(), c.openPanel);
    }
    EXPECT_FALSE(Button("STAMPRA")->Active());
  }
}

}  // namespace
