#include "canvas/TextEntryPanel.h"

void TextEntryPanel::HandleOpen() {
  TextField = std::make_shared<FlatUITextField>();
  TextField->Reposition(kInset, kInset, Width() - 2 * kInset, Height() - 2 * kInset);
  AddChild(TextField);
  // The field lives in this panel's tree; a weak link as an owner may keep the field.
  std::weak_ptr<TextEntryPanel> weak = std::static_pointer_cast<TextEntryPanel>(shared_from_this());
  TextField->OnTextChanged.Bind([weak](const std::string& text) {
    if (auto self = weak.lock()) self->OnTextChanged.Raise(text);
  });
}
