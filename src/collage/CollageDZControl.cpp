/*
 * Keeps the control spread over the canvas that its zone lies on and fills the bar with actions
 * inherited from the drop-zone control. Placement runs at construction, on request and after a
 * release on the bar; only the last of these goes ahead while a drop-down is open.
 */
#include "collage/CollageDZControl.h"

#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/WeakHandler.h"
#include "shell/Pictures.h"

CollageDZControl::CollageDZControl(const DropZonePtr& zone, const StampraLookPtr& look)
    : DropZoneControl(zone, look) {
  DisableBorder = true;
  // The base placed the control over the zone's rectangle; it spans the zone's canvas.
  ResyncPosition();
}

// ---- placement

void CollageDZControl::ResyncPosition() { ResyncPosition(Span::UnlessDropDown); }

void CollageDZControl::ResyncPosition(Span span) {
  if (DropDown() && span == Span::UnlessDropDown) return;
  auto zone = HandledDZ();
  auto canvas = zone ? zone->ParentCanvas() : nullptr;
  // Without a zone or canvas the control keeps the rectangle it had.
  if (!canvas) return;
  ResetPosition(0, 0, canvas->CanvasWidth(), canvas->CanvasHeight());
}

void CollageDZControl::OnMenuChildMouseUp(int, int) { ResyncPosition(Span::Always); }

// ---- the bar

void CollageDZControl::AddMenuItems() {
  // The actions are members of the base class, so their pointers have the base's type even when
  // named through this class. WeakHandler deduces Row from both arguments, and passing this
  // directly would give two different types and not compile.
  DropZoneControl* base = this;
  // The caption follows the zone's rule: RefreshButtons runs right after.
  Menu->AddTextButton("", WeakHandler(base, &CollageDZControl::AspectRatioButton),
                      kAspectRatioToolTip());
  // Read right after the first add, because the ratio button is looked up by its position; a
  // button placed ahead of it would be taken instead.
  RatioButton = std::dynamic_pointer_cast<MiniMenuButton>(Menu->Children.at(0));
  Menu->AddImageButton(Pictures::editimageicon(),
                       WeakHandler(base, &CollageDZControl::EditExternally),
                       kEditExternalToolTip());
  Menu->AddImageButton(Pictures::Dropzoneshuffle(), WeakHandler(base, &CollageDZControl::Shuffle),
                       kShuffleToolTip());
  Menu->AddImageButton(Pictures::Canvasbackground(),
                       WeakHandler(base, &CollageDZControl::BackColorButton), kBackColorToolTip());
  Menu->AddImageButton(Pictures::Imagezoneblackandwhite(),
                       WeakHandler(base, &CollageDZControl::BWButton), kColorFilterToolTip());
  Menu->AddImageButton(Pictures::Dropzoneedit(), WeakHandler(base, &CollageDZControl::Edit),
                       kEditToolTip());
  // This handler is the class's own member, so here this has the matching type.
  Menu->OnChildMouseUp.Bind(WeakHandler(this, &CollageDZControl::OnMenuChildMouseUp));
}
