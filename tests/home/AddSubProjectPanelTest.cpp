/*
 * Drives the new-item panel that opens beside the projects panel, from the layout of its module
 * buttons to what each press does to the project, the bar and the active module. MakeProjects sets
 * up the project files, the projects panel then supplies the new-item panel as its mSubPanel, and
 * simulated clicks do the rest. The first three buttons create an item and close the panels, while
 * the fourth opens a teaser and loads no project. Panels are held by shared pointer so that a null
 * Parent can still be read after they have left the tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "ItemPanelsFixture.h"
#include "persistence/SqlConnection.h"
#include "shell/ModuleManager.h"
#include "shell/Pictures.h"

using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AddSubProjectPanelTest : public ItemPanelsFixture {
 protected:
  // Copies the captions in button order into a plain list, so one matcher checks texts, order and
  // count together.
  static std::vector<std::string> Captions(const AddSubProjectPanel& panel) {
    std::vector<std::string> captions;
    for (const auto& button : panel.Buttons()) captions.push_back(button->BtnTxt);
    return captions;
  }
  // Reads the state of every button at once, so a check shows that the pressed one is active and
  // that the others are not.
  static std::vector<bool> Active(const AddSubProjectPanel& panel) {
    std::vector<bool> active;
    for (const auto& button : panel.Buttons()) active.push_back(button->Active());
    return active;
  }
  // The most recent project without items gets its new-item panel as the projects open.
  std::shared_ptr<AddSubProjectPanel> OpenedNewItemPanel() {
    // The result is null both when the projects panel is not open and when its sub-panel is of
    // another class, so callers assert on it before use.
    auto projects = OpenProjectsPanel();
    return projects ? std::dynamic_pointer_cast<AddSubProjectPanel>(projects->mSubPanel) : nullptr;
  }
};

}  // namespace

TEST_F(AddSubProjectPanelTest, TheModuleButtonsStandBelowTheTitleInTheirOrder) {
  MakeProjects({"Fresh"});
  auto panel = OpenedNewItemPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Parent(), bar);
  // The bar and the projects panel both lie to the left, so their two widths add up to this
  // panel's left edge.
  EXPECT_EQ(panel->Left(), MainBar::kWidth + NavPanelBase::kWidth);
  EXPECT_EQ(panel->Header()->Text(), "New Item");
  EXPECT_THAT(Captions(*panel), ElementsAre("Pagora", "Image Stampra", "Colvane", "Wallvia"));
  const plat::PicturePtr pictures[] = {Pictures::PGIcon(), Pictures::SMIcon(), Pictures::CVIcon(),
                                       Pictures::WVIcon()};
  for (size_t i = 0; i < panel->Buttons().size(); ++i) {
    const auto& button = panel->Buttons()[i];
    SCOPED_TRACE(button->BtnTxt);
    // The title takes the first 72 pixels, so button 0 starts at 72 and button 3 at 288.
    EXPECT_EQ(button->Top(), 72 * static_cast<int>(i + 1));
    EXPECT_EQ(button->Height(), 72);
    EXPECT_EQ(button->BtnPic, pictures[i]);
    EXPECT_FALSE(button->AllowDelete);
    EXPECT_FALSE(button->AllowDuplicate);
  }
}

TEST_F(AddSubProjectPanelTest, ChoosingAModuleCreatesAndOpensANewItemOfItsKind) {
  struct Case {
    size_t button;
    EnumSubProjects kind;
    EnumModuleView module;
    const char* item;
    const char* sidePanel;  // the bar's open panel afterwards
  } cases[] = {
      {0, EnumSubProjects::Album, EnumModuleView::AlbumDesigner, "Album 1", "PGPanel"},
      {1, EnumSubProjects::Branding, EnumModuleView::Branding, "Stampra 1", ""},
      {2, EnumSubProjects::Collage, EnumModuleView::Collage, "Collage 1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The button number goes into both project names, as in "Fresh 1" and "Other 1", so a round
    // never meets the projects of an earlier one and its project starts without items.
    const std::string name = std::string("Fresh ") + std::to_string(c.button);
    MakeProjects({"Other " + std::to_string(c.button), name});
    // Another project is loaded first, so the check on the current project's name proves that the
    // click switched to the panel's own project.
    Open("Other " + std::to_string(c.button));
    auto panel = OpenNewItemPanel(name);
    ASSERT_TRUE(panel);
    // Fetched before the click, because the click takes the projects panel out of the tree and its
    // parent is checked afterwards.
    auto projects = Projects();

    Click(panel->Buttons()[c.button], 100, 30);
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_EQ(projects->Parent(), nullptr);
    ASSERT_TRUE(Manager().CurrentProject());
    EXPECT_EQ(Manager().CurrentProject()->ProjectName(), name);
    EXPECT_THAT(ItemNames(name), ElementsAre(c.item));
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), c.module);
    EXPECT_EQ(bar->OpenPanelClass(), c.sidePanel);
    EXPECT_FALSE(bar->MenuButtons()[0]->Active());  // PROJECTS is closed
    // Unloads the project so that the next round does not start with this one still current.
    Manager().UnloadProject();
  }
}

TEST_F(AddSubProjectPanelTest, TheGalleryButtonOpensTheTeaserInsteadOfAnItem) {
  MakeProjects({"Fresh"});
  auto panel = OpenedNewItemPanel();
  ASSERT_TRUE(panel);
  auto gallery = panel->Buttons()[3];

  Click(gallery, 100, 30);
  EXPECT_THAT(Active(*panel), ElementsAre(false, false, false, true));
  auto teaser = panel->Teaser();
  ASSERT_TRUE(teaser);
  EXPECT_EQ(teaser->Parent(), host->FlatUI);
  EXPECT_EQ(teaser->Left(), panel->AbsoluteLeft() + panel->Width());
  // The teaser fills the rest of the 1200 pixel wide window, from the panel's right edge to the
  // window's.
  EXPECT_EQ(teaser->Width(), 1200 - teaser->Left());
  EXPECT_EQ(teaser->Height(), 800);
  EXPECT_EQ(teaser->LinkUrl(), AddSubProjectPanel::GalleryPageAddress());
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_THAT(ItemNames("Fresh"), IsEmpty());

  // Pressed again, it replaces the teaser.
  Click(gallery, 100, 30);
  ASSERT_TRUE(panel->Teaser());
  // The first teaser is still held here, so its address cannot be reused and differing pointers do
  // mean a new object.
  EXPECT_NE(panel->Teaser(), teaser);
  EXPECT_EQ(teaser->Parent(), nullptr);
  EXPECT_THAT(Active(*panel), ElementsAre(false, false, false, true));
}

TEST_F(AddSubProjectPanelTest, AnotherChoiceOrAnotherProjectClosesTheTeaser) {
  MakeProjects({"Second", "Fresh"});
  auto panel = OpenedNewItemPanel();
  ASSERT_TRUE(panel);
  Click(panel->Buttons()[3], 100, 30);
  auto teaser = panel->Teaser();
  ASSERT_TRUE(teaser);

  // Another project's row: the new-item panel goes, and its teaser with it.
  auto projects = OpenProjectsPanel();
  ASSERT_TRUE(projects);
  auto fresh = std::dynamic_pointer_cast<AddSubProjectPanel>(projects->mSubPanel);
  ASSERT_TRUE(fresh);
  Click(fresh->Buttons()[3], 100, 30);
  teaser = fresh->Teaser();
  ASSERT_TRUE(teaser);
  // Rows run from the newest project to the oldest: "Fresh" was made last and has row 0, so row 1
  // is "Second".
  Click(projects->Rows()[1]);
  EXPECT_EQ(fresh->Parent(), nullptr);
  EXPECT_EQ(teaser->Parent(), nullptr);

  // Another module button: the teaser closes before the item is made.
  auto second = std::dynamic_pointer_cast<AddSubProjectPanel>(projects->mSubPanel);
  // The sub-panel is read again after the row click, since the one in fresh has been replaced by
  // the panel for "Second".
  ASSERT_TRUE(second);
  Click(second->Buttons()[3], 100, 30);
  teaser = second->Teaser();
  ASSERT_TRUE(teaser);
  Click(second->Buttons()[2], 100, 30);
  EXPECT_EQ(teaser->Parent(), nullptr);
  EXPECT_EQ(second->Teaser(), nullptr);
  EXPECT_THAT(ItemNames("Second"), ElementsAre("Collage 1"));
}

TEST_F(AddSubProjectPanelTest, AProjectThatCannotBeOpenedGetsNoItemAndThePanelsStayClosed) {
  MakeProjects({"Broken"});
  auto panel = OpenedNewItemPanel();
  ASSERT_TRUE(panel);
  // Cached handles are given up before the file is overwritten. The braces around the stream then
  // close it, so the new contents are written out before the click tries to open the project.
  SqlConnection::ReleaseCachedHandles();
  { std::ofstream(FileOf("Broken"), std::ios::trunc) << "not a database"; }

  Click(panel->Buttons()[0], 100, 30);
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_EQ(bar->OpenPanel(), nullptr);
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), EnumModuleView::ProjectHome);
  EXPECT_EQ(Manager().SubProjectMap()[0].size(), 0u);
}
