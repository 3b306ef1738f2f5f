/*
 * Builds the registration form and turns a submit into entries of ValueDictionary. Constructor
 * fills the base popup's header and body, then adds the fields, the button and the link. The
 * button and the Return key both end in SubmitButton, which validates, writes the values and
 * closes, in that order. A refused submit leaves the popup open with its marks, and the next
 * submit clears them before checking again. The link skips validation and closes with its own
 * action.
 */
#include "webservice/CreateAccountPanel.h"

#include "platform/Keys.h"
#include "shell/AppTexts.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/LinkText.h"
#include "webservice/ReturnSubmits.h"

namespace {

constexpr int kFirstFieldTop = 250;
// Five fields from 250 on get the tops 250, 286, 322, 358 and 394.
constexpr int kFieldStep = 36;  // a field and the gap below it

std::string text(const std::string& name, const std::string& english) {
  return AppTexts::Localized("CreateAccountPanel." + name, english, {});
}

// Empty means no characters at all: spaces count as content.
bool markIfEmpty(FlatUITextField& field) {
  // Returns true when the field was marked. Only the colour changes here, so the caption still
  // names what is to be entered.
  if (!field.Text.empty()) return false;
  field.CueColor = CreateAccountPanel::kErrorColor;
  return true;
}

// Replaces the caption as well as its colour; ResetCueText puts both back. What the user typed is
// not touched.
void markWith(FlatUITextField& field, const std::string& caption) {
  field.CueText = caption;
  field.CueColor = CreateAccountPanel::kErrorColor;
}

}  // namespace

// ---- texts

std::string CreateAccountPanel::HeaderText() { return text("HeaderText", "LET'S GET STARTED!"); }
std::string CreateAccountPanel::BodyText() {
  return text("BodyText", "Thank you for using Korvo Vovovoda.");
}
std::string CreateAccountPanel::FirstNameText() { return text("FirstNameText", "FIRST NAME"); }
std::string CreateAccountPanel::LastNameText() { return text("LastNameText", "LAST NAME"); }
std::string CreateAccountPanel::EmailText() { return text("EmailText", "EMAIL ADDRESS"); }
std::string CreateAccountPanel::PasswordText() { return text("PasswordText", "CREATE PASSWORD"); }
std::string CreateAccountPanel::ConfirmPasswordText() {
  return text("ConfirmPasswordText", "CONFIRM PASSWORD");
}
std::string CreateAccountPanel::RegisterText() { return text("RegisterText", "REGISTER NOW"); }
std::string CreateAccountPanel::LoginText() {
  return text("LoginText",
              "If you have already installed Korvo Vovovoda on another computer, click here.");
}
std::string CreateAccountPanel::InvalidEmailText() {
  return text("InvalidEmailText", "INVALID EMAIL ADDRESS");
}
std::string CreateAccountPanel::PasswordsMustMatchText() {
  return text("PasswordsMustMatchText", "PASSWORDS MUST MATCH");
}

// ---- construction

void CreateAccountPanel::Constructor() {
  // Must run first, since Header and Body are used right after it and are not made in this class.
  KorvoPopup::Constructor();
  SetHeight(kPanelHeight);
  Header->SetText(HeaderText());
  Body->SetText(BodyText());
  AddFields();
  AddButtonAndLink();
}

void CreateAccountPanel::AddFields() {
  int top = kFirstFieldTop;
  // Captures top by reference, so each call places its field one step below the last; the order of
  // the calls is the order on screen.
  auto next = [this, &top](const std::string& caption) {
    auto field = AddField(caption, top);
    top += kFieldStep;
    return field;
  };
  FirstNameField = next(FirstNameText());
  LastNameField = next(LastNameText());
  EmailField = next(EmailText());
  PasswordField = next(PasswordText());
  PasswordField->Password = true;
  PasswordConfirmField = next(ConfirmPasswordText());
  PasswordConfirmField->Password = true;
}

void CreateAccountPanel::AddButtonAndLink() {
  // The handlers hold weak pointers because the panel keeps the button: a shared pointer in the
  // handler would close a circle and the panel would never be freed. shared_from_this needs an
  // owning shared_ptr, so this cannot move into the C++ constructor.
  std::weak_ptr<CreateAccountPanel> weak =
      std::static_pointer_cast<CreateAccountPanel>(shared_from_this());
  mSubmitButton = AddButton(RegisterText(), (Width() - 2 * kMargin - 12) / 3);
  // Weak for the same reason: the button would otherwise own itself through its own handler.
  std::weak_ptr<KorvoPushButton> weakButton = mSubmitButton;
  mSubmitButton->OnAction.Bind([weak, weakButton] {
    if (auto self = weak.lock()) self->SubmitButton(weakButton.lock());
  });

  auto link = AddLinkText(LoginText(), Width() - 2 * kMargin);
  link->OnAction.Bind([weak] {
    if (auto self = weak.lock()) self->LoginLink();
  });
  link->TextAlign = 0;
  link->VerticalAlign = 0;
  // Covers 198 to 228, between the body text and the first field at 250.
  link->SetTop(198);
  link->SetHeight(30);
  link->Multiline = true;
  link->SetLeft(kMargin);
  link->TextColor = kLinkColor;
}

// ---- handlers

bool CreateAccountPanel::KeyDownFocusPass(const std::string& key) {
  // The base class sees the key first, and its answer goes on to ReturnSubmits. The condition also
  // covers a key that comes before the button has been made.
  const bool used = KorvoPopup::KeyDownFocusPass(key);
  return ReturnSubmits(key, used, Visible() && Enabled() && mSubmitButton,
                       [this] { SubmitButton(mSubmitButton); });
}

// The values must be in the dictionary before Close, as the owner's OnClose handler reads them.
// The button may be null when its weak pointer has expired, and is hidden only after the fields
// have passed, so a refused form keeps it.
void CreateAccountPanel::SubmitButton(const std::shared_ptr<KorvoPushButton>& button) {
  if (!ValidateFields()) return;
  SetValues();
  if (button) button->SetVisible(false);
  Close();
}

void CreateAccountPanel::LoginLink() {
  // The action words and keys written in this class must match the constants in AccountSession.
  ValueDictionary["action"] = "login";
  Close();
}

bool CreateAccountPanel::ValidateFields() {
  // Has to come first: otherwise a field mended since the last submit would stay red or keep its
  // error caption.
  ResetCueText();
  // Every check runs, so one submit shows every field that needs mending.
  bool marked = markIfEmpty(*LastNameField);
  // The |= operator evaluates its right side even when marked is already true; || would skip the
  // remaining checks.
  marked |= markIfEmpty(*FirstNameField);
  marked |= !ValidateEmail();
  marked |= markIfEmpty(*PasswordField);
  marked |= !ValidateConfirmation();
  if (marked) Invalidate();
  return !marked;
}

bool CreateAccountPanel::ValidateEmail() {
  // An empty address keeps its normal caption, in red, and does not get the invalid-address text.
  if (markIfEmpty(*EmailField)) return false;
  // Only a name before the first "@" is asked for; the service judges the rest.
  const std::string& address = EmailField->Text;
  const size_t at = address.find('@');
  // "a@" passes with the sign at 1, "@b" fails with it at 0, and "ab" fails because there is none.
  if (at != std::string::npos && at > 0) return true;
  markWith(*EmailField, InvalidEmailText());
  return false;
}

bool CreateAccountPanel::ValidateConfirmation() {
  // With both passwords empty, each field is marked as empty and no mismatch is reported. With
  // just the first one empty, this field gets the mismatch caption.
  if (markIfEmpty(*PasswordConfirmField)) return false;
  // Exactly the same characters: a password that differs in the case of a letter is
  // another password, and the user would not know which one the account got.
  if (PasswordConfirmField->Text.str() == PasswordField->Text.str()) return true;
  markWith(*PasswordConfirmField, PasswordsMustMatchText());
  return false;
}

void CreateAccountPanel::ResetCueText() {
  // The raw pointers last for this call only, while the panel's shared pointers keep the fields
  // alive.
  const std::pair<FlatUITextField*, std::string> captions[] = {
      {LastNameField.get(), LastNameText()},
      {FirstNameField.get(), FirstNameText()},
      {EmailField.get(), EmailText()},
      {PasswordField.get(), PasswordText()},
      {PasswordConfirmField.get(), ConfirmPasswordText()},
  };
  for (const auto& [field, caption] : captions) {
    field->CueText = caption;
    field->CueColor = kCueColor;
  }
}

// Expects fields that have passed ValidateFields, since nothing is checked again here.
void CreateAccountPanel::SetValues() {
  ValueDictionary["action"] = "create";
  ValueDictionary["firstName"] = FirstNameField->Text;
  ValueDictionary["lastName"] = LastNameField->Text;
  ValueDictionary["email"] = EmailField->Text;
  ValueDictionary["password"] = PasswordField->Text;
}
