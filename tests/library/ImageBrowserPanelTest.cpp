#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/HomeScope.h"
#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppData.h"
#include "foundation/AppServices.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "foundation/EventManager.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/events/NavPanelResizedEvent.h"
#include "library/ImageBrowserPanel.h"
#include "library/ThumbnailView.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/DesktopFake.h"
#include "platform/Dialogs.h"
#include "platform/DialogsFake.h"
#include "platform/FakeHostSurface.h"
#include "shell/BusListener.h"
#include "shell/IImageImporter.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUIPopupMenu.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

namespace fs = std::filesystem;
using Behavior = GlobalDefs::EnumImportBehaviorType;

namespace {

// A project manager with one open project and nothing else.
class OpenProject : public IProjectManager {
 public:
  bool HasProject() const override { return true; }
};

// Every hit area the bar announces to the module views.
class HitAreaLog : public std::enable_shared_from_this<HitAreaLog> {
 public:
  // Uses shared_from_this, so the object must already be held by a shared_ptr; on a plain local
  // object this would throw.
  void Listen() { ListenOnBus<&HitAreaLog::Heard>(shared_from_this(), EventCode::NavPanelResized); }
  void Heard(const EventObjectPtr& event) {
    // Every announcement is kept in order, so a test can tell silence (an empty list) from the
    // latest value.
    widths.push_back(EventObject::As<NavPanelResizedEvent>(event)->MenuWidth);
  }
  std::vector<int> widths;
};

// Every import the panel asked for.
struct ImportCall {
  std::vector<fs::path> files;
  Behavior behaviour;
  ImportMatching matching;
};

// Holds the fakes and the recorded imports, and opens the panel on demand. A test that needs
// settings in place when the panel opens calls Store before OpenPanel.
class ImageBrowserPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from a clean state even if something earlier in the process left instances behind. It
    // must come first, since it also clears the instances installed below.
    Reset();
    FreshSettings();
    plat::Desktop::SetInstance(desktop);
    plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
    plat::Dialogs::SetInstance(dialogs);
    IProjectManager::SetInstance(std::make_shared<OpenProject>());
    // The runner captures this fixture, so it must be removed before the fixture is destroyed;
    // TearDown does that through Reset.
    IImageImporter::SetRunner(
        [this](const std::vector<fs::path>& items, Behavior behaviour, ImportMatching matching) {
          imports.push_back({items, behaviour, matching});
        });
    // The bar gets its panels by class name from this factory; any name other than this one yields
    // no panel.
    MainBar::SetPanelFactory([](const std::string& panelClass, GlobalDefs::EnumSubProjects) {
      return panelClass == "ImageBrowserPanel" ? ImageBrowserPanel::Create() : nullptr;
    });
  }

  void TearDown() override { Reset(); }

  // A home of its own with a new application database, so settings never leak from one
  // test (or one case) into the next.
  static void FreshSettings() {
    // Instances and cached connections from the previous home are dropped before the environment
    // points at the new one, so nothing goes on using the old database.
    SettingsManager::ResetInstance();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    AppData::Reset();
    const fs::path home = testsupport::FreshFolder("home");
    for (const fs::path& folder : {home / ".local/share", home / ".config", home / "Documents"})
      fs::create_directories(folder);
    // The final 1 makes setenv replace the value left by an earlier test; with 0 the old home
    // would stay in force.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
  }

  // Used from both SetUp and TearDown, so it has to work whether or not the services were ever
  // installed.
  static void Reset() {
    IImageImporter::SetRunner(nullptr);
    MainBar::SetPanelFactory(nullptr);
    MainBar::SetInstance(nullptr);
    AppServices::SetEventManager(nullptr);
    IProjectManager::SetInstance(nullptr);
    plat::Dialogs::SetInstance(nullptr);
    plat::Desktop::SetInstance(nullptr);
    SettingsManager::ResetInstance();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    AppSettings::ClearOverrides();
    AppSettings::Reset();
    AppData::Reset();
    Debug::Reset();
    Pictures::ForgetLoaded();
  }

  // The bar in a host, with the IMAGES panel opened through it as the application does.
  std::shared_ptr<ImageBrowserPanel> OpenPanel() {
    // Host and bar are built once per test. Later calls reuse them and open the panel again on the
    // same bar, which is how tests check what a reopened panel keeps.
    if (!host) {
      host = FlatUIRoot::Create(surface);
      surface.Open();
      bar = MainBar::Create();
      MainBar::SetInstance(bar);
      host->AddChild(bar);
    }
    bar->OpenSubPanel("IMAGES");
    for (const auto& child : bar->Children)
      if (auto panel = std::dynamic_pointer_cast<ImageBrowserPanel>(child)) return panel;
    // ADD_FAILURE records the failure but does not leave the function, so a detached panel is
    // returned and callers can still dereference the result.
    ADD_FAILURE() << "the bar opened no images panel";
    return ImageBrowserPanel::Create();
  }

  static void Store(const char* key, const std::string& value) {
    SettingsManager::Instance()->SetPreference(key, Variant(value));
  }
  static std::optional<std::string> Stored(const char* key) {
    const Variant value = SettingsManager::Instance()->GetPreference(key);
    // An absent preference becomes nullopt, which lets a test tell "never written" from a stored
    // empty text.
    if (value.IsNull()) return std::nullopt;
    return value.ToText();
  }

  std::shared_ptr<plat::DialogsFake> dialogs = std::make_shared<plat::DialogsFake>();
  std::shared_ptr<plat::DesktopFake> desktop = std::make_shared<plat::DesktopFake>();
  // Declared before the host: members are destroyed in reverse order, so the bar and host are
  // released before the surface the host was created on.
  plat::FakeHostSurface surface;
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<MainBar> bar;
  std::vector<ImportCall> imports;
};

// ---- layout

TEST_F(ImageBrowserPanelTest, OpensBesideTheBarWithTheControlsOnTheirEdges) {
  auto panel = OpenPanel();
  // The bar's height is read, not assumed; controls at the bottom are expected at offsets from it.
  const int h = bar->Height();
  EXPECT_EQ(panel->Left(), MainBar::kWidth);
  EXPECT_EQ(panel->Width(), 250);
  EXPECT_EQ(panel->Height(), h);
  EXPECT_EQ(bar->HitArea(), MainBar::kWidth + 250);

  struct Expected {
    const char* name;
    FlatUIObjectPtr widget;
    int left, top, width, height;
  };
  // The grid takes what is left between a 72-pixel strip above and a 48-pixel strip below. The
  // handle ends flush with the panel's right edge: 226 + 24 = 250.
  const Expected cases[] = {
      {"grid", panel->ThumbView(), 0, 72, 250, h - 72 - 48},
      {"drop-down", panel->ImageSortDropdown(), 10, h - 33, 130, 20},
      {"style toggle", panel->ThumbnailToggleButton(), 250 - 84, h - 39, 32, 32},
      {"add button", panel->PlusButton(), 250 - 40, h - 39, 32, 32},
      {"handle", panel->ResizeButton(), 226, 0, 24, 72},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.widget->Left(), c.left) << c.name;
    EXPECT_EQ(c.widget->Top(), c.top) << c.name;
    EXPECT_EQ(c.widget->Width(), c.width) << c.name;
    EXPECT_EQ(c.widget->Height(), c.height) << c.name;
  }
  EXPECT_EQ(panel->ImageSortDropdown()->List,
            (std::vector<std::string>{"Sort by Date", "Sort by Name"}));
  EXPECT_FALSE(panel->ThumbView()->FilterUnused());
}

// ---- settings read when the panel opens

TEST_F(ImageBrowserPanelTest, OpeningRestoresSortAndStyleFromTheSettings) {
  // An empty `sort` or `style` means the preference is not stored before opening; `sortAfter` is
  // what the sort preference must hold once the panel is open.
  struct Case {
    std::optional<std::string> sort, style;
    int listIndex, sortMode;
    bool square;
    std::optional<std::string> sortAfter;
  };
  // Known names match in any letter case, and the sort is written back in its standard spelling:
  // "byname" becomes "ByName". An unknown sort such as "Sideways" gives date order but stays
  // stored as it was, and a missing one is not filled in. Any style other than "Fit" gives
  // squares.
  const Case cases[] = {
      {"ByName", std::nullopt, 1, 0, true, "ByName"},
      {"byname", "Fit", 1, 0, false, "ByName"},
      {"ByTime", "squares", 0, 1, true, "ByTime"},
      {"BYTIME", "FIT", 0, 1, false, "ByTime"},
      {std::nullopt, std::nullopt, 0, 1, true, std::nullopt},
      {"Sideways", "Round", 0, 1, true, "Sideways"},
  };
  for (const auto& c : cases) {
    const std::string label = c.sort.value_or("-") + "/" + c.style.value_or("-");
    if (c.sort) Store(ImageBrowserPanel::kSortSetting, *c.sort);
    if (c.style) Store(ImageBrowserPanel::kStyleSetting, *c.style);
    auto panel = OpenPanel();
    EXPECT_EQ(panel->ImageSortDropdown()->ListIndex(), c.listIndex) << label;
    EXPECT_EQ(panel->ThumbView()->SortMode, c.sortMode) << label;
    EXPECT_EQ(panel->ThumbView()->SquareStyle, c.square) << label;
    EXPECT_EQ(Stored(ImageBrowserPanel::kSortSetting), c.sortAfter) << label;
    // Each row needs an empty database, since an unset preference would otherwise still hold the
    // value of the row before. The panel is closed before its settings are replaced.
    bar->CloseSubPanels();
    FreshSettings();
  }
}

// ---- sorting

TEST_F(ImageBrowserPanelTest, DropDownAndMenuChooseTheSameOrder) {
  auto panel = OpenPanel();
  auto& dropdown = *panel->ImageSortDropdown();
  auto& grid = *panel->ThumbView();

  // The drop-down already shows the chosen row.
  dropdown.SetListIndex(1);
  // Setting the index and then raising the change event reproduces a user's choice in two steps;
  // the grid and the preference are checked after the event.
  dropdown.OnChange.Raise("Sort by Name");
  EXPECT_EQ(grid.SortMode, 0);
  EXPECT_EQ(Stored(ImageBrowserPanel::kSortSetting), "ByName");

  dropdown.SetListIndex(0);
  dropdown.OnChange.Raise("Sort by Date");
  EXPECT_EQ(grid.SortMode, 1);
  EXPECT_EQ(Stored(ImageBrowserPanel::kSortSetting), "ByTime");

  // A menu choice moves the drop-down too.
  FireSimpleEvent(MenuCommands::kSortByNameEvent);
  EXPECT_EQ(dropdown.ListIndex(), 1);
  EXPECT_EQ(grid.SortMode, 0);
  EXPECT_EQ(Stored(ImageBrowserPanel::kSortSetting), "ByName");

  // Goes back to date order through the menu, so both directions are covered by both routes.
  FireSimpleEvent(MenuCommands::kSortByTimeEvent);
  EXPECT_EQ(dropdown.ListIndex(), 0);
  EXPECT_EQ(grid.SortMode, 1);
  EXPECT_EQ(Stored(ImageBrowserPanel::kSortSetting), "ByTime");
}

// ---- the menu commands exist only while a panel is open

TEST_F(ImageBrowserPanelTest, MenuCommandsAreAnsweredOnlyWhileThePanelIsOpen) {
  const char* const commands[] = {MenuCommands::kSortByNameEvent, MenuCommands::kSortByTimeEvent,
                                  MenuCommands::kShowAllThumbnailsEvent,
                                  MenuCommands::kShowUnusedThumbnailsEvent};
  // The same event manager is asked throughout, so the answers before, during and after the
  // panel's opening can be compared.
  auto events = AppServices::GetEventManager();

  // Creating a panel must not register the commands; only opening it in the bar does.
  auto unopened = ImageBrowserPanel::Create();
  for (const char* command : commands) EXPECT_FALSE(events->CheckForHandlers(command)) << command;

  auto panel = OpenPanel();
  for (const char* command : commands) EXPECT_TRUE(events->CheckForHandlers(command)) << command;
  FireSimpleEvent(MenuCommands::kShowUnusedThumbnailsEvent);
  EXPECT_TRUE(panel->ThumbView()->FilterUnused());
  FireSimpleEvent(MenuCommands::kShowAllThumbnailsEvent);
  EXPECT_FALSE(panel->ThumbView()->FilterUnused());
  FireSimpleEvent(MenuCommands::kShowUnusedThumbnailsEvent);

  // The test still holds `panel` here, so the handlers must go because the panel was closed, not
  // because it was destroyed.
  bar->CloseSubPanels();
  for (const char* command : commands) EXPECT_FALSE(events->CheckForHandlers(command)) << command;
  // With no handler left the event must change nothing: the held panel keeps row 0 and no sort
  // preference appears.
  FireSimpleEvent(MenuCommands::kSortByNameEvent);
  EXPECT_EQ(panel->ImageSortDropdown()->ListIndex(), 0);
  EXPECT_FALSE(Stored(ImageBrowserPanel::kSortSetting));

  // The filter is not kept: the next panel shows every image again.
  auto reopened = OpenPanel();
  EXPECT_FALSE(reopened->ThumbView()->FilterUnused());
}

// ---- thumbnail style

TEST_F(ImageBrowserPanelTest, StyleToggleFlipsTheGridAndStoresTheStyle) {
  auto panel = OpenPanel();
  auto& toggle = *panel->ThumbnailToggleButton();
  // Nothing is stored beforehand, so the grid starts with squares: the first click gives "Fit" and
  // the second returns to "Squares".
  toggle.OnClicked.Raise();
  EXPECT_FALSE(panel->ThumbView()->SquareStyle);
  EXPECT_EQ(Stored(ImageBrowserPanel::kStyleSetting), "Fit");
  toggle.OnClicked.Raise();
  EXPECT_TRUE(panel->ThumbView()->SquareStyle);
  EXPECT_EQ(Stored(ImageBrowserPanel::kStyleSetting), "Squares");
}

// ---- the width handle

TEST_F(ImageBrowserPanelTest, StoredBaseWidthIsAtLeastTheNarrowestPanel) {
  struct Case {
    std::optional<std::string> stored;
    int read;
    std::string storedAfter;
  };
  // The order matters, because the preference is not cleared between rows: the unset case has to
  // run first. Reading also repairs the stored value, so "100" and "wide" both read as 250 and are
  // replaced by "250", while "484" passes unchanged.
  const Case cases[] = {
      {std::nullopt, 250, "250"}, {"0", 250, "250"},   {"100", 250, "250"},
      {"250", 250, "250"},        {"484", 484, "484"}, {"wide", 250, "250"},
  };
  auto panel = ImageBrowserPanel::Create();
  for (const auto& c : cases) {
    if (c.stored) Store(ImageBrowserPanel::kWidthSetting, *c.stored);
    EXPECT_EQ(panel->StartWidth(), c.read) << c.stored.value_or("-");
    EXPECT_EQ(Stored(ImageBrowserPanel::kWidthSetting), c.storedAfter) << c.stored.value_or("-");
  }
  // The setter applies the same lower limit as the read: 120 is stored as 250.
  panel->SetStartWidth(120);
  EXPECT_EQ(Stored(ImageBrowserPanel::kWidthSetting), "250");
}

TEST_F(ImageBrowserPanelTest, HandleWidensAndNarrowsInWholeColumns) {
  // Pointer travel from the press, on the screen, for each drag event in turn.
  struct Case {
    const char* name;
    std::vector<int> travel;
    int width;
  };
  const int p = 117;  // one thumbnail and its spacing
  // Widths go 250, 367, 484. In "second column", travel of 117 widens the panel to 367, but the
  // next step comes only at 351, not at 234. Moving back from 351 to 301 then gives up one column,
  // for 367 again.
  const Case cases[] = {
      {"less than a column", {40, p - 1}, 250},
      {"one column right", {p}, 250 + p},
      {"back to where the step put the start", {p, 2 * p}, 250 + p},
      {"each further step takes two columns of travel", {p, 3 * p - 1}, 250 + p},
      {"second column", {p, 3 * p}, 250 + 2 * p},
      {"back one column", {p, 3 * p, 3 * p - 50}, 250 + p},
      {"never below the narrowest panel", {-p, -3 * p}, 250},
      {"left and then right", {-2 * p, p}, 250 + p},
  };
  for (const auto& c : cases) {
    // Opening anew for each row brings the panel back to 250, whatever width the previous row
    // ended with.
    auto panel = OpenPanel();
    // The travel table is built on a pitch of 117; if the grid's pitch changes, this stops the
    // test before the widths give confusing failures.
    ASSERT_EQ(panel->ColumnPitch(), p);
    auto& handle = *panel->ResizeButton();
    // The press is kept as a screen position, because the handle moves along with the panel's
    // edge.
    const int pressAt = handle.AbsoluteLeft() + 10;
    handle.OnMouseDown.Raise(pressAt - handle.AbsoluteLeft(), 30);
    // The press alone must leave 250 as the stored width, even when the row before ended at 484.
    EXPECT_EQ(Stored(ImageBrowserPanel::kWidthSetting), "250") << c.name;
    // Events carry positions relative to the handle, so its current left edge is subtracted anew
    // each time. After one step it lies 117 further right, and the same screen point is 117 less
    // in its coordinates.
    for (int t : c.travel) handle.OnMouseDrag.Raise(pressAt + t - handle.AbsoluteLeft(), 30);

    // One step has to move everything tied to the width together: preference, grid, handle, add
    // button and the bar's hit area.
    EXPECT_EQ(panel->Width(), c.width) << c.name;
    EXPECT_EQ(Stored(ImageBrowserPanel::kWidthSetting), std::to_string(c.width)) << c.name;
    EXPECT_EQ(panel->ThumbView()->Width(), c.width) << c.name;
    EXPECT_EQ(handle.Left(), c.width - 24) << c.name;
    EXPECT_EQ(panel->PlusButton()->Left(), c.width - 40) << c.name;
    EXPECT_EQ(bar->HitArea(), MainBar::kWidth + c.width) << c.name;
  }
}

TEST_F(ImageBrowserPanelTest, EachStepTellsTheModuleViewsWhereThePanelNowEnds) {
  auto panel = OpenPanel();
  auto log = std::make_shared<HitAreaLog>();
  // Listening starts after the panel has opened, so announcements made by the opening itself are
  // not in the log.
  log->Listen();
  auto& handle = *panel->ResizeButton();
  handle.OnMouseDown.Raise(5, 30);
  // Half a column, 58 pixels, causes no step and so no announcement.
  handle.OnMouseDrag.Raise(5 + panel->ColumnPitch() / 2, 30);
  EXPECT_TRUE(log->widths.empty());
  handle.OnMouseDrag.Raise(5 + panel->ColumnPitch(), 30);
  ASSERT_FALSE(log->widths.empty());
  // 367 is 250 plus one column of 117. Only the last announcement is checked, so a step may send
  // more than one.
  EXPECT_EQ(log->widths.back(), MainBar::kWidth + 367);
}

TEST_F(ImageBrowserPanelTest, EveryPanelOpensNarrowWhateverTheLastDragReached) {
  auto panel = OpenPanel();
  auto& handle = *panel->ResizeButton();
  handle.OnMouseDown.Raise(5, 30);
  handle.OnMouseDrag.Raise(5 + panel->ColumnPitch(), 30);
  ASSERT_EQ(panel->Width(), 367);
  // The drag left 367 as the stored width, yet a panel opened again on the same bar starts at 250,
  // and the hit area shrinks with it.
  EXPECT_EQ(OpenPanel()->Width(), 250);
  EXPECT_EQ(bar->HitArea(), MainBar::kWidth + 250);
}

// ---- adding images

TEST_F(ImageBrowserPanelTest, AddButtonImportsEveryChosenFileInOneImport) {
  auto panel = OpenPanel();
  // Two files share a name apart from letter case but lie in different folders; both must arrive,
  // in the order chosen, which is why matching by path is expected below.
  const std::vector<fs::path> chosen = {"/photos/IMG_0003.JPG", "/photos/IMG_0001.JPG",
                                        "/card2/IMG_0001.jpg"};
  // The answer is set before the click, because the import is expected to be complete when Raise
  // returns.
  dialogs->ChooseNextFiles(chosen);
  panel->PlusButton()->OnClicked.Raise();

  ASSERT_EQ(imports.size(), 1u);
  EXPECT_EQ(imports[0].files, chosen);
  EXPECT_EQ(imports[0].behaviour, Behavior::AddNewAndUpdate);
  EXPECT_EQ(imports[0].matching, ImportMatching::ByPath);

  ASSERT_EQ(dialogs->OpenedDialogs().size(), 1u);
  const auto& opened = dialogs->OpenedDialogs()[0];
  EXPECT_EQ(opened.kind, plat::DialogsFake::Kind::OpenFiles);
  // Named for a user, as the other picture choosers are, not by the type's own name.
  EXPECT_EQ(opened.request.title, "Select JPEG images");
  EXPECT_EQ(opened.request.filter.name, "JPEG images");
  EXPECT_EQ(opened.request.acceptCaption, "Import");
  EXPECT_EQ(opened.request.cancelCaption, "Cancel");
  EXPECT_EQ(opened.request.prompt, "Please Select Images To Import");
  // Compared with the shared file type's own list, so the dialog must offer exactly the extensions
  // that type defines.
  EXPECT_EQ(opened.request.filter.extensions, KorvoFileTypes::Jpeg().ExtensionList());
}

TEST_F(ImageBrowserPanelTest, TheAddDialogStartsInPicturesOrElseTheHomeFolder) {
  // Not the working directory: the program is often started from somewhere else.
  auto panel = OpenPanel();
  for (const bool withPictures : {true, false}) {
    // The scope lasts for one pass, so each click sees a home either with or without a Pictures
    // folder.
    HomeScope home(withPictures);
    // Cancelling is enough here: the request is recorded all the same, and its starting folder is
    // all that is checked.
    dialogs->CancelNext();
    panel->PlusButton()->OnClicked.Raise();
    EXPECT_EQ(dialogs->OpenedDialogs().back().request.initial,
              withPictures ? home.Pictures() : home.Home());
  }
}

TEST_F(ImageBrowserPanelTest, CancelledFileDialogImportsNothing) {
  auto panel = OpenPanel();
  dialogs->CancelNext();
  panel->PlusButton()->OnClicked.Raise();
  // No call at all is expected, not a call with an empty file list; the runner would have recorded
  // either.
  EXPECT_TRUE(imports.empty());
}

}  // namespace
