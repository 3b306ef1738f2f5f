#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HomeFixture.h"
#include "database/DatabaseKeys.h"
#include "database/ProjectQueries.h"
#include "foundation/ShownName.h"
#include "foundation/Theme.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "persistence/SqlConnection.h"
#include "platform/Keys.h"
#include "shell/ModuleManager.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stands for the items, new-item and preview panels: records the project it was made for.
class NeighbourProbe final : public NavPanelBase {
 public:
  NeighbourProbe(std::string kind, std::string project)
      : NavPanelBase(true), Kind(std::move(kind)), Project(std::move(project)) {}
  std::string Kind;
  std::string Project;
};

class ProjectsPanelTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    auto record = [this](const std::string& kind) {
      return [this, kind](ProjectsPanel&, const ProjectPreviewPtr& preview) {
        opened.push_back(kind + " " + preview->Name);
        return std::make_shared<NeighbourProbe>(kind, preview->Name);
      };
    };
    ProjectsPanel::SetItemsPanelFactory(record("items"));
    ProjectsPanel::SetNewItemPanelFactory(record("new-item"));
    ProjectsPanel::SetPreviewPanelFactory(
        [this](const ProjectPreviewPtr& preview, ProjectsPanel&) -> FlatUIObjectPtr {
          opened.push_back("preview " + preview->Name);
          return std::make_shared<NeighbourProbe>("preview", preview->Name);
        });
  }

  // Gives the project an album, so its preview lists an item.
  void AddAlbumTo(const std::string& name) {
    for (const auto& [id, preview] : Manager().ProjectMap())
      if (preview->Name == name) {
        ASSERT_TRUE(Manager().LoadProject(std::dynamic_pointer_cast<Project>(preview->Project)));
        Manager().AddSubProject(GlobalDefs::EnumSubProjects::Album);
        Manager().UnloadProject();
        return;
      }
    FAIL() << name;
  }

  // Projects P0 to P24, P24 the most recent, in a window whose list of 300 px shows ten
  // saved rows; the panel opened on them.
  std::shared_ptr<ProjectsPanel> OpenLongList() {
    std::vector<std::string> names;
    for (int i = 0; i < kLongList; ++i) names.push_back("P" + std::to_string(i));
    MakeProjects(names);
    surface.Resize(1200, 510);
    return OpenProjectsPanel();
  }
  static constexpr int kLongList = 25;

  ProjectPreviewPtr PreviewNamed(const std::string& name) {
    for (const auto& [id, preview] : Manager().ProjectMap())
      if (preview->Name == name) return preview;
    return nullptr;
  }

  static std::vector<std::string> Captions(const ProjectsPanel& panel) {
    std::vector<std::string> captions;
    for (const auto& row : panel.Rows()) captions.push_back(row->BtnTxt);
    return captions;
  }

  static std::vector<bool> Active(const ProjectsPanel& panel) {
    std::vector<bool> active;
    for (const auto& row : panel.Rows()) active.push_back(row->Active());
    return active;
  }

  std::vector<std::string> opened;  // neighbouring panels made, in order
};

}  // namespace

TEST_F(ProjectsPanelTest, ListsTheMostRecentProjectAloneAndTheOthersBelowInMapOrder) {
  MakeProjects({"Alpha", "Beta", "Gamma"});
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  EXPECT_THAT(Captions(*panel), ElementsAre("Gamma", "Beta", "Alpha"));
  const auto& rows = panel->Rows();
  EXPECT_EQ(rows[0]->Parent(), panel);
  EXPECT_EQ(rows[0]->Top(), ProjectsPanel::kRecentTop);
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->Parent(), panel->List());
    EXPECT_EQ(rows[i]->Top(), 30 * static_cast<int>(i - 1));
  }
  EXPECT_EQ(panel->List()->Top(), ProjectsPanel::kListTop);
  EXPECT_EQ(panel->List()->Height(), 800 - ProjectsPanel::kListTop);
  EXPECT_EQ(panel->BackColor, GlobalDefs::Theme::NavProjBg);
}

TEST_F(ProjectsPanelTest, TheScrollRangeIsTheSavedRowsBeyondTheVisibleList) {
  struct Case {
    int projects;
    int height;
    int maximum;
  } cases[] = {
      {1, 800, 0},    // only the most recent row: nothing to scroll
      {13, 510, 60},  // 12 saved rows, 360 px in a 300 px list
      {5, 300, 30},   // 4 saved rows, 120 px in 90 px
      {5, 800, 0},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.projects) + " projects, " + std::to_string(c.height) + " px");
    for (; made < c.projects; ++made) MakeProjects({"P" + std::to_string(made)});
    while (made > c.projects) {
      Manager().DeleteProject(
          std::dynamic_pointer_cast<Project>(Manager().ProjectMap().back().second->Project));
      --made;
    }
    surface.Resize(1200, c.height);
    auto panel = OpenProjectsPanel();
    ASSERT_TRUE(panel);
    const auto& scroll = panel->ListScrollBar();
    EXPECT_EQ(scroll->Maximum(), c.maximum);
    EXPECT_EQ(scroll->PageSize, c.height - ProjectsPanel::kListTop);
    EXPECT_EQ(scroll->Left(), NavPanelBase::kWidth - 10);
    EXPECT_EQ(scroll->Height(), c.height - ProjectsPanel::kListTop);
  }
}

TEST_F(ProjectsPanelTest, TheWheelScrollsTheSavedRowsWithinTheRange) {
  std::vector<std::string> names;
  for (int i = 0; i < 13; ++i) names.push_back("P" + std::to_string(i));
  MakeProjects(names);
  surface.Resize(1200, 510);
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  const auto& row1 = panel->Rows()[1];
  const auto& recent = panel->Rows()[0];
  const int x = panel->AbsoluteLeft() + 50, y = ProjectsPanel::kListTop + 20;

  struct Step {
    int delta;
    int value;
  } steps[] = {{3, 18}, {4, 42}, {100, 60}, {-5, 30}, {-1000, 0}};
  for (const Step& s : steps) {
    surface.MouseWheel(x, y, 0, s.delta);
    EXPECT_EQ(panel->ListScrollBar()->Value(), s.value) << s.delta;
    EXPECT_EQ(row1->Top(), -s.value);
    EXPECT_EQ(recent->Top(), ProjectsPanel::kRecentTop);  // the most recent row never scrolls
  }
}

TEST_F(ProjectsPanelTest, RowsFarDownTheListAreMadeAsTheyAreScrolledIntoView) {
  auto panel = OpenLongList();
  ASSERT_TRUE(panel);
  ASSERT_LT(panel->Rows().size(), size_t{kLongList});
  EXPECT_EQ(panel->ListScrollBar()->Maximum(), 24 * 30 - 300);

  const int x = panel->AbsoluteLeft() + 50, y = ProjectsPanel::kListTop + 20;
  surface.MouseWheel(x, y, 0, 10000);
  ASSERT_EQ(panel->Rows().size(), size_t{kLongList});
  EXPECT_EQ(Captions(*panel).back(), "P0");  // the oldest, at the list's end
  const auto& last = panel->Rows().back();
  EXPECT_EQ(last->Top(), 23 * 30 - panel->ListScrollBar()->Value());
  Click(last);
  // The most recent project, without items, opened its new-item panel with the list.
  EXPECT_THAT(opened, ElementsAre("new-item P24", "new-item P0"));
}

// A folder of many projects scrolled through keeps a drawn caption only for the rows in
// view (and the most recent project's): a row scrolled away lets its caption go, and draws
// it again when it comes back.
TEST_F(ProjectsPanelTest, OnlyRowsInViewKeepTheirDrawnCaptions) {
  auto panel = OpenLongList();
  ASSERT_TRUE(panel);
  auto drawn = [&] {
    std::string rows;
    for (const auto& row : panel->Rows()) {
      auto caption = std::dynamic_pointer_cast<FlatUILabel>(row->Children.at(0));
      rows += caption && caption->HoldsDrawing() ? 'x' : '.';
    }
    return rows;
  };
  const int x = panel->AbsoluteLeft() + 50, y = ProjectsPanel::kListTop + 20;
  const struct {
    int lines;         // the wheel turn (six pixels a line)
    const char* rows;  // the most recent row, then the saved rows made so far
  } steps[] = {
      {0, "xxxxxxxxxxx.."},                    // rows made down to one below the view
      {10000, "x..............xxxxxxxxxx"},    // at the end: the first saved rows let go
      {-10000, "xxxxxxxxxxx.............."},  // back at the top, drawn again
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.lines);
    if (step.lines) surface.MouseWheel(x, y, 0, step.lines);
    surface.PaintAreas({});
    EXPECT_EQ(drawn(), step.rows);
  }
}

// A window that opens small and is then made taller (maximised at the start) shows saved
// rows down to the list's new bottom: rows were made for the old height only, and the rest
// of the list stayed empty until the wheel was turned.
TEST_F(ProjectsPanelTest, AWindowMadeTallerShowsRowsDownToTheListsNewBottom) {
  auto panel = OpenLongList();
  ASSERT_TRUE(panel);
  ASSERT_LT(panel->Rows().size(), size_t{kLongList});
  surface.Resize(1200, 700);  // 490 px of list: 16 rows and a part, and one more made
  surface.PaintAreas({});
  ASSERT_EQ(panel->Rows().size(), size_t{(700 - ProjectsPanel::kListTop) / 30 + 3});
  EXPECT_GE(panel->Rows().back()->Top(), 700 - ProjectsPanel::kListTop);  // below the view
}

// The window made shorter and taller, the list scrolled between (to its end, where a taller
// list scrolls back): every saved row in view is made, in its place, and drawn.
TEST_F(ProjectsPanelTest, ResizedAndScrolledInTurnTheListShowsEveryRowInView) {
  auto panel = OpenLongList();
  ASSERT_TRUE(panel);
  const int x = panel->AbsoluteLeft() + 50;
  const struct {
    int height;  // the window's, 0: unchanged
    int lines;   // a wheel turn after it
  } steps[] = {{400, 0},   {700, 0},  {510, 0},  {0, 10},   {900, 0}, {510, 0},
               {0, 10000}, {300, -3}, {1000, 0}, {510, 40}, {200, 0}, {700, 0},
               {0, 10000}, {100, 0},  {650, 0},  {0, -2}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.height) + " " + std::to_string(step.lines));
    if (step.height) surface.Resize(1200, step.height);
    if (step.lines) surface.MouseWheel(x, ProjectsPanel::kListTop + 5, 0, step.lines);
    surface.PaintAreas({});
    const int value = panel->ListScrollBar()->Value();
    const int inView = panel->Height() - ProjectsPanel::kListTop;
    EXPECT_EQ(panel->List()->Height(), inView);
    EXPECT_EQ(panel->ListScrollBar()->Maximum(), std::max(0, 24 * 30 - inView));
    EXPECT_LE(value, panel->ListScrollBar()->Maximum());
    const auto& rows = panel->Rows();
    for (int i = 1; i < kLongList; ++i) {
      const int top = 30 * (i - 1) - value;
      if (top + 30 <= 0 || top >= inView) continue;
      ASSERT_LT(static_cast<size_t>(i), rows.size()) << "row " << i << " in view is not made";
      EXPECT_EQ(rows[i]->Top(), top) << i;
      auto caption = std::dynamic_pointer_cast<FlatUILabel>(rows[i]->Children.at(0));
      EXPECT_TRUE(caption && caption->HoldsDrawing()) << i;
    }
  }
}

// Scrolled by the wheel and left alone, the list paints once and rests (an idle window
// must not repaint for ever), and a press then lands on the row shown under the pointer.
TEST_F(ProjectsPanelTest, AScrolledListSettlesAndAPressPicksTheRowUnderThePointer) {
  auto panel = OpenLongList();
  ASSERT_TRUE(panel);
  while (surface.PaintPending()) {
  }
  const int x = panel->AbsoluteLeft() + 50, y = ProjectsPanel::kListTop + 20;
  surface.MouseMove(x, y);
  for (const int lines : {5, 20, -3}) {  // six pixels a line
    SCOPED_TRACE(lines);
    surface.MouseWheel(x, y, 0, lines);
    int paints = 0;
    while (surface.PaintPending() && paints < 10) ++paints;
    EXPECT_LE(paints, 2);
  }
  // Scrolled by 132 px: the pointer 20 px into the list lies over the saved row at 152,
  // the sixth below the most recent one.
  ASSERT_EQ(panel->ListScrollBar()->Value(), 132);
  opened.clear();
  surface.MouseDown(x, y);
  surface.MouseUp(x, y);
  EXPECT_THAT(opened, ElementsAre("new-item P18"));
}

TEST_F(ProjectsPanelTest, AMostRecentProjectWithoutItemsIsHighlightedAndGetsItsNewItemPanel) {
  MakeProjects({"Old", "Fresh"});
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  EXPECT_THAT(Active(*panel), ElementsAre(true, false));
  EXPECT_THAT(opened, ElementsAre("new-item Fresh"));
  ASSERT_TRUE(panel->mSubPanel);
  // The new-item panel lies in the bar, right of this panel.
  EXPECT_EQ(panel->mSubPanel->Parent(), bar);
  EXPECT_EQ(panel->mSubPanel->Left(), panel->Left() + panel->Width());
  EXPECT_EQ(bar->HitArea(), MainBar::kWidth + 2 * NavPanelBase::kWidth);

  // Closing the panel closes its neighbour too.
  auto neighbour = panel->mSubPanel;
  bar->CloseSubPanels();
  EXPECT_EQ(neighbour->Parent(), nullptr);
}

TEST_F(ProjectsPanelTest, AMostRecentProjectWithItemsOpensNothingUntilAClick) {
  MakeProjects({"Old", "Busy"});
  AddAlbumTo("Busy");
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Busy", "Old"));
  EXPECT_THAT(Active(*panel), ElementsAre(false, false));
  EXPECT_THAT(opened, IsEmpty());
}

TEST_F(ProjectsPanelTest, AClickOpensTheItemsOrNewItemPanelAndThePreviewOfAProjectWithImages) {
  MakeProjects({"Empty", "Pictured", "Busy"});
  AddAlbumTo("Busy");
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Busy", "Pictured", "Empty"));
  // A preview lists the project's images; one stands in for the import here.
  PreviewNamed("Busy")->Images.push_back(PreviewNamed("Busy")->Project);
  PreviewNamed("Pictured")->Images.push_back(PreviewNamed("Pictured")->Project);

  Click(panel->Rows()[0]);
  EXPECT_THAT(opened, ElementsAre("items Busy", "preview Busy"));
  ASSERT_TRUE(panel->mSubPanel && panel->mPreviewPanel);
  EXPECT_EQ(panel->mSubPanel->Parent(), panel);
  EXPECT_EQ(panel->mSubPanel->Left(), panel->Width());
  EXPECT_EQ(panel->mPreviewPanel->Parent(), panel->mSubPanel);
  EXPECT_EQ(panel->mPreviewPanel->Left(), panel->mSubPanel->Width());
  auto busyItems = panel->mSubPanel;

  opened.clear();
  Click(panel->Rows()[2]);
  EXPECT_THAT(opened, ElementsAre("new-item Empty"));
  EXPECT_EQ(busyItems->Parent(), nullptr);
  EXPECT_THAT(Active(*panel), ElementsAre(false, false, true));

  opened.clear();
  Click(panel->Rows()[1]);
  EXPECT_THAT(opened, ElementsAre("new-item Pictured", "preview Pictured"));
  EXPECT_THAT(Active(*panel), ElementsAre(false, true, false));
}

TEST_F(ProjectsPanelTest, RowsAreToldApartByTheirProjectNotTheirCaption) {
  MakeProjects({"First", "Second"});
  AddAlbumTo("Second");
  AddAlbumTo("First");
  // Two projects that show the same caption (names read from older files can).
  for (const auto& [id, preview] : Manager().ProjectMap()) preview->Name = "Same";
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Same", "Same"));

  Click(panel->Rows()[0]);
  Click(panel->Rows()[1]);
  EXPECT_THAT(Active(*panel), ElementsAre(false, true));
  auto probe = std::dynamic_pointer_cast<NeighbourProbe>(panel->mSubPanel);
  ASSERT_TRUE(probe);

  // Deleting the second row deletes the project it stands for, not the first one named so.
  const fs::path secondFile = FileOf("Second");
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  surface.KeyDown(std::string(1, plat::KeyCode::Delete));
  EXPECT_FALSE(fs::exists(secondFile));
  EXPECT_TRUE(fs::exists(FileOf("First")));
  EXPECT_EQ(Manager().ProjectMap().size(), 1u);
}

// A name is free text of any length: its row, the row's tooltip and the question before
// deleting it show only its start, so a name of megabytes neither covers the screen nor
// holds the home while it is laid out.
TEST_F(ProjectsPanelTest, AVeryLongNameIsShownByItsStartOnly) {
  MakeProjects({"Short", "Long"});
  const std::string name = "Wedding " + std::string(50 * 1024, 'w');
  PreviewNamed("Long")->Name = name;
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  const auto& row = panel->Rows()[0];
  const std::string cut = ShownName::Of(name);
  EXPECT_LT(cut.size(), 1024u);
  EXPECT_EQ(row->BtnTxt, cut);
  surface.PaintAreas({});
  surface.MouseMove(row->AbsoluteLeft() + 20, row->AbsoluteTop() + row->Height() / 2);
  EXPECT_LE(row->ToolTip.size(), cut.size());
  Click(row);
  messages->AnswerNext(plat::MessageBox::Answer::Cancel);
  surface.KeyDown(std::string(1, plat::KeyCode::Delete));
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_LT(messages->Texts().back().size(), 1024u);
}

TEST_F(ProjectsPanelTest, CancellingTheDeletionKeepsTheProjectButRebuildsTheRows) {
  MakeProjects({"Keep", "Other"});
  AddAlbumTo("Other");
  AddAlbumTo("Keep");
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  Click(panel->Rows()[1]);
  ASSERT_TRUE(panel->mSubPanel);
  auto open = panel->mSubPanel;

  messages->AnswerNext(plat::MessageBox::Answer::Cancel);
  surface.KeyDown(std::string(1, plat::KeyCode::Backspace));
  ASSERT_EQ(messages->ShownBoxes().size(), 1u);
  EXPECT_EQ(messages->ShownBoxes()[0].text,
            "Are you sure you want to permanently delete project Other?\n"
            "The project will not be recoverable");
  EXPECT_EQ(messages->ShownBoxes()[0].icon, plat::MessageBox::Icon::Warning);
  EXPECT_THAT(MapNames(), ElementsAre("Keep", "Other"));
  EXPECT_THAT(Captions(*panel), ElementsAre("Keep", "Other"));
  EXPECT_THAT(Active(*panel), ElementsAre(false, false));  // the highlight is lost
  EXPECT_EQ(open->Parent(), panel);                        // the open panel stays
}

TEST_F(ProjectsPanelTest, DeletingTheOpenProjectReturnsToTheHomeAndRemovesTheImagesButton) {
  MakeProjects({"Other", "Open"});
  AddAlbumTo("Open");
  ASSERT_TRUE(
      Manager().LoadProject(std::dynamic_pointer_cast<Project>(PreviewNamed("Open")->Project)));
  // The open project is another record of the same project than the map's.
  Manager().SetCurrentProject(
      std::dynamic_pointer_cast<Project>(ProjectQueries::GetProject(FileOf("Open"))));
  ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::AlbumDesigner);
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  ASSERT_THAT(bar->MenuButtons(), ::testing::SizeIs(2));  // PROJECTS and IMAGES

  Click(panel->Rows()[0]);
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  surface.KeyDown(std::string(1, plat::KeyCode::Delete));

  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_FALSE(fs::exists(FileOf("Open")));
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
  EXPECT_THAT(bar->MenuButtons(), ::testing::SizeIs(1));
  EXPECT_THAT(Captions(*panel), ElementsAre("Other"));
  // The rebuilt list opens the new-item panel of the project now most recent.
  auto probe = std::dynamic_pointer_cast<NeighbourProbe>(panel->mSubPanel);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->Kind + " " + probe->Project, "new-item Other");
}

TEST_F(ProjectsPanelTest, DeletingTheLastProjectLeavesThePanelOpenWithoutRows) {
  MakeProjects({"Only"});
  AddAlbumTo("Only");
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  Click(panel->Rows()[0]);
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  surface.KeyDown(std::string(1, plat::KeyCode::Delete));
  EXPECT_THAT(MapNames(), IsEmpty());
  EXPECT_THAT(panel->Rows(), IsEmpty());
  EXPECT_EQ(bar->OpenPanel(), panel);
  EXPECT_EQ(panel->ListScrollBar()->Maximum(), 0);
}

TEST_F(ProjectsPanelTest, TheAddRowOpensTheNewProjectPanelAndLightsUnderThePointer) {
  MakeProjects({"Some"});
  AddAlbumTo("Some");
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  const int x = panel->AbsoluteLeft() + 100, y = 72 + 10;
  surface.MouseMove(x, y);
  EXPECT_EQ(panel->Children[1]->BackColor, GlobalDefs::Theme::NavNewProjHoverBg);
  surface.MouseDown(x, y);
  surface.MouseUp(x, y);
  EXPECT_EQ(bar->OpenPanelClass(), "AddProjectPanel");
  EXPECT_EQ(panel->Parent(), nullptr);
}

TEST_F(ProjectsPanelTest, AClickOnAProjectThatLeftTheMapMeanwhileOnlyRebuildsTheRows) {
  MakeProjects({"Gone", "Stays"});
  AddAlbumTo("Stays");
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Stays", "Gone"));
  // Another path takes the project out of the map while the panel is open.
  Manager().RemoveFromProjectMap(std::dynamic_pointer_cast<Project>(PreviewNamed("Gone")->Project));

  Click(panel->Rows()[1]);
  EXPECT_THAT(Captions(*panel), ElementsAre("Stays"));
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_EQ(panel->mSubPanel, nullptr);
}

// ---- a start with project files in the folder: their reading goes on behind the home

namespace {

class ProjectsPanelReadingTest : public ProjectsPanelTest {
 protected:
  // What a new start of the program knows: the files of the folder, nothing read. The
  // projects' dates and the files' times are set a minute apart in the orders given
  // (oldest first); the dates in the order of writing unless told otherwise.
  void Restart(const std::vector<std::string>& written, std::vector<std::string> dated = {}) {
    if (dated.empty()) dated = written;
    int minute = 10;
    for (const auto& name : dated) {
      SqlConnection db(FileOf(name), DatabaseKeys::ProjectKey());
      ASSERT_TRUE(db.Connect());
      ASSERT_TRUE(db.Execute("UPDATE Project SET LastModified = ?",
                             {"2024-05-01 10:" + std::to_string(minute++) + ":00"}));
    }
    SqlConnection::ReleaseCachedHandles();
    auto time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& name : written)
      fs::last_write_time(FileOf(name), time += std::chrono::minutes(1));
    ProjectManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    IProjectManager::SetInstance(ProjectManager::Instance());
  }

  // Lets the map's tick run until every file is in (the workers read on their own time).
  void ReadInFiles() {
    for (int i = 0; i < 5000 && Manager().ProjectMapReading(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      clock->Advance(ProjectManager::kMapTickPeriodMs);
    }
    ASSERT_FALSE(Manager().ProjectMapReading());
  }

  static std::vector<bool> Pending(const ProjectsPanel& panel) {
    std::vector<bool> pending;
    for (const auto& row : panel.Rows()) {
      const auto* tag = std::any_cast<std::string>(&row->Tag);
      auto preview = tag ? PreviewOfKey(*tag) : nullptr;
      pending.push_back(!preview || preview->Pending);
    }
    return pending;
  }

  static ProjectPreviewPtr PreviewOfKey(const std::string& key) {
    for (const auto& [entry, preview] : ProjectManager::Instance()->HomeProjectMap())
      if (entry == key) return preview;
    return nullptr;
  }
};

}  // namespace

TEST_F(ProjectsPanelReadingTest, NamesComeFirstAndAClickBeforeItsFileIsInOpensItsPanelsAfter) {
  MakeProjects({"Alpha", "Beta", "Gamma"});
  AddAlbumTo("Beta");
  Restart({"Alpha", "Beta", "Gamma"});

  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  EXPECT_THAT(Captions(*panel), ElementsAre("Gamma", "Beta", "Alpha"));
  EXPECT_THAT(Pending(*panel), ElementsAre(true, true, true));
  // Gamma has no items, which is not known yet: nothing opens by itself.
  EXPECT_THAT(opened, IsEmpty());

  Click(panel->Rows()[1]);
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_THAT(Active(*panel), ElementsAre(false, true, false));

  ReadInFiles();
  EXPECT_THAT(Pending(*panel), ElementsAre(false, false, false));
  EXPECT_THAT(Captions(*panel), ElementsAre("Gamma", "Beta", "Alpha"));
  // The click is answered once Beta is in; Gamma's new-item panel does not push it aside.
  EXPECT_THAT(opened, ElementsAre("items Beta"));
  EXPECT_THAT(Active(*panel), ElementsAre(false, true, false));
}

TEST_F(ProjectsPanelReadingTest, TheMostRecentProjectWithoutItemsOpensItsNewItemPanelOnceItIsIn) {
  MakeProjects({"Old", "Fresh"});
  Restart({"Old", "Fresh"});
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  EXPECT_THAT(opened, IsEmpty());
  ReadInFiles();
  EXPECT_THAT(opened, ElementsAre("new-item Fresh"));
  EXPECT_THAT(Active(*panel), ElementsAre(true, false));
}

TEST_F(ProjectsPanelReadingTest, AProjectDeletedBeforeItsFileIsInLeavesTheListCleanly) {
  MakeProjects({"Gone", "Kept"});
  AddAlbumTo("Kept");
  Restart({"Gone", "Kept"});
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Kept", "Gone"));

  Click(panel->Rows()[1]);
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  surface.KeyDown(std::string(1, plat::KeyCode::Delete));
  EXPECT_FALSE(fs::exists(FileOf("Gone")));
  EXPECT_THAT(Captions(*panel), ElementsAre("Kept"));

  ReadInFiles();
  EXPECT_THAT(Captions(*panel), ElementsAre("Kept"));
  EXPECT_THAT(Pending(*panel), ElementsAre(false));
  EXPECT_THAT(MapNames(), ElementsAre("Kept"));
  // The row left works: the kept project opens its items.
  Click(panel->Rows()[0]);
  EXPECT_THAT(opened, ElementsAre("items Kept"));
}

TEST_F(ProjectsPanelReadingTest, OnceAllAreInTheRowsTakeTheOrderOfTheDatesAndKeepTheHighlight) {
  MakeProjects({"Copied", "Worked"});
  AddAlbumTo("Copied");
  AddAlbumTo("Worked");
  // Copied was written last (a copy brought in) but worked on before Worked.
  Restart({"Worked", "Copied"}, {"Copied", "Worked"});
  auto panel = OpenProjectsPanel();
  ASSERT_TRUE(panel);
  ASSERT_THAT(Captions(*panel), ElementsAre("Copied", "Worked"));
  Click(panel->Rows()[0]);

  ReadInFiles();
  EXPECT_THAT(Captions(*panel), ElementsAre("Worked", "Copied"));
  EXPECT_THAT(MapNames(), ElementsAre("Worked", "Copied"));
  EXPECT_THAT(Active(*panel), ElementsAre(false, true));
  EXPECT_THAT(opened, ElementsAre("items Copied"));
}
