/*
 * Lets the user type a spread size and writes each edit at once into a working copy, so the fields
 * hold no state that OK would have to collect. Construction turns a lab's size into a custom one,
 * clones it, then builds the rows from the clone; the rows therefore need mSize to be set first.
 * The handlers change mSize, and the single-page choice also refills its two fields from it. OK
 * checks the copy, names it and passes it on, while Cancel simply closes.
 */
#include "album/PGCustomPanel.h"

#include "album/PGPanel.h"
#include "album/SizeNumberText.h"
#include "foundation/Guid.h"
#include "platform/NoCase.h"
#include "shell/AppTexts.h"

namespace {

std::string text(const char* key, const char* english) {
  return AppTexts::Localized(key, english, {});
}

// The order must match the indices in SelectUnitRow. The chosen row's text becomes the size's unit
// as it stands, so a changed spelling here must also be recognised there.
constexpr const char* kUnitRows[] = {"Inches", "Millimeters", "Pixels"};
// Width lies at 138, height at 168 and DPI at 198.
constexpr int kSpreadTop = 138;  // the width field; height and DPI follow 30 apart
constexpr int kSingleTop = 268;  // the single width field
constexpr int kSingleHeightTop = 308;

// A null id gives false, so a size with no lab id at all is treated like a lab's size and receives
// new ids in Constructor.
bool IsEmptyId(const GuidPtr& id) { return id && id->GuidString() == Guid::EmptyGuid(); }

}  // namespace

// ---- construction

std::shared_ptr<PGCustomPanel> PGCustomPanel::Create(const std::shared_ptr<PGPanel>& parent) {
  auto size = PrintSize::Create();
  // With the empty lab id in place, Constructor leaves this size's own id alone.
  size->CompanyId = std::make_shared<Guid>(Guid::EmptyGuid());
  return Create(parent, size, nullptr);
}

std::shared_ptr<PGCustomPanel> PGCustomPanel::Create(const std::shared_ptr<PGPanel>& parent,
                                                     const PrintSizePtr& size,
                                                     const PrintSizePtr& /*coverSize*/) {
  // The object is finished and owned before Constructor adds controls and handlers to it.
  auto panel = std::make_shared<PGCustomPanel>(ConstructKey{}, parent);
  panel->Constructor(size);
  return panel;
}

PGCustomPanel::PGCustomPanel(ConstructKey, const std::shared_ptr<PGPanel>& parent)
    : mParent(parent) {}

void PGCustomPanel::Constructor(const PrintSizePtr& size) {
  // A lab's size becomes a custom one before the copy is taken, so the size the set-up panel
  // holds no longer names the lab's stored row, whichever button ends this panel.
  if (!IsEmptyId(size->CompanyId)) {
    // The id pointers are replaced, not written through, so other holders of the old Guid objects
    // keep their values.
    size->Id = std::make_shared<Guid>();
    size->CompanyId = std::make_shared<Guid>(Guid::EmptyGuid());
    // Cuts the tie to the stored row, which belongs to the lab's size and not to this one.
    size->CachedCopy = nullptr;
  }
  // Taken after the ids were changed, so the copy carries the custom ids too. From here on the
  // edits go to the copy, not to the caller's size.
  mSize = std::static_pointer_cast<PrintSize>(size->Clone(false));
  HeaderLbl = AddTitle(HeaderTxt());
  AddSpreadRows();
  AddSingleRows();
  AddButtons();
  UserFeedbackLbl->SetText("");
  SetWidth(kWidth);
  SetHeight(kHeight);
}

void PGCustomPanel::AddSpreadRows() {
  SpreadSizeLbl = AddCaption(SpreadSizeTxt(), 15, 78, 159, 28);
  AlbumUnitsLbl = AddCaption(UnitsTxt(), 25, 108, 44, 24);
  AlbumUnits = std::make_shared<FlatUIPopupMenu>();
  AlbumUnits->Reposition(kFieldLeft, 110, kFieldWidth, 20);
  AddChild(AlbumUnits);
  for (const char* row : kUnitRows) AlbumUnits->AddRow(row);
  // Done before OnChange is bound, so that showing the unit cannot rewrite it. A size that came
  // with "mm" keeps that spelling until the user picks a row.
  SelectUnitRow();
  AlbumUnits->OnChange.Bind([this](const std::string& row) { AlbumUnitsChanged(row); });

  SpreadWidthLbl = AddCaption(WidthTxt(), 25, kSpreadTop, 44, 24);
  SpreadWidth = AddField(SizeNumberText::Length(mSize->Width), kSpreadTop, 0);
  SpreadWidth->OnValueChanged.Bind([this](double value) { SpreadWidthChanged(value); });
  SpreadHeightLbl = AddCaption(HeightTxt(), 25, kSpreadTop + 30, 44, 24);
  SpreadHeight = AddField(SizeNumberText::Length(mSize->Height), kSpreadTop + 30, 1);
  SpreadHeight->OnValueChanged.Bind([this](double value) { SpreadHeightChanged(value); });
  SpreadDpiLbl = AddCaption(DpiTxt(), 25, kSpreadTop + 60, 44, 24);
  SpreadDPI = AddField(SizeNumberText::Whole(mSize->Dpi), kSpreadTop + 60, 2);
  SpreadDPI->OnValueChanged.Bind([this](double value) { SpreadDpiChanged(value); });
}

void PGCustomPanel::SelectUnitRow() {
  // An unknown unit selects no row and stays in the size as it came.
  const std::string& units = mSize->Units;
  // Letter case does not matter, and "mm" selects the same row as "millimeters".
  if (plat::SameNoCase(units, "inches"))
    AlbumUnits->SetListIndex(0);
  else if (plat::SameNoCase(units, "millimeters") || plat::SameNoCase(units, "mm"))
    AlbumUnits->SetListIndex(1);
  else if (plat::SameNoCase(units, "pixels"))
    AlbumUnits->SetListIndex(2);
}

void PGCustomPanel::AddSingleRows() {
  SingleFirstLbl = AddCaption(SingleFirstLastTxt(), 15, 238, 159, 28);
  SingleFirstCheckbox = AddYesNo(mSize->SingleFirstLast, 157, 243);
  SingleFirstCheckbox->OnAction.Bind([this](const std::string& item) { SingleFirstChanged(item); });
  SingleWidthLbl = AddCaption(WidthTxt(), 25, kSingleTop, 44, 24);
  SingleWidth = AddField("", kSingleTop, 3);
  SingleHeightLbl = AddCaption(HeightTxt(), 25, kSingleHeightTop, 44, 24);
  SingleHeight = AddField("", kSingleHeightTop, 4);
  // Fills or empties the fields before their handlers exist, so the empty text for "No" cannot
  // reach the size here.
  ShowSingleFields(mSize->SingleFirstLast);
  SingleWidth->OnValueChanged.Bind([this](double value) { SingleWidthChanged(value); });
  SingleHeight->OnValueChanged.Bind([this](double value) { SingleHeightChanged(value); });
}

void PGCustomPanel::AddButtons() {
  // Placed from the last field, so moving the single height row moves the buttons and the feedback
  // line with it.
  const int top = kSingleHeightTop + kButtonsBelowField;
  BtnCancel = AddButton(CancelTxt(), 81, top);
  BtnCancel->OnAction.Bind([this] { CancelPressed(); });
  BtnOk = AddButton(OKTxt(), 163, top);
  BtnOk->OnAction.Bind([this] { OkPressed(); });
  AddFeedback(25, top + 24, 44, 24);
}

// When off, the fields are emptied and disabled; this method itself leaves the single sizes in
// mSize alone.
void PGCustomPanel::ShowSingleFields(bool on) {
  ShowField(SingleWidth, on ? SizeNumberText::Length(mSize->SingleWidth) : "", on);
  ShowField(SingleHeight, on ? SizeNumberText::Length(mSize->SingleHeight) : "", on);
}

// ---- texts

std::string PGCustomPanel::HeaderTxt() { return text("PGCustomPanel.HeaderTxt", "Custom Size"); }
std::string PGCustomPanel::SpreadSizeTxt() {
  return text("PGCustomPanel.SpreadSizeTxt", "Spread Size");
}
std::string PGCustomPanel::UnitsTxt() { return text("PGCustomPanel.UnitsTxt", "Units"); }
std::string PGCustomPanel::WidthTxt() { return text("PGCustomPanel.WidthTxt", "Width"); }
std::string PGCustomPanel::HeightTxt() { return text("PGCustomPanel.HeightTxt", "Height"); }
std::string PGCustomPanel::DpiTxt() { return text("PGCustomPanel.DpiTxt", "DPI"); }
std::string PGCustomPanel::SingleFirstLastTxt() {
  return text("PGCustomPanel.SingleFirstLastTxt", "Single First/Last");
}
std::string PGCustomPanel::CancelTxt() { return text("PGCustomPanel.CancelTxt", "Cancel"); }
std::string PGCustomPanel::OKTxt() { return text("PGCustomPanel.OKTxt", "OK"); }
// Handed to RefuseSize when OK is pressed.
std::string PGCustomPanel::OversizedAlbumTxt() {
  return text("PGCustomPanel.OversizedAlbumTxt",
              "This album size is too large to safely export.\n\nPlease verify that all "
              "information you entered is correct, and that you have selected the correct units "
              "for this album. You are likely to see this error if you have entered your size "
              "in pixels but the units are set to inches.");
}

// ---- handlers

void PGCustomPanel::AlbumUnitsChanged(const std::string& row) {
  // The numbers are read in the new unit as they stand; nothing is converted.
  mSize->Units = row;
}

// Changes the spread width alone. A single page derived earlier keeps its size until "Yes" is
// chosen again or its own fields are edited.
void PGCustomPanel::SpreadWidthChanged(double value) {
  mSize->Width = value;
  ShowSideFeedback(value);
}

void PGCustomPanel::SpreadHeightChanged(double value) {
  mSize->Height = value;
  ShowSideFeedback(value);
}

// No feedback while typing; the DPI is judged with the whole size on OK.
void PGCustomPanel::SpreadDpiChanged(double value) { mSize->Dpi = ToDpi(value); }

void PGCustomPanel::SingleWidthChanged(double value) {
  mSize->SingleWidth = value;
  ShowSideFeedback(value);
}

void PGCustomPanel::SingleHeightChanged(double value) {
  mSize->SingleHeight = value;
  ShowSideFeedback(value);
}

void PGCustomPanel::SingleFirstChanged(const std::string& item) {
  // The item is a label, so it is compared with YesTxt; anything else means no single pages.
  const bool on = item == YesTxt();
  mSize->SingleFirstLast = on;
  if (on) {
    // Each "Yes" derives the single page from the spread anew.
    mSize->SingleWidth = mSize->Width / 2;
    // A single page is half a spread wide and just as high: a 10 x 5 spread gives 5 x 5. Sizes
    // typed here earlier are overwritten.
    mSize->SingleHeight = mSize->Height;
  }
  // Must follow the derivation, because it reads the single sizes back from mSize.
  ShowSingleFields(on);
  Invalidate();
}

// The edits die with the working copy. The change from a lab's size to a custom one, made at
// opening, remains.
void PGCustomPanel::CancelPressed() { Close(); }

void PGCustomPanel::OkPressed() {
  // A refused size keeps the panel open with its entries, and neither the name nor the set-up
  // panel is touched.
  if (RefuseSize(CheckSize(*mSize), OversizedAlbumTxt())) return;
  // Built from the final numbers, and without the unit: the same numbers in inches and in pixels
  // get the same name.
  mSize->Name = "Custom " + SizeNumberText::Length(mSize->Width) + " x " +
                SizeNumberText::Length(mSize->Height);
  mSize->ColorSpace = "RGB";
  // Passes the working copy itself. If the set-up panel is gone, the size is dropped and the panel
  // still closes.
  if (auto parent = mParent.lock()) parent->SetCustom(mSize);
  Close();
}
