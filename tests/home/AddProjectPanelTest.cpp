#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>
#include <fstream>

#include "HomeFixture.h"
#include "common/HomeScope.h"
#include "common/QtWindowOver.h"
#include "common/TestSupport.h"
#include "platform/Keys.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using State = AddProjectPanel::NameState;

namespace {

class AddProjectPanelTest : public HomeFixture {
 protected:
  // The panel with its name field focused and the name typed into it.
  std::shared_ptr<AddProjectPanel> PanelWithName(const std::string& name) {
    auto panel = OpenAddProjectPanel();
    EXPECT_TRUE(panel);
    if (!panel) return panel;
    Click(panel->NameField());
    Type(name);
    return panel;
  }

  static bool DropAreaShown(const AddProjectPanel& panel) {
    return panel.DropArea()->Visible() && panel.DropCaption()->Visible() &&
           panel.DropPicture()->Visible();
  }
};

}  // namespace

TEST_F(AddProjectPanelTest, TheNameCheckTrimsRefusesBlanksAndForeignCharactersAndKnownNames) {
  MakeProjects({"holiday 2015", "Holiday"});
  struct Case {
    std::string name;
    State state;
  } cases[] = {
      {"", State::Empty},
      {"Holiday 2015", State::Taken},  // case is ignored
      {"my.project", State::Invalid},
      {"\xC3\xBC"
       "ber",
       State::Invalid},
      {"a/b", State::Invalid},
      {"My Project_1-2", State::Ready},
      {"Holiday ", State::Taken},  // the blanks around a name are not part of it
      {"  holiday", State::Taken},
      {"   ", State::Invalid},  // a blank name is no name
      {" Holidays ", State::Ready},
      {"Tab\tName", State::Invalid},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AddProjectPanel::CheckName(c.name), c.state) << "'" << c.name << "'";
}

TEST_F(AddProjectPanelTest, TypingShowsTheMessageOrTheDropAreaAndDeletingHidesThemTogether) {
  MakeProjects({"Wedding"});
  auto panel = PanelWithName("wedding");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->State(), State::Taken);
  EXPECT_TRUE(panel->ErrorLabel()->Visible());
  EXPECT_EQ(panel->ErrorLabel()->Text(), "This project already exists!");
  EXPECT_FALSE(panel->DropArea()->Visible());

  Type("s");  // "weddings" is new
  EXPECT_EQ(panel->State(), State::Ready);
  EXPECT_FALSE(panel->ErrorLabel()->Visible());
  EXPECT_TRUE(DropAreaShown(*panel));

  Type(".");
  EXPECT_EQ(panel->ErrorLabel()->Text(), "Invalid name!");
  EXPECT_TRUE(panel->ErrorLabel()->Visible());
  EXPECT_FALSE(panel->DropArea()->Visible());

  Type(std::string(9, plat::KeyCode::Backspace));
  EXPECT_EQ(panel->ProjectName(), "");
  EXPECT_EQ(panel->State(), State::Empty);
  EXPECT_FALSE(panel->ErrorLabel()->Visible());
  EXPECT_FALSE(panel->DropArea()->Visible());
  EXPECT_FALSE(panel->DropPicture()->Visible());
}

TEST_F(AddProjectPanelTest, TheDropAreaReachesThePanelsBottomAndTakesPressesOnItsPicture) {
  auto panel = PanelWithName("Trip");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Height(), 800);
  EXPECT_EQ(panel->DropArea()->Top(), 144);
  EXPECT_EQ(panel->DropArea()->Bottom(), 144 + 646 + 800);
  surface.Resize(1200, 700);
  EXPECT_EQ(panel->DropArea()->Height(), 646 + 700);

  HomeScope home(true);
  dialogs->CancelNext();
  Click(panel->DropPicture(), 40, 40);
  ASSERT_EQ(dialogs->OpenedDialogs().size(), 1u);
  EXPECT_EQ(dialogs->OpenedDialogs()[0].kind, plat::DialogsFake::Kind::SelectFolder);
  EXPECT_EQ(dialogs->OpenedDialogs()[0].initial, home.Pictures()) << "not the working directory";
  // Cancelling the dialog creates nothing.
  EXPECT_THAT(MapNames(), IsEmpty());
  EXPECT_THAT(imports, IsEmpty());
}

TEST_F(AddProjectPanelTest, AChosenFolderBecomesAProjectWithTheFolderEntriesImported) {
  const fs::path photos = PhotoFolder("photos", {"Canon_40D.jpg", "Nikon_D70.jpg"});
  fs::create_directory(photos / "inner");
  fs::copy_file(testsupport::Photo("BlueSquare.jpg"), photos / "inner" / "BlueSquare.jpg");
  std::ofstream(photos / "notes.txt") << "not a picture";
  auto panel = PanelWithName(" Trip ");
  ASSERT_TRUE(panel);

  dialogs->ChooseNext(photos);
  Click(panel->DropArea());

  ASSERT_NE(Manager().CurrentProject(), nullptr);
  EXPECT_EQ(Manager().CurrentProject()->Name, "Trip");
  EXPECT_TRUE(fs::exists(FileOf("Trip")));
  EXPECT_THAT(MapNames(), ElementsAre("Trip"));
  // The folder's own entries, last to first; the import skips what is no JPEG file.
  EXPECT_THAT(imports,
              ElementsAre(ElementsAre(photos / "notes.txt", photos / "inner",
                                      photos / "Nikon_D70.jpg", photos / "Canon_40D.jpg")));
  EXPECT_FALSE(panel->NameField()->HasFocus());
  // The drop area has gone under the name just used, so no second project can come of it,
  // and the new project is not called a clash.
  EXPECT_EQ(panel->State(), State::Created);
  EXPECT_FALSE(panel->DropArea()->Visible());
  EXPECT_FALSE(panel->ErrorLabel()->Visible());

  // The next edit checks the name again (once the field takes presses again).
  clock->Advance(1000);
  Click(panel->NameField(), 200);
  Type("s");
  EXPECT_EQ(panel->State(), State::Ready);
  Type(std::string(1, plat::KeyCode::Backspace));
  EXPECT_EQ(panel->State(), State::Taken);
}

TEST_F(AddProjectPanelTest, PhotographsOrTheirFolderDraggedInFromAFileManagerStartTheProject) {
  // What a file manager drags: local file URLs, through the window's host widget.
  const fs::path photos = PhotoFolder("photos", {"Canon_40D.jpg", "Nikon_D70.jpg"});
  struct Case {
    const char* name;
    QList<QUrl> urls;
    std::vector<fs::path> imported;  // the import takes them last to first
  } cases[] = {
      {"Trip",
       {QUrl::fromLocalFile(QString::fromStdString((photos / "Canon_40D.jpg").string())),
        QUrl::fromLocalFile(QString::fromStdString((photos / "Nikon_D70.jpg").string()))},
       {photos / "Canon_40D.jpg", photos / "Nikon_D70.jpg"}},
      {"Folder",
       {QUrl::fromLocalFile(QString::fromStdString(photos.string()))},
       {photos / "Nikon_D70.jpg", photos / "Canon_40D.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imports.clear();
    auto panel = PanelWithName(c.name);
    ASSERT_TRUE(panel);
    testsupport::QtWindowOver window(surface, host);  // over the tree the panel opened in
    const auto area = panel->DropArea();
    QMimeData data;
    data.setUrls(c.urls);
    EXPECT_TRUE(window.DragAndDrop(data, QPoint(area->AbsoluteLeft() + 5, area->AbsoluteTop() + 5)));
    ASSERT_NE(Manager().CurrentProject(), nullptr);
    EXPECT_EQ(Manager().CurrentProject()->Name, c.name);
    EXPECT_THAT(imports, ElementsAre(c.imported));
  }
}

TEST_F(AddProjectPanelTest, ASecondDropUnderTheSameNameCreatesNoSecondProject) {
  const fs::path photos = PhotoFolder("photos", {"Canon_40D.jpg"});
  auto panel = PanelWithName("Trip");
  ASSERT_TRUE(panel);
  plat::DragItem drag;
  drag.AddFile(photos.string());
  Drop(panel->DropArea(), drag);
  ASSERT_THAT(MapNames(), ElementsAre("Trip"));

  // Even when the area is shown again before the name check runs (a plain assignment of
  // the name does not run it), the drop does not make a project of a taken name.
  panel->DropArea()->SetVisible(true);
  Drop(panel->DropArea(), drag);
  panel->SetProjectName("TRIP");
  Drop(panel->DropArea(), drag);

  EXPECT_THAT(MapNames(), ElementsAre("Trip"));
  EXPECT_EQ(imports.size(), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

TEST_F(AddProjectPanelTest, LongNamesAlikeInTheirFirst200CharactersAreTwoProjectsWithTwoFiles) {
  const fs::path photos = PhotoFolder("photos", {"Canon_40D.jpg"});
  const std::string start(200, 'a');
  const std::vector<std::string> names = {start + " first", start + " second"};
  plat::DragItem drag;
  drag.AddFile(photos.string());
  for (const std::string& name : names) {
    auto panel = PanelWithName(name);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->State(), State::Ready);
    Drop(panel->DropArea(), drag);
    EXPECT_EQ(panel->State(), State::Created);
  }
  EXPECT_THAT(MapNames(), ElementsAre(names[1], names[0]));
  EXPECT_EQ(imports.size(), 2u);

  // Both files hold their own project when the folder is read again (made within one
  // second, so their order is not fixed by their dates).
  ProjectManager::ResetInstance();
  EXPECT_THAT(MapNames(), UnorderedElementsAre(names[0], names[1]));
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
}

TEST_F(AddProjectPanelTest, ANameWhoseFileExistsIsShownTakenAndADropCreatesNothing) {
  // A file of that name that is not in the map (no project can be read from it).
  std::ofstream(FileOf("Stray")) << "not a project";
  const fs::path photos = PhotoFolder("photos", {"Canon_40D.jpg"});
  auto panel = PanelWithName("Stray");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->State(), State::Taken);
  EXPECT_TRUE(panel->ErrorLabel()->Visible());
  EXPECT_EQ(panel->ErrorLabel()->Text(), "This project already exists!");
  EXPECT_FALSE(DropAreaShown(*panel));

  // A drop that reaches the area anyway is refused, and the refusal stays in view.
  panel->DropArea()->SetVisible(true);
  plat::DragItem drag;
  drag.AddFile(photos.string());
  Drop(panel->DropArea(), drag);
  EXPECT_THAT(MapNames(), IsEmpty());
  EXPECT_THAT(imports, IsEmpty());
  EXPECT_EQ(panel->State(), State::Taken);
  EXPECT_TRUE(panel->ErrorLabel()->Visible());
  EXPECT_FALSE(panel->DropArea()->Visible());
}

TEST_F(AddProjectPanelTest, ADroppedFolderFirstGivesItsEntriesAloneAndAFileFirstGivesEveryFile) {
  const fs::path photos = PhotoFolder("photos", {"Canon_40D.jpg", "Nikon_D70.jpg"});
  const fs::path loose = testsupport::Photo("BlueSquare.jpg");
  struct Case {
    std::string name;
    std::vector<fs::path> dragged;
    std::vector<fs::path> items;
  } cases[] = {
      {"FolderFirst", {photos, loose}, {photos / "Nikon_D70.jpg", photos / "Canon_40D.jpg"}},
      {"FileFirst", {loose, photos}, {loose, photos}},
      {"Nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imports.clear();
    auto panel = PanelWithName(c.name);
    ASSERT_TRUE(panel);
    plat::DragItem drag;
    for (const auto& file : c.dragged) drag.AddFile(file.string());
    Drop(panel->DropArea(), drag);
    EXPECT_THAT(imports, ElementsAre(c.items));
    EXPECT_EQ(Manager().ProjectName(), c.name);
  }
  EXPECT_THAT(MapNames(), ElementsAre("Nothing", "FileFirst", "FolderFirst"));
}

TEST_F(AddProjectPanelTest, ACancelledImportLeavesNoProjectAndKeepsTheNameReady) {
  cancelImport = true;
  const fs::path photos = PhotoFolder("photos", {"Canon_40D.jpg"});
  auto panel = PanelWithName("Refused");
  ASSERT_TRUE(panel);
  dialogs->ChooseNext(photos);
  Click(panel->DropArea());

  EXPECT_EQ(imports.size(), 1u);
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_FALSE(fs::exists(FileOf("Refused")));
  EXPECT_THAT(MapNames(), IsEmpty());
  EXPECT_EQ(panel->ProjectName(), "Refused");
  EXPECT_EQ(panel->State(), State::Ready);
  EXPECT_TRUE(panel->DropArea()->Visible());
}

TEST_F(AddProjectPanelTest, TheBarOpensThisPanelWhileNoProjectExists) {
  OpenBar();
  EXPECT_EQ(bar->OpenPanelClass(), "AddProjectPanel");
  ASSERT_TRUE(OpenPanel<AddProjectPanel>());
  bar->OpenSubPanel("PROJECTS");
  EXPECT_TRUE(OpenPanel<AddProjectPanel>());
  EXPECT_EQ(bar->HitArea(), MainBar::kWidth + NavPanelBase::kWidth);
}
