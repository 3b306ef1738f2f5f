#include "toolkit/FlatUIPushButton.h"

std::shared_ptr<FlatUIPushButton> FlatUIPushButton::Create(const std::string& text) {
  auto button = std::make_shared<FlatUIPushButton>(ConstructKey{});
  button->Constructor(text);
  return button;
}

void FlatUIPushButton::Constructor(const std::string& text) {
  Label = std::make_shared<FlatUILabel>(text, kCaptionSize, kCaptionFont);
  Label->TextAlign = 1;
  // A new button has no size yet, so the caption keeps its own size at the corner.
  Label->Reposition(0, 0, Width(), Height());
  AddChild(Label);
}

bool FlatUIPushButton::HandleMouseDown(int, int) {
  Depressed = true;
  Invalidate();
  return true;
}

void FlatUIPushButton::HandleMouseUp(int, int) {
  Depressed = false;
  Invalidate();
  OnAction.Raise();
}

void FlatUIPushButton::HandleMouseEnter(int, int) {
  mHovered = true;
  Invalidate();
}

void FlatUIPushButton::HandleMouseExit() {
  mHovered = false;
  Invalidate();
}

void FlatUIPushButton::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  DrawBevelBox(g, Depressed, mHovered);
  // The caption is painted after the button, so it always shows where this paint puts it:
  // over all but the last pixel row, one pixel lower while pressed.
  Label->Reposition(0, 0, Width(), Height() - 1);
  if (Depressed && Enabled()) Label->SetTop(1);
}
