/*
 * Checks which menu items MenuEnabler leaves enabled as the project, the album, the bus listeners
 * and the visible module change. The tests alter that state and then ask the shared MainMenuBar,
 * whose Prepare enables the items and runs the callback that SetUp points at MenuEnabler::Apply.
 * Stubs supply the canvas and planner selections, while the window and the module switching go
 * through MainFrame and ModuleManager. As these are shared instances, the order of set-up and
 * tear-down matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShellFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "shell/BusListener.h"
#include "shell/CanvasModuleView.h"
#include "shell/IAlbumDesigner.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/MenuCommands.h"
#include "shell/MenuEnabler.h"
#include "shell/ModuleManager.h"
#include "shell/ModuleViewPlaceholder.h"

using GlobalDefs::EnumModuleView;

namespace {

// Reports a selected drop zone only when the test says so; the default false also stands for a
// selection of some other kind.
class SelectingCanvas : public ModuleCanvas {
 public:
  bool HasSelectedDropZone() const override { return dropZone; }
  bool dropZone = false;
};

// An album designer whose canvas and planner selections the test sets.
class AlbumDesignerStub : public CanvasModuleView, public IAlbumDesigner {
 public:
  AlbumDesignerStub()
      : CanvasModuleView(EnumModuleView::AlbumDesigner, ModuleViewPlaceholder::kAlbumModuleId,
                         true) {}
  FlatUIObjectPtr Planner() const override { return planner; }
  bool PlannerHasSelectedPage() const override { return pageSelected; }
  void DuplicateDropZone() override { ++zoneCopies; }
  void DuplicateSpread() override { ++spreadCopies; }

  std::shared_ptr<SelectingCanvas> canvas = std::make_shared<SelectingCanvas>();
  // Null until HandleCanvasOpenSecondary has run, so tests build the window before they touch it.
  FlatUIObjectPtr planner;
  bool pageSelected = false;
  int zoneCopies = 0, spreadCopies = 0;

 protected:
  // Hands out the object the stub already owns, so a flag the test sets on canvas is seen through
  // the view as well.
  std::shared_ptr<ModuleCanvas> ConstructCanvas() override { return canvas; }
  // The planner starts hidden, so a test has to show it explicitly before the spread rule can
  // hold.
  void HandleCanvasOpenSecondary() override {
    planner = std::make_shared<FlatUIObject>();
    planner->SetVisible(false);
    AddChild(planner);
  }
};

// Listens for one text on the bus while it lives.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  // shared_from_this needs an owning shared_ptr, so a Listener has to be created with make_shared;
  // on a plain local object the call would throw.
  void Listen(const std::string& text) { ListenOnBus<&Listener::Heard>(shared_from_this(), text); }
  // Empty because the rules depend on somebody listening, not on what the listener does.
  void Heard(const EventObjectPtr&) {}
};

class MenuEnablingTest : public ShellTest {
 protected:
  // Prepares the bar on each call, so the answer follows the state at that moment. It reads the
  // item's own flag and ignores a disabled parent; the name must exist, as the result of Find is
  // dereferenced.
  bool Enabled(const char* name) {
    MainMenuBar::Instance().Prepare();
    return MainMenuBar::Instance().Find(name)->Enabled();
  }

  // The factory has to be in place when MainFrame::Instance builds the window, which is why
  // Instance is called with its result unused. Clearing the factory afterwards drops the reference
  // its lambda holds to the album and keeps the stub out of windows built later.
  std::shared_ptr<AlbumDesignerStub> BuildWindowWithAlbum() {
    auto album = std::make_shared<AlbumDesignerStub>();
    MainFrame::SetViewFactory([album](EnumModuleView type) -> std::shared_ptr<ModuleView> {
      return type == EnumModuleView::AlbumDesigner ? album : nullptr;
    });
    MainFrame::Instance();
    MainFrame::SetViewFactory(nullptr);
    return album;
  }

  void SetUp() override {
    ShellTest::SetUp();
    MainMenuBar::Instance().EnableMenuItems = [] { MenuEnabler::Apply(MainMenuBar::Instance()); };
  }
  void TearDown() override {
    // Cleared before the base class tears down, so the shared bar no longer applies these rules
    // once the fixture's state is gone.
    MainMenuBar::Instance().EnableMenuItems = nullptr;
    ShellTest::TearDown();
  }
};

}  // namespace

TEST_F(MenuEnablingTest, ProjectAndAlbumRules) {
  struct Case {
    bool project, album;
    bool manageImages, exportProject, albumSize;
  };
  // The middle row separates the two rules: a project without an album allows managing images and
  // exporting, but not changing the album size.
  const Case cases[] = {
      {false, false, false, false, false},
      {true, false, true, true, false},
      {true, true, true, true, true},
  };
  for (const auto& c : cases) {
    projects->project = c.project;
    projects->album = c.album;
    EXPECT_EQ(Enabled("EditImages"), c.manageImages);
    EXPECT_EQ(Enabled("FileExportProject"), c.exportProject);
    EXPECT_EQ(Enabled("EditAlbumSize"), c.albumSize);
  }
  // Items without a rule stay enabled whatever the state.
  for (const char* always :
       {"FileNewProject", "FileOpenRecent", "FileImportProject", "FileSaveProject", "FileQuit",
        "EditUndo", "EditRedo", "EditChooseEditor", "ViewFileNames", "HelpManuals",
        "HelpCheckforupdates", "HelpLogOut"})
    EXPECT_TRUE(Enabled(always)) << always;
}

TEST_F(MenuEnablingTest, ListenedTextsEnableTheirItemsWhileTheListenerLives) {
  struct Case {
    std::string text;
    const char* item;
  };
  const Case cases[] = {{MenuCommands::kDeleteImageEvent, "EditDeleteImage"},
                        {MenuCommands::kEditImageExternallyEvent, "EditImageExternally"},
                        {MenuCommands::kSortByNameEvent, "EditSortThumbnails"},
                        {MenuCommands::kToggleGuidesEvent, "ViewGuides"},
                        {MenuCommands::kShowAllThumbnailsEvent, "ViewThumbnails"}};
  for (const auto& c : cases) {
    // Checked first to show that nothing else listens for this text, so the change below is due to
    // the new listener alone.
    EXPECT_FALSE(Enabled(c.item)) << c.item;
    auto listener = std::make_shared<Listener>();
    listener->Listen(c.text);
    EXPECT_TRUE(Enabled(c.item)) << c.item;
    // Drops the only owner in the test; the item goes back to disabled only if the bus does not
    // keep the listener alive.
    listener.reset();  // its owner is gone: no longer a listener
    EXPECT_FALSE(Enabled(c.item)) << c.item;
  }
  // Only "by Name" counts for the sort submenu.
  auto byTime = std::make_shared<Listener>();
  byTime->Listen(MenuCommands::kSortByTimeEvent);
  EXPECT_FALSE(Enabled("EditSortThumbnails"));
}

TEST_F(MenuEnablingTest, DuplicateDropZoneNeedsTheAlbumCanvasShowingASelectedZone) {
  EXPECT_FALSE(Enabled("EditDuplicateDZ"));  // no main window
  auto album = BuildWindowWithAlbum();
  ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumDesigner);
  album->canvas->SetVisible(true);
  EXPECT_FALSE(Enabled("EditDuplicateDZ"));  // an image frame or a text is selected
  album->canvas->dropZone = true;
  EXPECT_TRUE(Enabled("EditDuplicateDZ"));
  album->canvas->SetVisible(false);
  EXPECT_FALSE(Enabled("EditDuplicateDZ"));
  // Shown again before the module changes, so that each check that follows has a single condition
  // unmet.
  album->canvas->SetVisible(true);
  ModuleManager::Instance().IsolateModule(EnumModuleView::Collage);
  EXPECT_FALSE(Enabled("EditDuplicateDZ"));  // another module shows
  ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumDesigner);
  MainFrame::Instance().Window().Hide();
  EXPECT_FALSE(Enabled("EditDuplicateDZ"));
}

TEST_F(MenuEnablingTest, DuplicateSpreadNeedsTheVisiblePlannerWithASelectedPage) {
  auto album = BuildWindowWithAlbum();
  ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumDesigner);
  // Set before the planner is shown, which leaves its visibility as the one thing missing in the
  // next check.
  album->pageSelected = true;
  EXPECT_FALSE(Enabled("EditDuplicateSpread"));  // the designer shows, not the planner
  album->planner->SetVisible(true);
  EXPECT_TRUE(Enabled("EditDuplicateSpread"));
  album->pageSelected = false;
  EXPECT_FALSE(Enabled("EditDuplicateSpread"));
}

TEST_F(MenuEnablingTest, DisabledSubmenuKeepsItsItemsOutOfReach) {
  projects->project = false;
  auto& bar = MainMenuBar::Instance();
  bar.Prepare();
  // Without a project the rule disables the enclosing EditImages submenu, not the items in it, so
  // this flag stays true while Reachable says no.
  EXPECT_TRUE(bar.Find("EditAddImagesToProject")->Enabled());
  EXPECT_FALSE(bar.Reachable("EditAddImagesToProject"));
}
