/*
 * Runs the main bar under a fake host and checks its buttons, sub-menu, side panels and messages
 * as a user's clicks and bus events change them. A test first sets the project state in the shared
 * fixture, then opens the bar, because the bar picks its first panel and buttons from that state.
 * Clicks travel through the host surface to a button and on to the bar, which swaps panels and
 * announces the new hit area; a log on the bus records those widths in order. The last tests cover
 * the bar's button, the panel bases and the panel rows on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "foundation/events/NavPanelResizedEvent.h"
#include "foundation/events/ProjectLoadedEvent.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "platform/FakeHostSurface.h"
#include "shell/BusListener.h"
#include "shell/MainBar.h"
#include "shell/MenuImageItemLg.h"
#include "shell/MenuImageItemSm.h"
#include "shell/MenuTextItem.h"
#include "shell/ModuleManager.h"
#include "shell/ModulePanelBase.h"
#include "shell/NavPanelBase.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIRoot.h"

using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;
namespace Theme = GlobalDefs::Theme;

namespace {

// Records every hit area the bar announces.
class HitAreaLog : public std::enable_shared_from_this<HitAreaLog> {
 public:
  // Needs an object already owned by a shared_ptr, since shared_from_this throws otherwise; the
  // fixture therefore creates the log with make_shared.
  void Listen() { ListenOnBus<&HitAreaLog::Heard>(shared_from_this(), EventCode::NavPanelResized); }
  void Heard(const EventObjectPtr& event) {
    widths.push_back(EventObject::As<NavPanelResizedEvent>(event)->MenuWidth);
  }
  std::vector<int> widths;
};

// Records the bar's other text event.
class TextLog : public std::enable_shared_from_this<TextLog> {
 public:
  void Listen(const std::string& text) { ListenOnBus<&TextLog::Heard>(shared_from_this(), text); }
  void Heard(const EventObjectPtr&) { ++count; }
  int count = 0;
};

// Leaves opening the bar to each test instead of SetUp, so that a test can set the saved projects
// or the open project beforehand.
class NavigationBarTest : public ShellTest {
 protected:
  void OpenBar() {
    host = FlatUIRoot::Create(surface);
    surface.Open();
    // The log must listen before the bar joins the host, or it would miss the widths announced
    // while the bar opens.
    hitAreas->Listen();
    bar = MainBar::Create();
    MainBar::SetInstance(bar);
    host->AddChild(bar);
  }

  std::vector<std::string> Captions(const std::vector<MainButtonPtr>& buttons) const {
    std::vector<std::string> captions;
    for (const auto& b : buttons) captions.push_back(b->BtnTxt);
    return captions;
  }

  // Searches the main menu before the sub-menu and gives null when no button has the caption. The
  // result shares ownership, so a test can still examine a button the bar has dropped.
  MainButtonPtr Button(const std::string& caption) const {
    for (const auto* list : {&bar->MenuButtons(), &bar->SubMenuButtons()})
      for (const auto& b : *list)
        if (b->BtnTxt == caption) return b;
    return nullptr;
  }

  // Lists main menu captions before those of the sub-menu. Comparing the whole list also catches a
  // second button left active by mistake.
  std::vector<std::string> ActiveCaptions() const {
    std::vector<std::string> active;
    for (const auto* list : {&bar->MenuButtons(), &bar->SubMenuButtons()})
      for (const auto& b : *list)
        if (b->Active()) active.push_back(b->BtnTxt);
    return active;
  }

  // A press on the button through the host, as the user gives it.
  void Click(const std::string& caption) {
    auto button = Button(caption);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(button) << caption;
    // 36 is half of the button's 72 pixels, so the press lands in its middle. The button acts on
    // the press already, and the local pointer keeps it alive for the release even if the bar
    // replaced it meanwhile.
    surface.MouseDown(button->AbsoluteLeft() + 36, button->AbsoluteTop() + 36);
    surface.MouseUp(button->AbsoluteLeft() + 36, button->AbsoluteTop() + 36);
  }

  // Announces the item on the bus and then isolates the module its kind maps to. Tests that depend
  // on the active module, such as the one on SETTINGS, need the second step.
  void LoadItem(EnumSubProjects kind) {
    AppServices::GetEventManager()->FireEvent(std::make_shared<SubProjectLoadedEvent>(kind));
    ModuleManager::Instance().IsolateModule(kind);
  }

  plat::FakeHostSurface surface{1200, 900};
  std::shared_ptr<FlatUIRoot> host;
  MainBarPtr bar;
  std::shared_ptr<HitAreaLog> hitAreas = std::make_shared<HitAreaLog>();
};

}  // namespace

TEST_F(NavigationBarTest, FirstStartWithoutProjectsOpensTheNewProjectPanel) {
  OpenBar();
  EXPECT_EQ(bar->Width(), 72);
  EXPECT_EQ(bar->Height(), 900);
  EXPECT_EQ(bar->BackColor, Theme::NavMainBg);
  EXPECT_EQ(Captions(bar->MenuButtons()), std::vector<std::string>{"PROJECTS"});
  EXPECT_EQ(bar->OpenPanelClass(), "AddProjectPanel");
  EXPECT_EQ(ActiveCaptions(), std::vector<std::string>{"PROJECTS"});
  // 72 pixels of bar plus 250 of panel.
  EXPECT_EQ(bar->HitArea(), 322);
  // First the bar alone, then with its panel.
  EXPECT_EQ(hitAreas->widths, (std::vector<int>{72, 322}));
  EXPECT_EQ(bar->OpenPanel()->Left(), 72);
  EXPECT_EQ(bar->OpenPanel()->Height(), 900);
}

TEST_F(NavigationBarTest, SavedProjectsOpenTheProjectList) {
  // Has to be set before the bar opens, as the first panel is chosen then: the list when there are
  // saved projects, the new-project panel when there are none.
  projects->map = {"a.ksd"};
  OpenBar();
  EXPECT_EQ(bar->OpenPanelClass(), "ProjectsPanel");
}

TEST_F(NavigationBarTest, ClickOnTheActiveButtonClosesItsPanel) {
  OpenBar();
  // PROJECTS is already active from opening the bar, so this one click switches it off.
  Click("PROJECTS");
  EXPECT_EQ(bar->OpenPanel(), nullptr);
  EXPECT_TRUE(ActiveCaptions().empty());
  EXPECT_EQ(hitAreas->widths.back(), 72);
  EXPECT_EQ(Button("PROJECTS")->BackColor, Theme::NavMainBg);
}

TEST_F(NavigationBarTest, AnotherButtonReplacesTheOpenPanel) {
  // An open project is what puts IMAGES on the bar.
  projects->project = true;
  OpenBar();
  // Held here so that the panel outlives its removal and its missing parent can be checked.
  auto first = bar->OpenPanel();
  Click("IMAGES");
  EXPECT_EQ(first->Parent(), nullptr);
  EXPECT_EQ(bar->OpenPanelClass(), "ImageBrowserPanel");
  EXPECT_EQ(ActiveCaptions(), std::vector<std::string>{"IMAGES"});
  // Still 72 + 250: the replaced panel no longer counts towards the hit area.
  EXPECT_EQ(bar->HitArea(), 322);
}

TEST_F(NavigationBarTest, StylesBrowserWidensTheHitArea) {
  OpenBar();
  LoadItem(EnumSubProjects::Branding);
  // STYLES opens its panel only when the loaded item has images; without them the click is refused
  // with a message.
  projects->stampra = true;
  projects->stampraPages = 3;
  auto designView = std::make_shared<TextLog>();
  designView->Listen("SMOpenDesignView");
  Click("STYLES");
  EXPECT_EQ(bar->OpenPanelClass(), "StylesBrowserPanel");
  // The styles browser is wider than the usual 250 pixels: 397 - 72 = 325.
  EXPECT_EQ(bar->HitArea(), 397);
  EXPECT_EQ(hitAreas->widths.back(), 397);
  EXPECT_EQ(designView->count, 1);
  // Asking for the styles while they show does not reopen them.
  auto styles = bar->OpenPanel();
  AppServices::GetEventManager()->FireEvent(std::make_shared<EventObject>("SMOpenStylesPanel"));
  // Comparing the pointers, not the class names, shows that the same panel stayed open.
  EXPECT_EQ(bar->OpenPanel(), styles);
}

TEST_F(NavigationBarTest, StylesAndExportRefuseWhileThereIsNothingToWorkOnAndSayWhy) {
  struct Case {
    EnumSubProjects kind;
    const char* caption;
    const char* told;
  };
  const Case cases[] = {
      {EnumSubProjects::Branding, "STYLES",
       "There are no images to apply or design styles for. Add images to the collection "
       "first."},
      {EnumSubProjects::Collage, "STYLES", "There are no images in the current collage."},
      {EnumSubProjects::Branding, "EXPORT",
       "There are no images to export. Add images to the collection first."}};
  for (const auto& c : cases) {
    // The messages pile up over the cases of this one test, so each case counts from where the
    // last one ended.
    const std::size_t shownBefore = messages->Texts().size();
    OpenBar();
    LoadItem(c.kind);
    projects->stampra = projects->collage = true;  // loaded, but empty
    const auto panelBefore = bar->OpenPanel();
    Click(c.caption);
    auto button = Button(c.caption);
    EXPECT_FALSE(button->Active()) << c.caption;
    // The pointer still rests on the button after the refused click, so it goes back to its hover
    // colour and not to the idle one.
    EXPECT_EQ(button->BackColor, button->HoverColor) << c.caption;
    EXPECT_EQ(bar->OpenPanel(), panelBefore) << c.caption;
    ASSERT_EQ(messages->Texts().size(), shownBefore + 1) << c.caption;
    EXPECT_EQ(messages->Texts().back(), c.told);
  }
}

TEST_F(NavigationBarTest, ExportLockShowsItsMessageAndKeepsThePanel) {
  OpenBar();
  LoadItem(EnumSubProjects::Album);
  // Gives the bar a panel that the refused export must leave open.
  bar->OpenSubPanel("ALBUM");
  const auto panel = bar->OpenPanel();
  projects->disallowExport = true;
  projects->disallowMessage = "Apply your changes first.";
  Click("EXPORT");
  auto exportButton = Button("EXPORT");
  EXPECT_FALSE(exportButton->Active());
  // Unlike a refusal for want of images, the export lock puts the button back to its idle colour,
  // though the pointer is still over it.
  EXPECT_EQ(exportButton->BackColor, exportButton->IdleColor);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Apply your changes first."});
  EXPECT_EQ(bar->OpenPanel(), panel);
}

TEST_F(NavigationBarTest, SubMenuFollowsTheKindOfItemLoaded) {
  projects->project = true;
  OpenBar();
  struct Case {
    EnumSubProjects kind;
    std::vector<std::string> subMenu;
    std::vector<std::string> mainMenu;
  };
  const Case cases[] = {
      {EnumSubProjects::Album, {"ALBUM", "SETTINGS", "EXPORT"}, {"PROJECTS", "IMAGES"}},
      {EnumSubProjects::Collage, {"COLLAGE", "EXPORT"}, {"PROJECTS", "IMAGES", "STYLES"}},
      {EnumSubProjects::Branding, {"STAMPRA", "EXPORT"}, {"PROJECTS", "IMAGES", "STYLES"}},
      {EnumSubProjects::CanvasPrint, {"GALLERY", "SETTINGS", "EXPORT"}, {"PROJECTS", "IMAGES"}},
  };
  // The cases run on one bar, so each also checks that the previous kind's buttons are gone. Going
  // from Branding to CanvasPrint, for example, has to take STYLES off the main menu again.
  for (const auto& c : cases) {
    auto old = bar->SubMenuButtons();
    LoadItem(c.kind);
    EXPECT_EQ(Captions(bar->SubMenuButtons()), c.subMenu);
    EXPECT_EQ(Captions(bar->MenuButtons()), c.mainMenu);
    for (const auto& b : old) EXPECT_EQ(b->Parent(), nullptr);
    // The sub-menu starts one empty step below the main menu.
    const int top = 72 * (static_cast<int>(c.mainMenu.size()) + 1);
    // With two main buttons the sub-menu starts at 72 * 3 = 216 and its strip is 684 high; with
    // three it starts at 288 and the strip is 612 high.
    EXPECT_EQ(bar->SubMenuButtons().front()->Top(), top);
    EXPECT_EQ(bar->SubMenuButtons().front()->IdleColor, Theme::NavMainSubBg);
    EXPECT_TRUE(bar->SubMenuBackground()->Visible());
    EXPECT_EQ(bar->SubMenuBackground()->Top(), top);
    EXPECT_EQ(bar->SubMenuBackground()->Height(), 900 - top);
  }
  // The last case, CanvasPrint, is still loaded here, which is why these two buttons exist.
  EXPECT_EQ(Button("GALLERY")->UseOverlay(), false);
  EXPECT_EQ(Button("SETTINGS")->ToolTip, MainBar::SettingsToolTip());
}

TEST_F(NavigationBarTest, SubMenuStripFollowsTheWindowsHeight) {
  projects->project = true;
  OpenBar();
  // The item is loaded while the window is low, so the strip is first laid out for 500 pixels and
  // must then grow with the window.
  surface.Resize(1200, 500);
  LoadItem(EnumSubProjects::Album);
  surface.Resize(1200, 1000);
  surface.PaintAreas({});
  // Down to the window's last row the strip is painted in its own colour.
  const int top = bar->SubMenuBackground()->Top();
  EXPECT_EQ(bar->SubMenuBackground()->Height(), 1000 - top);
  // Two main buttons put the top at 216, and three sub-menu buttons reach down to 432. Row 616 is
  // thus clear of the buttons and below the old window height; 999 is the last row.
  for (int y : {top + 400, 999})
    EXPECT_EQ(host->BackBuffer()->Pixel(4, y), Theme::NavMainSubBg) << y;
}

TEST_F(NavigationBarTest, ProjectHomeEmptiesTheSubMenuButKeepsStyles) {
  projects->project = true;
  OpenBar();
  LoadItem(EnumSubProjects::Collage);
  // Only the sub-menu belongs to the module view. STYLES came with the collage and stays, as the
  // collage is still loaded.
  ModuleManager::Instance().IsolateModule(EnumModuleView::ProjectHome);
  EXPECT_TRUE(bar->SubMenuButtons().empty());
  EXPECT_FALSE(bar->SubMenuBackground()->Visible());
  EXPECT_EQ(Captions(bar->MenuButtons()),
            (std::vector<std::string>{"PROJECTS", "IMAGES", "STYLES"}));
}

TEST_F(NavigationBarTest, RemovingTheImagesButtonWhileAProjectIsOpenLeavesANewOne) {
  projects->project = true;
  OpenBar();
  bar->OpenSubPanel("IMAGES");
  // Holding the old button also keeps its address from being reused, so the comparison with the
  // new one is reliable.
  auto images = Button("IMAGES");
  ASSERT_TRUE(images->Active());
  bar->RemoveImagesButton();
  auto fresh = Button("IMAGES");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, images);
  EXPECT_FALSE(fresh->Active());
  // The same call leaves no IMAGES button once no project is open.
  projects->project = false;
  bar->RemoveImagesButton();
  EXPECT_EQ(Button("IMAGES"), nullptr);
}

TEST_F(NavigationBarTest, SettingsOpenPanelsOnlyInTheAlbumDesigner) {
  OpenBar();
  LoadItem(EnumSubProjects::CanvasPrint);  // the gallery module is active
  Click("SETTINGS");
  // The click closed the panel open since the start and put nothing in its place, yet SETTINGS
  // still becomes active. The next click only switches the button off.
  EXPECT_EQ(bar->OpenPanel(), nullptr);
  EXPECT_EQ(ActiveCaptions(), std::vector<std::string>{"SETTINGS"});
  Click("SETTINGS");
  EXPECT_TRUE(ActiveCaptions().empty());
  // Switching the module alone keeps the sub-menu of the canvas print, so the same SETTINGS button
  // now leads to a panel.
  ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumDesigner);
  Click("SETTINGS");
  EXPECT_EQ(bar->OpenPanelClass(), "PGSettingsPanel");
}

TEST_F(NavigationBarTest, UnknownCaptionClosesAndOpensNothing) {
  OpenBar();
  bar->OpenSubPanel("NO SUCH PANEL");
  // The new-project panel was open before the call, so an unknown caption does more than get
  // ignored: it closes what is there.
  EXPECT_EQ(bar->OpenPanel(), nullptr);
  EXPECT_TRUE(ActiveCaptions().empty());
}

TEST_F(NavigationBarTest, ImportCompleteShowsTheProjectsWhenNoItemIsLoaded) {
  OpenBar();
  // Closed first, so that a panel found afterwards can only come from the event.
  bar->CloseSubPanels();
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<EventObject>(EventCode::ImageImportComplete));
  EXPECT_EQ(bar->OpenPanelClass(), "AddProjectPanel");
  bar->CloseSubPanels();
  // Marks an album as loaded; with an item open the finished import leaves the bar without a
  // panel.
  projects->album = true;
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<EventObject>(EventCode::ImageImportComplete));
  EXPECT_EQ(bar->OpenPanel(), nullptr);
}

// Where the user went while the import ran is where he stays; the projects list he was on
// is shown anew.
TEST_F(NavigationBarTest, ImportCompleteLeavesThePanelTheUserWentTo) {
  // Needed for the IMAGES button, which the bar has only while a project is open.
  projects->project = true;
  OpenBar();
  const struct {
    const char* opened;
    const char* shownAfter;
  } cases[] = {{"IMAGES", "ImageBrowserPanel"}, {"PROJECTS", "AddProjectPanel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    bar->OpenSubPanel(c.opened);
    AppServices::GetEventManager()->FireEvent(
        std::make_shared<EventObject>(EventCode::ImageImportComplete));
    EXPECT_EQ(bar->OpenPanelClass(), c.shownAfter);
  }
}

// ---- the bar's button

TEST(MainButton, BackgroundFollowsPointerPressesAndTheOwner) {
  plat::FakeHostSurface surface(200, 200);
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto button = MainButton::Create(Pictures::HomeIcon(), "PROJECTS", true);
  int actions = 0;
  bool activeWhenRaised = false;
  // Records the button's state during the callback as well: it must have toggled before the owner
  // hears of it, as the owner decides by Active whether to open or close.
  button->OnAction.Bind([&](MainButton& b) {
    ++actions;
    activeWhenRaised = b.Active();
  });
  host->AddChild(button);
  EXPECT_EQ(button->Width(), 72);
  EXPECT_EQ(button->BackColor, Theme::NavMainBg);
  // The button lies at the host's corner and is 72 wide, so (30, 30) is on it and (150, 150) is
  // off it.
  surface.MouseMove(30, 30);
  EXPECT_EQ(button->BackColor, Theme::NavNewProjHoverBg);
  surface.MouseDown(30, 30);
  // The action is raised by the press, before any release.
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(activeWhenRaised);
  EXPECT_EQ(button->BackColor, Theme::NavProjBg);
  surface.MouseUp(30, 30);
  surface.MouseMove(150, 150);
  // An active button keeps its colour when the pointer leaves and does not fall back to idle.
  EXPECT_EQ(button->BackColor, Theme::NavProjBg);
  surface.MouseMove(30, 30);
  surface.MouseDown(30, 30);
  EXPECT_EQ(actions, 2);
  EXPECT_FALSE(button->Active());
  // Switched off by a press, the button shows its idle colour at once, although the pointer is
  // still over it.
  EXPECT_EQ(button->BackColor, Theme::NavMainBg);
  button->SetActive(true);
  // Setting the state from code recolours the button but raises no action, so an owner can call it
  // from its own handler without starting a loop.
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(button->BackColor, Theme::NavProjBg);
}

// The colour is taken when the button is added, and there the idle colour wins even over a button
// already made active.
TEST(MainButton, IdleColourSetBeforeOpeningIsTheFirstShown) {
  plat::FakeHostSurface surface(200, 200);
  auto host = FlatUIRoot::Create(surface);
  auto button = MainButton::Create(nullptr, "ALBUM", false);
  button->IdleColor = Theme::NavMainSubBg;
  button->SetActive(true);
  host->AddChild(button);
  EXPECT_EQ(button->BackColor, Theme::NavMainSubBg);
}

TEST(MainButton, OverlayDrawsThePicturesShapeInWhite) {
  plat::FakeHostSurface surface(72, 72);
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  // A red square with transparent corners.
  auto picture = plat::Picture::Create(20, 20);
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) picture->SetPixel(x, y, plat::Color(0xFF0000u));
  auto button = MainButton::Create(picture, "", true);
  host->AddChild(button);
  surface.PaintAreas({});
  EXPECT_EQ(surface.Screen()->Pixel(36, 26), plat::Color(0xFFFFFFu));  // inside the shape
  EXPECT_EQ(surface.Screen()->Pixel(17, 7), Theme::NavMainBg);         // a corner
  // The white is not written into the picture itself, so it can be shared, and switching the
  // overlay off brings the red back.
  EXPECT_EQ(picture->Pixel(10, 10), plat::Color(0xFF0000u));
  button->SetUseOverlay(false);
  surface.PaintAreas({});
  EXPECT_EQ(surface.Screen()->Pixel(36, 26), plat::Color(0xFF0000u));
}

// ---- panel bases

namespace {

// Opens up the base's constructors so that its behaviour can be tested without that of a real
// panel. The class name matters, as it appears in the log line checked below.
class PlainNavPanel : public NavPanelBase {
 public:
  using NavPanelBase::NavPanelBase;
};

class PlainModulePanel : public ModulePanelBase {
 public:
  using ModulePanelBase::ModulePanelBase;
};

}  // namespace

TEST_F(NavigationBarTest, PanelsWithoutTheHitAreaFlagAnnounceNothing) {
  OpenBar();
  bar->CloseSubPanels();
  // Counted after closing the first panel, because that closing announces a width of its own.
  const size_t announced = hitAreas->widths.size();
  auto panel = std::make_shared<PlainNavPanel>(false);
  bar->AddChild(panel);
  EXPECT_EQ(panel->Width(), 250);
  EXPECT_EQ(panel->Height(), 900);
  panel->Close();
  EXPECT_EQ(hitAreas->widths.size(), announced);
  EXPECT_TRUE(Logged("PlainNavPanel | Opening Panel"));
}

// A nested panel's left is relative to its parent, so the reach adds up: 72 + 250 for the outer
// panel and 250 more for the inner one make 572.
TEST_F(NavigationBarTest, NestedPanelsReachFurthestRight) {
  OpenBar();
  bar->CloseSubPanels();
  auto outer = std::make_shared<PlainNavPanel>(true);
  outer->SetLeft(72);
  bar->AddChild(outer);
  auto inner = std::make_shared<PlainNavPanel>(true);
  inner->SetLeft(250);
  outer->AddChild(inner);
  EXPECT_EQ(inner->Height(), outer->Height());
  EXPECT_EQ(hitAreas->widths.back(), 572);
  // A plain widget in between is not entered.
  auto plain = std::make_shared<FlatUIObject>();
  // Far wider than any panel here, so it would show in the hit area if plain widgets counted.
  plain->Reposition(0, 0, 2000, 10);
  bar->AddChild(plain);
  EXPECT_EQ(bar->HitArea(), 572);
}

TEST_F(NavigationBarTest, ModulePanelSavesItsItemBeforeTheHitAreaMoves) {
  OpenBar();
  bar->CloseSubPanels();
  auto item = std::make_shared<int>(7);
  auto panel = std::make_shared<PlainModulePanel>(item, true, true);
  // These sizes hold before the panel has a parent.
  EXPECT_EQ(panel->Width(), 250);
  EXPECT_EQ(panel->Height(), 800);
  panel->SetLeft(72);
  bar->AddChild(panel);
  EXPECT_EQ(hitAreas->widths.back(), 322);
  panel->Close();
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(projects->savedItems.size(), 1u);
  // Compares pointers: the very item given to the panel is handed over for saving.
  EXPECT_EQ(projects->savedItems[0], item);
  EXPECT_EQ(hitAreas->widths.back(), 72);

  // A panel without an item closes without a save, so the count stays at one.
  auto empty = std::make_shared<PlainModulePanel>(nullptr, true, false);
  bar->AddChild(empty);
  empty->Close();
  EXPECT_EQ(projects->savedItems.size(), 1u);
}

TEST(ModulePanelBase, BuildersAddTheirWidgetsOnTop) {
  auto panel = std::make_shared<PlainModulePanel>(nullptr, false, false);
  // A width and height of zero ask for the label's own size.
  auto label = panel->AddLabel("Size", 12, "Open Sans", 10, 20, 0, 0);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Top(), 20);
  EXPECT_GT(label->Width(), 0);  // its own size
  EXPECT_EQ(label->TextColor, Theme::MenuTextColor);
  auto field = panel->AddNumberField("1,5", nullptr, true, 10, 50, 80, 24);
  EXPECT_EQ(field->Text, "1,5");
  EXPECT_TRUE(field->LiveUpdate);
  auto slider = panel->AddSlider(10, 2, nullptr, nullptr);
  // The limits are kept as given, even with the minimum above the maximum; they are neither
  // swapped nor sorted.
  EXPECT_EQ(slider->Minimum, 10);
  EXPECT_EQ(slider->Maximum, 2);
  EXPECT_EQ(panel->Children.back(), slider);
}

// ---- the rows of the side panels

TEST(NavigationRows, SizesColoursAndLabelPlacesOfEachKind) {
  struct Case {
    std::shared_ptr<MenuItemBase> row;
    int width, height;
    plat::Color idle, active;
    int labelLeft, labelTop, labelWidth;
  };
  const Case cases[] = {
      // The indent moves a picture row's label to the right and keeps its right edge, so a
      // caption's ellipsis stays inside the row.
      {MenuImageItemLg::Create(nullptr, "Album", 10), 250, 72, Theme::NavSubProjItemIdleBg,
       Theme::NavSubProjItemActiveBg, 70, 17, 173},
      {MenuImageItemLg::Create(nullptr, "Album", 15), 250, 72, Theme::NavSubProjItemIdleBg,
       Theme::NavSubProjItemActiveBg, 75, 17, 168},
      {MenuImageItemSm::Create(nullptr, "Album 1", 10), 250, 36, Theme::NavSubProjItemIdleBg,
       Theme::NavSubProjItemActiveBg, 42, 3, 208},
      {MenuTextItem::Create("Smith Wedding", 30), 250, 30, Theme::NavProjItemBg,
       Theme::NavSubProjBg, 30, 1, 220},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.row->Width(), c.width);
    EXPECT_EQ(c.row->Height(), c.height);
    EXPECT_EQ(c.row->IdleColor, c.idle);
    EXPECT_EQ(c.row->ActiveColor, c.active);
    EXPECT_EQ(c.row->HoverColor, Theme::NavNewProjHoverBg);
    // Guards the access to the first child, and shows that a row's picture is not a child widget
    // of its own.
    ASSERT_EQ(c.row->Children.size(), 1u);
    const auto& label = c.row->Children[0];
    EXPECT_EQ(label->Left(), c.labelLeft);
    EXPECT_EQ(label->Top(), c.labelTop);
    EXPECT_EQ(label->Width(), c.labelWidth);
    // The label of a large row ends at 70 + 173 = 243, and with the wider indent at 75 + 168,
    // again 243. In the small and text rows it ends exactly at 250.
    EXPECT_LE(label->Left() + label->Width(), c.width);
  }
}

// The picture is 10 by 40, far from square, so that stretching it to the row's picture area makes
// a difference.
TEST(NavigationRows, PictureRowsStretchThePictureAndMarkSmallTintedRows) {
  auto picture = plat::Picture::Create(10, 40);
  picture->Fill(plat::Color(0x00FF00u));
  struct Case {
    std::shared_ptr<MenuImageItem> row;
    plat::Point inside;
  };
  const Case cases[] = {{MenuImageItemLg::Create(picture, "", 10), {14, 58}},
                        {MenuImageItemSm::Create(picture, "", 10), {5, 30}}};
  for (const auto& c : cases) {
    // A fresh host for each case puts the row alone at the corner, so the sample points are also
    // positions within the row.
    plat::FakeHostSurface surface(250, 72);
    auto host = FlatUIRoot::Create(surface);
    surface.Open();
    host->AddChild(c.row);
    surface.PaintAreas({});
    EXPECT_EQ(surface.Screen()->Pixel(c.inside.X, c.inside.Y), plat::Color(0x00FF00u));
    c.row->UseOverlay = true;
    surface.PaintAreas({});
    EXPECT_EQ(surface.Screen()->Pixel(c.inside.X, c.inside.Y), plat::Color(0xFFFFFFu));
  }
  // Tinting both rows white has left the shared picture green.
  EXPECT_EQ(picture->Pixel(5, 5), plat::Color(0x00FF00u));
}
