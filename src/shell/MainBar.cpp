/*
 * Drives the navigation column: button presses and bus events both end in a redraw of the menus or
 * a change of the one open side panel. A loaded project item sets SubProjectType, which then
 * decides the sub-menu, whether STYLES is shown and allowed, and which export panel opens.
 * OpenSubPanel always goes through CloseSubPanels first, so SubPanel, mSubPanelClass and the
 * active buttons change together. PlaceButton wires each button to OnButtonAction once, and
 * HitArea measures the bar with its nested panels for the event that SetHitArea fires.
 */
#include "shell/MainBar.h"

#include <algorithm>

#include "foundation/Theme.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "foundation/events/NavPanelResizedEvent.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "platform/MessageBox.h"
#include "shell/AppTexts.h"
#include "shell/BusListener.h"
#include "shell/IProjectManager.h"
#include "shell/ModuleManager.h"
#include "shell/ModulePanelBase.h"
#include "shell/NavPanelBase.h"
#include "shell/PanelPlaceholder.h"
#include "shell/Pictures.h"

namespace {

using GlobalDefs::EnumSubProjects;

// Weak, so this global does not keep the bar alive; Instance() returns null once the bar's last
// owner lets go.
std::weak_ptr<MainBar> gInstance;     // the main window's bar
MainBar::PanelFactory gPanelFactory;  // the modules' panels; empty: placeholders

constexpr int kStep = MainButton::kSize;  // buttons touch: one button per 72 pixels
constexpr int kCreatedHeight = 800;

std::string text(const char* key, const char* english) {
  return AppTexts::Localized(key, english, {});
}

// A factory that returns null for a class falls through to the placeholder, just as if no factory
// were installed.
FlatUIObjectPtr makePanel(const std::string& panelClass, EnumSubProjects kind) {
  if (gPanelFactory) {
    if (auto panel = gPanelFactory(panelClass, kind)) return panel;
  }
  return PanelPlaceholder::Create(panelClass);
}

bool isSidePanel(const FlatUIObjectPtr& widget) {
  return std::dynamic_pointer_cast<NavPanelBase>(widget) ||
         std::dynamic_pointer_cast<ModulePanelBase>(widget);
}

}  // namespace

// ---- construction and the one instance

std::shared_ptr<MainBar> MainBar::Create() {
  auto bar = std::make_shared<MainBar>(ConstructKey{});
  // The set-up is a second step because shared_from_this works only once make_shared has handed
  // the object to its owner.
  bar->Constructor();
  return bar;
}

void MainBar::Constructor() {
  SetWidth(kWidth);
  SetHeight(kCreatedHeight);
  SubBg = std::make_shared<FlatUIObject>();
  SubBg->BackColor = GlobalDefs::Theme::NavMainSubBg;
  // 388 + 412 = 800, so the strip ends at the created height. DrawSubMenu moves it before it is
  // first shown.
  SubBg->Reposition(0, 388, kWidth, 412);
  SubBg->SetVisible(false);
  AddChild(SubBg);
}

std::shared_ptr<MainBar> MainBar::Instance() { return gInstance.lock(); }

void MainBar::SetInstance(const std::shared_ptr<MainBar>& bar) { gInstance = bar; }

void MainBar::SetPanelFactory(PanelFactory factory) { gPanelFactory = std::move(factory); }

// ---- texts

std::string MainBar::ProjectsTxt() { return text("MainBar.ProjectsTxt", "PROJECTS"); }
std::string MainBar::ImagesTxt() { return text("MainBar.ImagesTxt", "IMAGES"); }
std::string MainBar::StylesTxt() { return text("MainBar.StylesTxt", "STYLES"); }
std::string MainBar::SettingsTxt() { return text("MainBar.SettingsTxt", "SETTINGS"); }
std::string MainBar::ExportTxt() { return text("MainBar.ExportTxt", "EXPORT"); }
std::string MainBar::AlbumToolTip() {
  return text("MainBar.AlbumToolTip", "Change or modify your album size.");
}
std::string MainBar::SettingsToolTip() {
  return text("MainBar.SettingsToolTip", "Set your default spacing, key lines, etc.");
}
std::string MainBar::NoImagesToStyleTxt() {
  return text("MainBar.NoImagesToStyleTxt",
              "There are no images to apply or design styles for. Add images to the "
              "collection first.");
}
std::string MainBar::NoImagesToExportTxt() {
  return text("MainBar.NoImagesToExportTxt",
              "There are no images to export. Add images to the collection first.");
}
std::string MainBar::NoCollageImagesTxt() {
  return text("MainBar.NoCollageImagesTxt", "There are no images in the current collage.");
}

// ---- opening

void MainBar::HandleOpen() {
  BackColor = GlobalDefs::Theme::NavMainBg;
  LockLeft = LockTop = LockBottom = true;
  if (auto parent = Parent()) SetHeight(parent->Height());

  auto self = std::static_pointer_cast<MainBar>(shared_from_this());
  ListenOnBus<&MainBar::OnIsolateModule>(self, EventCode::ModuleIsolate);
  ListenOnBus<&MainBar::OnThemeLoaded>(self, EventCode::ThemeLoaded);
  ListenOnBus<&MainBar::OnProjectLoaded>(self, EventCode::ProjectLoaded);
  ListenOnBus<&MainBar::OnSubProjectLoaded>(self, EventCode::SubProjectLoaded);
  ListenOnBus<&MainBar::OnImportComplete>(self, EventCode::ImageImportComplete);
  ListenOnBus<&MainBar::OpenImages>(self, "SMOpenImagesPanel");
  ListenOnBus<&MainBar::OnStampraVovovodaView>(self, "SMOpenStylesPanel");
  ListenOnBus<&MainBar::OpenImages>(self, "CVOpenImagesPanel");

  // PROJECTS goes in before the first DrawMainMenu, which adds and removes only IMAGES and STYLES
  // and so keeps it at the top. OpenSubPanel comes last because it looks for a button to activate
  // in the lists.
  MenuList.push_back(MainButton::Create(Pictures::HomeIcon(), ProjectsTxt(), true));
  DrawMainMenu();
  SetHitArea(HitArea());
  OpenSubPanel(IProjectManager::Instance().ProjectCount() == 0 ? "ADD PROJECT" : "PROJECTS");
}

// ---- menus

void MainBar::PlaceButton(const MainButtonPtr& button, int top) {
  // A button that was placed before is only moved; adding it and binding its action again is
  // skipped.
  if (button->Initialized) {
    button->SetTop(top);
    return;
  }
  AddChild(button);
  button->SetLeft(0);
  button->SetTop(top);
  // The bar owns its buttons, so a strong pointer in the handler would form a cycle and neither
  // would ever be freed.
  std::weak_ptr<MainBar> weakSelf = std::static_pointer_cast<MainBar>(shared_from_this());
  button->OnAction.Bind([weakSelf](MainButton& sender) {
    if (auto self = weakSelf.lock()) self->OnButtonAction(sender);
  });
  button->Initialized = true;
}

// IMAGES and STYLES are removed and made anew on every call, so the menu follows the present
// project and item. With all three buttons their tops are 0, 72 and 144. The loop runs backwards
// so that erasing an entry does not shift those still to be visited.
void MainBar::DrawMainMenu() {
  for (size_t i = MenuList.size(); i-- > 0;) {
    if (MenuList[i]->BtnTxt == ImagesTxt() || MenuList[i]->BtnTxt == StylesTxt()) {
      MenuList[i]->Close();
      MenuList.erase(MenuList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (IProjectManager::Instance().HasProject())
    MenuList.push_back(MainButton::Create(Pictures::ImagesIcon(), ImagesTxt(), true));
  if (SubProjectType == EnumSubProjects::Collage || SubProjectType == EnumSubProjects::Branding)
    MenuList.push_back(MainButton::Create(Pictures::Styles(), StylesTxt(), true));
  for (size_t i = 0; i < MenuList.size(); ++i)
    PlaceButton(MenuList[i], kStep * static_cast<int>(i));
  DrawSubMenu();
}

void MainBar::DrawSubMenu() {
  // The extra step leaves one empty button slot below the main menu: three main buttons put the
  // sub-menu at 72 * 4 = 288, and in a bar 800 high the strip is then 512 high.
  const int top = kStep * (static_cast<int>(MenuList.size()) + 1);
  if (SubMenuList.size() > 1) {
    SubBg->SetVisible(true);
    SubBg->SetTop(top);
    SubBg->SetHeight(Height() - top);
  } else {
    SubBg->SetVisible(false);
  }
  for (size_t i = 0; i < SubMenuList.size(); ++i) {
    const auto& button = SubMenuList[i];
    // The colours must be set before PlaceButton, which marks the button as initialized; on later
    // redraws this block is skipped.
    if (!button->Initialized) {
      button->IdleColor = GlobalDefs::Theme::NavMainSubBg;
      button->ActiveColor = GlobalDefs::Theme::NavProjBg;
    }
    PlaceButton(button, top + kStep * static_cast<int>(i));
  }
}

void MainBar::HandleResized() {
  FlatUIObject::HandleResized();
  // SubBg is still null while Constructor() sets the bar's size. The height is clamped at 0 for a
  // bar that ends above the strip's top.
  if (SubBg && SubBg->Visible()) SubBg->SetHeight(std::max(0, Height() - SubBg->Top()));
}

void MainBar::CloseSubMenu() {
  for (const auto& button : SubMenuList) button->Close();
  SubMenuList.clear();
}

void MainBar::RemoveImagesButton() {
  for (size_t i = MenuList.size(); i-- > 0;) {
    if (MenuList[i]->BtnTxt == ImagesTxt()) {
      MenuList[i]->Close();
      MenuList.erase(MenuList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  DrawMainMenu();
}

void MainBar::ActivateButton(const std::string& caption) {
  for (const auto* list : {&MenuList, &SubMenuList})
    for (const auto& button : *list)
      if (button->BtnTxt == caption && !button->Active()) button->SetActive(true);
}

void MainBar::ClearActiveButtons() {
  for (const auto* list : {&MenuList, &SubMenuList})
    for (const auto& button : *list) button->SetActive(false);
}

// ---- panels

std::string MainBar::PanelClassFor(const std::string& caption) const {
  // An empty result means that no panel opens. PROJECTS leads to the add-project panel while there
  // are no projects, SETTINGS has a panel only in the album designer, and EXPORT depends on the
  // item loaded last, with ExporterPanel for all kinds but branding and collage.
  auto& projects = IProjectManager::Instance();
  if (caption == "PROJECTS")
    return projects.ProjectCount() > 0 ? "ProjectsPanel" : "AddProjectPanel";
  if (caption == "ADD PROJECT") return "AddProjectPanel";
  if (caption == "IMAGES") return "ImageBrowserPanel";
  if (caption == "ALBUM") return "PGPanel";
  if (caption == "STYLES") return "StylesBrowserPanel";
  if (caption == "COLLAGE") return "CVPanel";
  if (caption == "STAMPRA") return "SMPanel";
  if (caption == "GALLERY") return "WVPanel";
  if (caption == "SETTINGS")
    return ModuleManager::Instance().ActiveModule() == GlobalDefs::EnumModuleView::AlbumDesigner
               ? "PGSettingsPanel"
               : "";
  if (caption == "EXPORT") {
    if (SubProjectType == EnumSubProjects::Branding) return "SMExporterPanel";
    if (SubProjectType == EnumSubProjects::Collage) return "CVExporterPanel";
    return "ExporterPanel";
  }
  return "";
}

std::string MainBar::ButtonFor(const std::string& caption) {
  static const char* const kCaptions[] = {"PROJECTS", "IMAGES",  "ALBUM",    "STYLES", "COLLAGE",
                                          "STAMPRA",  "GALLERY", "SETTINGS", "EXPORT"};
  // The add-project panel has no button of its own, so it lights PROJECTS.
  if (caption == "ADD PROJECT") return "PROJECTS";
  for (const char* known : kCaptions)
    if (caption == known) return known;
  return "";
}

void MainBar::OpenSubPanel(const std::string& caption) {
  // Closing comes first because it also makes every button inactive, including one just pressed;
  // ActivateButton below lights the right one again.
  CloseSubPanels();
  mSubPanelClass = PanelClassFor(caption);
  if (!mSubPanelClass.empty()) SubPanel = makePanel(mSubPanelClass, SubProjectType);
  // Keeps the class name empty whenever there is no panel, which OnImportComplete relies on to
  // tell that none is open.
  if (!SubPanel) mSubPanelClass.clear();
  ActivateButton(ButtonFor(caption));
  if (SubPanel) {
    // The panel starts at the bar's right edge, x = 72, and gets its place and height before it is
    // attached.
    SubPanel->SetLeft(Width());
    SubPanel->SetTop(0);
    SubPanel->SetHeight(Height());
    AddChild(SubPanel);
  }
}

void MainBar::CloseSubPanels() {
  if (SubPanel) {
    // Forgotten first: the panel's own close handlers may ask the bar for its state.
    auto closing = std::move(SubPanel);
    SubPanel.reset();
    mSubPanelClass.clear();
    // The local pointer keeps the panel alive until Close() returns, even when the panel itself
    // started the closing.
    closing->Close();
  }
  ClearActiveButtons();
}

void MainBar::CloseSidePanel(FlatUIObject& panel) {
  auto bar = Instance();
  // Compared by identity: a panel nested in the open one, or one that was already replaced, closes
  // alone and leaves the bar's state untouched.
  if (bar && bar->OpenPanel().get() == &panel)
    bar->CloseSubPanels();
  else
    panel.Close();
}

// ---- the hit area

int MainBar::HitArea() const {
  // Walks the tree with a stack, following only side panels; a panel beneath some other kind of
  // widget is not reached. With the bar at 0 to 72, a panel ending at 372 and one nested in it
  // ending at 672, the result is 672.
  std::vector<const FlatUIObject*> work{this};
  int right = 0;
  while (!work.empty()) {
    const FlatUIObject* widget = work.back();
    work.pop_back();
    for (const auto& child : widget->Children)
      if (isSidePanel(child)) work.push_back(child.get());
    right = std::max(right, widget->AbsoluteLeft() + widget->Width());
  }
  return right - AbsoluteLeft();
}

void MainBar::SetHitArea(int) {
  AppServices::GetEventManager()->FireEvent(std::make_shared<NavPanelResizedEvent>(HitArea()));
}

// ---- buttons

void MainBar::Refuse(MainButton& button, const std::string& reason) {
  // Only the button is reset; a panel that is already open stays open.
  button.SetActive(false);
  // The pointer is still on the button.
  button.BackColor = button.HoverColor;
  button.Invalidate();
  plat::MessageBox::Alert(reason);
}

// Branding needs at least one page and a collage at least one image; every other kind is refused.
// The Has check stands first so that the second question is put only when such an item exists.
bool MainBar::StylesAllowed() const {
  auto& projects = IProjectManager::Instance();
  if (SubProjectType == EnumSubProjects::Branding)
    return projects.HasStampra() && projects.StampraPageCount() > 0;
  if (SubProjectType == EnumSubProjects::Collage)
    return projects.HasCollage() && projects.CollageHasImage();
  return false;
}

void MainBar::OnExport(MainButton& button) {
  auto& projects = IProjectManager::Instance();
  // The project's own ban is checked first, so its message wins over the one about missing images.
  // Only branding is tested for pages here; the other kinds go straight to the panel.
  if (projects.DisallowExport()) {
    button.SetActive(false);
    button.BackColor = button.IdleColor;
    plat::MessageBox::Alert(projects.DisallowExportMessage());
    return;
  }
  if (SubProjectType == EnumSubProjects::Branding &&
      (!projects.HasStampra() || projects.StampraPageCount() == 0)) {
    Refuse(button, NoImagesToExportTxt());
    return;
  }
  OpenSubPanel("EXPORT");
}

void MainBar::OnButtonAction(MainButton& button) {
  // The button keeps itself alive while its handler closes panels (and possibly itself).
  auto keep = button.shared_from_this();
  // The button has already switched its state when this runs: inactive means the press turned it
  // off, so its panel is closed.
  if (!button.Active()) {
    CloseSubPanels();
    return;
  }
  if (button.BtnTxt == StylesTxt()) {
    if (!StylesAllowed()) {
      Refuse(button, SubProjectType == EnumSubProjects::Collage ? NoCollageImagesTxt()
                                                                : NoImagesToStyleTxt());
      return;
    }
    OpenSubPanel(StylesTxt());
    // Fired after OpenSubPanel, so listeners run when the bar has already switched panels.
    if (SubProjectType == EnumSubProjects::Branding)
      AppServices::GetEventManager()->FireEvent(std::make_shared<EventObject>("SMOpenDesignView"));
    return;
  }
  if (button.BtnTxt == ExportTxt()) {
    OnExport(button);
    return;
  }
  OpenSubPanel(button.BtnTxt);
}

// ---- bus events

void MainBar::OnIsolateModule(const EventObjectPtr& event) {
  auto isolate = EventObject::As<ModuleIsolateEvent>(event);
  // Going to the project home drops the module's sub-menu; any other module keeps it. The redraw
  // follows in both cases, since it also places the sub-menu and hides the strip when the list is
  // empty.
  if (isolate && isolate->ModuleType == GlobalDefs::EnumModuleView::ProjectHome) CloseSubMenu();
  DrawMainMenu();
}

void MainBar::OnThemeLoaded(const EventObjectPtr&) { Invalidate(); }

void MainBar::OnProjectLoaded(const EventObjectPtr&) { DrawMainMenu(); }

void MainBar::OnSubProjectLoaded(const EventObjectPtr& event) {
  auto loaded = EventObject::As<SubProjectLoadedEvent>(event);
  if (!loaded) return;
  // Must be set before DrawMainMenu below, which reads it to decide on STYLES. An event of another
  // type has already returned and changed nothing.
  SubProjectType = loaded->SubProjectType;
  CloseSubMenu();
  switch (SubProjectType) {
    case EnumSubProjects::Album: {
      auto album = MainButton::Create(Pictures::PGIcon(), "ALBUM", false);
      album->ToolTip = AlbumToolTip();
      SubMenuList.push_back(album);
      break;
    }
    case EnumSubProjects::Collage:
      SubMenuList.push_back(MainButton::Create(Pictures::CVIcon(), "COLLAGE", false));
      break;
    case EnumSubProjects::Branding:
      SubMenuList.push_back(MainButton::Create(Pictures::SMIcon(), "STAMPRA", false));
      break;
    case EnumSubProjects::CanvasPrint:
      SubMenuList.push_back(MainButton::Create(Pictures::WVIcon(), "GALLERY", false));
      break;
    default: break;  // a kind without a module of its own has no module button
  }
  // An album thus gets ALBUM, SETTINGS and EXPORT, a collage COLLAGE and EXPORT, and a kind
  // without a module button just SETTINGS and EXPORT. That is always at least two entries, enough
  // for DrawSubMenu to show the strip.
  if (SubProjectType != EnumSubProjects::Collage && SubProjectType != EnumSubProjects::Branding) {
    auto settings = MainButton::Create(Pictures::GearIcon(), SettingsTxt(), true);
    settings->ToolTip = SettingsToolTip();
    SubMenuList.push_back(settings);
  }
  SubMenuList.push_back(MainButton::Create(Pictures::ExportIcon(), ExportTxt(), true));
  DrawMainMenu();
}

// With an album, branding item, collage or print open, the import changes no panel. Otherwise both
// project classes are compared, so an add-project panel is still replaced by the list when the
// count has meanwhile risen from 0 to 1.
void MainBar::OnImportComplete(const EventObjectPtr&) {
  auto& projects = IProjectManager::Instance();
  if (projects.HasAlbum() || projects.HasStampra() || projects.HasCollage() || projects.HasPrint())
    return;
  // The projects list is shown anew over itself or no panel; a panel the user went to while
  // the import ran (its images, say) stays where he went.
  if (!mSubPanelClass.empty() && mSubPanelClass != PanelClassFor("PROJECTS") &&
      mSubPanelClass != PanelClassFor("ADD PROJECT"))
    return;
  OpenSubPanel("PROJECTS");
}

void MainBar::OpenImages(const EventObjectPtr&) { OpenSubPanel("IMAGES"); }

void MainBar::OnStampraVovovodaView(const EventObjectPtr&) {
  // An open styles browser is left alone, as OpenSubPanel would close it and build a new one.
  if (mSubPanelClass != "StylesBrowserPanel") OpenSubPanel(StylesTxt());
}
