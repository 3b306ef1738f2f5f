#include "home/SubProjectPanel.h"

#include <algorithm>
#include <any>
#include <utility>

#include "foundation/Theme.h"
#include "foundation/ShownName.h"
#include "home/NavListParts.h"
#include "home/ProjectsPanel.h"
#include "platform/MessageBox.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/IUnappliedEdits.h"
#include "shell/MainBar.h"
#include "shell/ModuleManager.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIRoot.h"

namespace Theme = GlobalDefs::Theme;
using GlobalDefs::EnumSubProjects;

namespace {

std::vector<ProjectItemPtr> itemsOf(const ProjectPreview& preview) {
  std::vector<ProjectItemPtr> items;
  for (const auto& object : preview.SubProjects)
    if (auto item = std::dynamic_pointer_cast<ProjectItem>(object)) items.push_back(item);
  return items;
}

}  // namespace

// ---- construction

std::shared_ptr<SubProjectPanel> SubProjectPanel::Create(ProjectsPanel& owner,
                                                         const ProjectPreviewPtr& preview) {
  auto panel = std::make_shared<SubProjectPanel>(ConstructKey{}, owner, preview);
  panel->AddFixedChildren();
  return panel;
}

SubProjectPanel::SubProjectPanel(ConstructKey, ProjectsPanel& owner, ProjectPreviewPtr preview)
    : NavPanelBase(true),
      mHeaderTxt(preview ? ShownName::Of(preview->Name) : std::string()),
      mParentPanel(std::static_pointer_cast<ProjectsPanel>(owner.shared_from_this())),
      mProjectItems(preview ? itemsOf(*preview) : std::vector<ProjectItemPtr>{}),
      mProjectPreview(std::move(preview)) {}

std::string SubProjectPanel::AddTxt() {
  return AppTexts::Localized("SubProjectPanel.AddTxt", "Add New Item", {});
}

plat::PicturePtr SubProjectPanel::PictureFor(EnumSubProjects kind) {
  switch (kind) {
    case EnumSubProjects::Album: return Pictures::PGIcon();
    case EnumSubProjects::Collage: return Pictures::CVIcon();
    case EnumSubProjects::Branding: return Pictures::SMIcon();
    case EnumSubProjects::CanvasPrint: return Pictures::WVIcon();
  }
  return Pictures::KDIcon();
}

void SubProjectPanel::AddFixedChildren() {
  AddNew = NavListParts::AddHoverPlate(*this, kHeaderHeight, kRowHeight);
  std::weak_ptr<SubProjectPanel> self =
      std::static_pointer_cast<SubProjectPanel>(shared_from_this());
  AddNew->OnMouseDown.Bind([self](int, int) {
    // The projects panel closes this panel on the way; the press's dispatch keeps it alive.
    auto panel = self.lock();
    auto owner = panel ? panel->mParentPanel.lock() : nullptr;
    if (owner) owner->OpenAddSubProjPanel(panel->mProjectPreview);
    return true;
  });

  AddLbl = NavListParts::AddLabel(*this, AddTxt(), 18, 10, kHeaderHeight, 230, 30);
  HeaderLbl = NavListParts::AddLabel(*this, mHeaderTxt, 24, 10, 21, 190, 41);

  containerPlate = NavListParts::AddListHolder(*this, kListTop);
  ScrollBar = NavListParts::AddScrollBar(*this, kListTop, ScrollMaximum());
  ScrollBar->OnValueChanged.Bind([self](int value) {
    if (auto panel = self.lock()) panel->OnScrollChanged(value);
  });
}

// ---- painting and opening

void SubProjectPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(Theme::NavSubProjBg);
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  NavPanelBase::HandlePaint(g, areas);
}

void SubProjectPanel::HandlePanelOpen() {
  DrawItems();
  NavPanelBase::HandlePanelOpen();
}

// ---- the rows

int SubProjectPanel::ScrollMaximum() const {
  const int content = kRowHeight * static_cast<int>(mProjectItems.size());
  return std::max(0, content - (Height() - kListTop));
}

std::shared_ptr<MenuImageItemSm> SubProjectPanel::MakeRow(const ProjectItem& item) {
  auto row = MenuImageItemSm::Create(PictureFor(item.ItemType), item.Name, kRowIndent);
  if (item.Id) row->Tag = *item.Id;
  row->AllowDelete = true;
  row->AllowDuplicate = item.ItemType == EnumSubProjects::Album;
  row->OnClick.Bind(NavListParts::RowHandler(*this, row, &SubProjectPanel::OnClick));
  row->OnDelete.Bind(NavListParts::RowHandler(*this, row, &SubProjectPanel::OnDelete));
  row->OnDuplicate.Bind(NavListParts::RowHandler(*this, row, &SubProjectPanel::OnDuplicate));
  return row;
}

void SubProjectPanel::DrawItems() {
  for (const auto& row : std::exchange(mMenuItems, {})) row->Close();
  // The holder was made before the panel had a height; from here on it follows the bottom.
  containerPlate->SetHeight(Height() - containerPlate->Top());
  // The item listed last is the top row. Rows are placed at their content offset as the
  // holder is scrolled now; ScrollTo below moves them all to the scroll bar's value.
  int offset = 0;
  for (auto it = mProjectItems.rbegin(); it != mProjectItems.rend(); ++it) {
    auto row = MakeRow(**it);
    mMenuItems.push_back(row);
    row->Reposition(0, offset - containerPlate->ScrollY(), 0, 0);
    containerPlate->AddChild(row);
    offset += row->Height();
  }
  ScrollBar->SetMaximum(std::max(0, offset - (Height() - kListTop)));
  containerPlate->ScrollTo(0, ScrollBar->Value());
  Invalidate();
}

ProjectItemPtr SubProjectPanel::GetProjectItem(const Guid& id) const {
  for (const auto& item : mProjectItems)
    if (item->Id && *item->Id == id) return item;
  return nullptr;
}

ProjectItemPtr SubProjectPanel::ItemOf(const MenuImageItemSm& row) const {
  const auto* id = std::any_cast<Guid>(&row.Tag);
  return id ? GetProjectItem(*id) : nullptr;
}

// ---- rows' events

void SubProjectPanel::OnClick(MenuImageItemSm& row) {
  // Closing the panels below takes this panel out of the tree; the rest still needs it.
  auto keep = shared_from_this();
  // Work still unapplied in the open item is settled before anything changes on the
  // screen, so that staying (Cancel) leaves the panels and the view as they are; only the
  // row the press lit goes back.
  if (!IUnappliedEdits::SettleAll(IUnappliedEdits::Leaving::Switch)) {
    row.SetActive(false);
    return;
  }
  for (const auto& other : mMenuItems)
    if (other.get() != &row) other->SetActive(false);
  auto host = ParentHostCanvas();
  if (auto bar = MainBar::Instance()) bar->CloseSubPanels();
  if (host) host->Invalidate(false);

  auto item = ItemOf(row);
  auto project =
      mProjectPreview ? std::dynamic_pointer_cast<Project>(mProjectPreview->Project) : nullptr;
  if (!item || !project) return;
  auto manager = ProjectManager::Instance();
  if (manager->LoadProject(project)) manager->LoadSubProject(item);
}

bool SubProjectPanel::OnDelete(MenuImageItemSm& row) {
  ChangeItem(row, ItemChange::Delete);
  return true;
}

bool SubProjectPanel::OnDuplicate(MenuImageItemSm& row) {
  ChangeItem(row, ItemChange::Duplicate);
  return true;
}

void SubProjectPanel::ChangeItem(MenuImageItemSm& row, ItemChange change) {
  auto keep = shared_from_this();
  const bool deleting = change == ItemChange::Delete;
  const std::string question =
      std::string(deleting ? "Delete Item: " : "Duplicate Item: ") + row.BtnTxt + "?";

  auto manager = ProjectManager::Instance();
  auto item = ItemOf(row);
  auto project =
      mProjectPreview ? std::dynamic_pointer_cast<Project>(mProjectPreview->Project) : nullptr;
  if (!item || !project) return;
  // Answered Cancel, or a project that cannot be opened or saved, keeps its items and this
  // panel its rows.
  if (!manager->OpenForItemChange(project, question)) return;
  if (deleting) {
    manager->DeleteSubProject(item);
    // The project stays open, so the navigation bar keeps its images button.
    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::ProjectHome);
  } else {
    manager->DuplicateSubProject(item);
  }
  // The project manager rebuilds the map entry after every change of the items.
  if (mProjectPreview && mProjectPreview->Id)
    if (auto fresh = manager->PreviewOf(*mProjectPreview->Id)) mProjectPreview = fresh;
  if (mProjectPreview) mProjectItems = itemsOf(*mProjectPreview);
  DrawItems();
}

// ---- scrolling and resizing

bool SubProjectPanel::HandleMouseWheel(int, int, int, int deltaY) {
  ScrollBar->ScrollByWheel(deltaY);
  return true;
}

void SubProjectPanel::OnScrollChanged(int value) { containerPlate->ScrollTo(0, value); }

void SubProjectPanel::HandleResized() {
  NavListParts::FitScrollBar(*ScrollBar, *this, kListTop, ScrollMaximum());
  NavPanelBase::HandleResized();
}
