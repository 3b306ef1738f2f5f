#include "canvas/TextEntryPanel.h"

void TextEntryPanel::HandleOpen() {
  TextField = std::make_shared<FlatUITextField>();
  TextField->Reposition(kInset, kInset, Width() - 2 * kInset, Height() - 2 * kInset);
  TextField->TabStop = 0;  // Tab commits what was typed and keeps the field
  AddChild(TextField);
  // The field lives in this panel's tree; a weak link as an owner may keep the field.
  std::weak_ptr<TextEntryPanel> weak = std::static_pointer_cast<TextEntryPanel>(shared_from_this());
  TextField->OnTextChanged.Bind([weak](const std::string& text) {
    if (auto self = weak.lock()) self->OnTextChanged.Raise(text);
  });
}

void TextEntryPanel::StartTyping(const std::string& text) {
  if (!TextField) return;
  TextField->Text = text;
  TextField->SetHasFocus(true);
}

std::shared_ptr<TextEntryPanel> TextEntryPanel::ForWording(
    int top, std::function<void(TextEntryPanel&, const std::string&)> changed) {
  auto panel = std::make_shared<TextEntryPanel>();
  panel->IdString = kIdString;
  panel->SetTop(top);
  panel->SetWidth(kEntryWidth);
  panel->SetHeight(kEntryHeight);
  std::weak_ptr<TextEntryPanel> weakPanel = panel;
  panel->OnTextChanged.Bind([weakPanel, changed = std::move(changed)](const std::string& text) {
    if (auto p = weakPanel.lock()) changed(*p, text);
  });
  return panel;
}
