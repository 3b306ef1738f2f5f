/*
 * Has the menu build the slider, then tints that slider and ties the release of its ball to the
 * undo history.
 */
#include "branding/LookOpacitySlider.h"

#include "projects/History.h"
#include "shell/Pictures.h"

namespace {

constexpr plat::Color kIconColor{0x00808080u};

}  // namespace

std::shared_ptr<MiniMenuSlider> LookOpacitySlider::AddTo(
    MiniMenu& menu, MiniMenuSlider::ValueChangedDelegate changed,
    MiniMenu::DoubleClickDelegate toFull) {
  menu.AddSlider(Pictures::Dropzonebring2front(), kMinimum, kMaximum, std::move(changed),
                 std::move(toFull), "");
  // The new slider is the menu's last child, so it is fetched before anything else is added.
  auto slider = std::dynamic_pointer_cast<MiniMenuSlider>(menu.Children.back());
  slider->OverlayColor = kIconColor;
  slider->Slider->OnMouseUp.Bind([](int, int) { History::Instance().EndChangeGroup(); });
  return slider;
}
