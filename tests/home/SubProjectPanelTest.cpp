#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>

#include "ItemPanelsFixture.h"
#include "database/DatabaseKeys.h"
#include "foundation/Theme.h"
#include "persistence/SqlConnection.h"
#include "projects/History.h"
#include "shell/ModuleManager.h"
#include "shell/Pictures.h"

namespace fs = std::filesystem;
using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SubProjectPanelTest : public ItemPanelsFixture {
 protected:
  static std::vector<std::string> Captions(const SubProjectPanel& panel) {
    std::vector<std::string> captions;
    for (const auto& row : panel.Rows()) captions.push_back(row->BtnTxt);
    return captions;
  }
  static std::vector<int> Tops(const SubProjectPanel& panel) {
    std::vector<int> tops;
    for (const auto& row : panel.Rows()) tops.push_back(row->Top());
    return tops;
  }
  // The project, which has albums, opened on its first one with one undo point, as the
  // album's view leaves it.
  ProjectItemPtr OpenAlbumWithAnUndoPoint(const std::string& project) {
    Open(project);
    Manager().LoadSubProject(Manager().SubProjectMap()[0].front());
    const ProjectItemPtr open = Manager().CurrentAlbum();
    History::Instance().Reset(open, false);
    History::Instance().TakeSnapshot("");
    return open;
  }
  std::vector<std::string> ButtonCaptions() const {
    std::vector<std::string> captions;
    for (const auto& button : bar->MenuButtons()) captions.push_back(button->BtnTxt);
    return captions;
  }
  void GiveAlbums(const std::string& project, int count) {
    AddItems(project, std::vector<EnumSubProjects>(count, EnumSubProjects::Album));
  }
};

}  // namespace

TEST_F(SubProjectPanelTest, EachKindHasItsPicture) {
  struct Case {
    int kind;
    plat::PicturePtr picture;
  } cases[] = {
      {0, Pictures::PGIcon()}, {1, Pictures::CVIcon()}, {2, Pictures::SMIcon()},
      {6, Pictures::WVIcon()}, {3, Pictures::KDIcon()}, {-1, Pictures::KDIcon()},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.picture) << c.kind;
    EXPECT_EQ(SubProjectPanel::PictureFor(static_cast<EnumSubProjects>(c.kind)), c.picture)
        << c.kind;
  }
}

TEST_F(SubProjectPanelTest, RowsListTheItemsLastFirstWithTheirKindsPictureAndMenu) {
  MakeProjects({"Trip"});
  AddItems("Trip", {EnumSubProjects::Album, EnumSubProjects::Collage, EnumSubProjects::Branding,
                    EnumSubProjects::CanvasPrint});
  ASSERT_THAT(ItemNames("Trip"), ElementsAre("Album 1", "Collage 1", "Stampra 1", "Gallery 1"));
  auto panel = OpenItemsPanel("Trip");
  ASSERT_TRUE(panel);

  EXPECT_THAT(Captions(*panel), ElementsAre("Gallery 1", "Stampra 1", "Collage 1", "Album 1"));
  EXPECT_THAT(Tops(*panel), ElementsAre(0, 36, 72, 108));
  const EnumSubProjects kinds[] = {EnumSubProjects::CanvasPrint, EnumSubProjects::Branding,
                                   EnumSubProjects::Collage, EnumSubProjects::Album};
  auto items = PreviewNamed("Trip")->SubProjects;
  for (size_t i = 0; i < panel->Rows().size(); ++i) {
    const auto& row = panel->Rows()[i];
    SCOPED_TRACE(row->BtnTxt);
    EXPECT_EQ(row->Parent(), panel->List());
    EXPECT_EQ(row->BtnPic, SubProjectPanel::PictureFor(kinds[i]));
    EXPECT_TRUE(row->AllowDelete);
    EXPECT_EQ(row->AllowDuplicate, kinds[i] == EnumSubProjects::Album);
    const auto* tag = std::any_cast<Guid>(&row->Tag);
    ASSERT_TRUE(tag);
    EXPECT_EQ(*tag, *items[items.size() - 1 - i]->Id);
  }

  ChooseFromMenu(panel->Rows()[3], "");
  EXPECT_THAT(surface.LastMenuTexts(), ElementsAre("Delete", "Duplicate"));
  ChooseFromMenu(panel->Rows()[1], "");
  EXPECT_THAT(surface.LastMenuTexts(), ElementsAre("Delete"));
}

TEST_F(SubProjectPanelTest, ThePanelLiesBesideTheProjectsPanelWithItsTitleAndAddRow) {
  MakeProjects({"Wedding"});
  GiveAlbums("Wedding", 1);
  auto panel = OpenItemsPanel("Wedding");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Parent(), Projects());
  EXPECT_EQ(panel->Left(), NavPanelBase::kWidth);
  EXPECT_EQ(panel->Width(), NavPanelBase::kWidth);
  EXPECT_EQ(panel->Height(), 800);
  EXPECT_EQ(panel->Header()->Text(), "Wedding");
  EXPECT_EQ(panel->AddRow()->Top(), 72);
  EXPECT_EQ(panel->AddRow()->Height(), 36);
  EXPECT_EQ(panel->List()->Top(), SubProjectPanel::kListTop);
  EXPECT_EQ(panel->List()->Height(), 800 - SubProjectPanel::kListTop);
  EXPECT_EQ(bar->HitArea(), MainBar::kWidth + 2 * NavPanelBase::kWidth);

  surface.PaintAreas({});
  const int x = panel->AbsoluteLeft();
  EXPECT_EQ(surface.Screen()->Pixel(x + 220, 10), GlobalDefs::Theme::NavMainBg);
  EXPECT_EQ(surface.Screen()->Pixel(x + 220, 400), GlobalDefs::Theme::NavSubProjBg);
  EXPECT_EQ(surface.Screen()->Pixel(x + 245, 80), GlobalDefs::Theme::NavProjBg);
  surface.MouseMove(x + 245, 80);
  EXPECT_EQ(panel->AddRow()->BackColor, GlobalDefs::Theme::NavNewProjHoverBg);
  surface.MouseMove(x + 245, 400);
  EXPECT_EQ(panel->AddRow()->BackColor, GlobalDefs::Theme::NavProjBg);
}

TEST_F(SubProjectPanelTest, TheScrollRangeIsTheRowsBeyondTheVisibleList) {
  struct Case {
    int items;
    int height;
    int maximum;
  } cases[] = {
      {20, 800, 28},  // 720 px of rows in a list of 692 px
      {3, 200, 16},   // 108 px in 92 px
      {3, 800, 0},
      {1, 144, 0},  // exactly as high as the list
  };
  MakeProjects({"Many"});
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.height) + " px");
    if (c.items > made) GiveAlbums("Many", c.items - made);
    made = std::max(made, c.items);
    surface.Resize(1200, c.height);
    // Fewer rows than made: a map entry that lists only the first ones.
    auto preview = PreviewNamed("Many");
    preview->UpdateSubProjects();
    preview->SubProjects.resize(c.items);
    auto panel = OpenItemsPanel("Many");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Rows().size(), static_cast<size_t>(c.items));
    const auto& scroll = panel->ListScrollBar();
    EXPECT_EQ(scroll->Maximum(), c.maximum);
    EXPECT_EQ(scroll->PageSize, c.height - SubProjectPanel::kListTop);
    EXPECT_EQ(scroll->Left(), NavPanelBase::kWidth - 10);
    EXPECT_EQ(scroll->Top(), SubProjectPanel::kListTop);
    EXPECT_EQ(scroll->Height(), c.height - SubProjectPanel::kListTop);
  }
}

TEST_F(SubProjectPanelTest, TheWheelScrollsTheRowsWithinTheRange) {
  MakeProjects({"Many"});
  GiveAlbums("Many", 20);
  auto panel = OpenItemsPanel("Many");
  ASSERT_TRUE(panel);
  const auto top = panel->Rows()[0];
  const int x = panel->AbsoluteLeft() + 50, y = SubProjectPanel::kListTop + 20;
  struct Step {
    int delta;
    int value;
  } steps[] = {{1, 6}, {100, 28}, {-3, 10}, {-1000, 0}};
  for (const Step& s : steps) {
    surface.MouseWheel(x, y, 0, s.delta);
    EXPECT_EQ(panel->ListScrollBar()->Value(), s.value) << s.delta;
    EXPECT_EQ(top->Top(), -s.value) << s.delta;
  }
}

TEST_F(SubProjectPanelTest, AClickClosesThePanelsAndOpensTheItemInItsModule) {
  MakeProjects({"Other", "Trip"});
  AddItems("Trip", {EnumSubProjects::Album, EnumSubProjects::Collage});
  Open("Other");
  auto panel = OpenItemsPanel("Trip");
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Collage 1", "Album 1"));
  panel->Rows()[0]->SetActive(true);

  Click(panel->Rows()[1]);
  EXPECT_EQ(bar->OpenPanel(), nullptr);
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_FALSE(panel->Rows()[0]->Active());
  ASSERT_TRUE(Manager().CurrentProject());
  EXPECT_EQ(Manager().CurrentProject()->ProjectName(), "Trip");
  ASSERT_TRUE(Manager().CurrentAlbum());
  EXPECT_EQ(Manager().CurrentAlbum()->Name, "Album 1");
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), EnumModuleView::AlbumDesigner);
}

TEST_F(SubProjectPanelTest, RowsAreToldApartByTheirItemNotTheirCaption) {
  MakeProjects({"Twins"});
  GiveAlbums("Twins", 2);
  // Two items that show the same caption, or captions that differ only in case.
  auto preview = PreviewNamed("Twins");
  auto first = std::dynamic_pointer_cast<ProjectItem>(preview->SubProjects[0]);
  auto second = std::dynamic_pointer_cast<ProjectItem>(preview->SubProjects[1]);
  first->Name = "Same";
  second->Name = "SAME";
  auto panel = OpenItemsPanel("Twins");
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("SAME", "Same"));

  // Deleting the top row deletes the item it stands for, not the first one named alike.
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(panel->Rows()[0], "Delete");
  ASSERT_EQ(PreviewNamed("Twins")->SubProjects.size(), 1u);
  EXPECT_EQ(*PreviewNamed("Twins")->SubProjects[0]->Id, *first->Id);
  ASSERT_EQ(panel->Rows().size(), 1u);

  // A click makes every other row inactive, whatever its caption.
  GiveAlbums("Twins", 1);
  preview = PreviewNamed("Twins");
  for (const auto& object : preview->SubProjects)
    std::dynamic_pointer_cast<ProjectItem>(object)->Name = "Same";
  panel = OpenItemsPanel("Twins");
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Same", "Same"));
  panel->Rows()[1]->SetActive(true);
  Click(panel->Rows()[0]);
  EXPECT_FALSE(panel->Rows()[1]->Active());
  ASSERT_TRUE(Manager().CurrentAlbum());
  EXPECT_EQ(*Manager().CurrentAlbum()->Id, *preview->SubProjects[1]->Id);
}

TEST_F(SubProjectPanelTest, CancellingAQuestionChangesNothing) {
  MakeProjects({"Many"});
  GiveAlbums("Many", 20);
  auto panel = OpenItemsPanel("Many");
  ASSERT_TRUE(panel);
  surface.MouseWheel(panel->AbsoluteLeft() + 50, SubProjectPanel::kListTop + 20, 0, 3);
  const auto rows = panel->Rows();
  for (const char* choice : {"Delete", "Duplicate"}) {
    SCOPED_TRACE(choice);
    messages->AnswerNext(plat::MessageBox::Answer::Cancel);
    ChooseFromMenu(panel->Rows()[19], choice);
    EXPECT_EQ(panel->Rows(), rows);
    EXPECT_EQ(panel->ListScrollBar()->Value(), 18);
    EXPECT_EQ(ItemNames("Many").size(), 20u);
  }
  ASSERT_EQ(messages->ShownBoxes().size(), 2u);
  EXPECT_EQ(messages->ShownBoxes()[0].text, "Delete Item: Album 1?");
  EXPECT_EQ(messages->ShownBoxes()[1].text, "Duplicate Item: Album 1?");
  for (const auto& box : messages->ShownBoxes()) {
    EXPECT_EQ(box.icon, plat::MessageBox::Icon::Warning);
    EXPECT_EQ(box.buttons, plat::MessageBox::Buttons::OkCancel);
    EXPECT_EQ(box.title, "");
  }
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
}

TEST_F(SubProjectPanelTest, DeletingReturnsToTheHomeAndKeepsTheImagesButtonOfTheOpenProject) {
  MakeProjects({"Trip"});
  AddItems("Trip", {EnumSubProjects::Album, EnumSubProjects::Collage});
  Open("Trip");
  Manager().LoadSubProject(Manager().SubProjectMap()[0].front());
  ASSERT_EQ(ModuleManager::Instance().ActiveModule(), EnumModuleView::AlbumDesigner);
  auto panel = OpenItemsPanel("Trip");
  ASSERT_TRUE(panel);
  ASSERT_THAT(ButtonCaptions(), ElementsAre("PROJECTS", "IMAGES"));

  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(panel->Rows()[1], "Delete");
  EXPECT_THAT(ItemNames("Trip"), ElementsAre("Collage 1"));
  EXPECT_THAT(Captions(*panel), ElementsAre("Collage 1"));
  EXPECT_EQ(Manager().CurrentAlbum(), nullptr);
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), EnumModuleView::ProjectHome);
  ASSERT_TRUE(Manager().CurrentProject());
  EXPECT_THAT(ButtonCaptions(), ElementsAre("PROJECTS", "IMAGES"));
  EXPECT_EQ(panel->Parent(), Projects());  // the panel stays open

  // The last item: only the add row is left and nothing scrolls.
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(panel->Rows()[0], "Delete");
  EXPECT_THAT(panel->Rows(), IsEmpty());
  EXPECT_EQ(panel->ListScrollBar()->Maximum(), 0);
  EXPECT_THAT(ItemNames("Trip"), IsEmpty());
  EXPECT_EQ(panel->Parent(), Projects());
}

TEST_F(SubProjectPanelTest, DuplicatingAnAlbumAddsTheCopyAndLeavesTheModuleAlone) {
  MakeProjects({"Trip"});
  GiveAlbums("Trip", 1);
  Open("Trip");
  Manager().LoadSubProject(Manager().SubProjectMap()[0].front());
  auto panel = OpenItemsPanel("Trip");
  ASSERT_TRUE(panel);

  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(panel->Rows()[0], "Duplicate");
  EXPECT_THAT(ItemNames("Trip"), ElementsAre("Album 1", "Album 1 - Copy"));
  EXPECT_THAT(Captions(*panel), ElementsAre("Album 1 - Copy", "Album 1"));
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), EnumModuleView::AlbumDesigner);
  EXPECT_THAT(ButtonCaptions(), ElementsAre("PROJECTS", "IMAGES"));
  ASSERT_TRUE(Manager().CurrentAlbum());
  EXPECT_EQ(Manager().CurrentAlbum()->Name, "Album 1");
}

// An item of the open project deleted or duplicated: the one question is the action's, the
// project is saved and stays open, and the item left open keeps its undo points.
TEST_F(SubProjectPanelTest, ChangingAnItemOfTheOpenProjectAsksOnceAndKeepsTheUndoHistory) {
  MakeProjects({"Trip"});
  AddItems("Trip", {EnumSubProjects::Album, EnumSubProjects::Album, EnumSubProjects::Album});
  const ProjectItemPtr open = OpenAlbumWithAnUndoPoint("Trip");
  ASSERT_TRUE(open);
  History& history = History::Instance();
  auto panel = OpenItemsPanel("Trip");
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Album 3", "Album 2", "Album 1"));

  for (const char* choice : {"Delete", "Duplicate"}) {
    SCOPED_TRACE(choice);
    const bool deleting = std::string(choice) == "Delete";
    const std::size_t asked = messages->ShownBoxes().size();
    // Not the open album, which a delete would close.
    const auto row = std::find_if(panel->Rows().begin(), panel->Rows().end(),
                                  [&](const auto& r) { return r->BtnTxt != open->Name; });
    ASSERT_NE(row, panel->Rows().end());
    const std::string caption = (*row)->BtnTxt;
    std::vector<std::string> items = ItemNames("Trip");
    if (deleting)
      std::erase(items, caption);
    else
      items.push_back(caption + " - Copy");
    messages->AnswerNext(plat::MessageBox::Answer::Ok);
    ChooseFromMenu(*row, choice);
    ASSERT_EQ(messages->ShownBoxes().size(), asked + 1);
    EXPECT_EQ(messages->ShownBoxes().back().text, std::string(choice) + " Item: " + caption + "?");
    EXPECT_THAT(ItemNames("Trip"), ::testing::UnorderedElementsAreArray(items));
    EXPECT_EQ(history.Subject, open);
    EXPECT_EQ(history.Snapshots().size(), 1u);
    EXPECT_EQ(Manager().CurrentAlbum(), open);
  }
  history.Reset(nullptr, false);
}

// The open album deleted from the home goes with its undo points: kept, their save at the
// next switch would store the album again.
TEST_F(SubProjectPanelTest, TheOpenItemDeletedFromTheHomeStaysDeletedAfterASwitch) {
  MakeProjects({"Trip", "Other"});
  AddItems("Trip", {EnumSubProjects::Album, EnumSubProjects::Album});
  const ProjectItemPtr open = OpenAlbumWithAnUndoPoint("Trip");
  ASSERT_TRUE(open);
  History& history = History::Instance();
  auto panel = OpenItemsPanel("Trip");
  ASSERT_TRUE(panel);
  const auto row = std::find_if(panel->Rows().begin(), panel->Rows().end(),
                                [&](const auto& r) { return r->BtnTxt == open->Name; });
  ASSERT_NE(row, panel->Rows().end());
  const std::string deleted = open->Name;

  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(*row, "Delete");
  Open("Other");
  history.FinishBackgroundSaves();
  SqlConnection file(ProjectNamed("Trip")->ProjectDbFileRef, DatabaseKeys::ProjectKey());
  ASSERT_TRUE(file.Connect());
  RecordSetPtr rows =
      file.Select("SELECT Name FROM ProjectItem WHERE Name = ?", {SqlValue(deleted)});
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->AtEnd()) << deleted << " is in the file again";
  history.Reset(nullptr, false);
}

TEST_F(SubProjectPanelTest, ChangingAnItemOfAnotherProjectOpensThatProjectFirst) {
  struct Case {
    const char* choice;
    std::vector<std::string> items;
  } cases[] = {
      {"Delete", {}},
      {"Duplicate", {"Album 1", "Album 1 - Copy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    const std::string target = std::string("Target ") + c.choice;
    const std::string open = std::string("Open ") + c.choice;
    MakeProjects({target, open});
    GiveAlbums(target, 1);
    Open(open);
    auto before = Manager().CurrentProject();
    auto panel = OpenItemsPanel(target);
    ASSERT_TRUE(panel);

    messages->AnswerNext(plat::MessageBox::Answer::Ok);
    ChooseFromMenu(panel->Rows()[0], c.choice);
    ASSERT_TRUE(Manager().CurrentProject());
    EXPECT_EQ(Manager().CurrentProject()->ProjectName(), target);
    EXPECT_NE(Manager().CurrentProject(), before);
    EXPECT_EQ(ItemNames(target), c.items);
    EXPECT_TRUE(fs::exists(FileOf(open)));
    Manager().UnloadProject();
  }
}

TEST_F(SubProjectPanelTest, DeletingWhileScrolledShowsTheRowsAtTheLoweredValue) {
  MakeProjects({"Many"});
  GiveAlbums("Many", 20);
  auto panel = OpenItemsPanel("Many");
  ASSERT_TRUE(panel);
  surface.MouseWheel(panel->AbsoluteLeft() + 50, SubProjectPanel::kListTop + 20, 0, 28);
  ASSERT_EQ(panel->ListScrollBar()->Value(), 28);

  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(panel->Rows()[19], "Delete");
  // 19 rows: 684 px in a list of 692 px, nothing left to scroll.
  EXPECT_EQ(panel->ListScrollBar()->Maximum(), 0);
  EXPECT_EQ(panel->ListScrollBar()->Value(), 0);
  ASSERT_EQ(panel->Rows().size(), 19u);
  EXPECT_EQ(panel->Rows()[0]->Top(), 0);
  EXPECT_EQ(panel->Rows()[18]->Top(), 18 * 36);

  // A shorter window: the list still scrolls, and shows the rows at the scroll bar's value.
  surface.Resize(1200, 500);
  ASSERT_EQ(panel->ListScrollBar()->Maximum(), 19 * 36 - (500 - 108));
  surface.MouseWheel(panel->AbsoluteLeft() + 50, SubProjectPanel::kListTop + 20, 0, 1000);
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(panel->Rows()[0], "Delete");
  EXPECT_EQ(panel->ListScrollBar()->Maximum(), 18 * 36 - (500 - 108));
  EXPECT_EQ(panel->ListScrollBar()->Value(), 18 * 36 - (500 - 108));
  EXPECT_EQ(panel->Rows()[0]->Top(), -(18 * 36 - (500 - 108)));
}

TEST_F(SubProjectPanelTest, AProjectThatCannotBeOpenedKeepsItsItemsAndRows) {
  MakeProjects({"Broken"});
  GiveAlbums("Broken", 1);
  auto panel = OpenItemsPanel("Broken");
  ASSERT_TRUE(panel);
  SqlConnection::ReleaseCachedHandles();
  { std::ofstream(FileOf("Broken"), std::ios::trunc) << "not a database"; }
  const auto rows = panel->Rows();

  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  ChooseFromMenu(panel->Rows()[0], "Delete");
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_EQ(panel->Rows(), rows);
}

TEST_F(SubProjectPanelTest, TheAddRowOpensTheNewItemPanelInItsPlace) {
  MakeProjects({"Trip"});
  GiveAlbums("Trip", 1);
  auto panel = OpenItemsPanel("Trip");
  ASSERT_TRUE(panel);
  Click(panel->AddRow(), 100, 10);
  EXPECT_EQ(panel->Parent(), nullptr);
  auto added = std::dynamic_pointer_cast<AddSubProjectPanel>(Projects()->mSubPanel);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Parent(), bar);
  EXPECT_EQ(added->AbsoluteLeft(), MainBar::kWidth + NavPanelBase::kWidth);
}
