#pragma once
// The tool bar of the layout overlays that cover a designer's canvas: an unscaled row of
// framed 32 x 32 buttons in the overlay's top-right corner. The overlay adds the bar as its
// child once its buttons are in.

#include <functional>
#include <memory>

#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"

namespace OverlayToolBar {

// An empty bar lays itself out to no width, so its right edge starts 50 pixels inside the
// overlay's; from then on it keeps that edge and grows to the left.
MiniMenuPtr Make(int overlayWidth);

// A bare 32 x 32 button, for the caller to give a caption or a picture.
std::shared_ptr<MiniMenuButton> MakeButton();

// Frames the button, binds the action to it and appends it to the bar.
void AddButton(MiniMenu& bar, const std::shared_ptr<MiniMenuButton>& button,
               std::function<void()> action);

// Gives the button the colours of a close button.
void StyleAsClose(MiniMenuButton& button);

}  // namespace OverlayToolBar
