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
  mVerbLabel = AddLabel("Importing Image:", 184, 42, 151, 25);
  mCountLabel = AddLabel("0 of 0", 340, 42, 107, 25);
  mCurrentObjectLabel = AddLabel("FileName", 184, 74, 244, 31);
  std::weak_ptr<FlatUIObject> weak = weak_from_this();
  mProgImage.OnInvalidate.Bind([weak](bool) {
    if (auto view = weak.lock())
      view->Invalidate(kPictureLeft, kPictureTop, kPictureSide, kPictureSide);
  });
}

std::shared_ptr<FlatUILabel> ImportProgressView::AddLabel(const std::string& text, int left,
                                                          int top, int width, int height) {
  auto label = std::make_shared<FlatUILabel>(text, kLabelSize, kLabelFont);
  AddChild(label);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetWidth(width);
  label->SetHeight(height);
  return label;
}

void ImportProgressView::SetPicture(const plat::PicturePtr& picture) {
  mProgImage.SetButtonImage(picture);
}

void ImportProgressView::SetVerb(const std::string& text) { ShowText(*mVerbLabel, text); }

void ImportProgressView::SetCount(const std::string& text) { ShowText(*mCountLabel, text); }

void ImportProgressView::SetCurrentObject(const std::string& text) {
  ShowText(*mCurrentObjectLabel, text);
}

void ImportProgressView::ShowText(FlatUILabel& label, const std::string& text) {
  label.SetText(text);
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
