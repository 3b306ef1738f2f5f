/*
 * Builds the cover form and keeps its rows in step with two pieces of state: the cover size being
 * edited and the template picture. Construction first copies the cover size and picks up the
 * set-up panel's template, then adds the rows, because the rows read both to decide what they
 * show. After that the two Yes/No choices replace or drop this state and show or hide the matching
 * fields, while the number fields write straight into the cover size. The set-up panel is written
 * to in one place, the OK handler, and only after the size has passed its check.
 */
#include "album/PGCoverPanel.h"

#include <QFile>
#include <QString>
#include <system_error>

#include "album/PGPanel.h"
#include "album/SizeNumberText.h"
#include "foundation/Debug.h"
#include "foundation/Guid.h"
#include "foundation/KorvoFileTypes.h"
#include "platform/Dialogs.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngReader.h"
#include "shell/AppTexts.h"

namespace fs = std::filesystem;

namespace {

// Each text method passes its own qualified name as the key, with the English wording beside it.
// The lookup runs on each call and nothing is kept here.
std::string text(const char* key, const char* english) {
  return AppTexts::Localized(key, english, {});
}

// The largest template decoded: the cover's own limit of 30000 pixels a side leaves no use
// for more, and it keeps a forged header from asking for gigabytes.
constexpr std::int64_t kMaxTemplatePixels = 100'000'000;
// Starts with a space because it is appended directly to the number.
constexpr const char* kPixelsSuffix = " pixels";
constexpr int kPrintTypeCover = 2;

// Rows 0 to 3 belong to the cover and rows 4 to 7 to its template. Adding a row means renumbering
// the RowTop calls after it and the button position, which hangs on row 7.
constexpr int kRowStep = 32;
constexpr int kFirstRowTop = 79;  // 58 below the title's top
constexpr int kRowLabelLeft = 15;
constexpr int kRowLabelWidth = 159;
constexpr int kChoiceLeft = 157;
constexpr int kChoiceBelowLabel = 4;

// Row 0 lies at 79 and row 7 at 79 + 7 * 32 = 303.
int RowTop(int row) { return kFirstRowTop + row * kRowStep; }

// None also stands for a file that cannot be opened, so callers need no separate error for that.
enum class TemplateKind { None, Jpeg, Png };

// Decided by the file's first bytes, whatever its name says.
TemplateKind KindOf(const fs::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return TemplateKind::None;
  // May return fewer than 8 bytes. An empty or very short file then matches neither signature and
  // ends as None.
  const QByteArray head = in.read(8);
  if (head.startsWith(QByteArray("\xFF\xD8\xFF", 3))) return TemplateKind::Jpeg;
  if (head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8))) return TemplateKind::Png;
  return TemplateKind::None;
}

// Returns null on any failure. The pixel cap travels in the options, so the codec applies it, not
// this function.
plat::PicturePtr ReadJpeg(const fs::path& file) {
  plat::JpegReadOptions options;
  options.maxPixels = kMaxTemplatePixels;
  plat::JpegReadResult result =
      plat::JpegCodec::Read(QString::fromStdString(file.string()), options);
  if (!result.Ok()) return nullptr;
  return result.picture;
}

// The PNG counterpart of ReadJpeg, with the same cap and the same null on failure. The reader
// yields a bare image, which is moved into a Picture so that both kinds end up as one type.
plat::PicturePtr ReadPng(const fs::path& file) {
  plat::PngReadResult read =
      plat::PngReader::ReadFile(QString::fromStdString(file.string()), kMaxTemplatePixels);
  if (!read.Ok()) return nullptr;
  return plat::Picture::FromImage(std::move(read.image));
}

}  // namespace

// ---- construction

std::shared_ptr<PGCoverPanel> PGCoverPanel::Create(const std::shared_ptr<PGPanel>& parent,
                                                   const PrintSizePtr& size,
                                                   const PrintSizePtr& coverSize) {
  // Built in two steps: the object is complete and owned by a shared_ptr before Constructor adds
  // children and binds handlers. A panel made without the second step would have no controls.
  auto panel = std::make_shared<PGCoverPanel>(ConstructKey{}, parent);
  panel->Constructor(size, coverSize);
  return panel;
}

// Public because make_shared has to reach it, yet closed to other callers because ConstructKey is
// private.
PGCoverPanel::PGCoverPanel(ConstructKey, const std::shared_ptr<PGPanel>& parent)
    : mParent(parent) {}

void PGCoverPanel::Constructor(const PrintSizePtr& size, const PrintSizePtr& coverSize) {
  // A copy under the same id: the set-up panel's cover size changes only when OK hands this
  // one over.
  if (coverSize) mCover = std::static_pointer_cast<PrintSize>(coverSize->Clone(false));
  // Shared with the caller, not copied, so this panel must not write to it.
  mSize = size;
  // Picture and file name are taken as a pair, and only when there is a picture, so a name is not
  // shown without its template. This has to come before the rows are added, since they test
  // CoverImg.
  if (auto parent = mParent.lock(); parent && parent->CoverImage) {
    CoverImg = parent->CoverImage;
    CoverFileName = parent->CoverFileName;
  }
  HeaderLbl = AddTitle(HeaderTxt());
  AddCoverRows();
  AddTemplateRows();
  AddButtons();
  UserFeedbackLbl->SetText("");
  SetWidth(kWidth);
  SetHeight(kHeight);
}

// The size fields are live only for a cover without a template; with one, the template's pixel
// rows are shown instead. The value handlers are bound after the first fill, so that nothing the
// fill sets off can write back into mCover.
void PGCoverPanel::AddCoverRows() {
  CoverLbl = AddCaption(CoverTxt(), kRowLabelLeft, RowTop(0), kRowLabelWidth, 24);
  CoverCheckbox = AddYesNo(mCover != nullptr, kChoiceLeft, RowTop(0) + kChoiceBelowLabel);
  CoverCheckbox->OnAction.Bind([this](const std::string& item) { CoverTypeChanged(item); });
  CoverWidthLbl = AddCaption(WidthTxt(), kRowLabelLeft, RowTop(1), kRowLabelWidth, 24);
  CoverWidth = AddField("", RowTop(1), 5);
  CoverHeightLbl = AddCaption(HeightTxt(), kRowLabelLeft, RowTop(2), kRowLabelWidth, 24);
  CoverHeight = AddField("", RowTop(2), 6);
  CoverDpiLbl = AddCaption(DpiTxt(), kRowLabelLeft, RowTop(3), kRowLabelWidth, 24);
  CoverDPI = AddField("", RowTop(3), 7);
  if (mCover && !CoverImg)
    ShowCoverFields();
  else
    HideCoverFields();
  CoverWidth->OnValueChanged.Bind([this](double value) { CoverWidthChanged(value); });
  CoverHeight->OnValueChanged.Bind([this](double value) { CoverHeightChanged(value); });
  CoverDPI->OnValueChanged.Bind([this](double value) { CoverDpiChanged(value); });
}

void PGCoverPanel::AddTemplateRows() {
  CoverImgLbl = AddCaption(TemplateTxt(), kRowLabelLeft, RowTop(4), kRowLabelWidth, 24);
  CoverImgCheckbox = AddYesNo(CoverImg != nullptr, kChoiceLeft, RowTop(4) + kChoiceBelowLabel);
  // A template can be chosen only while there is a cover. CoverTypeChanged keeps this rule
  // afterwards.
  CoverImgCheckbox->SetEnabled(mCover != nullptr);
  CoverImgCheckbox->OnAction.Bind([this](const std::string& item) { CoverImgChanged(item); });
  ImageFileNameLbl = AddCaption(FileTxt(), kRowLabelLeft, RowTop(5), kRowLabelWidth, 24);
  ImageFileName = std::make_shared<FlatUITextField>();
  ImageFileName->Reposition(kFieldLeft, RowTop(5), kFieldWidth, kFieldHeight);
  // The name can change only by opening another file, so it stays matched to the picture.
  ImageFileName->Editable = false;
  // Fits between the 7 passed for the DPI field and the 9 passed for the image width.
  ImageFileName->TabStop = 8;
  AddChild(ImageFileName);
  ImageWidthLbl = AddCaption(WidthTxt(), kRowLabelLeft, RowTop(6), kRowLabelWidth, 24);
  ImageWidth = AddField("", RowTop(6), 9);
  ImageHeightLbl = AddCaption(HeightTxt(), kRowLabelLeft, RowTop(7), kRowLabelWidth, 24);
  ImageHeight = AddField("", RowTop(7), 10);
  // A template held from before shows its pixel sizes as plain numbers.
  if (CoverImg)
    ShowTemplateRows("", false);
  else
    HideTemplateRows();
}

// The buttons hang below row 7 and the feedback line one row step below them, so all three move
// together when the rows change.
void PGCoverPanel::AddButtons() {
  const int top = RowTop(7) + kButtonsBelowField;
  BtnCancel = AddButton(CancelTxt(), 81, top);
  BtnCancel->OnAction.Bind([this] { CancelPressed(); });
  BtnOk = AddButton(OKTxt(), 163, top);
  BtnOk->OnAction.Bind([this] { OkPressed(); });
  AddFeedback(kRowLabelLeft, top + kRowStep, kRowLabelWidth, 24);
}

// ---- showing the rows

void PGCoverPanel::ShowCoverFields() {
  // Needs a cover: each caller has tested mCover or just created it. The sides go through Length
  // and the DPI through Whole.
  ShowField(CoverWidth, SizeNumberText::Length(mCover->Width), true);
  ShowField(CoverHeight, SizeNumberText::Length(mCover->Height), true);
  ShowField(CoverDPI, SizeNumberText::Whole(mCover->Dpi), true);
}

void PGCoverPanel::HideCoverFields() {
  // The numbers stay in the cover size; only the fields are emptied.
  for (const auto& field : {CoverWidth, CoverHeight, CoverDPI}) ShowField(field, "", false);
}

// Needs a template in CoverImg. The suffix is empty while the panel is being built and " pixels"
// after a choice; enabled affects all three fields alike.
void PGCoverPanel::ShowTemplateRows(const std::string& unitSuffix, bool enabled) {
  ImageFileName->Text = CoverFileName;
  ImageFileName->SetEnabled(enabled);
  ImageFileName->Invalidate();
  ShowField(ImageWidth, SizeNumberText::Whole(CoverImg->Width()) + unitSuffix, enabled);
  ShowField(ImageHeight, SizeNumberText::Whole(CoverImg->Height()) + unitSuffix, enabled);
}

// Touches the fields only. Dropping CoverImg and CoverFileName is up to the caller.
void PGCoverPanel::HideTemplateRows() {
  ImageFileName->Text = "";
  ImageFileName->SetEnabled(false);
  ImageFileName->Invalidate();
  ShowField(ImageWidth, "", false);
  ShowField(ImageHeight, "", false);
}

// ---- the template file

bool PGCoverPanel::OpenTemplate(const fs::path& file) {
  // Only a regular file is read: a device or a pipe could hand out bytes without end.
  std::error_code error;
  // Stays null for a path that is not a regular file, an unknown kind or a failed read, so all of
  // these share the one error exit below. With the error_code overload a missing file gives false
  // instead of an exception.
  plat::PicturePtr picture;
  if (fs::is_regular_file(file, error)) {
    switch (KindOf(file)) {
      case TemplateKind::Jpeg: picture = ReadJpeg(file); break;
      case TemplateKind::Png: picture = ReadPng(file); break;
      case TemplateKind::None: break;
    }
  }
  if (!picture || picture->IsNull()) {
    Debug::Error("PGCoverPanel", "The cover template " + file.filename().string() +
                                     " is not a JPEG or PNG picture within the limits");
    plat::MessageBox::Alert(TemplateUnreadableTxt());
    return false;
  }
  // First point at which the held template changes; every failure has returned by now, leaving the
  // old picture and name together.
  CoverImg = std::move(picture);
  // Only the last part of the path is kept, so the file cannot be found again from this name.
  CoverFileName = file.filename().string();
  return true;
}

// ---- texts

std::string PGCoverPanel::HeaderTxt() { return text("PGCoverPanel.HeaderTxt", "Cover Size"); }
std::string PGCoverPanel::CoverTxt() { return text("PGCoverPanel.CoverTxt", "Album Cover"); }
std::string PGCoverPanel::WidthTxt() { return text("PGCoverPanel.WidthTxt", "Width"); }
std::string PGCoverPanel::HeightTxt() { return text("PGCoverPanel.HeightTxt", "Height"); }
std::string PGCoverPanel::DpiTxt() { return text("PGCoverPanel.DpiTxt", "DPI"); }
std::string PGCoverPanel::TemplateTxt() {
  return text("PGCoverPanel.TemplateTxt", "Image Template");
}
std::string PGCoverPanel::FileTxt() { return text("PGCoverPanel.FileTxt", "File"); }
std::string PGCoverPanel::CancelTxt() { return text("PGCoverPanel.CancelTxt", "Cancel"); }
std::string PGCoverPanel::OKTxt() { return text("PGCoverPanel.OKTxt", "OK"); }
// Title of the file dialog in CoverImgChanged.
std::string PGCoverPanel::OpenCoverTemplateTxt() {
  return text("PGCoverPanel.OpenCoverTemplateTxt", "Open Jpeg or PNG as Cover Template");
}
// Handed to RefuseSize when OK is pressed.
std::string PGCoverPanel::OversizedCoverTxt() {
  return text("PGCoverPanel.OversizedCoverTxt",
              "This cover size is too large to safely export.\n\nPlease verify that all "
              "information you entered is correct.");
}
std::string PGCoverPanel::TemplateUnreadableTxt() {
  return text("PGCoverPanel.TemplateUnreadableTxt",
              "This file could not be opened as a JPEG or PNG picture. The cover template was "
              "not changed.");
}

// ---- handlers

void PGCoverPanel::CoverTypeChanged(const std::string& item) {
  // The choice arrives as its label, so it is compared with YesTxt and anything else counts as No.
  if (item == YesTxt()) {
    // Each "Yes" seeds a fresh cover from the spread, in the spread's own unit.
    mCover = PrintSize::Create();
    // The empty id marks a size that is no lab's; PGCustomPanel makes the same test on the sizes
    // it is given.
    mCover->CompanyId = std::make_shared<Guid>(Guid::EmptyGuid());
    mCover->PrintType = static_cast<GlobalDefs::EnumPrintType>(kPrintTypeCover);
    mCover->Width = mSize->Width;
    mCover->Height = mSize->Height;
    mCover->Dpi = mSize->Dpi;
    // The unit must come along with the numbers: the panel has no unit field, and a width of 10
    // means nothing without it.
    mCover->Units = mSize->Units;
    ShowCoverFields();
    CoverImgCheckbox->SetEnabled(true);
    if (CoverImg) {
      // Reached when Yes arrives with a template already held. The template's rows then take over,
      // so the cover fields just filled are emptied again.
      ShowTemplateRows(kPixelsSuffix, true);
      HideCoverFields();
    }
  } else {
    // The state is cleared before the template choice is pressed to No. Should that press run
    // CoverImgChanged, it finds no cover and does not bring the size fields back.
    mCover = nullptr;
    CoverImg = nullptr;
    CoverFileName.clear();
    // Without a cover there is no template either, and the choice says so.
    PressSegment(CoverImgCheckbox, NoTxt());
    CoverImgCheckbox->SetEnabled(false);
    HideCoverFields();
    HideTemplateRows();
  }
  Invalidate();
}

void PGCoverPanel::CoverImgChanged(const std::string& item) {
  if (item == YesTxt()) {
    // A cancelled dialog gives no file and skips the opening. OpenTemplate's result is not needed,
    // because CoverImg tells below whether there is a template.
    if (auto file = plat::Dialogs::Instance().OpenFile(OpenCoverTemplateTxt(),
                                                       KorvoFileTypes::JpegAndPngFilter(),
                                                       plat::SpecialFolders::PicturesOrHome()))
      OpenTemplate(*file);
    // Tests the picture held, not the outcome of this attempt. After a cancelled or failed pick,
    // an earlier template stays and so does Yes; only with no picture at all does the choice fall
    // back to No.
    if (!CoverImg) PressSegment(CoverImgCheckbox, NoTxt());
    if (CoverImg) {
      ShowTemplateRows(kPixelsSuffix, false);
      HideCoverFields();
    }
  } else {
    CoverImg = nullptr;
    CoverFileName.clear();
    HideTemplateRows();
    // The cover's own numbers were kept while the template was shown, so they can be put back.
    // Without a cover the fields stay empty.
    if (mCover) ShowCoverFields();
  }
  Invalidate();
}

void PGCoverPanel::CoverWidthChanged(double value) {
  ShowSideFeedback(value);
  // A field can report a value while there is no cover; the value is then dropped.
  if (mCover) mCover->Width = value;
}

void PGCoverPanel::CoverHeightChanged(double value) {
  ShowSideFeedback(value);
  if (mCover) mCover->Height = value;
}

void PGCoverPanel::CoverDpiChanged(double value) {
  // Unlike the two sides, the DPI gives no feedback while it is typed; it is judged with the rest
  // on OK.
  if (mCover) mCover->Dpi = ToDpi(value);
}

// Nothing has to be undone: the edits went into the cloned cover size and this panel's own picture
// and name.
void PGCoverPanel::CancelPressed() { Close(); }

void PGCoverPanel::OkPressed() {
  // No cover is a valid result: it skips the check and the naming, and null is handed over.
  if (mCover) {
    // A refused size returns before the set-up panel is touched. This panel stays open with its
    // entries.
    if (RefuseSize(CheckSize(*mCover), OversizedCoverTxt())) return;
    mCover->Name = "Custom Cover " + SizeNumberText::Length(mCover->Width) + " x " +
                   SizeNumberText::Length(mCover->Height);
    mCover->ColorSpace = "RGB";
  }
  // If the set-up panel is already gone, the result is dropped and this panel just closes.
  if (auto parent = mParent.lock()) {
    parent->CoverImage = CoverImg;
    parent->CoverFileName = CoverFileName;
    // Comes after the picture and its name, so a SetCover that looks at them finds the new ones.
    parent->SetCover(mCover);
  }
  Close();
}
