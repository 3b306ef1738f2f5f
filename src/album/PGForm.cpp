#include "album/PGForm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Theme.h"
#include "platform/MessageBox.h"
#include "platform/imaging/PictureLimits.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"

namespace Theme = GlobalDefs::Theme;

namespace {

constexpr double kTitleSize = 24;
constexpr double kCaptionSize = 14;
constexpr const char* kFont = "Open Sans";
constexpr plat::Color kFeedbackColor{0x00FFFFu};
constexpr int kChoiceWidth = 72;
constexpr int kChoiceHeight = 20;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 20;

std::string text(const char* key, const std::string& english) {
  return AppTexts::Localized(key, english, {});
}

}  // namespace

PGForm::PGForm() : ModulePanelBase(ProjectManager::Instance()->CurrentAlbum(), false, true) {}

std::string PGForm::YesTxt() { return text("PGForm.YesTxt", "Yes"); }
std::string PGForm::NoTxt() { return text("PGForm.NoTxt", "No"); }
std::string PGForm::SizeTooSmallTxt() {
  return text("PGForm.SizeTooSmallTxt", "Size is too small");
}
std::string PGForm::DpiTooHighTxt() {
  return text("PGForm.DpiTooHighTxt",
              "This DPI is finer than any lab prints: it may be at most " +
                  std::to_string(plat::PictureLimits::kMaxDpi) +
                  ".\n\nPlease verify that all information you entered is correct.");
}
std::string PGForm::OutOfProportionTxt() {
  return text("PGForm.OutOfProportionTxt",
              "The sides of this size are too far apart to make a page: the longer side may be "
              "at most " +
                  std::to_string(static_cast<int>(plat::PictureLimits::kMaxPageProportion)) +
                  " times the shorter one.\n\nPlease verify that all information you entered "
                  "is correct, and that you have selected the correct units.");
}

std::int32_t PGForm::ToDpi(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

bool PGForm::SideOversized(PrintSize& size, double length, std::int32_t pixels) {
  // A side too long for 32-bit pixels comes back from the size as its small fallback, so the
  // side is measured here as well wherever the unit is one the size converts.
  if (const std::optional<double> real = size.PixelLength(length))
    if (!(*real <= plat::PictureLimits::kMaxPageSide)) return true;  // also no number
  return pixels > plat::PictureLimits::kMaxPageSide;
}

PGForm::SizeCheck PGForm::CheckSize(PrintSize& size) {
  namespace Limits = plat::PictureLimits;
  // Single sides left over from an earlier choice of single pages make no page of the album,
  // so they count only while single pages are on.
  const bool single = size.SingleFirstLast;
  const std::int32_t width = size.GetPixelWidth();
  const std::int32_t height = size.GetPixelHeight();
  const std::int32_t singleWidth = size.GetSinglePixelWidth();
  const std::int32_t singleHeight = size.GetSinglePixelHeight();
  if (SideOversized(size, size.Height, height) || SideOversized(size, size.Width, width))
    return SizeCheck::Oversized;
  if (single && (SideOversized(size, size.SingleHeight, singleHeight) ||
                 SideOversized(size, size.SingleWidth, singleWidth)))
    return SizeCheck::Oversized;
  if (size.Height < 1 || size.Width < 1) return SizeCheck::TooSmall;
  if (single && (size.SingleWidth < 1 || size.SingleHeight < 1)) return SizeCheck::TooSmall;
  // Below 1 DPI every length in inches or millimetres would give pages of no pixels, and so
  // would a length that is at least 1 in its unit yet under a pixel at this DPI.
  if (size.Dpi < Limits::kMinDpi || width < 1 || height < 1) return SizeCheck::TooSmall;
  if (single && (singleWidth < 1 || singleHeight < 1)) return SizeCheck::TooSmall;
  if (!Limits::FitsDpi(size.Dpi)) return SizeCheck::DpiTooHigh;
  // With sides and resolution in range, what is left of the limits is the proportion: a
  // page far longer than it is wide gives every view of it a sliver or a huge picture.
  if (!size.FitsLimits()) return SizeCheck::OutOfProportion;
  return SizeCheck::Ok;
}

bool PGForm::RefuseSize(SizeCheck check, const std::string& oversizedText) {
  switch (check) {
    case SizeCheck::Ok: return false;
    case SizeCheck::Oversized: plat::MessageBox::Alert(oversizedText); return true;
    case SizeCheck::TooSmall: UserFeedbackLbl->SetText(SizeTooSmallTxt()); return true;
    case SizeCheck::DpiTooHigh: plat::MessageBox::Alert(DpiTooHighTxt()); return true;
    case SizeCheck::OutOfProportion: plat::MessageBox::Alert(OutOfProportionTxt()); return true;
  }
  return false;
}

FlatUILabelPtr PGForm::AddTitle(const std::string& text) {
  return AddLabel(text, kTitleSize, kFont, 10, 21, 190, 41);
}

FlatUILabelPtr PGForm::AddCaption(const std::string& text, int left, int top, int width,
                                  int height) {
  return AddLabel(text, kCaptionSize, kFont, left, top, width, height);
}

PGForm::NumberFieldPtr PGForm::AddField(const std::string& text, int top, int tabStop) {
  auto field = AddNumberField(text, nullptr, true, kFieldLeft, top, kFieldWidth, kFieldHeight);
  field->TabStop = tabStop;
  return field;
}

FlatUISegmentedControlPtr PGForm::AddYesNo(bool yes, int left, int top) {
  auto choice = std::make_shared<FlatUISegmentedControl>();
  choice->Reposition(left, top, kChoiceWidth, kChoiceHeight);
  choice->SelectionType = 0;
  AddChild(choice);
  choice->AddItem(YesTxt());
  choice->AddItem(NoTxt());
  PressSegment(choice, yes ? YesTxt() : NoTxt());
  return choice;
}

FlatUIPushButtonPtr PGForm::AddButton(const std::string& text, int left, int top) {
  auto button = FlatUIPushButton::Create(text);
  button->Reposition(left, top, kButtonWidth, kButtonHeight);
  AddChild(button);
  return button;
}

FlatUILabelPtr PGForm::AddFeedback(int left, int top, int width, int height) {
  UserFeedbackLbl = AddCaption("", left, top, width, height);
  UserFeedbackLbl->TextColor = kFeedbackColor;
  return UserFeedbackLbl;
}

void PGForm::ShowSideFeedback(double value) {
  UserFeedbackLbl->SetText(value < 1 ? SizeTooSmallTxt() : "");
}

void PGForm::ShowField(const NumberFieldPtr& field, const std::string& text, bool enabled) {
  field->Text = text;
  field->SetEnabled(enabled);
  field->Invalidate();
}

void PGForm::PressSegment(const FlatUISegmentedControlPtr& choice, const std::string& caption) {
  for (const auto& segment : choice->Items) segment->Depressed = segment->Text() == caption;
  choice->Invalidate();
}

void PGForm::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(Theme::NavSubProjBg);
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  ModulePanelBase::HandlePaint(g, areas);
}
