/*
 * Wires the popup's controls to their handlers and hands the outcome to the owner through
 * ValueDictionary. Constructor has to run first, since it creates the two fields and the button
 * the handlers use; AddLinks then adds the links. The button and the Return key meet in
 * SubmitButton, which runs ValidateFields, SetValues and Close in that order, so a failed check
 * leaves the popup open and the dictionary untouched.
 */
#include "webservice/LoginPanel.h"

#include "platform/Keys.h"
#include "shell/AppTexts.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/LinkText.h"
#include "webservice/AccountSession.h"
#include "webservice/ReturnSubmits.h"

namespace {

std::string text(const std::string& name, const std::string& english) {
  return AppTexts::Localized("LoginPanel." + name, english, {});
}

}  // namespace

// ---- texts

std::string LoginPanel::HeaderText() { return text("HeaderText", "READY TO ROCK"); }
std::string LoginPanel::BodyText() {
  return text("BodyText",
              "To link this computer to your existing account, log in with your Email and "
              "Password you chose when first registering.");
}
std::string LoginPanel::EmailText() { return text("EmailText", "EMAIL ADDRESS"); }
std::string LoginPanel::PasswordText() { return text("PasswordText", "PASSWORD"); }
std::string LoginPanel::LoginText() { return text("LoginText", "LOG IN NOW"); }
std::string LoginPanel::RegisterText() {
  return text("RegisterText",
              "If this is the first time you have installed Korvo Vovovoda, click here to create "
              "a new account.");
}
std::string LoginPanel::ForgotPasswordText() {
  return text("ForgotPasswordText", "Forgot Password? Enter email, then click here.");
}

// ---- construction

void LoginPanel::Constructor() {
  KorvoPopup::Constructor();
  SetHeight(kPanelHeight);
  Header->SetText(HeaderText());
  Body->SetText(BodyText());
  mEmailField = AddField(EmailText(), 230);
  mPasswordField = AddField(PasswordText(), 266);
  mPasswordField->Password = true;

  // A third of the row between the margins, less 12 units; the integer division drops any
  // remainder. A width of 480 and a margin of 20, for instance, would give (480 - 40 - 12) / 3 =
  // 142.
  const int buttonWidth = (Width() - 2 * kMargin - 12) / 3;
  mSubmitButton = AddButton(LoginText(), buttonWidth);
  // The panel owns the button and the button stores this handler, so a shared pointer in the
  // capture would form a cycle and keep both alive. shared_from_this needs an owning shared_ptr,
  // which is why this cannot run in the C++ constructor.
  std::weak_ptr<LoginPanel> weak = std::static_pointer_cast<LoginPanel>(shared_from_this());
  std::weak_ptr<KorvoPushButton> button = mSubmitButton;
  mSubmitButton->OnAction.Bind([weak, button] {
    if (auto self = weak.lock()) self->SubmitButton(button.lock());
  });
  AddLinks();
}

void LoginPanel::AddLinks() {
  std::weak_ptr<LoginPanel> weak = std::static_pointer_cast<LoginPanel>(shared_from_this());
  const int width = Width() - 2 * kMargin;

  auto registerLink = AddLinkText(RegisterText(), width);
  registerLink->OnAction.Bind([weak] {
    if (auto self = weak.lock()) self->RegisterLink();
  });
  registerLink->TextAlign = 0;
  registerLink->VerticalAlign = 0;
  registerLink->SetTop(182);
  registerLink->SetHeight(30);
  registerLink->Multiline = true;
  registerLink->SetLeft(kMargin);
  registerLink->TextColor = kLinkColor;

  auto forgotLink = AddLinkText(ForgotPasswordText(), width);
  forgotLink->OnAction.Bind([weak] {
    if (auto self = weak.lock()) self->ForgotPasswordLink();
  });
  forgotLink->TextAlign = 0;
  forgotLink->VerticalAlign = 0;
  forgotLink->SetTop(302);
  forgotLink->SetLeft(kMargin);
  forgotLink->TextColor = kLinkColor;
}

// ---- handlers

bool LoginPanel::KeyDownFocusPass(const std::string& key) {
  const bool used = KorvoPopup::KeyDownFocusPass(key);
  // mSubmitButton is null until Constructor has made it, so a key that comes earlier submits
  // nothing.
  return ReturnSubmits(key, used, Visible() && Enabled() && mSubmitButton,
                       [this] { SubmitButton(mSubmitButton); });
}

void LoginPanel::SubmitButton(const std::shared_ptr<KorvoPushButton>& button) {
  if (!ValidateFields()) return;
  SetValues();
  if (button) button->SetVisible(false);
  Close();
}

void LoginPanel::RegisterLink() {
  ValueDictionary["action"] = "register";
  Close();
}

void LoginPanel::ForgotPasswordLink() {
  // Only the address matters for a reset, so an empty password is not marked here.
  if (mEmailField->Text.empty()) {
    mEmailField->CueColor = kErrorColor;
    mEmailField->Invalidate();
    return;
  }
  AccountSession::RequestPasswordReset(mEmailField->Text);
}

bool LoginPanel::ValidateFields() {
  // Captions return to grey first, so a field filled since the last attempt loses its red. The
  // loop below does not stop at the first empty field: with both empty, both turn red.
  ResetCueText();
  bool marked = false;
  for (const auto& field : {mEmailField, mPasswordField}) {
    if (!field->Text.empty()) continue;
    field->CueColor = kErrorColor;
    marked = true;
  }
  if (marked) Invalidate();
  return !marked;
}

void LoginPanel::ResetCueText() {
  mEmailField->CueText = EmailText();
  mEmailField->CueColor = kCueColor;
  mPasswordField->CueText = PasswordText();
  mPasswordField->CueColor = kCueColor;
}

void LoginPanel::SetValues() {
  ValueDictionary["action"] = "login";
  ValueDictionary["email"] = mEmailField->Text;
  ValueDictionary["password"] = mPasswordField->Text;
}
