#include "album/PGSettingsPanel.h"

#include <QString>
#include <algorithm>

#include "album/SizeNumberText.h"
#include "database/PrintSize.h"
#include "foundation/FException.h"
#include "foundation/Theme.h"
#include "pages/CanvasContent.h"
#include "persistence/PersistenceManager.h"
#include "platform/NoCase.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/UserSave.h"

namespace Theme = GlobalDefs::Theme;

namespace {

std::string text(const char* key, const char* english) {
  return AppTexts::Localized(key, english, {});
}

constexpr const char* kFont = "Open Sans";
constexpr double kCaptionSize = 14;
constexpr int kCaptionLeft = 15;
constexpr int kFieldLeft = 128;
constexpr int kFieldWidth = 107;
constexpr int kFieldHeight = 24;
constexpr int kFirstRowTop = 88;
constexpr int kRowStep = 36;
constexpr double kDefaultDpi = 300;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kStrokeScale = 1000;  // a stroke width is shown in thousandths

int RowTop(int row) { return kFirstRowTop + row * kRowStep; }

}  // namespace

// ---- construction

std::shared_ptr<PGSettingsPanel> PGSettingsPanel::Create() {
  auto panel = std::make_shared<PGSettingsPanel>(ConstructKey{});
  panel->Constructor();
  return panel;
}

PGSettingsPanel::PGSettingsPanel(ConstructKey)
    : ModulePanelBase(ProjectManager::Instance()->CurrentAlbum(), false, true),
      mAlbum(ProjectManager::Instance()->CurrentAlbum()) {}

void PGSettingsPanel::Constructor() {
  if (!mAlbum) throw FException("Nil object: the album settings need a current album");
  // A later row of a name stands for it in the copy, as one entry per name.
  for (const auto& row : mAlbum->ItemData) {
    auto copy = ProjectItemData::Create(mAlbum->Id, row->Name, row->Value, row->Id);
    bool replaced = false;
    for (auto& entry : mAlbumData)
      if (plat::SameNoCase(entry->Name, row->Name)) {
        entry = copy;
        replaced = true;
      }
    if (!replaced) mAlbumData.push_back(copy);
  }
  AddControls();
}

void PGSettingsPanel::AddControls() {
  HeaderLbl = AddLabel(HeaderTxt(), 24, kFont, 10, 21, 190, 41);
  UnitsLbl = AddLabel(GetUnits(), kCaptionSize, kFont, kFieldLeft, 62, kFieldWidth, 24);
  PageBuffer = AddField(RowTop(0), kFieldLeft, kFieldWidth, &PGSettingsPanel::PageBufferChanged);
  PageBufferLbl =
      AddLabel(PageBufferTxt(), kCaptionSize, kFont, kCaptionLeft, RowTop(0) - 1, 94, 24);
  MarginLine = AddField(RowTop(1), kFieldLeft, kFieldWidth, &PGSettingsPanel::MarginLineChanged);
  MarginLineLbl =
      AddLabel(MarginLineTxt(), kCaptionSize, kFont, kCaptionLeft, RowTop(1) - 1, 100, 24);
  TrimLine = AddField(RowTop(2), kFieldLeft, kFieldWidth, &PGSettingsPanel::TrimLineChanged);
  TrimLineLbl = AddLabel(TrimLineTxt(), kCaptionSize, kFont, kCaptionLeft, RowTop(2) - 1, 100, 24);
  ImageSpacing =
      AddField(RowTop(3), kFieldLeft, kFieldWidth, &PGSettingsPanel::ImageSpacingChanged);
  ImageSpacingLbl =
      AddLabel(ImageSpacingTxt(), kCaptionSize, kFont, kCaptionLeft, RowTop(3) - 1, 100, 24);
  KeylineLbl = AddLabel(KeylineTxt(), kCaptionSize, kFont, kCaptionLeft, RowTop(4) - 1, 102, 24);
  KeyLineColor = AddPicker(kFieldLeft, RowTop(4), &PGSettingsPanel::KeyLineColorChanged);
  KeyLineWidth = AddField(RowTop(4), 170, 65, &PGSettingsPanel::KeyLineWidthChanged);
  BackgroundColor = AddPicker(200, RowTop(5), &PGSettingsPanel::BackgroundColorChanged);
  BackgroundColorLbl =
      AddLabel(BackgroundColorTxt(), kCaptionSize, kFont, kCaptionLeft, RowTop(5), 173, 24);
  BtnCancel = FlatUIPushButton::Create(CancelTxt());
  BtnCancel->Reposition(81, RowTop(6), 72, 20);
  BtnCancel->OnAction.Bind([this] { CancelPressed(); });
  AddChild(BtnCancel);
  BtnOk = FlatUIPushButton::Create(OkTxt());
  BtnOk->Reposition(163, RowTop(6), 72, 20);
  BtnOk->OnAction.Bind([this] { OkPressed(); });
  AddChild(BtnOk);
}

PGSettingsPanel::NumberFieldPtr PGSettingsPanel::AddField(
    int top, int left, int width, void (PGSettingsPanel::*handler)(double)) {
  auto field = AddNumberField(
      "", [this, handler](double value) { (this->*handler)(value); }, true, left, top, width,
      kFieldHeight);
  // Every key gives the album the value at once, for a save; the pages are laid out again
  // only once the user ends the edit, not for each key of a number being typed.
  field->OnEditEnded.Bind([this](const std::string&) { RedrawAlbum(); });
  return field;
}

FlatUIColorPickerPtr PGSettingsPanel::AddPicker(int left, int top,
                                                void (PGSettingsPanel::*handler)(plat::Color)) {
  auto picker = std::make_shared<FlatUIColorPicker>();
  picker->Reposition(left, top, 34, kFieldHeight);
  picker->OnColorChosen.Bind([this, handler](plat::Color color) { (this->*handler)(color); });
  AddChild(picker);
  return picker;
}

// ---- texts

std::string PGSettingsPanel::HeaderTxt() {
  return text("PGSettingsPanel.HeaderTxt", "Album Settings");
}
std::string PGSettingsPanel::PageBufferTxt() {
  return text("PGSettingsPanel.PageBufferTxt", "Page Buffer");
}
std::string PGSettingsPanel::MarginLineTxt() {
  return text("PGSettingsPanel.MarginLineTxt", "Safe Zone");
}
std::string PGSettingsPanel::TrimLineTxt() {
  return text("PGSettingsPanel.TrimLineTxt", "Cut Line");
}
std::string PGSettingsPanel::ImageSpacingTxt() {
  return text("PGSettingsPanel.ImageSpacingTxt", "Image Spacing");
}
std::string PGSettingsPanel::KeylineTxt() {
  return text("PGSettingsPanel.KeylineTxt", "Stroke Width");
}
std::string PGSettingsPanel::BackgroundColorTxt() {
  return text("PGSettingsPanel.BackgroundColorTxt", "Background Color");
}
std::string PGSettingsPanel::CancelTxt() { return text("PGSettingsPanel.CancelTxt", "Cancel"); }
std::string PGSettingsPanel::OkTxt() { return text("PGSettingsPanel.OkTxt", "OK"); }

// ---- the display unit

std::string PGSettingsPanel::GetUnits() const {
  // Read as the print size reads its unit for its own conversions: trimmed, any case.
  const std::string units =
      QString::fromStdString(mAlbum->GetPrintSize()->Units).trimmed().toStdString();
  if (plat::SameNoCase(units, "pixels")) return "Pixels";
  if (plat::SameNoCase(units, "Millimeters") || plat::SameNoCase(units, "MM")) return "Millimeters";
  if (plat::SameNoCase(units, "Inches")) return "Inches";
  return "";
}

double PGSettingsPanel::Resolution() const {
  const std::int32_t dpi = mAlbum->GetPrintSize()->Dpi;
  return dpi > 0 ? dpi : kDefaultDpi;
}

void PGSettingsPanel::ApplyUnits() {
  const bool known = !GetUnits().empty();
  FillLength(ImageSpacing, "ImageSpacing", Stored::Pixels);
  FillLength(PageBuffer, "PageBuffer", Stored::Pixels);
  FillLength(MarginLine, "MarginLine", Stored::Inches);
  FillLength(TrimLine, "TrimLine", Stored::Inches);
  // In a unit the panel cannot convert, a typed length could only be stored wrongly.
  for (const auto& field : {ImageSpacing, PageBuffer, MarginLine, TrimLine}) {
    field->SetEnabled(known);
    field->Invalidate();
  }
  UnitsLbl->SetText(GetUnits());
  KeyLineWidth->Text =
      SizeNumberText::Length(Entry("KeyLineWidth")->Value.ToDouble() * kStrokeScale);
  KeyLineWidth->Invalidate();
  KeyLineColor->SetColor(Entry("KeyLineColor")->Value.ToColor());
  BackgroundColor->SetColor(Entry("BackgroundColor")->Value.ToColor());
}

void PGSettingsPanel::FillLength(const NumberFieldPtr& field, const std::string& name,
                                 Stored stored) {
  const std::string units = GetUnits();
  if (units.empty()) return;
  const double d = Resolution();
  const double v = Entry(name)->Value.ToDouble();
  double shown = v;
  if (stored == Stored::Pixels) {
    if (units == "Millimeters") shown = v * kMillimetresPerInch / d;
    if (units == "Inches") shown = v / d;
  } else {
    if (units == "Pixels") shown = v * d;
    if (units == "Millimeters") shown = v * kMillimetresPerInch;
  }
  field->Text = SizeNumberText::Length(shown);
}

void PGSettingsPanel::StoreLength(const std::string& name, Stored stored, double shown) {
  const std::string units = GetUnits();
  if (units.empty()) return;
  const double d = Resolution();
  double value = shown;
  if (stored == Stored::Pixels) {
    if (units == "Millimeters") value = shown / kMillimetresPerInch * d;
    if (units == "Inches") value = shown * d;
  } else {
    if (units == "Pixels") value = shown / d;
    if (units == "Millimeters") value = shown / kMillimetresPerInch;
  }
  Entry(name)->Value = value;
}

// ---- the working copy

ProjectItemDataPtr PGSettingsPanel::Entry(const std::string& name) const {
  for (const auto& entry : mAlbumData)
    if (plat::SameNoCase(entry->Name, name)) return entry;
  return nullptr;
}

Variant PGSettingsPanel::WorkingValue(const std::string& name) const {
  const auto entry = Entry(name);
  return entry ? entry->Value : Variant();
}

void PGSettingsPanel::AddMissingEntries() {
  // Each absent setting starts from what the album's pages use without it, so that OK
  // without an edit leaves every page as it was.
  const std::pair<const char*, Variant> starts[] = {
      {"PageBuffer", Variant(mAlbum->PageBuffer())},
      {"ImageSpacing", Variant(mAlbum->ImageSpacing())},
      {"BackgroundColor", Variant(mAlbum->BackgroundColor())},
      {"KeyLineColor", Variant(mAlbum->KeyLineColor())},
      {"KeyLineWidth", Variant(std::int32_t{0})},
      {"TrimLine", Variant(mAlbum->TrimLine())},
      {"MarginLine", Variant(mAlbum->MarginLine())},
  };
  for (const auto& [name, value] : starts)
    if (!Entry(name)) mAlbumData.push_back(ProjectItemData::Create(mAlbum->Id, name, value));
}

// ---- opening and closing

void PGSettingsPanel::HandlePanelOpen() {
  BackColor = Theme::NavProjBg;
  AddMissingEntries();
  NoteAlbumSettings();
  ApplyUnits();
  ModulePanelBase::HandlePanelOpen();
}

void PGSettingsPanel::HandleClose() {
  PutBack();
  if (auto bar = MainBar::Instance()) bar->ClearActiveButtons();
  ModulePanelBase::HandleClose();
}

// ---- handlers

void PGSettingsPanel::PageBufferChanged(double value) {
  StoreLength("PageBuffer", Stored::Pixels, value);
  Keep("PageBuffer");
}
void PGSettingsPanel::ImageSpacingChanged(double value) {
  StoreLength("ImageSpacing", Stored::Pixels, value);
  Keep("ImageSpacing");
}
void PGSettingsPanel::MarginLineChanged(double value) {
  StoreLength("MarginLine", Stored::Inches, value);
  Keep("MarginLine");
}
void PGSettingsPanel::TrimLineChanged(double value) {
  StoreLength("TrimLine", Stored::Inches, value);
  Keep("TrimLine");
}
void PGSettingsPanel::KeyLineWidthChanged(double value) {
  Entry("KeyLineWidth")->Value = value / kStrokeScale;
  Keep("KeyLineWidth");
}
void PGSettingsPanel::KeyLineColorChanged(plat::Color color) {
  Entry("KeyLineColor")->Value = color;
  Keep("KeyLineColor");
  RedrawAlbum();
}
void PGSettingsPanel::BackgroundColorChanged(plat::Color color) {
  Entry("BackgroundColor")->Value = color;
  Keep("BackgroundColor");
  RedrawAlbum();
}

void PGSettingsPanel::CancelPressed() { Close(); }

void PGSettingsPanel::OkPressed() {
  for (const auto& entry : mAlbumData) mAlbum->SetItemData(entry->Name, entry->Value);
  // The album holds the new values either way and its pages are drawn with them; a save
  // that failed leaves the panel open, so OK can store them once the disk takes them.
  const bool saved = UserSave::Run(SavedWhat(), [this] { SaveItemData(); });
  RedrawAlbum();
  NoteAlbumSettings();
  if (saved) Close();
}

// ---- edits kept in the album while the panel is open

void PGSettingsPanel::Keep(const std::string& name) {
  const auto entry = Entry(name);
  if (!entry) return;
  if (std::find(mKeptNames.begin(), mKeptNames.end(), name) == mKeptNames.end())
    mKeptNames.push_back(name);
  mAlbum->SetItemData(name, entry->Value);
}

void PGSettingsPanel::NoteAlbumSettings() {
  // The working copy holds what the album uses now, a row's value or the value it uses
  // without one.
  mNoted.clear();
  for (const auto& entry : mAlbumData) mNoted.emplace_back(entry->Name, entry->Value);
  mKeptNames.clear();
}

void PGSettingsPanel::PutBack() {
  if (mKeptNames.empty()) return;
  // Written back rather than dropped: a save while the panel was open may have stored the
  // edit, and the next save must store the setting as it was again.
  for (const std::string& name : mKeptNames) {
    const auto noted = std::find_if(mNoted.begin(), mNoted.end(), [&name](const auto& n) {
      return plat::SameNoCase(n.first, name);
    });
    if (noted != mNoted.end()) mAlbum->SetItemData(name, noted->second);
  }
  mKeptNames.clear();
  RedrawAlbum();
}

std::string PGSettingsPanel::SavedWhat() {
  return text("PGSettingsPanel.SavedWhat", "The album settings");
}

void PGSettingsPanel::SaveItemData() {
  // All rows or none: a half-written set of settings would lay pages out with a mix of old
  // and new values.
  PersistenceManager& pm = PersistenceManager::Instance();
  const SqlConnectionPtr db = pm.BeginTransaction(*mAlbum);
  pm.RunInTransaction(*mAlbum, db, "The album settings could not be saved", [&] {
    for (const auto& row : mAlbum->ItemData) pm.Upsert(*row, db);
  });
}

void PGSettingsPanel::RedrawAlbum() {
  // Pages keep pictures drawn with the old settings; they are drawn again when next shown.
  for (const auto& page : mAlbum->GetPages()) page->SetThumbnail(nullptr);
  if (MainFrame* frame = MainFrame::Existing())
    frame->GetModuleView(GlobalDefs::EnumModuleView::AlbumDesigner)->Invalidate();
}
