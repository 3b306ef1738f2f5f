#pragma once
// The popup in which the user signs in to an existing account of the web service: an
// e-mail field, a masked password field, the "LOG IN NOW" button, a link to the
// create-account popup and a link that asks for a password-reset mail.
//
// The popup signs in nobody itself. A submit with both fields filled writes "action" =
// "login", "email" and "password" (as typed) into ValueDictionary and closes; the
// create-account link writes only "action" = "register" and closes. An empty field turns
// its caption red instead, and nothing is written. Return submits as the button does,
// after the focused field has taken it. The reset link asks the account session with the
// typed address and leaves the popup open.
//
// The owner binds OnClose before showing the popup and reads (and takes the password
// out of) ValueDictionary in that handler, while the popup is still on the layer. Made
// with KorvoPopup::Create<LoginPanel>(). Main thread only.

#include <memory>
#include <string>

#include "toolkit/KorvoPopup.h"

class LoginPanel final : public KorvoPopup {
 public:
  static constexpr int kPanelHeight = 390;
  static constexpr plat::Color kCueColor{0x808080u};    // a caption at rest
  static constexpr plat::Color kErrorColor{0xC02020u};  // the caption of a field to mend
  static constexpr plat::Color kLinkColor{0xFFFF80u};   // both links

  explicit LoginPanel(ConstructKey key) : KorvoPopup(key) {}

  // ---- texts, looked up under "LoginPanel." and the name
  static std::string HeaderText();
  static std::string BodyText();
  static std::string EmailText();
  static std::string PasswordText();
  static std::string LoginText();
  static std::string RegisterText();
  static std::string ForgotPasswordText();

 protected:
  void Constructor() override;
  bool KeyDownFocusPass(const std::string& key) override;

 private:
  void AddLinks();
  // ---- the handlers of the button and the links
  void SubmitButton(const std::shared_ptr<KorvoPushButton>& button);
  void RegisterLink();
  void ForgotPasswordLink();
  // True when both fields hold text; marks the empty ones red otherwise.
  bool ValidateFields();
  void ResetCueText();
  void SetValues();

  std::shared_ptr<FlatUITextField> mEmailField;     // the e-mail address
  std::shared_ptr<FlatUITextField> mPasswordField;  // the password, drawn as bullets
  std::shared_ptr<KorvoPushButton> mSubmitButton;   // "LOG IN NOW"
};

using LoginPanelPtr = std::shared_ptr<LoginPanel>;
