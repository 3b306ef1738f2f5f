/*
 * Fills a scrolling list with rows from one of three sources and passes the clicked row's lab or
 * size to the parent panel. The source is fixed at construction; opening the panel collects the
 * rows in mMenuItems, and DrawItems then places them in MenuCanvas and sets the scroll range.
 * After that the scroll bar drives mVScroll, from which the row tops are worked out again. A sync
 * event for the matching part of the catalogue closes the rows and runs the same build once more.
 */
#include "album/PGSubPanel.h"

#include <utility>

#include "album/PGPanel.h"
#include "album/PanelRowClick.h"
#include "album/PreviousAlbumSizes.h"
#include "database/SettingsManager.h"
#include "foundation/Theme.h"
#include "platform/Graphics.h"
#include "platform/NoCase.h"
#include "projects/ProjectManager.h"
#include "shell/BusListener.h"
#include "webservice/DataSyncEvent.h"

namespace Theme = GlobalDefs::Theme;

namespace {

constexpr int kPanelWidth = 250;
constexpr int kListHeight = 728;

// Evaluated for the base class initialiser; without a project manager the panel gets a null album.
std::shared_ptr<void> CurrentAlbum() {
  auto manager = ProjectManager::Instance();
  return manager ? manager->CurrentAlbum() : nullptr;
}

}  // namespace

// ---- construction

std::shared_ptr<PGSubPanel> PGSubPanel::Create(const std::string& type,
                                               const std::shared_ptr<PGPanel>& parent) {
  // Two steps, because Constructor calls shared_from_this, which needs the shared pointer that
  // make_shared returns.
  auto panel = std::make_shared<PGSubPanel>(ConstructKey{}, type, parent);
  panel->Constructor();
  return panel;
}

PGSubPanel::PGSubPanel(ConstructKey, const std::string& type,
                       const std::shared_ptr<PGPanel>& parent)
    : ModulePanelBase(CurrentAlbum(), false, true),
      mPanelType(type),
      mKind(plat::SameNoCase(type, kSelectLab)       ? Kind::Labs
            : plat::SameNoCase(type, kPreviousSizes) ? Kind::PreviousSizes
                                                     : Kind::LabSizes),
      mParent(parent) {}

void PGSubPanel::Constructor() {
  SetWidth(kPanelWidth);
  SetHeight(kHeight);
  HeaderLbl = AddLabel(mPanelType, 24, "Open Sans", 10, 21, 190, 41);

  auto shared = std::static_pointer_cast<PGSubPanel>(shared_from_this());
  // The panel owns the scroll bar, so a strong pointer in its callback would form a cycle and keep
  // both alive.
  std::weak_ptr<PGSubPanel> self = shared;
  vertScroll = std::make_shared<FlatUIScrollbar>();
  vertScroll->Reposition(kListWidth, kListTop, kScrollWidth, kListHeight);
  vertScroll->LockBottom = true;
  vertScroll->OnValueChanged.Bind([self](int value) {
    if (auto panel = self.lock()) panel->ScrollValueChanged(value);
  });
  AddChild(vertScroll);

  MenuCanvas = std::make_shared<FlatUIObject>();
  MenuCanvas->Reposition(0, kListTop, kListWidth, kListHeight);
  MenuCanvas->ConstrainChildren = true;
  MenuCanvas->LockBottom = true;
  AddChild(MenuCanvas);

  // The previous sizes come from the projects, not from the catalogue.
  if (mKind != Kind::PreviousSizes)
    ListenOnBus<&PGSubPanel::OnDataSyncEvent>(shared, EventCode::DataSync);
}

void PGSubPanel::HandlePanelOpen() {
  BackColor = Theme::NavSubProjBg;
  BuildList();
  ModulePanelBase::HandlePanelOpen();
}

// ---- the lists

void PGSubPanel::BuildList() {
  switch (mKind) {
    case Kind::Labs: GetLabs(); break;
    case Kind::LabSizes: GetLabSizes(); break;
    case Kind::PreviousSizes: GetPreviousAlbums(); break;
  }
}

void PGSubPanel::GetLabs() {
  for (const CompanyPtr& lab : SettingsManager::Instance()->GetPrintCompanies())
    if (lab) AddRow(lab->Name, lab);
  DrawItems();
}

void PGSubPanel::GetLabSizes() {
  auto parent = mParent.lock();
  // Without a lab that has an id the list stays empty and DrawItems does not run, so the scroll
  // bar keeps its earlier range and value.
  if (!parent || !parent->Lab || !parent->Lab->Id) return;
  // A size stored before the sync checked the numbers may have none a page can be made of.
  for (const PrintSizePtr& size :
       SettingsManager::Instance()->GetPrintSizes(*parent->Lab->Id, false))
    if (size && size->FitsLimits()) AddRow(size->Name, size, size->Name);
  DrawItems();
}

void PGSubPanel::GetPreviousAlbums() {
  for (auto& entry : PreviousAlbumSizes::Collect(ProjectManager::Instance()->ProjectMap()))
    AddRow(entry.ProjectName + ": " + entry.AlbumName, std::move(entry.Size));
  DrawItems();
}

// The exact type held in data decides what a click does: OnClick looks for a CompanyPtr or a
// PrintSizePtr, and another type would reach neither setter.
void PGSubPanel::AddRow(const std::string& text, std::any data, const std::string& toolTip) {
  auto row = MenuTextItem::Create(text, kRowIndent);
  row->Data = std::move(data);
  row->ToolTip = toolTip;
  mMenuItems.push_back(row);
}

void PGSubPanel::DrawItems() {
  std::weak_ptr<PGSubPanel> self = std::static_pointer_cast<PGSubPanel>(shared_from_this());
  int top = 0;
  for (const auto& row : mMenuItems) {
    row->IdleColor = Theme::NavSubProjItemIdleBg;
    row->ActiveColor = Theme::NavSubProjItemActiveBg;
    // This narrows the width the row has now, so a second pass over the same rows would take the
    // 15 pixels off again.
    row->SetWidth(row->Width() - kScrollWidth);
    row->SetTop(top);
    MenuCanvas->AddChild(row);
    if (!row->Initialized)
      BindRowClick(row, [self](MenuTextItem& clicked) {
        if (auto panel = self.lock()) panel->OnClick(clicked);
      });
    top += row->Height();
  }
  // The maximum is the part of the rows that does not fit: 1000 pixels of rows in an area of 728
  // give 272.
  vertScroll->SetMaximum(top - MenuCanvas->Height());
  vertScroll->SetValue(0);
  vertScroll->PageSize = MenuCanvas->Height();
  Invalidate();
}

void PGSubPanel::CloseRows() {
  // The member list is emptied before the first row closes, so nothing run by a closing row finds
  // a half-closed list; the local vector keeps the rows alive until the loop is done.
  const auto rows = std::move(mMenuItems);
  mMenuItems.clear();
  for (const auto& row : rows) row->Close();
}

// ---- choosing

void PGSubPanel::OnClick(MenuTextItem& row) {
  if (!row.Data.has_value()) return;
  // The set-up panel may close this list while it takes the choice.
  auto keep = shared_from_this();
  if (auto parent = mParent.lock()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the two
    // types can be tried in turn.
    if (const auto* lab = std::any_cast<CompanyPtr>(&row.Data))
      parent->SetLab(*lab);
    else if (const auto* size = std::any_cast<PrintSizePtr>(&row.Data))
      parent->SetLabSize(*size);
  }
  // Reached even when the parent is gone; the choice is then dropped.
  Close();
}

void PGSubPanel::OnDataSyncEvent(const EventObjectPtr& event) {
  auto sync = EventObject::As<DataSyncEvent>(event);
  if (!sync) return;
  const bool labs = mKind == Kind::Labs && sync->SyncType == DataSyncEvent::DataTypeEnum::Companies;
  const bool sizes =
      mKind == Kind::LabSizes && sync->SyncType == DataSyncEvent::DataTypeEnum::PrintSizes;
  if (!labs && !sizes) return;
  // AddRow only appends, so the old rows must go first or each entry would be listed twice.
  CloseRows();
  // A rebuilt list starts at the top again; an empty one has nothing to set it there.
  mVScroll = 0;
  BuildList();
}

// ---- scrolling

void PGSubPanel::SetVScroll(int value) {
  mVScroll = value;
  PositionItems();
}

void PGSubPanel::PositionItems() {
  // With an offset of 40 and rows 30 high the tops become -40, -10 and 20.
  int top = -mVScroll;
  for (const auto& row : mMenuItems) {
    row->SetTop(top);
    top += row->Height();
  }
}

void PGSubPanel::ScrollValueChanged(int value) { SetVScroll(value); }

bool PGSubPanel::HandleMouseWheel(int, int, int, int deltaY) {
  // The wheel moves the bar rather than the rows, so the bar's value and the row offset stay in
  // step through ScrollValueChanged.
  vertScroll->ScrollByWheel(deltaY);
  return true;
}

// ---- layout and painting

void PGSubPanel::HandleResized() {
  // Constructor sets the panel's size before these two children exist, so a resize at that point
  // must find the null pointers here.
  if (vertScroll && MenuCanvas && !mMenuItems.empty()) {
    const auto& first = mMenuItems.front();
    const auto& last = mMenuItems.back();
    // Subtracting the first top cancels the scroll offset: scrolled by 40, rows from -40 to 960
    // still measure 1000.
    vertScroll->SetMaximum(last->Top() + last->Height() - first->Top() - MenuCanvas->Height());
    vertScroll->PageSize = MenuCanvas->Height();
    MenuCanvas->Invalidate();
  }
  ModulePanelBase::HandleResized();
}

void PGSubPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kListTop);
  g.SetForeColor(Theme::NavSubProjBg);
  g.FillRect(0, kListTop, Width(), Height() - kListTop);
  ModulePanelBase::HandlePaint(g, areas);
}
