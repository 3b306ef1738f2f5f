#include "library/ImportProgressView.h"

#include <algorithm>

#include "foundation/Theme.h"
#include "platform/Graphics.h"
#include "toolkit/FlatUILabel.h"

namespace {

constexpr int kPictureLeft = 15;
constexpr int kPictureTop = 15;
constexpr int kPictureSide = 150;
constexpr int kBarLeft = 184;
constexpr int kBarTop = 117;
constexpr int kBarWidth = 256;
constexpr int kBarHeight = 21;
constexpr double kLabelSize = 18;
constexpr int kVerbLeft = 184;
constexpr int kVerbWidth = 151;
constexpr int kCountLeft = 340;
constexpr int kRowTop = 42;
constexpr int kRowHeight = 25;
constexpr int kCountWidth = 107;
// What a long count leaves free at the dialog's right edge, and how small its text may get.
constexpr int kCountRightMargin = 6;
constexpr double kSmallestCountSize = 6;
constexpr const char* kLabelFont = "System";

const plat::Color kBarFrame{0x606060u};
const plat::Color kBarTrack{0xE8E8E8u};
const plat::Color kBarFill{0x3478F6u};

}  // namespace

ImportProgressView::ImportProgressView() {
  // The host draws only widgets: the view paints the dialog's background itself, which
  // also erases the transparent labels' old texts.
  BackColor = GlobalDefs::Theme::PopUpBg;
  mProgImage.Width = kPictureSide;
  mProgImage.Height = kPictureSide;
}

void ImportProgressView::Build() {
  // Children may only be added once the view hangs in its host.
  FitVerbRow();
  mVerbLabel = AddLabel(std::string(kImportingVerb) + ":", mVerbBox);
  mCountLabel = AddLabel("0 of 0", mCountBox);
  mCurrentObjectLabel = AddLabel("", kCurrentObjectBox);
  std::weak_ptr<FlatUIObject> weak = weak_from_this();
  mProgImage.OnInvalidate.Bind([weak](bool) {
    if (auto view = weak.lock())
      view->Invalidate(kPictureLeft, kPictureTop, kPictureSide, kPictureSide);
  });
}

void ImportProgressView::FitVerbRow() {
  // A label made with a text is as wide as the text in the labels' font.
  int widest = kVerbWidth;
  for (const char* verb : {kImportingVerb, kUpdatingVerb})
    widest = std::max(widest, FlatUILabel(std::string(verb) + ":", kLabelSize, kLabelFont).Width());
  mVerbBox = {kVerbLeft, kRowTop, widest, kRowHeight};
  const int gap = kCountLeft - (kVerbLeft + kVerbWidth);
  mCountBox = {kVerbLeft + widest + gap, kRowTop, kCountWidth, kRowHeight};
}

std::shared_ptr<FlatUILabel> ImportProgressView::AddLabel(const std::string& text,
                                                          const plat::Rect& box) {
  auto label = std::make_shared<FlatUILabel>(text, kLabelSize, kLabelFont);
  AddChild(label);
  label->Reposition(box.Left, box.Top, box.Width, box.Height);
  return label;
}

void ImportProgressView::SetPicture(const plat::PicturePtr& picture) {
  mProgImage.SetButtonImage(picture);
}

void ImportProgressView::SetVerb(const std::string& text) { ShowText(*mVerbLabel, text, mVerbBox); }

void ImportProgressView::SetCount(const std::string& text) {
  // The count is never cut ("301 of 2000" is wider than its box): it takes the room up to
  // the dialog's edge, and where even that is too little, its letters are made smaller.
  plat::Rect box = mCountBox;
  box.Width = std::max(box.Width, Width() - kCountRightMargin - box.Left);
  double size = kLabelSize;
  mCountLabel->SetFontSize(size);
  mCountLabel->SetText(text);
  while (mCountLabel->Width() > box.Width && size > kSmallestCountSize) {
    size -= 0.5;
    mCountLabel->SetFontSize(size);
  }
  ShowText(*mCountLabel, text, box);
}

void ImportProgressView::SetCurrentObject(const std::string& text) {
  ShowText(*mCurrentObjectLabel, text, kCurrentObjectBox);
}

void ImportProgressView::ShowText(FlatUILabel& label, const std::string& text,
                                  const plat::Rect& box) {
  // A label sizes itself to a new text, one line high; its box in the layout is what
  // centres the verb and the count on one baseline and leaves room for descenders.
  label.SetText(text);
  label.Reposition(box.Left, box.Top, box.Width, box.Height);
  // A new text of the same width ("2 of 9" after "1 of 9") moves nothing, so nothing would
  // be repainted.
  label.Invalidate();
}

void ImportProgressView::SetProgressMaximum(int maximum) {
  mProgMax = std::max(0, maximum);
  Invalidate(kBarLeft, kBarTop, kBarWidth, kBarHeight);
}

void ImportProgressView::SetProgressValue(int value) {
  mProgValue = std::clamp(value, 0, std::max(mProgMax, 0));
  Invalidate(kBarLeft, kBarTop, kBarWidth, kBarHeight);
}

std::string ImportProgressView::Verb() const { return mVerbLabel ? mVerbLabel->Text() : ""; }

std::string ImportProgressView::Count() const { return mCountLabel ? mCountLabel->Text() : ""; }

bool ImportProgressView::CountShownWhole() const {
  return mCountLabel && !mCountLabel->Elided() &&
         mCountLabel->Left() + mCountLabel->Width() <= Width();
}

std::string ImportProgressView::CurrentObject() const {
  return mCurrentObjectLabel ? mCurrentObjectLabel->Text() : "";
}

void ImportProgressView::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  plat::Graphics picture = g.Clipped(kPictureLeft, kPictureTop, kPictureSide, kPictureSide);
  mProgImage.Paint(picture);
  DrawProgressBar(g);
  FlatUIObject::HandlePaint(g, areas);
}

void ImportProgressView::DrawProgressBar(plat::Graphics& g) const {
  g.SetForeColor(kBarTrack);
  g.FillRect(kBarLeft, kBarTop, kBarWidth, kBarHeight);
  if (mProgMax > 0 && mProgValue > 0) {
    const int inner = kBarWidth - 2;
    const int filled = static_cast<int>(static_cast<long long>(inner) * mProgValue / mProgMax);
    g.SetForeColor(kBarFill);
    g.FillRect(kBarLeft + 1, kBarTop + 1, filled, kBarHeight - 2);
  }
  g.SetForeColor(kBarFrame);
  g.DrawRect(kBarLeft, kBarTop, kBarWidth, kBarHeight);
}
