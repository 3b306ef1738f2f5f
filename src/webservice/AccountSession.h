#pragma once
// The user's account of the web service: who it is (the settings "UserID" and "UserEmail",
// kept across runs) and whether the user is logged in during this run (memory only). It
// runs the account flow: the log-in and create-account popups on the main window's popup
// layer, log-in, registration, the password-reset request, log-out and telling the service
// at start-up that the stored account is in use.
//
// Nothing here raises because a request failed: the user is told in a message box (one OK
// button), and the stored account changes only on a successful log-in, a successful
// registration or ClearUserData. A popup's password is taken out of its dictionary as
// soon as the handler has read it and is never logged.
//
// No instances. Main thread only: each request waits there while paints, timers and other
// replies go on (no click or key reaches a handler meanwhile). A user who closes the window
// or quits during a wait ends it: the flow then stops without a message or another popup.

#include <QJsonObject>
#include <memory>
#include <string>

class KorvoPopup;

class AccountSession {
 public:
  // The popups' result keys and action words.
  static constexpr const char* kAction = "action";
  static constexpr const char* kEmail = "email";
  static constexpr const char* kPassword = "password";
  static constexpr const char* kFirstName = "firstName";
  static constexpr const char* kLastName = "lastName";
  // The offline notice's action texts.
  static constexpr const char* kLogInAction = "log in to your account";
  static constexpr const char* kRegisterAction = "register a new account";

  // Whether a failing log-in tells the user why.
  enum class Messages { Show, Quiet };
  // What comes after a popup: another popup, the offline notice, or nothing.
  enum class Step { LogInPopup, CreateAccountPopup, OfflineNotice, Finished };

  AccountSession() = delete;

  // ---- the account
  // The service's id of the account; empty when never stored, the empty id after a log-out.
  static std::string UserId();
  static void SetUserId(const std::string& id);
  // The address as the user typed it; empty when none.
  static std::string UserEmail();
  static void SetUserEmail(const std::string& email);
  static bool LoggedIn();
  static void SetLoggedIn(bool value);
  // Stores the empty id and no address; LoggedIn stays as it is.
  static void ClearUserData();

  // ---- what the user does
  // Asks the service; on a reply with "id" stores id and address and logs in.
  static bool LogIn(const std::string& email, const std::string& password,
                    Messages messages = Messages::Show);
  // Registers the account and stores it; an address already taken logs in quietly to that
  // account instead, when the password fits. LoggedIn is not set here.
  static bool CreateNewUser(const std::string& email, const std::string& password,
                            const std::string& firstName, const std::string& lastName);
  // Asks the service to mail a reset link and tells the user the outcome.
  static void RequestPasswordReset(const std::string& email);
  // Forgets the account and starts again, which offers the log-in popup.
  static void LogOut();

  // ---- the flow
  // The start-up step (and the second half of LogOut): reports a stored account's last
  // login when the service answers, counts a stored account as logged in even offline,
  // and offers the log-in popup when there is none.
  static void Start();
  // Shows the next popup (bound to its handler), the offline notice for the action text,
  // or closes the popup layer.
  static void ShowAccountPopup(Step step, const std::string& actionText = {});
  // The handlers of the popups' OnClose: each unbinds itself, reads the dictionary and
  // takes the next step.
  static void HandleLogin(KorvoPopup& popup);
  static void HandleCreateAccount(KorvoPopup& popup);

 private:
  static bool HasUserId();
  static void UpdateLastLogin();
  // The message of the reply's "korvoError"; nothing for another value or none.
  static void ShowError(const QJsonObject& reply);
};
