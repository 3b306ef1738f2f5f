#include "toolkit/FlatUITextInputObject.h"

#include "foundation/FException.h"
#include "toolkit/FlatUIRoot.h"

namespace {

std::shared_ptr<FlatUIRoot> requireHost(const FlatUIObject& widget) {
  auto host = widget.ParentHostCanvas();
  if (!host) throw FException("FlatUITextInputObject: the widget has no host.");
  return host;
}

}  // namespace

void FlatUITextInputObject::HandleFocusGained() {
  requireHost(*this)->SetTextInputObject(
      std::static_pointer_cast<FlatUITextInputObject>(shared_from_this()));
  OnFocusGained.Raise();
}

void FlatUITextInputObject::HandleFocusLost() {
  // Only the current widget clears the bridge: focus may already have moved to another one.
  // A host that is going away (its tree closes as it is destroyed) has no bridge to clear.
  auto host = ParentHostCanvas();
  if (host && host->TextInputObject().get() == this) host->SetTextInputObject(nullptr);
  OnFocusLost.Raise();
}

void FlatUITextInputObject::HandleClose() {
  // Closing runs while the widget is still attached, so its host can still be found.
  if (auto host = ParentHostCanvas())
    if (host->TextInputObject().get() == this) host->SetTextInputObject(nullptr);
  FlatUIObject::HandleClose();
}

void FlatUITextInputObject::CommitText(const std::string& text) {
  InsertText(text, GetSelectedRange());
}

void FlatUITextInputObject::SetPreeditText(const std::string& text, int caret) {
  if (text.empty()) {
    DiscardIncompleteText();
    return;
  }
  SetIncompleteText(text, GetSelectedRange(), TextRange{caret, 0});
}

plat::Rect FlatUITextInputObject::CaretRect() {
  TextRange range = GetSelectedRange();
  plat::Rect box = GetRectForRange(range);
  box.Left += AbsoluteLeft();
  box.Top += AbsoluteTop();
  return box;
}
