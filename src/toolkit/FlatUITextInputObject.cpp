#include "toolkit/FlatUITextInputObject.h"

#include <algorithm>

#include "foundation/FException.h"
#include "platform/Clipboard.h"
#include "toolkit/FlatUIRoot.h"

namespace {

std::shared_ptr<FlatUIRoot> requireHost(const FlatUIObject& widget) {
  auto host = widget.ParentHostCanvas();
  if (!host) throw FException("FlatUITextInputObject: the widget has no host.");
  return host;
}

}  // namespace

std::u32string FlatUITextInputObject::PastedText(int capacity, int room, const TextForm& form) {
  room = std::max(room, 0);
  // A line end of two characters becomes one in a field's form (and a tab several): twice
  // the room and one more always fill it, and tell whether the clipboard held more.
  const plat::Clipboard::TextStart start = plat::Clipboard::TextPrefix(std::size_t(room) * 2 + 2);
  std::u32string text = form(start.Text);
  if (text.size() <= std::size_t(room) && !start.Cut) return text;
  text.resize(std::size_t(room));
  // Beside the field rather than below it, where a panel shows its own word on the text.
  if (auto host = ParentHostCanvas(); host && host->HasSurface()) {
    host->Canvas1().ShowToolTip("This field holds at most " + std::to_string(capacity) +
                                    " characters: the rest of the pasted text was left out.",
                                plat::Point{AbsoluteLeft() + Width(), AbsoluteTop()});
  }
  return text;
}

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
