#include "home/ProjectsPanel.h"

#include <algorithm>
#include <any>

#include "foundation/Theme.h"
#include "foundation/ShownName.h"
#include "home/NavListParts.h"
#include "platform/MessageBox.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "toolkit/WidgetEventBus.h"

namespace Theme = GlobalDefs::Theme;

namespace {

constexpr int kHeaderHeight = 72;
constexpr int kRowIndent = 30;

ProjectsPanel::NeighbourFactory gItemsPanel;    // the items panel of a project
ProjectsPanel::NeighbourFactory gNewItemPanel;  // the new-item panel of a project
ProjectsPanel::PreviewFactory gPreviewPanel;    // the preview panel of a project

std::string text(const char* key, const char* english) {
  return AppTexts::Localized(key, english, {});
}

const ProjectManager::ProjectMapType& homeMap() {
  return ProjectManager::Instance()->HomeProjectMap();
}

// Whether the entry is the one the tag names: its key, or, for a row made while the entry
// was pending, the file it was read from.
bool names(const std::string& tag, const std::string& key, const ProjectPreviewPtr& preview) {
  if (tag == key) return true;
  auto project = preview ? std::dynamic_pointer_cast<Project>(preview->Project) : nullptr;
  return project && !preview->Pending && project->ProjectDbFileRef.string() == tag;
}

// The map entry a row stands for, by its tag; null when it left the map.
ProjectPreviewPtr previewOf(const MenuTextItem& row) {
  const auto* tag = std::any_cast<std::string>(&row.Tag);
  if (!tag) return nullptr;
  for (const auto& [key, preview] : homeMap())
    if (names(*tag, key, preview)) return preview;
  return nullptr;
}

bool isProject(const ProjectPtr& project, const std::string& key) {
  return project && project->Id && project->Id->GuidString() == key;
}

}  // namespace

// ---- construction

std::shared_ptr<ProjectsPanel> ProjectsPanel::Create() {
  auto panel = std::make_shared<ProjectsPanel>(ConstructKey{});
  panel->AddFixedChildren();
  return panel;
}

void ProjectsPanel::SetItemsPanelFactory(NeighbourFactory factory) {
  gItemsPanel = std::move(factory);
}

void ProjectsPanel::SetNewItemPanelFactory(NeighbourFactory factory) {
  gNewItemPanel = std::move(factory);
}

void ProjectsPanel::SetPreviewPanelFactory(PreviewFactory factory) {
  gPreviewPanel = std::move(factory);
}

std::string ProjectsPanel::AddTxt() { return text("ProjectsPanel.AddTxt", "Add New Project"); }
std::string ProjectsPanel::HeaderTxt() { return text("ProjectsPanel.HeaderTxt", "Projects"); }
std::string ProjectsPanel::RecentTxt() {
  return text("ProjectsPanel.RecentTxt", "Most Recent Project");
}
std::string ProjectsPanel::SavedTxt() { return text("ProjectsPanel.SavedTxt", "Saved Projects"); }

void ProjectsPanel::AddFixedChildren() {
  auto header = std::make_shared<FlatUIObject>();
  header->BackColor = Theme::NavMainBg;
  header->Reposition(0, 0, kWidth, kHeaderHeight);
  AddChild(header);

  AddNew = NavListParts::AddHoverPlate(*this, kHeaderHeight, 36);
  AddNew->OnMouseDown.Bind([](int, int) {
    // The bar closes this panel on the way; the press's dispatch keeps it alive.
    if (auto bar = MainBar::Instance()) bar->OpenSubPanel("ADD PROJECT");
    return true;
  });

  AddLbl = NavListParts::AddLabel(*this, AddTxt(), 18, 10, 76, 230, 29);
  ProjectsLbl = NavListParts::AddLabel(*this, HeaderTxt(), 24, 10, 21, 190, 41);
  RecentLbl = NavListParts::AddLabel(*this, RecentTxt(), 18, 10, 112, 181, 29);
  SavedLbl = NavListParts::AddLabel(*this, SavedTxt(), 18, 10, 178, 181, 29);

  containerPlate = NavListParts::AddListHolder(*this, kListTop);
  ScrollBar = NavListParts::AddScrollBar(*this, kListTop, ScrollMaximum());
}

// ---- opening and the rows

void ProjectsPanel::HandlePanelOpen() {
  BackColor = Theme::NavProjBg;
  std::weak_ptr<ProjectsPanel> self = std::static_pointer_cast<ProjectsPanel>(shared_from_this());
  ScrollBar->OnValueChanged.Bind([self](int value) {
    if (auto panel = self.lock()) panel->OnScrollChanged(value);
  });
  StartListening();
  DrawItems();
  NavPanelBase::HandlePanelOpen();
}

void ProjectsPanel::StartListening() {
  if (mListening) return;
  auto self = std::static_pointer_cast<ProjectsPanel>(shared_from_this());
  AddEventListener(*this, EventCode::ProjectMapChanged,
                   EventDelegate::Of<&ProjectsPanel::OnProjectMapChanged>(self), false);
  mListening = true;
}

void ProjectsPanel::StopListening() {
  if (!mListening) return;
  auto self = std::static_pointer_cast<ProjectsPanel>(shared_from_this());
  RemoveEventListener(*this, EventCode::ProjectMapChanged,
                      EventDelegate::Of<&ProjectsPanel::OnProjectMapChanged>(self));
  mListening = false;
}

int ProjectsPanel::ScrollMaximum() const {
  const int count = static_cast<int>(homeMap().size());
  const int content = kRowHeight * std::max(0, count - 1);
  return std::max(0, content - (Height() - kListTop));
}

std::shared_ptr<MenuTextItem> ProjectsPanel::MakeRow(const ProjectPreviewPtr& preview,
                                                     const std::string& key) {
  auto row = MenuTextItem::Create(ShownName::Of(preview->Name), kRowIndent);
  row->Tag = key;
  row->AllowDelete = true;
  row->OnClick.Bind(NavListParts::RowHandler(*this, row, &ProjectsPanel::OnClick));
  row->OnDelete.Bind(NavListParts::RowHandler(*this, row, &ProjectsPanel::OnDelete));
  mMenuItems.push_back(row);
  return row;
}

void ProjectsPanel::DrawItems() {
  BuildRows();
  mFirstApplied = false;
  OpenFirstWithoutItems();
}

void ProjectsPanel::BuildRows() {
  for (const auto& row : std::exchange(mMenuItems, {})) row->Close();
  mEntriesMade = 0;
  mEntriesListed = homeMap().size();
  containerPlate->SetHeight(Height() - containerPlate->Top());
  ScrollBar->SetMaximum(ScrollMaximum());
  AddRowsInView(ScrollBar->Value());
  containerPlate->ScrollTo(0, ScrollBar->Value());
}

void ProjectsPanel::AddRowsInView(int scrolledTo) {
  const auto& map = homeMap();
  // The most recent row, the saved rows down to the list's bottom, and one more. The list
  // is measured by the panel: while the panel is being resized, the holder below it still
  // has its old height.
  const int below = std::max(0, scrolledTo + Height() - kListTop);
  const size_t wanted = std::min(map.size(), static_cast<size_t>(below / kRowHeight + 3));
  // Placed at their content offset as the holder is scrolled now; the caller's ScrollTo
  // then moves them all to the scroll bar's value.
  for (size_t i = mEntriesMade; i < wanted; ++i) {
    const auto& [key, preview] = map[i];
    if (!preview) continue;
    auto row = MakeRow(preview, key);
    if (i == 0) {
      row->Reposition(0, kRecentTop, 0, 0);
      AddChild(row);
    } else {
      row->Reposition(0, kRowHeight * static_cast<int>(i - 1) - containerPlate->ScrollY(), 0, 0);
      containerPlate->AddChild(row);
    }
  }
  mEntriesMade = std::max(mEntriesMade, wanted);
}

void ProjectsPanel::OpenFirstWithoutItems() {
  const auto& map = homeMap();
  if (mFirstApplied || map.empty() || !map.front().second || mMenuItems.empty()) return;
  const ProjectPreviewPtr& first = map.front().second;
  if (first->Pending) return;  // whether it has items is known once its file is in
  mFirstApplied = true;
  if (first->SubProjects.empty()) {
    mMenuItems.front()->SetActive(true);
    OpenAddSubProjPanel(first);
  }
}

// ---- the map's files coming in

std::string ProjectsPanel::KeyNow(const MenuTextItem& row) {
  const auto* tag = std::any_cast<std::string>(&row.Tag);
  if (!tag) return {};
  for (const auto& [key, preview] : homeMap())
    if (names(*tag, key, preview)) return key;
  return {};
}

bool ProjectsPanel::FollowMapInPlace() {
  if (homeMap().size() != mEntriesListed) return false;
  std::vector<std::pair<std::string, ProjectPreviewPtr>> shown;
  for (size_t i = 0; i < mEntriesMade; ++i)
    if (homeMap()[i].second) shown.push_back(homeMap()[i]);
  if (shown.size() != mMenuItems.size()) return false;
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto* tag = std::any_cast<std::string>(&mMenuItems[i]->Tag);
    if (!tag || !names(*tag, shown[i].first, shown[i].second)) return false;
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    MenuTextItem& row = *mMenuItems[i];
    row.Tag = shown[i].first;
    const std::string caption = ShownName::Of(shown[i].second->Name);
    if (row.BtnTxt != caption) row.SetCaption(caption);
  }
  return true;
}

void ProjectsPanel::OnProjectMapChanged(const EventObjectPtr&) {
  if (!FollowMapInPlace()) {
    // Rows dropped out or moved: rebuilt, with the highlight and a waiting click kept.
    std::string activeKey, awaitedKey;
    for (const auto& row : mMenuItems)
      if (row->Active()) activeKey = KeyNow(*row);
    if (auto awaited = mAwaited.lock()) awaitedKey = KeyNow(*awaited);
    mAwaited.reset();
    BuildRows();
    for (const auto& row : mMenuItems) {
      const auto* tag = std::any_cast<std::string>(&row->Tag);
      if (!tag) continue;
      if (!activeKey.empty() && *tag == activeKey) row->SetActive(true);
      if (!awaitedKey.empty() && *tag == awaitedKey) mAwaited = row;
    }
  }
  auto awaited = mAwaited.lock();
  if (awaited && std::find(mMenuItems.begin(), mMenuItems.end(), awaited) == mMenuItems.end()) {
    mAwaited.reset();  // its project went
    awaited.reset();
  }
  if (awaited) {
    auto preview = previewOf(*awaited);
    if (preview && !preview->Pending) OnClick(*awaited);
    return;
  }
  // The most recent project opens its new-item panel unless the user chose another.
  const bool chosen = mSubPanel || std::any_of(mMenuItems.begin(), mMenuItems.end(),
                                               [](const auto& row) { return row->Active(); });
  if (chosen)
    mFirstApplied = true;
  else
    OpenFirstWithoutItems();
}

// ---- rows' events

void ProjectsPanel::OnClick(MenuTextItem& row) {
  for (const auto& other : mMenuItems)
    if (other.get() != &row) other->SetActive(false);
  auto preview = previewOf(row);
  mAwaited.reset();
  // A project that left the map meanwhile has nothing to show: the rows are rebuilt.
  if (!preview) {
    DrawItems();
    return;
  }
  if (preview->Pending) {
    // Its file is still being read: what it holds opens when it is in.
    CloseNeighbours();
    mAwaited = std::static_pointer_cast<MenuTextItem>(row.shared_from_this());
    return;
  }
  if (preview->SubProjects.empty())
    OpenAddSubProjPanel(preview);
  else
    OpenSubProjPanel(preview);
  if (!preview->Images.empty()) OpenPreviewPanel(preview);
}

bool ProjectsPanel::OnDelete(MenuTextItem& row) {
  auto keep = row.shared_from_this();
  const std::string question = "Are you sure you want to permanently delete project " + row.BtnTxt +
                               "?\nThe project will not be recoverable";
  if (plat::MessageBox::Confirm(question, plat::MessageBox::Icon::Warning)) {
    auto manager = ProjectManager::Instance();
    const auto* key = std::any_cast<std::string>(&row.Tag);
    if (auto preview = previewOf(row))
      manager->DeleteProject(std::dynamic_pointer_cast<Project>(preview->Project));
    // The open project may be another record of the same project.
    if (key && isProject(manager->CurrentProject(), *key)) manager->UnloadProject();
    SelectedItem.reset();
    CloseNeighbours();
  }
  DrawItems();
  return true;
}

// ---- neighbouring panels

void ProjectsPanel::CloseNeighbours() {
  if (auto sub = std::exchange(mSubPanel, nullptr)) sub->Close();
  if (auto preview = std::exchange(mPreviewPanel, nullptr)) preview->Close();
}

void ProjectsPanel::OpenSubProjPanel(const ProjectPreviewPtr& preview) {
  if (auto sub = std::exchange(mSubPanel, nullptr)) sub->Close();
  if (!gItemsPanel || !(mSubPanel = gItemsPanel(*this, preview))) return;
  mSubPanel->Reposition(Width(), 0, 0, Height());
  AddChild(mSubPanel);
}

void ProjectsPanel::OpenAddSubProjPanel(const ProjectPreviewPtr& preview) {
  if (auto sub = std::exchange(mSubPanel, nullptr)) sub->Close();
  auto parent = Parent();
  if (!gNewItemPanel || !parent || !(mSubPanel = gNewItemPanel(*this, preview))) return;
  mSubPanel->Reposition(Left() + Width(), 0, 0, Height());
  parent->AddChild(mSubPanel);
}

void ProjectsPanel::OpenPreviewPanel(const ProjectPreviewPtr& preview) {
  if (auto open = std::exchange(mPreviewPanel, nullptr)) open->Close();
  if (!mSubPanel || !gPreviewPanel || !(mPreviewPanel = gPreviewPanel(preview, *this))) return;
  mPreviewPanel->Reposition(mSubPanel->Width(), Top(), 0, Height());
  mSubPanel->AddChild(mPreviewPanel);
}

// ---- scrolling, resizing, closing

bool ProjectsPanel::HandleMouseWheel(int, int, int, int deltaY) {
  ScrollBar->ScrollByWheel(deltaY);
  return true;
}

void ProjectsPanel::OnScrollChanged(int value) {
  AddRowsInView(value);
  containerPlate->ScrollTo(0, value);
  ReleaseRowsOutOfView();
}

void ProjectsPanel::ReleaseRowsOutOfView() {
  for (const auto& row : containerPlate->Children)
    if (row->Bottom() <= 0 || row->Top() >= containerPlate->Height()) row->ReleaseDrawing();
}

void ProjectsPanel::HandleResized() {
  NavListParts::FitScrollBar(*ScrollBar, *this, kListTop, ScrollMaximum());
  NavPanelBase::HandleResized();
  // A taller list shows more rows; before the panel opens there are none to add to.
  if (mEntriesMade > 0) {
    AddRowsInView(ScrollBar->Value());
    containerPlate->ScrollTo(0, ScrollBar->Value());
  }
}

void ProjectsPanel::HandleClose() {
  StopListening();
  // The new-item panel lies in the parent, so it would outlive this panel otherwise.
  CloseNeighbours();
  NavPanelBase::HandleClose();
}
