#include "branding/SMPanel.h"

#include "foundation/Theme.h"
#include "platform/Graphics.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "shell/UserSave.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUITextField.h"

namespace {
constexpr int kBandHeight = 72;  // the dark band behind the header
}  // namespace

// ---------------------------------------------------------------- construction

std::shared_ptr<SMPanel> SMPanel::Create() {
  auto manager = ProjectManager::Instance();
  auto panel = std::make_shared<SMPanel>(
      ConstructKey{}, manager ? manager->CurrentStampra() : nullptr, Texts{HeaderTxt(), NameTxt()});
  panel->Constructor();
  return panel;
}

SMPanel::SMPanel(ConstructKey, ProjectItemPtr item, Texts texts)
    : ModulePanelBase(item, false, true), mItem(std::move(item)), mTexts(std::move(texts)) {}

std::string SMPanel::HeaderTxt() {
  return AppTexts::Localized("SMPanel.HeaderTxt", "Image Stampra", {});
}

std::string SMPanel::NameTxt() {
  return AppTexts::Localized("SMPanel.NameTxt", "Collection Name", {});
}

void SMPanel::Constructor() {
  std::weak_ptr<SMPanel> self = std::static_pointer_cast<SMPanel>(shared_from_this());
  HeaderLbl = AddLabel(mTexts.header, 24, "Open Sans", 10, 21, 190, 41);
  NameLbl = AddLabel(mTexts.name, 18, "Open Sans", 10, 75, 181, 29);

  ProjectNameField = std::make_shared<FlatUITextField>();
  ProjectNameField->Reposition(10, 110, 230, 24);
  if (mItem) ProjectNameField->Text = mItem->Name;
  ProjectNameField->LiveUpdate = true;
  ProjectNameField->OnTextChanged.Bind([self](const std::string& text) {
    if (auto panel = self.lock()) panel->ProjectNameChanged(text);
  });
  AddChild(ProjectNameField);

  BtnCancel = FlatUIPushButton::Create("Cancel");
  BtnCancel->Reposition(68, 140, 80, 20);
  BtnCancel->OnAction.Bind([self] {
    if (auto panel = self.lock()) panel->CancelClicked();
  });
  AddChild(BtnCancel);

  BtnOk = FlatUIPushButton::Create("Save");
  BtnOk->Reposition(160, 140, 80, 20);
  BtnOk->OnAction.Bind([self] {
    if (auto panel = self.lock()) panel->OkClicked();
  });
  AddChild(BtnOk);

  mSaveSettings = false;
  mOpenedName = mItem ? mItem->Name : std::string();
  SetWidth(kWidth);
  SetHeight(kHeight);
}

// ---------------------------------------------------------------- editing and closing

void SMPanel::ProjectNameChanged(const std::string& text) {
  mSaveSettings = true;
  if (!mItem) return;
  // The field may be blank while the user retypes it: meanwhile the item has the name it
  // had when the panel opened, never a blank one.
  mItem->Name = ProjectManager::CleanName(text).empty() ? mOpenedName : text;
  if (mItem->Name != mOpenedName) mGaveOtherName = true;
}

void SMPanel::CancelClicked() {
  mSaveSettings = false;
  if (mItem) {
    mItem->Name = mOpenedName;
    // A save while the panel was open (Ctrl+S, the autosave, a background save) may have
    // stored a name given here: the file gets the old one back.
    if (mGaveOtherName) SaveItem();
  }
  Close();
}

void SMPanel::OkClicked() {
  auto keep = shared_from_this();
  mSaveSettings = true;
  Close();
  if (auto bar = MainBar::Instance()) bar->OpenSubPanel("IMAGES");
}

void SMPanel::HandleClose() {
  // Opening IMAGES after Save has the bar close its last panel once more: the work is done
  // once.
  if (!mClosed) {
    mClosed = true;
    if (mSaveSettings) StoreName();
    if (auto bar = MainBar::Instance()) bar->ClearActiveButtons();
  }
  ModulePanelBase::HandleClose();
}

void SMPanel::StoreName() {
  if (!mItem) return;
  SaveItem();
  auto manager = ProjectManager::Instance();
  if (!manager) return;
  if (auto project = manager->CurrentProject()) manager->UpdateProjectMap(project);
}

void SMPanel::SaveItem() {
  // As typed: the name is a bound value of the item's row and never becomes a file name here.
  UserSave::Run("The name " + mItem->Name, [this] { mItem->Save(false); });
}

// ---------------------------------------------------------------- painting

void SMPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(GlobalDefs::Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kBandHeight);
  g.SetForeColor(GlobalDefs::Theme::NavProjBg);
  g.FillRect(0, kBandHeight, Width(), Height() - kBandHeight);
}
