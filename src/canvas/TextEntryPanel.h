#pragma once
// The text entry drop-down: one text field, 4 pixels in from each edge of the panel, whose
// committed text (Return, or leaving the field after changing it) is raised as TextChanged.
// The field is made when the panel is attached to its parent, from the panel's size at
// that moment. A panel opened for typing (StartTyping) gives its field the focus with the
// caret after the text, so that keys go to the field at once. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "canvas/SubMenuPanel.h"
#include "toolkit/FlatUITextField.h"

class TextEntryPanel : public SubMenuPanel {
 public:
  static constexpr int kInset = 4;

  static constexpr const char* kIdString = "EditText";
  static constexpr int kEntryWidth = 500;
  static constexpr int kEntryHeight = 30;

  // ---- construction
  TextEntryPanel() = default;
  // The wording drop-down of the text controls: 500 x 30 at the given top, showing the
  // text once it is attached; entered text reaches changed while the panel lives.
  static std::shared_ptr<TextEntryPanel> ForWording(
      int top, std::function<void(TextEntryPanel&, const std::string&)> changed);

  // The field; null until the panel is attached. Owners read and set its Text.
  std::shared_ptr<FlatUITextField> TextField;

  // Shows the text in the attached panel's field and gives the field the focus, the caret
  // at the end; what the field then commits is compared with this text.
  void StartTyping(const std::string& text);

  // ---- events that owners bind
  Event<void(const std::string& text)> OnTextChanged;  // the text the user entered

 protected:
  void HandleOpen() override;
};

using TextEntryPanelPtr = std::shared_ptr<TextEntryPanel>;
