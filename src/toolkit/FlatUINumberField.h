#pragma once
// A text field for numbers. Typed characters that cannot belong to a decimal number are
// refused; each edit the text field reports (every key with LiveUpdate, else the commit)
// comes out as a number through ValueChanged, and a committed text is rewritten in the
// standard number form of the user's locale. Conversion and rewriting use the same locale,
// so a rewritten text always converts back to the same number.
//
// A text that does not convert (an emptied field, pasted letters) keeps the previous value:
// no ValueChanged, and a commit puts back the text the number last had. With LiveUpdate the
// text stays as typed while the edit lasts; when it ends (Return, leaving the field) the
// field shows the number last reported, in the standard form.

#include <optional>

#include "toolkit/FlatUITextField.h"

class FlatUINumberField : public FlatUITextField {
 public:
  FlatUINumberField() = default;

  // Raised with the number the text gives, where a text field would raise TextChanged.
  Event<void(double value)> OnValueChanged;

  // The locale's conversion of a text to a number; nothing when it is no number.
  static std::optional<double> Convert(const std::string& text);
  // The locale's standard text of a number, without group separators.
  static std::string StandardForm(double value);

 protected:
  // The character filter: True refuses the key.
  bool HandleInsertKey(const std::string& key) override;
  // The rewrite and ValueChanged.
  void HandleTextChanged(const std::string& text) override;
  void HandleFocusGained() override;
  // A live field's text becomes the number last reported, in the standard form.
  void HandleEditEnded() override;

 private:
  std::string mLastGoodText;  // the text the number last had, put back after a bad commit
};
