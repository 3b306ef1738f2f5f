#include "album/PGPanel.h"

#include <any>
#include <utility>

#include "album/Album.h"
#include "album/PGCoverPanel.h"
#include "album/PGCustomPanel.h"
#include "album/PGSubPanel.h"
#include "album/PanelRowClick.h"
#include "album/SizeNumberText.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/Theme.h"
#include "foundation/events/CanvasSizeChangedEvent.h"
#include "platform/Graphics.h"
#include "platform/NoCase.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "shell/UserSave.h"

namespace Theme = GlobalDefs::Theme;

namespace {

constexpr int kRowIndent = 20;
constexpr int kSummaryIndent = 10;
constexpr int kGap = 30;

GuidPtr CopyOf(const GuidPtr& id) { return id ? std::make_shared<Guid>(*id) : nullptr; }

// A size of the panel's own: no id object is shared with the source either, so changing
// the copy in place (as the custom-size panel does) leaves the source as it was.
PrintSizePtr CopyOf(const PrintSizePtr& size) {
  if (!size) return nullptr;
  auto copy = std::make_shared<PrintSize>(*size);
  copy->Id = CopyOf(size->Id);
  copy->CompanyId = CopyOf(size->CompanyId);
  copy->CoverId = CopyOf(size->CoverId);
  copy->CachedCopy = nullptr;
  return copy;
}

bool IsCustomLab(const CompanyPtr& lab) {
  return lab && lab->Id && lab->Id->IsEmpty() &&
         plat::SameNoCase(lab->Name, PGPanel::kCustomLabName);
}

// The pseudo-lab of custom sizes; it is never stored.
CompanyPtr MakeCustomLab() {
  CompanyPtr lab = Company::Create(std::make_shared<Guid>(Guid::EmptyGuid()));
  lab->Name = PGPanel::kCustomLabName;
  return lab;
}

// The catalogue's lab of the id; none when the catalogue does not hold it (the settings
// manager answers a lab with the empty id then) or cannot be read.
CompanyPtr CatalogueLab(const Guid& id) {
  CompanyPtr lab = SettingsManager::Instance()->GetPrintCompany(id);
  return lab && lab->Id && !lab->Id->IsEmpty() ? lab : nullptr;
}

std::string UnitText(const std::string& units) {
  if (plat::SameNoCase(units, "Millimeters") || plat::SameNoCase(units, "MM")) return " mm";
  if (plat::SameNoCase(units, "pixels")) return " pixels";
  if (plat::SameNoCase(units, "Inches")) return " inches";
  return "";
}

std::string Pair(double width, double height) {
  return SizeNumberText::Length(width) + " x " + SizeNumberText::Length(height);
}

}  // namespace

// ---- construction

std::shared_ptr<PGPanel> PGPanel::Create() {
  auto manager = ProjectManager::Instance();
  return Create(std::dynamic_pointer_cast<Album>(manager ? manager->CurrentAlbum() : nullptr));
}

std::shared_ptr<PGPanel> PGPanel::Create(const std::shared_ptr<Album>& album) {
  auto panel = std::make_shared<PGPanel>(ConstructKey{}, album);
  panel->Constructor();
  return panel;
}

PGPanel::PGPanel(ConstructKey, const std::shared_ptr<Album>& album)
    : ModulePanelBase(album, false, true), mAlbum(album) {}

std::string PGPanel::HeaderTxt() { return AppTexts::Localized("PGPanel.HeaderTxt", "Pagora", {}); }
std::string PGPanel::NameTxt() { return AppTexts::Localized("PGPanel.NameTxt", "Album Name", {}); }
std::string PGPanel::SizeTxt() {
  return AppTexts::Localized("PGPanel.SizeTxt", "Choose Album Type", {});
}

std::shared_ptr<PGPanel> PGPanel::Self() {
  return std::static_pointer_cast<PGPanel>(shared_from_this());
}

void PGPanel::Constructor() {
  std::weak_ptr<PGPanel> self = Self();
  HeaderLbl = AddLabel(HeaderTxt(), 24, "Open Sans", 10, 21, 190, 41);

  BtnCancel = FlatUIPushButton::Create("Cancel");
  BtnCancel->Reposition(68, 502, 80, 20);
  BtnCancel->OnAction.Bind([self] {
    if (auto panel = self.lock()) panel->CancelClicked();
  });
  AddChild(BtnCancel);
  BtnOk = FlatUIPushButton::Create("Save");
  BtnOk->Reposition(160, 502, 80, 20);
  BtnOk->OnAction.Bind([self] {
    if (auto panel = self.lock()) panel->OkClicked();
  });
  AddChild(BtnOk);

  CompanyLbl = AddLabel(SizeTxt(), 18, "Open Sans", 10, 136, 181, 29);
  LabLbl = AddLabel("Lab Label", 18, "Open Sans", 10, 264, 181, 29);
  NameLbl = AddLabel(NameTxt(), 18, "Open Sans", 10, 75, 181, 29);

  ProjectNameField = std::make_shared<FlatUITextField>();
  ProjectNameField->Reposition(10, 110, 230, 24);
  if (mAlbum) ProjectNameField->Text = mAlbum->Name;
  ProjectNameField->OnTextChanged.Bind([self](const std::string& text) {
    if (auto panel = self.lock()) panel->ProjectNameChanged(text);
  });
  AddChild(ProjectNameField);
}

// ---- opening

void PGPanel::HandlePanelOpen() {
  if (mAlbum) {
    LabSize = CopyOf(mAlbum->GetPrintSize());
    CoverSize = CopyOf(mAlbum->GetCoverSize());
    CoverImage = mAlbum->CoverImage();
    CoverFileName = mAlbum->CoverFileName();
  }
  if (LabSize) Lab = LabOf(*LabSize);
  DrawItems();
  ModulePanelBase::HandlePanelOpen();
}

CompanyPtr PGPanel::LabOf(const PrintSize& size) const {
  const GuidPtr& labId = size.CompanyId;
  if (!labId) return nullptr;
  if (labId->IsEmpty()) {
    // Every new size carries the empty lab id; only the custom panel names its sizes, so
    // an unnamed one is a new album's default size, which has no lab.
    if (size.Name.empty()) return nullptr;
    return IsCustomLab(Lab) ? Lab : MakeCustomLab();
  }
  if (Lab && Lab->Id && *Lab->Id == *labId) return Lab;
  return CatalogueLab(*labId);
}

// ---- rows

int PGPanel::AddActionRow(const std::string& text, RowAction action, int y) {
  auto row = MenuTextItem::Create(text, kRowIndent);
  row->SetTop(y);
  row->Tag = action;
  BindRowClick(row, [self = std::weak_ptr<PGPanel>(Self())](MenuTextItem& clicked) {
    if (auto panel = self.lock()) panel->OnClick(clicked);
  });
  mMenuItems.push_back(row);
  AddChild(row);
  return y + row->Height();
}

int PGPanel::AddSummaryRow(const std::string& text, int y) {
  // In the panel's own colour in every state, so it never lights up.
  auto row = MenuTextItem::Create(text, kSummaryIndent, Theme::MenuTextColor, Theme::NavProjBg,
                                  Theme::NavProjBg, Theme::NavProjBg);
  row->SetTop(y);
  row->Initialized = true;
  mMenuItems.push_back(row);
  AddChild(row);
  return y + row->Height();
}

void PGPanel::CloseRows() {
  const auto rows = std::move(mMenuItems);
  mMenuItems.clear();
  for (const auto& row : rows) row->Close();
}

void PGPanel::DrawItems() {
  CloseRows();
  int y = kRowsTop;
  y = AddActionRow("Select Lab", RowAction::SelectLab, y);
  y = AddActionRow("Custom Size", RowAction::CustomSize, y);
  y = AddActionRow("Previous Sizes", RowAction::PreviousSizes, y);
  if (Lab) {
    // A custom size shows its own name in place of the pseudo-lab's.
    LabLbl->SetText(LabSize && plat::SameNoCase(Lab->Name, kCustomLabName) ? LabSize->Name
                                                                           : Lab->Name);
    LabLbl->SetVisible(true);
    y += kGap;
    y = AddActionRow("Change Album Size", RowAction::ChangeAlbumSize, y);
    if (LabSize) mMenuItems.back()->BtnTxt = LabSize->Name;
  } else {
    LabLbl->SetVisible(false);
  }
  y = DrawSizeData(y);
  if (LabSize) y = AddActionRow("Change Cover Size", RowAction::ChangeCoverSize, y);
  if (CoverImage || CoverSize) y = DrawCoverData(y);
  y += kGap;
  BtnCancel->SetTop(y);
  BtnCancel->SetVisible(true);
  BtnOk->SetTop(y);
  BtnOk->SetVisible(LabSize != nullptr);
  Invalidate();
}

int PGPanel::DrawSizeData(int y) {
  if (!LabSize) return y;
  const std::string unit = UnitText(LabSize->Units);
  y = AddSummaryRow("Spreads: " + Pair(LabSize->Width, LabSize->Height) + unit, y);
  if (LabSize->SingleFirstLast)
    y = AddSummaryRow("First/Last: " + Pair(LabSize->SingleWidth, LabSize->SingleHeight) + unit, y);
  return AddSummaryRow("DPI: " + SizeNumberText::Whole(LabSize->Dpi), y);
}

int PGPanel::DrawCoverData(int y) {
  if (CoverImage) {
    y = AddSummaryRow("Image: " + CoverFileName, y);
    y = AddSummaryRow("Image Width: " + SizeNumberText::Whole(CoverImage->Width()) + " pixels", y);
    return AddSummaryRow("Image Height: " + SizeNumberText::Whole(CoverImage->Height()) + " pixels",
                         y);
  }
  if (!CoverSize) return y;
  // The cover lines name the unit as it is stored.
  y = AddSummaryRow(
      "Cover Width: " + SizeNumberText::Length(CoverSize->Width) + " " + CoverSize->Units, y);
  y = AddSummaryRow(
      "Cover Height: " + SizeNumberText::Length(CoverSize->Height) + " " + CoverSize->Units, y);
  return AddSummaryRow("Cover Dpi: " + SizeNumberText::Whole(CoverSize->Dpi), y);
}

// ---- second panels

void PGPanel::OnClick(MenuTextItem& row) {
  const auto* action = std::any_cast<RowAction>(&row.Tag);
  if (!action) return;
  for (const auto& other : mMenuItems)
    if (!plat::SameNoCase(other->BtnTxt, row.BtnTxt)) other->SetActive(false);
  if (mSubPanel) {
    auto open = std::move(mSubPanel);
    mSubPanel.reset();
    open->Close();
  }
  mSubPanel = MakeSubPanel(*action);
  if (!mSubPanel) return;
  mSubPanel->Reposition(Width(), 0, -1, Height());
  AddChild(mSubPanel);
}

FlatUIObjectPtr PGPanel::MakeSubPanel(RowAction action) {
  switch (action) {
    case RowAction::SelectLab: return PGSubPanel::Create(PGSubPanel::kSelectLab, Self());
    case RowAction::CustomSize: return MakeCustomPanel();
    case RowAction::PreviousSizes: return PGSubPanel::Create(PGSubPanel::kPreviousSizes, Self());
    case RowAction::ChangeCoverSize:
      return LabSize ? PGCoverPanel::Create(Self(), LabSize, CoverSize) : nullptr;
    case RowAction::ChangeAlbumSize:
      if (Lab && Lab->Id && !Lab->Id->IsEmpty()) return PGSubPanel::Create(Lab->Name, Self());
      return MakeCustomPanel();
  }
  return nullptr;
}

FlatUIObjectPtr PGPanel::MakeCustomPanel() {
  // The custom panel turns a lab's size into a custom one in place: it gets a copy, so a
  // cancelled edit leaves the chosen size as it was.
  if (LabSize) return PGCustomPanel::Create(Self(), CopyOf(LabSize), CoverSize);
  return PGCustomPanel::Create(Self());
}

// ---- setters

void PGPanel::SetLab(const CompanyPtr& lab) {
  if (!lab) return;
  if (lab != Lab) {
    Lab = lab;
    LabSize = nullptr;
    // The list that called stays open until it closes itself; the new one stands beside
    // this panel in the bar.
    auto sizes = PGSubPanel::Create(lab->Name, Self());
    mSubPanel = sizes;
    sizes->Reposition(Left() + Width(), 0, -1, Height());
    if (auto parent = Parent()) parent->AddChild(sizes);
  }
  DrawItems();
}

void PGPanel::SetLabSize(const PrintSizePtr& size) {
  // The lists offer no size outside the limits; one that still comes is not taken, so it
  // never reaches the album.
  if (!size || !size->FitsLimits()) return;
  LabSize = CopyOf(size);
  // The lab follows the size, so a size from another album never shows under a lab it
  // does not belong to.
  Lab = LabOf(*LabSize);
  DrawItems();
}

void PGPanel::SetCustom(const PrintSizePtr& size) {
  if (!size) return;
  Lab = MakeCustomLab();
  LabSize = CopyOf(size);
  DrawItems();
}

void PGPanel::SetCover(const PrintSizePtr& size) {
  CoverSize = CopyOf(size);
  DrawItems();
}

// ---- buttons and the name

void PGPanel::OkClicked() {
  auto keep = shared_from_this();
  mSaveSettings = true;
  Close();
  if (auto bar = MainBar::Instance()) bar->OpenSubPanel("IMAGES");
}

void PGPanel::CancelClicked() {
  mSaveSettings = false;
  Close();
}

void PGPanel::ProjectNameChanged(const std::string& text) {
  if (mAlbum) mAlbum->Name = text;
}

// ---- closing

void PGPanel::HandleClose() {
  // The bar closes this panel once more after "Save" opened the image browser: the work
  // is done once.
  if (!mClosed) {
    mClosed = true;
    if (mSaveSettings) SaveChoices();
    if (mSubPanel) {
      auto open = std::move(mSubPanel);
      mSubPanel.reset();
      open->Close();
    }
    if (auto bar = MainBar::Instance()) bar->ClearActiveButtons();
  }
  ModulePanelBase::HandleClose();
}

void PGPanel::SaveChoices() {
  if (!mAlbum) return;
  // The template first, so that the album's page upkeep after each size sees it.
  if (CoverSize) {
    mAlbum->SetCoverImage(CoverImage);
    mAlbum->SetCoverFileName(CoverFileName);
  } else {
    mAlbum->SetCoverImage(nullptr);
    mAlbum->SetCoverFileName("");
  }
  mAlbum->SetCoverSize(CoverSize);
  if (LabSize) mAlbum->SetPrintSize(LabSize);
  // Unsaved, the album still holds the choices: the pages follow them and a later save
  // stores them.
  UserSave::Run("The album size", [this] { mAlbum->Save(false); });
  auto manager = ProjectManager::Instance();
  if (auto project = manager->CurrentProject()) manager->UpdateProjectMap(project);
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::AlbumDesigner));
}

// ---- painting

void PGPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(Theme::NavProjBg);
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  ModulePanelBase::HandlePaint(g, areas);
}
