// Work the user has on screen and has not confirmed, at a quit, a save or a switch, through
// the application's own installation and main window: a look designed in the branding
// designer, a value typed into the album's settings, a name typed into a name panel. Each
// is either stored, or asked about, and never dropped without a word.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AppModules.h"
#include "album/Album.h"
#include "album/PGSettingsPanel.h"
#include "branding/ImageStampraView.h"
#include "branding/SMPanel.h"
#include "branding/Stampra.h"
#include "branding/StampraPage.h"
#include "canvas/MiniMenuButton.h"
#include "collage/Collage.h"
#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/ProjectSchema.h"
#include "foundation/Debug.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "home/ProjectsPanel.h"
#include "home/SubProjectPanel.h"
#include "images/Image.h"
#include "platform/Desktop.h"
#include "platform/DesktopFake.h"
#include "platform/Keys.h"
#include "projects/History.h"
#include "shell/App.h"
#include "shell/IWebService.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/WidgetEventBus.h"

using Answer = plat::MessageBox::Answer;
using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;

namespace {

MainFrame& frame() { return MainFrame::Instance(); }

// A project "Trip" in a fresh store, under the application's installation and main window.
class UnappliedWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    testsupport::ResetProjectStore();
    mFakes = testsupport::InstallFakeServices();
    plat::Desktop::SetInstance(mDesktop);
    testsupport::OpenProjectStore();
    InstallAppModules();
    IWebService::SetInstance(nullptr);  // offline: nothing leaves the test
    mApp = std::make_unique<App>();
    mApp->Register();
    mApp->AddMenuHandlers();
    frame();
    ASSERT_TRUE(ProjectManager::Instance()->AddProject("Trip"));
  }
  void TearDown() override {
    mApp.reset();
    MainFrame::ResetInstance();
    MainFrame::SetViewFactory(nullptr);
    MainBar::SetPanelFactory(nullptr);
    History::Instance().Reset(nullptr, false);
    History::Instance().FinishBackgroundSaves();
    testsupport::CloseProjectStore();
    testsupport::RemoveFakeServices();
    plat::Desktop::SetInstance(nullptr);
    Pictures::ForgetLoaded();
    plat::Desktop::SetResourcesFolder({});
  }

  // The item of that kind as the project file holds it, read anew.
 public:
  template <class Item>
  std::shared_ptr<Item> Stored(const ProjectItemPtr& item) {
    auto stored = PersistentObject::New<Item>(item->Id);
    stored->Load(true);
    return stored;
  }
 protected:
  // Clicks the widget through the main window's host.
  static void Click(const FlatUIObjectPtr& widget) {
    const int x = widget->AbsoluteLeft() + 5, y = widget->AbsoluteTop() + 5;
    frame().FlatUI->SurfaceMouseDown(x, y, false);
    frame().FlatUI->SurfaceMouseUp(x, y);
  }
  // Replaces the field's text key by key through the main window's host, as a user does.
  void Retype(const std::shared_ptr<FlatUITextField>& field, const std::string& text) {
    mFakes.clock->Advance(1000);
    Click(field);
    mFakes.clock->Advance(1000);
    const std::size_t length = field->Text.size();
    for (std::size_t i = 0; i < length; ++i)
      frame().FlatUI->SurfaceKeyDown(std::string(1, plat::KeyCode::Right));
    for (std::size_t i = 0; i < length; ++i)
      frame().FlatUI->SurfaceKeyDown(std::string(1, plat::KeyCode::Backspace));
    for (char c : text) frame().FlatUI->SurfaceKeyDown(std::string(1, c));
  }
  bool Quitting() const { return !mDesktop->QuitRequests().empty(); }

  testsupport::FakeServices mFakes;
  std::shared_ptr<plat::DesktopFake> mDesktop = std::make_shared<plat::DesktopFake>();
  std::unique_ptr<App> mApp;
};

// ---- the branding designer's look

// A batch of two landscape pages open in the branding designer on its first page.
class DesignedLookTest : public UnappliedWorkTest {
 protected:
  void SetUp() override {
    UnappliedWorkTest::SetUp();
    // The history outlives the tests: its clock starts well after the last snapshot it took,
    // and a user's answer to a box comes well after the step before it.
    mMicros = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    History::Instance().SetClock([this] { return mMicros; });
    mFakes.boxes->WhileShown = [this](const plat::MessageBoxFake::Shown&) { mMicros += 1'000'000; };
    auto manager = ProjectManager::Instance();
    manager->AddSubProject(EnumSubProjects::Branding);
    mBatch = std::dynamic_pointer_cast<Stampra>(manager->CurrentStampra());
    ASSERT_TRUE(mBatch);
    for (int i = 0; i < 2; ++i) mBatch->Pages.push_back(StampraPage::Create(mBatch->Id, Photo()));
    mBatch->Save(false);
    mView = std::dynamic_pointer_cast<ImageStampraView>(frame().GetModuleView(EnumModuleView::Branding));
    ASSERT_TRUE(mView);
    ModuleManager::Instance().IsolateModule(EnumModuleView::Branding);
    Press(mView->PlannerMenu, 0);
    ASSERT_FALSE(mView->Planner->Visible()) << "the designer is open";
  }
  void TearDown() override {
    mView.reset();
    mBatch.reset();
    UnappliedWorkTest::TearDown();
    History::Instance().SetClock({});
  }

  ImagePtr Photo() {
    auto image = PersistentObject::New<Image>();
    image->SetOriginalWidth(3000);
    image->SetOriginalHeight(2000);
    image->SetFolderPath("/photos");
    image->SetFileName("photo.jpg");
    auto proxy = plat::Picture::Create(300, 200);
    proxy->Fill(plat::Color(0x00808080u));
    image->SetProxy(proxy);
    ProjectManager::Instance()->AddImage(image);
    return image;
  }
  static void Press(const MiniMenuPtr& menu, std::size_t index) {
    dynamic_cast<MiniMenuButton&>(*menu->Children.at(index)).OnAction.Raise();
  }
  // The colour-bar tool: the working copy now looks other than the page's look.
  void DesignALook() { Press(mView->CanvasTools(), 4); }
  // How many pages of the batch, as the project file holds it, show a colour bar.
  std::size_t StoredPagesWithTheBar() {
    auto stored = Stored<Stampra>(mBatch);
    std::size_t count = 0;
    for (const auto& page : stored->Pages) {
      const auto look = page ? stored->GetLook(page->LookId) : nullptr;
      if (look && look->ShowBar) ++count;
    }
    return count;
  }
  std::size_t PagesWithTheBar() const {
    std::size_t count = 0;
    for (const auto& page : mBatch->Pages)
      if (page->Look() && page->Look()->ShowBar) ++count;
    return count;
  }

  std::shared_ptr<Stampra> mBatch;
  std::shared_ptr<ImageStampraView> mView;
  std::int64_t mMicros = 0;
};

struct QuitWay {
  const char* name;
  std::function<void()> quit;
};
void PrintTo(const QuitWay& way, std::ostream* os) { *os << way.name; }

class QuitWithALookTest : public DesignedLookTest,
                          public ::testing::WithParamInterface<QuitWay> {};

TEST_P(QuitWithALookTest, TheQuitAsksAndStaysAppliesOrDiscardsAsAnswered) {
  DesignALook();
  // Stay: nothing quits, the designer keeps the look.
  mFakes.boxes->AnswerNext(Answer::Cancel);
  GetParam().quit();
  ASSERT_EQ(mFakes.boxes->ShownBoxes().size(), 1u);
  const auto& asked = mFakes.boxes->ShownBoxes()[0];
  EXPECT_EQ(asked.text, "Please apply or discard your changes to the current style before quitting.");
  EXPECT_EQ(asked.actionCaption, "Apply to This Image");
  EXPECT_EQ(asked.otherCaption, "Discard");
  EXPECT_FALSE(Quitting());
  EXPECT_FALSE(mView->Planner->Visible());
  EXPECT_TRUE(mView->EditingLook->ShowBar);

  // Apply: the page shown takes the look, and the quit's save stores it.
  mFakes.boxes->AnswerNext(Answer::Yes);
  GetParam().quit();
  EXPECT_TRUE(Quitting());
  EXPECT_EQ(PagesWithTheBar(), 1u);
  EXPECT_EQ(StoredPagesWithTheBar(), 1u);
  EXPECT_EQ(mFakes.boxes->ShownBoxes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuitWithALookTest,
    ::testing::Values(QuitWay{"Ctrl+Q", [] { MainMenuBar::Instance().PressShortcut("Cmd+q"); }},
                      QuitWay{"File > Quit", [] { MainMenuBar::Instance().Choose("FileQuit"); }},
                      QuitWay{"the window's close button", [] { frame().Window().OnClose(); }}));

// The session's end (a logout's SIGTERM, SIGHUP) has nobody to ask: the look is applied as
// the question's apply button would, the name typed and not yet committed is kept, and both
// are in the file when the run ends.
class SessionEndWithALookTest : public DesignedLookTest, public ::testing::WithParamInterface<int> {
};

TEST_P(SessionEndWithALookTest, TheLookAndTheTypedNameAreStoredWithoutAQuestion) {
  DesignALook();
  MainBar::Instance()->OpenSubPanel("STAMPRA");
  auto panel = std::dynamic_pointer_cast<SMPanel>(MainBar::Instance()->OpenPanel());
  ASSERT_TRUE(panel);
  Retype(panel->NameField(), "Beach Day");
  ASSERT_TRUE(mView->HasUnappliedEdits());
  ASSERT_EQ(std::raise(GetParam()), 0);
  for (int i = 0; i < 100 && !Quitting(); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(mDesktop->QuitRequests(), std::vector<int>{0});
  EXPECT_TRUE(mFakes.boxes->ShownBoxes().empty());
  EXPECT_EQ(PagesWithTheBar(), 1u);
  EXPECT_EQ(StoredPagesWithTheBar(), 1u);
  EXPECT_EQ(Stored<Stampra>(mBatch)->Name, "Beach Day");
  const std::vector<std::string> lines = testsupport::ReadLines(Debug::AppLog());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.ends_with(std::string("| ") + App::kShutDownLine);
  }));
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndWithALookTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

// A sync tool put another project's file in place of the open one's before the session ends:
// the project is kept beside it as any save keeps it, with the change made since, and
// nothing is shown, since nobody may be there to answer (the log tells where it went).
TEST_F(UnappliedWorkTest, AtTheSessionsEndAReplacedFilesProjectIsKeptWithoutABox) {
  auto manager = ProjectManager::Instance();
  const std::filesystem::path file = manager->ProjectDbFile();
  std::filesystem::path incoming = file;
  incoming += ".new";
  ProjectSchema::Create(incoming, DatabaseKeys::ProjectKey(),
                        {Guid().GuidString(), "Other", "another project", std::nullopt});
  std::filesystem::rename(incoming, file);
  const std::string replaced = testsupport::ReadFile(file);
  manager->CurrentProject()->Desc = "changed before the logout";

  ASSERT_EQ(std::raise(SIGTERM), 0);
  for (int i = 0; i < 100 && !Quitting(); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(mDesktop->QuitRequests(), std::vector<int>{0});
  EXPECT_TRUE(mFakes.boxes->Texts().empty()) << mFakes.boxes->Texts().front();
  EXPECT_EQ(testsupport::ReadFile(file), replaced);
  const std::filesystem::path kept = file.parent_path() / "Trip (2).ksd";
  ASSERT_EQ(manager->ProjectDbFile(), kept);
  auto stored = PersistentObject::New<Project>(manager->CurrentProject()->Id);
  stored->Load(true);
  EXPECT_EQ(stored->Desc, "changed before the logout");
}

TEST_F(DesignedLookTest, DiscardQuitsWithoutTheLookAndAnUnchangedLookAsksNothing) {
  DesignALook();
  mFakes.boxes->AnswerNext(Answer::No);
  MainMenuBar::Instance().PressShortcut("Cmd+q");
  EXPECT_TRUE(Quitting());
  EXPECT_TRUE(mView->Planner->Visible()) << "discarded as Cancel does";
  EXPECT_EQ(PagesWithTheBar(), 0u);
  EXPECT_EQ(StoredPagesWithTheBar(), 0u);

  // The designer open on a look left as it was: nothing to ask.
  mApp = std::make_unique<App>();
  mApp->Register();
  mApp->AddMenuHandlers();
  Press(mView->PlannerMenu, 0);
  ASSERT_FALSE(mView->Planner->Visible());
  MainMenuBar::Instance().PressShortcut("Cmd+q");
  EXPECT_EQ(mFakes.boxes->ShownBoxes().size(), 1u);
  EXPECT_EQ(mDesktop->QuitRequests().size(), 2u);
}

TEST_F(DesignedLookTest, WithSeveralPagesSelectedTheAskAppliesToThem) {
  Press(mView->VovovodaMenu, 0);  // Cancel, back to the planner
  for (const auto& tile : mView->Planner->Pages) tile->Selected = true;
  mView->Planner->SetSelectedPageIndex(0);
  Press(mView->PlannerMenu, 0);
  DesignALook();
  mFakes.boxes->AnswerNext(Answer::Yes);
  MainMenuBar::Instance().PressShortcut("Cmd+q");
  ASSERT_EQ(mFakes.boxes->ShownBoxes().size(), 1u);
  EXPECT_EQ(mFakes.boxes->ShownBoxes()[0].actionCaption, "Apply to Selected");
  EXPECT_EQ(PagesWithTheBar(), 2u);
  EXPECT_EQ(StoredPagesWithTheBar(), 2u);
}

TEST_F(DesignedLookTest, ASwitchToAnotherItemOrProjectAsksFirst) {
  auto manager = ProjectManager::Instance();
  const ProjectItemPtr designed = manager->CurrentStampra();
  DesignALook();
  struct Case {
    const char* name;
    std::function<void()> leave;
  } cases[] = {
      {"another item of the project",
       [&manager] { manager->AddSubProject(EnumSubProjects::Album); }},
      {"another project", [&manager] { manager->AddProject("Wedding"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mFakes.boxes->AnswerNext(Answer::Cancel);
    const std::size_t before = mFakes.boxes->ShownBoxes().size();
    c.leave();
    ASSERT_EQ(mFakes.boxes->ShownBoxes().size(), before + 1);
    EXPECT_EQ(mFakes.boxes->ShownBoxes().back().text,
              "Please apply or discard your changes to the current style before switching to "
              "another item.");
    EXPECT_EQ(manager->CurrentStampra(), designed) << "the user stays";
    EXPECT_EQ(manager->ProjectName(), "Trip");
    EXPECT_FALSE(mView->Planner->Visible());
  }
  // Applied, the look is on the page in the file before the other item opens.
  mFakes.boxes->AnswerNext(Answer::Yes);
  manager->AddSubProject(EnumSubProjects::Album);
  EXPECT_TRUE(manager->CurrentAlbum());
  History::Instance().FinishBackgroundSaves();
  EXPECT_EQ(StoredPagesWithTheBar(), 1u);
}

// Deleting or duplicating an item of the open project from the home switches nothing: one
// question, the action's with the look's, and the batch open in the designer keeps its undo
// points whatever the answer.
TEST_F(DesignedLookTest, AnItemChangeOfTheOpenProjectAsksOnceAndKeepsTheUndoHistory) {
  auto manager = ProjectManager::Instance();
  const ProjectItemPtr designed = manager->CurrentStampra();
  DesignALook();
  History& history = History::Instance();
  const PersistentObjectPtr subject = history.Subject;
  ASSERT_TRUE(subject);
  const std::size_t points = history.Snapshots().size();
  ASSERT_GT(points, 0u);
  const std::string question = "Delete Item: Album 1?";
  const std::string asked =
      question +
      "\n\nYour changes to the current style are not applied yet: apply or discard "
      "them first.";

  mFakes.boxes->AnswerNext(Answer::Cancel);
  EXPECT_FALSE(manager->OpenForItemChange(manager->CurrentProject(), question));
  ASSERT_EQ(mFakes.boxes->ShownBoxes().size(), 1u);
  EXPECT_EQ(mFakes.boxes->ShownBoxes()[0].text, asked);
  EXPECT_EQ(mFakes.boxes->ShownBoxes()[0].actionCaption, "Apply to This Image");
  EXPECT_TRUE(mView->EditingLook->ShowBar) << "the designer keeps the look";
  EXPECT_EQ(history.Subject, subject);
  EXPECT_EQ(history.Snapshots().size(), points);

  mFakes.boxes->AnswerNext(Answer::Yes);
  EXPECT_TRUE(manager->OpenForItemChange(manager->CurrentProject(), question));
  EXPECT_EQ(mFakes.boxes->ShownBoxes().size(), 2u);
  EXPECT_EQ(StoredPagesWithTheBar(), 1u) << "applied and saved";
  EXPECT_EQ(manager->CurrentStampra(), designed);
  // Applying the look moves the history on to what the designer shows; nothing closed it.
  EXPECT_TRUE(history.Subject);
}

// A switch started from the project's items panel asks before anything on the screen
// changes: Cancel leaves the panels open, the canvas where it stood and the look in the
// designer.
TEST_F(DesignedLookTest, CancelAtASwitchFromTheItemsPanelLeavesTheWindowAsItWas) {
  DesignALook();
  MainBar::Instance()->OpenSubPanel(MainBar::ProjectsTxt());
  auto projects = std::dynamic_pointer_cast<ProjectsPanel>(MainBar::Instance()->OpenPanel());
  ASSERT_TRUE(projects);
  ASSERT_FALSE(projects->Rows().empty());
  Click(projects->Rows()[0]);
  auto items = std::dynamic_pointer_cast<SubProjectPanel>(projects->mSubPanel);
  ASSERT_TRUE(items);
  ASSERT_FALSE(items->Rows().empty());
  const auto canvas = mView->DesignCanvas();
  const plat::Rect placed{canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()};
  const std::size_t asked = mFakes.boxes->ShownBoxes().size();

  mFakes.boxes->AnswerNext(Answer::Cancel);
  Click(items->Rows()[0]);
  ASSERT_EQ(mFakes.boxes->ShownBoxes().size(), asked + 1);
  EXPECT_EQ(mFakes.boxes->ShownBoxes().back().text, ImageStampraView::kUnappliedAtSwitchText);
  EXPECT_EQ(MainBar::Instance()->OpenPanel(), projects) << "the panels stay";
  EXPECT_EQ(projects->mSubPanel, items);
  EXPECT_FALSE(items->Rows()[0]->Active());
  EXPECT_EQ((plat::Rect{canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()}), placed);
  EXPECT_FALSE(mView->Planner->Visible());
  EXPECT_TRUE(mView->HasUnappliedEdits());
}

TEST_F(DesignedLookTest, AnAppliedLookIsInTheFileOnceTheSwitchIsDone) {
  // The undo history's background save of the batch writes nothing, as when the application
  // is killed right after the switch: only the switch itself may store the look.
  History::Instance().SetRetries(std::chrono::milliseconds(20), 0);
  auto manager = ProjectManager::Instance();
  DesignALook();
  mFakes.boxes->AnswerNext(Answer::Yes);
  manager->AddSubProject(EnumSubProjects::Album);
  EXPECT_TRUE(manager->CurrentAlbum()) << "the switch is done";
  EXPECT_EQ(StoredPagesWithTheBar(), 1u);
  History::Instance().SetRetries(std::chrono::milliseconds(20), 50);
}

// ---- values and names typed into side panels

TEST_F(UnappliedWorkTest, ASpacingTypedIntoTheAlbumSettingsIsStoredByTheQuit) {
  auto manager = ProjectManager::Instance();
  manager->AddSubProject(EnumSubProjects::Album);
  const ProjectItemPtr album = manager->CurrentAlbum();
  ASSERT_TRUE(album);
  MainBar::Instance()->OpenSubPanel(MainBar::SettingsTxt());
  auto panel = std::dynamic_pointer_cast<PGSettingsPanel>(MainBar::Instance()->OpenPanel());
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->ImageSpacingField()->Text, "0.05");
  Retype(panel->ImageSpacingField(), "0.15");
  MainMenuBar::Instance().PressShortcut("Cmd+q");
  EXPECT_TRUE(Quitting());
  // The window goes, the panel with it; what the restart reads is what was typed.
  MainFrame::ResetInstance();
  EXPECT_DOUBLE_EQ(Stored<Album>(album)->ImageSpacing(), 45);
}

TEST_F(UnappliedWorkTest, ANameTypedIntoANamePanelIsStoredByCtrlS) {
  struct Case {
    EnumSubProjects kind;
    const char* button;
    std::function<std::string(UnappliedWorkTest&, const ProjectItemPtr&)> stored;
  } cases[] = {{EnumSubProjects::Branding, "STAMPRA",
                [](UnappliedWorkTest& t, const ProjectItemPtr& item) {
                  return t.Stored<Stampra>(item)->Name;
                }},
               {EnumSubProjects::Collage, "COLLAGE",
                [](UnappliedWorkTest& t, const ProjectItemPtr& item) {
                  return t.Stored<Collage>(item)->Name;
                }}};
  auto manager = ProjectManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    manager->AddSubProject(c.kind);
    const ProjectItemPtr item =
        c.kind == EnumSubProjects::Branding ? manager->CurrentStampra() : manager->CurrentCollage();
    ASSERT_TRUE(item);
    const std::string before = item->Name;
    MainBar::Instance()->OpenSubPanel(c.button);
    auto panel = std::dynamic_pointer_cast<SMPanel>(MainBar::Instance()->OpenPanel());
    ASSERT_TRUE(panel);
    Retype(panel->NameField(), "Beach Day");
    MainMenuBar::Instance().PressShortcut("Cmd+s");
    EXPECT_EQ(c.stored(*this, item), "Beach Day");
    EXPECT_TRUE(panel->Parent()) << "the panel is still open";
    // A blank field gives the item no blank name: meanwhile it has its name from before.
    Retype(panel->NameField(), "  ");
    MainMenuBar::Instance().PressShortcut("Cmd+s");
    EXPECT_EQ(c.stored(*this, item), before);
    EXPECT_EQ(item->Name, before);
    Retype(panel->NameField(), "Beach Day");
    MainMenuBar::Instance().PressShortcut("Cmd+s");
    EXPECT_EQ(c.stored(*this, item), "Beach Day");
    // Cancel gives the item its name back, in memory and in the file the save wrote.
    Click(panel->CancelButton());
    EXPECT_EQ(item->Name, before);
    EXPECT_EQ(c.stored(*this, item), before);
    MainBar::Instance()->CloseSubPanels();
  }
}

}  // namespace
