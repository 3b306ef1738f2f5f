/*
 * Builds a column of module buttons under a title and turns a press into either a new item or a
 * teaser. The buttons are made when the panel opens, and their handlers hold the panel and the
 * button weakly. For three of the kinds a press settles unapplied edits, closes the open panels,
 * loads the project and then adds the item, and a failure at settling or loading ends the run
 * there. The gallery button changes no project and only swaps the teaser, which hangs in the root
 * widget and so has to be closed explicitly.
 */
#include "home/AddSubProjectPanel.h"

#include <utility>

#include "foundation/AppSettings.h"
#include "foundation/Theme.h"
#include "home/ProjectsPanel.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/IUnappliedEdits.h"
#include "shell/MainBar.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIRoot.h"

namespace Theme = GlobalDefs::Theme;
using GlobalDefs::EnumSubProjects;

// ---- construction

std::shared_ptr<AddSubProjectPanel> AddSubProjectPanel::Create(ProjectsPanel& owner,
                                                               const ProjectPreviewPtr& preview) {
  // The title is added here and not in the constructor, because shared_from_this works only once
  // make_shared has returned.
  auto panel = std::make_shared<AddSubProjectPanel>(ConstructKey{}, owner, preview);
  panel->HeaderLbl = std::make_shared<FlatUILabel>(HeaderTxt(), 24, "Open Sans");
  panel->HeaderLbl->TextColor = Theme::MenuTextColor;
  panel->HeaderLbl->Reposition(10, 21, 190, 41);
  panel->AddChild(panel->HeaderLbl);
  return panel;
}

// The owner must already be held by a shared pointer, or shared_from_this throws. It is kept
// weakly, so this panel does not prolong its life.
AddSubProjectPanel::AddSubProjectPanel(ConstructKey, ProjectsPanel& owner,
                                       ProjectPreviewPtr preview)
    : NavPanelBase(true),
      mParentPanel(std::static_pointer_cast<ProjectsPanel>(owner.shared_from_this())),
      mProjectPreview(std::move(preview)) {}

std::string AddSubProjectPanel::HeaderTxt() {
  return AppTexts::Localized("AddSubProjectPanel.HeaderTxt", "New Item", {});
}

std::string AddSubProjectPanel::GalleryPageAddress() {
  return AppSettings::Get("GalleryModuleAddress", "https://www.korvosoftware.com/wallvia");
}

// ---- opening, painting, closing

void AddSubProjectPanel::HandlePanelOpen() {
  struct Button {
    plat::PicturePtr picture;
    const char* caption;
    EnumSubProjects kind;  // CanvasPrint: the gallery's teaser
  };
  const Button buttons[] = {
      {Pictures::PGIcon(), "Pagora", EnumSubProjects::Album},
      {Pictures::SMIcon(), "Image Stampra", EnumSubProjects::Branding},
      {Pictures::CVIcon(), "Colvane", EnumSubProjects::Collage},
      {Pictures::WVIcon(), "Wallvia", EnumSubProjects::CanvasPrint},
  };
  std::weak_ptr<AddSubProjectPanel> self =
      std::static_pointer_cast<AddSubProjectPanel>(shared_from_this());
  // Running top edge: the first button starts at 72, the second at 72 plus the first one's height,
  // and so on, so the buttons stack without gaps.
  int top = kHeaderHeight;
  for (const Button& b : buttons) {
    auto button = AddMenuItem(b.picture, b.caption, top);
    top += button->Height();
    // The handler is stored in the button itself; a strong pointer captured there would form a
    // cycle and the button would never be freed.
    std::weak_ptr<MenuImageItemLg> weakButton = button;
    const EnumSubProjects kind = b.kind;
    button->OnClick.Bind([self, weakButton, kind] {
      auto panel = self.lock();
      auto clicked = weakButton.lock();
      if (!panel || !clicked) return;
      if (kind == EnumSubProjects::CanvasPrint)
        panel->WVClicked(*clicked);
      else
        panel->CreateItem(*clicked, kind);
    });
  }
  HeaderLbl->SetText(HeaderTxt());
  NavPanelBase::HandlePanelOpen();
}

std::shared_ptr<MenuImageItemLg> AddSubProjectPanel::AddMenuItem(const plat::PicturePtr& picture,
                                                                 const std::string& caption,
                                                                 int top) {
  auto button = MenuImageItemLg::Create(picture, caption, kButtonIndent);
  mMenuItems.push_back(button);
  button->SetTop(top);
  AddChild(button);
  return button;
}

// The backgrounds go down before the base class paints. At a height of 800 the header band takes
// 72 pixels and the body the other 728.
void AddSubProjectPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(Theme::NavSubProjBg);
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  NavPanelBase::HandlePaint(g, areas);
}

void AddSubProjectPanel::HandleClose() {
  CloseTeaserPanel();
  NavPanelBase::HandleClose();
}

// ---- the buttons

void AddSubProjectPanel::HighlightButton(MenuImageItemLg& button) {
  // At most one button stays lit. The teaser goes too, whichever button was pressed.
  for (const auto& other : mMenuItems)
    if (other.get() != &button) other->SetActive(false);
  button.SetActive(true);
  CloseTeaserPanel();
}

void AddSubProjectPanel::CreateItem(MenuImageItemLg& button, EnumSubProjects kind) {
  // Closing the projects panel takes this panel out of the tree; the rest still needs it.
  auto keep = shared_from_this();
  // Work still unapplied in the open item is settled before anything changes on the
  // screen, so that staying (Cancel) leaves the panels and the view as they are; only the
  // row the press lit goes back.
  if (!IUnappliedEdits::SettleAll(IUnappliedEdits::Leaving::Switch)) {
    button.SetActive(false);
    return;
  }
  HighlightButton(button);
  auto host = ParentHostCanvas();
  // The projects panel is the bar's open panel: the bar closes it, so it forgets it too and
  // its PROJECTS button goes back to idle.
  auto bar = MainBar::Instance();
  // If the owner is already gone, nothing is closed here and the project is still loaded.
  if (auto owner = mParentPanel.lock()) {
    if (bar && bar->OpenPanel() == owner)
      bar->CloseSubPanels();
    else
      owner->Close();
  }
  // The closed panels leave the screen before the project loads.
  if (host) host->Refresh(false);

  // Without a preview, or when its project is not a Project, this is null and the method ends
  // below with the panels already closed.
  auto project =
      mProjectPreview ? std::dynamic_pointer_cast<Project>(mProjectPreview->Project) : nullptr;
  auto manager = ProjectManager::Instance();
  // The item is added only after a successful load, since AddSubProject is given no project to put
  // it in.
  if (!project || !manager->LoadProject(project)) return;
  manager->AddSubProject(kind);
  if (kind == EnumSubProjects::Album && bar) bar->OpenSubPanel("ALBUM");
}

void AddSubProjectPanel::WVClicked(MenuImageItemLg& button) {
  HighlightButton(button);
  OpenTeaserPanel(Pictures::comingsoonWallvia(), GalleryPageAddress());
}

void AddSubProjectPanel::OpenTeaserPanel(const plat::PicturePtr& picture,
                                         const std::string& address) {
  CloseTeaserPanel();
  mTeaserPanel = std::make_shared<TeaserPanel>(picture, address);
  // The teaser is a child of the root, so its left edge needs absolute coordinates: a panel at 250
  // that is 240 wide puts it at 490.
  mTeaserPanel->Reposition(AbsoluteLeft() + Width(), Top(), 0, Height());
  RecursiveParent()->AddChild(mTeaserPanel);
}

void AddSubProjectPanel::CloseTeaserPanel() {
  // The member is emptied before Close runs, so a repeated call finds null and does nothing.
  if (auto teaser = std::exchange(mTeaserPanel, nullptr)) teaser->Close();
}
