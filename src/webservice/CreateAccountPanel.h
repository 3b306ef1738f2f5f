#pragma once
// The popup in which a new user registers an account of the web service: first name, last
// name, e-mail address and a password typed twice (both masked), the "REGISTER NOW" button
// and a link back to the log-in popup.
//
// The popup registers nobody itself. A submit whose five fields pass writes "action" =
// "create", "firstName", "lastName", "email" and "password" (as typed; the confirmation is
// never stored) into ValueDictionary and closes; the log-in link writes only "action" =
// "login" and closes. A failing field gets a red caption instead (an address without a
// name before its "@" reads "INVALID EMAIL ADDRESS", a confirmation that is not exactly
// the password "PASSWORDS MUST MATCH"), and nothing is written. Return submits as the
// button does, after the focused field has taken it.
//
// The owner binds OnClose before showing the popup and reads (and takes the password
// out of) ValueDictionary in that handler, while the popup is still on the layer. Made
// with KorvoPopup::Create<CreateAccountPanel>(). Main thread only.

#include <memory>
#include <string>

#include "toolkit/KorvoPopup.h"

class CreateAccountPanel final : public KorvoPopup {
 public:
  static constexpr int kPanelHeight = 500;
  static constexpr plat::Color kCueColor{0x808080u};    // a caption at rest
  static constexpr plat::Color kErrorColor{0xC02020u};  // the caption of a field to mend
  static constexpr plat::Color kLinkColor{0xFFFF80u};   // the log-in link

  explicit CreateAccountPanel(ConstructKey key) : KorvoPopup(key) {}

  // ---- the fields, top to bottom (also their Tab order)
  std::shared_ptr<FlatUITextField> FirstNameField;
  std::shared_ptr<FlatUITextField> LastNameField;
  std::shared_ptr<FlatUITextField> EmailField;
  std::shared_ptr<FlatUITextField> PasswordField;         // drawn as bullets
  std::shared_ptr<FlatUITextField> PasswordConfirmField;  // drawn as bullets

  // ---- texts, looked up under "CreateAccountPanel." and the name
  static std::string HeaderText();
  static std::string BodyText();
  static std::string FirstNameText();
  static std::string LastNameText();
  static std::string EmailText();
  static std::string PasswordText();
  static std::string ConfirmPasswordText();
  static std::string RegisterText();
  static std::string LoginText();
  static std::string InvalidEmailText();
  static std::string PasswordsMustMatchText();

 protected:
  void Constructor() override;
  bool KeyDownFocusPass(const std::string& key) override;

 private:
  void AddFields();
  void AddButtonAndLink();
  // ---- the handlers of the button and the link
  void SubmitButton(const std::shared_ptr<KorvoPushButton>& button);
  void LoginLink();
  // True when every field passes; each failing field is marked, none stops the others.
  bool ValidateFields();
  bool ValidateEmail();
  bool ValidateConfirmation();
  void ResetCueText();
  void SetValues();

  std::shared_ptr<KorvoPushButton> mSubmitButton;  // "REGISTER NOW"
};

using CreateAccountPanelPtr = std::shared_ptr<CreateAccountPanel>;
