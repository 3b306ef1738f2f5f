/*
 * Builds the overlay's button row from stock menu parts: the caller makes the bar, makes and
 * styles its buttons, then hands each one to AddButton, whose call order sets the order in the
 * bar.
 */
#include "canvas/OverlayToolBar.h"

#include <utility>

#include "foundation/Theme.h"

namespace OverlayToolBar {

namespace {

constexpr int kTop = 10;
constexpr int kRightInset = 50;
constexpr int kHeight = 29;
constexpr int kSpacing = 4;
constexpr int kButtonSide = 32;

}  // namespace

MiniMenuPtr Make(int overlayWidth) {
  auto bar = std::make_shared<MiniMenu>(0, 0);
  bar->SetTop(kTop);
  // In an overlay 800 wide the empty bar starts at 750.
  bar->SetLeft(overlayWidth - kRightInset);
  bar->SetHeight(kHeight);
  bar->Spacing = kSpacing;
  bar->LockLeft = false;
  bar->LockRight = true;
  return bar;
}

std::shared_ptr<MiniMenuButton> MakeButton() {
  return std::make_shared<MiniMenuButton>(kButtonSide, kButtonSide);
}

void AddButton(MiniMenu& bar, const std::shared_ptr<MiniMenuButton>& button,
               std::function<void()> action) {
  button->StrokeWeight = 1;
  // Bound before the button joins the bar, so it is never there without its action.
  button->OnAction.Bind(std::move(action));
  bar.AddChild(button);
}

void StyleAsClose(MiniMenuButton& button) {
  button.NormalColor = GlobalDefs::Theme::CloseButtonNormal;
  button.MouseOverColor = GlobalDefs::Theme::CloseButtonOver;
  button.MouseDownColor = GlobalDefs::Theme::CloseButtonDown;
}

}  // namespace OverlayToolBar
