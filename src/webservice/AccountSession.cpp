/*
 * Keeps the user's account and leads the user through logging in or registering. The id and the
 * email address live in the preferences, the logged-in flag only in memory, so Start has to set
 * that flag anew from the stored pair. When the pair is incomplete, Start opens the login popup.
 * Closing a popup runs its handler, which reads the entered values, calls LogIn or CreateNewUser
 * and passes the next Step to ShowAccountPopup; this goes round until Finished or OfflineNotice
 * closes the popup layer. The handlers check for a closing window or a leaving user before they
 * show anything further.
 */
#include "webservice/AccountSession.h"

#include <optional>

#include "database/SettingsManager.h"
#include "foundation/Debug.h"
#include "foundation/Guid.h"
#include "platform/HttpsRequest.h"
#include "platform/MessageBox.h"
#include "platform/NoCase.h"
#include "shell/MainFrame.h"
#include "webservice/CreateAccountPanel.h"
#include "webservice/LoginPanel.h"
#include "webservice/RestConnector.h"

namespace {

bool gLoggedIn = false;  // main thread only; never stored

constexpr const char* kErrorKey = "korvoError";
constexpr const char* kIdKey = "id";
constexpr const char* kBlankLine = "\n\n";

const char* const kLogInFailed =
    "Login was unsuccessful, please double check that your email and password are correct.";
const char* const kFirstInstallHint =
    "If this is the first time you have installed Korvo Vovovoda, you must register a new "
    "account, even if you have already purchased Pagora or used other Korvo products.  You can "
    "click the yellow link to return to the registration page.";
const char* const kContactSupport = "Please contact Korvo Support if problems persist.";
const char* const kEmailTaken =
    "That email address has already been registered, please choose another or contact Support";
const char* const kNoConnection =
    "Unable to contact server. Please check your internet connection and firewall settings and "
    "try again later.";
const char* const kEmailUsed = "That email has already been used to register an account.";
const char* const kLinkHint =
    "If you have already installed Korvo Vovovoda and previously used this email address to "
    "register, please click the yellow text above to link this computer to your existing "
    "account.";
const char* const kResetSent =
    "Your request has been submitted.  Please check your email for a link to reset your "
    "password.";
const char* const kResetSpamHint =
    "If you have not recieved an email in the next few minutes, check your email spam filter.";
const char* const kResetUnknown = "The email you provided does not match a known user.";
const char* const kResetHint =
    "Please verify that you are using the same email address you registered with previously.  "
    "If this is the first time you have installed Korvo Vovovoda, you must register a new "
    "account before you can login.";

// The separator goes in only once there is text before it, so "a" and "b" give "a", a blank line
// and "b", with nothing at either end.
std::string paragraphs(std::initializer_list<const char*> texts) {
  std::string joined;
  for (const char* text : texts) {
    if (!joined.empty()) joined += kBlankLine;
    joined += text;
  }
  return joined;
}

// Keeps a missing key apart from one whose value is empty: the first gives nullopt, the second an
// empty string.
std::optional<std::string> valueOf(const KorvoPopup::Dictionary& values, const char* key) {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// A popup closed without an action matches no word, so the handlers fall through to their last
// line.
bool isAction(const KorvoPopup::Dictionary& values, const char* word) {
  const auto action = valueOf(values, AccountSession::kAction);
  return action && plat::SameTextNoCase(*action, word);
}

// The JSON value as the text the settings keep ("id" may come as a number).
std::string asText(const QJsonValue& value) { return value.toVariant().toString().toStdString(); }

// A popup's result, the password already taken out of the popup itself.
struct PopupResult {
  KorvoPopup::Dictionary values;
  std::optional<std::string> password;

  // The password is taken in the initializer list, before the body copies the dictionary, so it is
  // held in its own member and not in values. That is why Empty has to look at both.
  explicit PopupResult(KorvoPopup& popup) : password(popup.TakeValue(AccountSession::kPassword)) {
    values = popup.ValueDictionary;
  }
  bool Empty() const { return values.empty() && !password; }
  bool Has(const char* key) const { return values.find(key) != values.end(); }
  // A missing key reads as empty text here, so callers that need the difference ask Has first. Has
  // is also true for a value that is present but empty.
  std::string operator[](const char* key) const { return valueOf(values, key).value_or(""); }
};

// The main window closes its popup layer when it goes: that popup was closed without a
// choice, but there is no window left to ask again in (nor a user waiting for an answer).
bool windowIsGoing() { return MainFrame::Existing() == nullptr; }

// The user closed the window or quit while a request waited: the request ended without an
// answer, and the flow neither tells about it nor asks again.
bool userIsLeaving() { return plat::HttpsRequest::LeaveRequested(); }

template <class Panel>
void showPopup(void (*handler)(KorvoPopup&)) {
  auto popup = KorvoPopup::Create<Panel>();
  // The callback is stored in the popup itself. A shared pointer in it would make the popup own
  // itself and never be freed; the weak one is locked for the time the handler runs. Binding comes
  // before AddPopup so that no close can go unheard.
  std::weak_ptr<Panel> weak = popup;
  popup->OnClose.Bind([weak, handler] {
    if (auto shown = weak.lock()) handler(*shown);
  });
  MainFrame::Instance().AddPopup(popup);
}

}  // namespace

// ---- the account

std::string AccountSession::UserId() {
  return SettingsManager::Instance()->GetPreference(SettingsManager::kUserID).ToText();
}

void AccountSession::SetUserId(const std::string& id) {
  SettingsManager::Instance()->SetPreference(SettingsManager::kUserID, Variant(id));
}

std::string AccountSession::UserEmail() {
  return SettingsManager::Instance()->GetPreference(SettingsManager::kUserEmail).ToText();
}

void AccountSession::SetUserEmail(const std::string& email) {
  SettingsManager::Instance()->SetPreference(SettingsManager::kUserEmail, Variant(email));
}

bool AccountSession::LoggedIn() { return gLoggedIn; }

void AccountSession::SetLoggedIn(bool value) { gLoggedIn = value; }

// The id is stored as the empty Guid rather than as blank text; HasUserId takes both as no
// account. The logged-in flag is left alone here, so a caller has to see to it, as LogOut does
// through Start.
void AccountSession::ClearUserData() {
  SetUserId(Guid::EmptyGuid());
  SetUserEmail("");
}

bool AccountSession::HasUserId() {
  const std::string id = UserId();
  return !id.empty() && id != Guid::EmptyGuid();
}

// ---- what the user does

bool AccountSession::LogIn(const std::string& email, const std::string& password,
                           Messages messages) {
  const std::optional<QJsonObject> reply = RestConnector().LogIn(email, password);
  // Comes before the reply is looked at: a request cut short by leaving would otherwise be
  // reported as a wrong password.
  if (userIsLeaving()) return false;
  if (!reply) {
    if (messages == Messages::Show) {
      plat::MessageBox::Alert(paragraphs({kLogInFailed, kFirstInstallHint, kContactSupport}));
    }
    Debug::Info("", "RestConnector returned unexpected nil value for LogIn()");
    return false;
  }
  if (reply->contains(kErrorKey)) {
    if (messages == Messages::Show) ShowError(*reply);
    return false;
  }
  // A reply with neither an error nor an id names no account, so the flag is cleared. The failures
  // above leave the flag and the stored account as they were.
  if (!reply->contains(kIdKey)) {
    SetLoggedIn(false);
    return false;
  }
  // Id and address are stored together because Start accepts the account only when both are there.
  // The address is the one the user typed, not one from the reply.
  SetUserId(asText(reply->value(kIdKey)));
  SetUserEmail(email);
  SetLoggedIn(true);
  return true;
}

bool AccountSession::CreateNewUser(const std::string& email, const std::string& password,
                                   const std::string& firstName, const std::string& lastName) {
  const std::optional<QJsonObject> reply =
      RestConnector().RegisterNewUser(email, password, firstName, lastName);
  if (userIsLeaving()) return false;
  if (!reply) {
    Debug::Info("", "RestConnector returned unexpected nil value for RegisterNewUser()");
    return false;
  }
  if (reply->contains(kErrorKey)) {
    // Only the error kind "email" leads on to a login attempt; for another kind ShowError decides
    // whether there is a text, and the registration has failed.
    if (!plat::SameTextNoCase(asText(reply->value(kErrorKey)), "email")) {
      ShowError(*reply);
      return false;
    }
    // The address has an account already: with the right password the user simply gets it.
    if (LogIn(email, password, Messages::Quiet)) return true;
    // The login above ran with Messages::Quiet, so this is the one text the user gets: it speaks
    // of the address being in use, not of a wrong password.
    plat::MessageBox::Alert(paragraphs({kEmailUsed, kLinkHint}));
    return false;
  }
  if (!reply->contains(kIdKey)) return false;
  // Stores the new account but does not set the logged-in flag. HandleCreateAccount calls LogIn
  // next for that.
  SetUserId(asText(reply->value(kIdKey)));
  SetUserEmail(email);
  return true;
}

void AccountSession::RequestPasswordReset(const std::string& email) {
  const bool sent = RestConnector().RequestPasswordReset(email);
  if (userIsLeaving()) return;
  if (sent) {
    plat::MessageBox::Alert(paragraphs({kResetSent, kResetSpamHint}));
  } else {
    plat::MessageBox::Alert(paragraphs({kResetUnknown, kResetHint, kContactSupport}));
  }
}

void AccountSession::LogOut() {
  // Clearing must come first: Start then finds no id, sets the flag to false and opens the login
  // popup. With the data still stored it would log the user straight in again.
  ClearUserData();
  Start();
}

void AccountSession::UpdateLastLogin() { RestConnector().UpdateLastLogin(UserId()); }

// Shows a text for the kinds "email" and "connection", compared without case. Another kind, or a
// reply without an error, passes without a message.
void AccountSession::ShowError(const QJsonObject& reply) {
  if (!reply.contains(kErrorKey)) return;
  const std::string kind = asText(reply.value(kErrorKey));
  if (plat::SameTextNoCase(kind, "email")) {
    plat::MessageBox::Alert(kEmailTaken);
  } else if (plat::SameTextNoCase(kind, "connection")) {
    plat::MessageBox::Alert(kNoConnection);
  }
}

// ---- the flow

void AccountSession::Start() {
  const bool hasId = HasUserId();
  // The service is asked only when there is an id to report; without one the && skips the online
  // test and its wait.
  if (hasId && RestConnector().IsOnline()) UpdateLastLogin();
  const bool hasEmail = !UserEmail().empty();
  if (hasId && hasEmail) {
    // A stored account counts as logged in also while the service cannot be reached.
    SetLoggedIn(true);
    return;
  }
  // An address without an id names no account the service would know: ask again.
  SetLoggedIn(false);
  ShowAccountPopup(Step::LogInPopup);
}

// The popup steps return as soon as the popup is added; the flow goes on in the handler when it
// closes. actionText is used by OfflineNotice alone and must read on from "Unable to contact
// server to".
void AccountSession::ShowAccountPopup(Step step, const std::string& actionText) {
  switch (step) {
    case Step::LogInPopup: showPopup<LoginPanel>(&HandleLogin); return;
    case Step::CreateAccountPopup: showPopup<CreateAccountPanel>(&HandleCreateAccount); return;
    case Step::OfflineNotice:
      // Nothing of the account changes. The popups offer no other way out, so the user
      // goes on without an account, and the next start asks again.
      plat::MessageBox::Alert("Unable to contact server to " + actionText +
                              ". Please check your internet connection and firewall settings "
                              "and try again later.");
      MainFrame::Instance().ClosePopupLayer();
      return;
    case Step::Finished: MainFrame::Instance().ClosePopupLayer(); return;
  }
}

void AccountSession::HandleLogin(KorvoPopup& popup) {
  // Unbound first, so that a further close of the same popup cannot run the handler a second time.
  popup.OnClose.Unbind();
  const PopupResult result(popup);
  if (windowIsGoing()) return;
  // Asked on every close, before the result is looked at.
  const bool online = RestConnector().IsOnline();
  // The online test can itself be ended by the user leaving, and its false answer would then look
  // like a lost connection.
  if (userIsLeaving()) return;
  if (result.Empty()) return ShowAccountPopup(Step::LogInPopup);
  // All three are needed. A login action without an address or a password falls through to the
  // last line, which opens the login popup again.
  if (isAction(result.values, "login") && result.Has(kEmail) && result.password) {
    // The connection matters just for logging in: registering and cancelling from this popup go on
    // while offline.
    if (!online) return ShowAccountPopup(Step::OfflineNotice, kLogInAction);
    const bool loggedIn = LogIn(result[kEmail], *result.password);
    if (userIsLeaving()) return;
    // A failed login has already shown its message inside LogIn, so here the popup simply opens
    // again for another try.
    return ShowAccountPopup(loggedIn ? Step::Finished : Step::LogInPopup);
  }
  if (isAction(result.values, "register")) return ShowAccountPopup(Step::CreateAccountPopup);
  if (isAction(result.values, "cancel")) return ShowAccountPopup(Step::Finished);
  ShowAccountPopup(Step::LogInPopup);
}

void AccountSession::HandleCreateAccount(KorvoPopup& popup) {
  popup.OnClose.Unbind();
  const PopupResult result(popup);
  if (windowIsGoing()) return;
  const bool online = RestConnector().IsOnline();
  if (userIsLeaving()) return;
  // Unlike in HandleLogin, this comes before the result is looked at: while offline, any close of
  // this popup, even an empty one, ends in the notice instead of a new popup.
  if (!online) return ShowAccountPopup(Step::OfflineNotice, kRegisterAction);
  if (result.Empty()) return ShowAccountPopup(Step::CreateAccountPopup);
  if (isAction(result.values, "create") && result.Has(kEmail) && result.password &&
      result.Has(kFirstName) && result.Has(kLastName)) {
    const std::string email = result[kEmail];
    // The order matters: LogIn runs only after CreateNewUser succeeded, and it is what sets the
    // logged-in flag. If either fails, done is false and the registration popup opens again.
    const bool done =
        CreateNewUser(email, *result.password, result[kFirstName], result[kLastName]) &&
        LogIn(email, *result.password);
    if (userIsLeaving()) return;
    return ShowAccountPopup(done ? Step::Finished : Step::CreateAccountPopup);
  }
  // The way back to the login popup. What matches neither action, including a "create" with a
  // missing field, reaches the line below and asks again.
  if (isAction(result.values, "login")) return ShowAccountPopup(Step::LogInPopup);
  ShowAccountPopup(Step::CreateAccountPopup);
}
