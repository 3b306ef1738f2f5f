#include "canvas/MiniMenuSlider.h"

#include <algorithm>

#include "canvas/MiniMenu.h"
#include "foundation/FException.h"
#include "platform/SilhouetteIcon.h"

namespace {

constexpr int kMargin = 5;
constexpr int kInsetY = 7;

}  // namespace

std::shared_ptr<MiniMenuSlider> MiniMenuSlider::Create(int width, int height) {
  auto item = std::make_shared<MiniMenuSlider>(width, height);
  item->Slider = std::make_shared<FlatUISlider>();
  // The handler lives in the inner slider, which the item owns; a weak link keeps it from
  // reaching an item that is gone while the slider is still held elsewhere.
  std::weak_ptr<MiniMenuSlider> weak = item;
  item->Slider->OnValueChanged.Bind([weak](int value) {
    if (auto self = weak.lock()) self->OnValueChanged.Raise(value);
  });
  item->AddChild(item->Slider);
  return item;
}

MiniMenuSlider::MiniMenuSlider(int width, int height) {
  const double scale = MiniMenu::TouchUIMultiplier();
  SetWidth(static_cast<int>(width * scale));
  SetHeight(static_cast<int>(height * scale));
}

void MiniMenuSlider::SetImage(const plat::PicturePtr& picture) {
  if (!picture) throw FException("MiniMenuSlider.Image: no picture was given.");
  mImage = picture->Copy();
}

void MiniMenuSlider::ResizeSlider() {
  if (!Slider) return;
  // The icon takes a square of the item's height at the left.
  const int left = mImage ? Height() + kMargin : kMargin;
  const int width = mImage ? Width() - Height() - 2 * kMargin : Width() - 2 * kMargin;
  Slider->SetLeft(left);
  Slider->SetWidth(width);
  Slider->SetTop(kInsetY);
  Slider->SetHeight(Height() - 2 * kInsetY);
}

bool MiniMenuSlider::HandleMouseDown(int, int) { return true; }

void MiniMenuSlider::HandleOpen() { ResizeSlider(); }

void MiniMenuSlider::HandleResized() { ResizeSlider(); }

void MiniMenuSlider::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(BackgroundColor);
  g.FillRect(0, 0, Width(), Height());
  if (StrokeWeight > 0) {
    g.SetForeColor(StrokeColor);
    g.DrawRect(0, 0, Width(), Height());
  }
  if (mImage) mIcon.Draw(g, mImage, OverlayColor, std::min(Width(), Height()));
}
