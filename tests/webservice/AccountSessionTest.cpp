// The account session against the tests' HTTPS server: the start-up step, log-in and
// account creation through scripted popups (what comes next, what is stored, what the
// user is told), log-out and the password reset; never a password or the token in the log.

#include <optional>
#include <ostream>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include "AccountFixture.h"
#include "foundation/Guid.h"
#include "webservice/AccountSession.h"
#include "webservice/CreateAccountPanel.h"
#include "webservice/LoginPanel.h"

using testnet::ScriptedReply;

namespace {

// The plus and at signs have to be percent-encoded in a query, and the capitals show whether the
// address is kept as typed.
constexpr const char* kEmail = "Ann+1@Example.com";
// The space and the ampersand matter: a bare & in a query would end the password at "s3cret Pass"
// and start another parameter.
constexpr const char* kPassword = "s3cret Pass&word";
// The id that kIdReply carries, so finding it in AccountSession::UserId() means that it was stored
// earlier or taken from that reply.
constexpr const char* kUserId = "5b0c2a8e-1d7f-4c1e-9a53-0f6d2b7e4c11";

// The popup in front of the user once a step is over; Nothing means that none is shown.
enum class Next { Nothing, LogIn, CreateAccount };

// Tells the popups apart by their panel type. A popup with neither panel adds a failure before
// Nothing is returned, so even a case that expects Nothing fails on it.
Next nextOf(const KorvoPopupPtr& popup) {
  if (!popup) return Next::Nothing;
  if (Shows<LoginPanel>(popup)) return Next::LogIn;
  if (Shows<CreateAccountPanel>(popup)) return Next::CreateAccount;
  ADD_FAILURE() << "another popup is shown";
  return Next::Nothing;
}

// Only the starts of the messages: ExpectTold compares prefixes, so the rest of a text may change
// without touching the cases.
const char* const kLogInFailed = "Login was unsuccessful, please double check";
const char* const kNoConnection = "Unable to contact server. Please check";
const char* const kEmailUsed = "That email has already been used to register an account.";

// Searching backwards from position 0 can match only at the very start, so a start found later in
// the text does not count. An empty start matches every text.
bool startsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

class AccountSessionTest : public AccountFixture {
 protected:
  // Writes the id and the address but leaves the logged-in flag alone, so a case can see whether
  // AccountSession::Start() sets it by itself.
  void StoreAccount(const std::string& id, const std::string& email) {
    AccountSession::SetUserId(id);
    AccountSession::SetUserEmail(email);
  }
  // Nothing secret reached the log: not the password, the token or the whole address.
  void ExpectNothingSecretLogged() const {
    // One copy of the log serves all three searches, and it is printed when one of them finds
    // something.
    const std::string log = newLog();
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
    EXPECT_EQ(log.find(kToken), std::string::npos) << log;
    EXPECT_EQ(log.find(kEmail), std::string::npos) << log;
  }
  // Each text told, in order, starts with the given start.
  void ExpectTold(const std::vector<std::string>& starts) const {
    const auto told = Told();
    // The sizes must agree before the loop indexes both lists. An empty list of starts therefore
    // demands that the user was told nothing. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    ASSERT_EQ(told.size(), starts.size()) << testing::PrintToString(told);
    for (size_t i = 0; i < starts.size(); ++i)
      EXPECT_TRUE(startsWith(told[i], starts[i])) << told[i];
  }
};

// ---- the start-up step

struct StartCase {
  const char* name;
  // Three states are kept apart: nullopt skips StoreAccount() altogether, an empty string stores
  // an empty id beside the address, and Guid::EmptyGuid() is a stored id that stands for no
  // account.
  std::optional<std::string> userId;  // none: never stored
  std::string email;
  // Decides only whether ScriptOnline() runs before the step.
  bool online;
  bool loggedIn;
  Next next;
  // How many requests to /users/updateLastLogin the start may cause, so 0 asserts that none was
  // sent.
  size_t lastLogins;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// The shared fixture carries no parameter of its own, so WithParamInterface adds it here; the
// plain TEST_F cases keep using AccountSessionTest directly.
class AccountStart : public AccountSessionTest, public testing::WithParamInterface<StartCase> {};

// A stored account counts as logged in with or without a connection; the connection only decides
// whether the last log-in is reported. StoredOffline thus expects loggedIn true with 0 reports,
// StoredOnline true with 1.
TEST_P(AccountStart, CountsAStoredAccountAndAsksOnlyWithoutOne) {
  const StartCase& c = GetParam();
  // The account has to be in place before Start(), which reads it to choose between counting the
  // user as logged in and showing the log-in popup.
  if (c.userId) StoreAccount(*c.userId, c.email);
  if (c.online) ScriptOnline();
  // Scripted for every case, also where no report is expected, so the request count below is what
  // tells the cases apart.
  mServer.Script("/users/updateLastLogin", {200, {}, "{}"});
  AccountSession::Start();
  EXPECT_EQ(AccountSession::LoggedIn(), c.loggedIn);
  EXPECT_EQ(nextOf(ShownPopup()), c.next);
  const auto lastLogins = mServer.RequestsTo("/users/updateLastLogin");
  // Stops the test on a wrong count; the emptiness check that follows covers the cases where 0 is
  // right and there is no first request to look at.
  ASSERT_EQ(lastLogins.size(), c.lastLogins);
  if (!lastLogins.empty()) {
    EXPECT_EQ(lastLogins[0].Method, "POST");
    // The comparison is exact: the id is the only parameter, and it travels in the query although
    // the method is POST.
    EXPECT_EQ(lastLogins[0].Query, std::string("userId=") + kUserId);
  }
  // Without a stored id the service is not asked at all.
  if (!c.userId || c.userId->empty() || *c.userId == Guid::EmptyGuid()) {
    EXPECT_TRUE(mServer.Requests().empty());
  }
  // Starting is silent in all cases, StoredOffline included: a missing connection is no reason for
  // a message here.
  EXPECT_TRUE(Told().empty());
}

// AddressWithoutId shows that an address alone is no account: with an empty id the log-in popup
// appears just as on a first start. The case names become part of the test names, so they have to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Accounts, AccountStart,
    testing::Values(StartCase{"FirstStart", std::nullopt, "", true, false, Next::LogIn, 0},
                    StartCase{"StoredOnline", kUserId, kEmail, true, true, Next::Nothing, 1},
                    StartCase{"StoredOffline", kUserId, kEmail, false, true, Next::Nothing, 0},
                    StartCase{"AfterLogOut", Guid::EmptyGuid(), "", true, false, Next::LogIn, 0},
                    StartCase{"AddressWithoutId", "", kEmail, true, false, Next::LogIn, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is raised first, so that finding it false afterwards is the work of LogOut() and not
// merely the initial state.
TEST_F(AccountSessionTest, LogOutForgetsTheAccountAndOffersTheLogInPopup) {
  StoreAccount(kUserId, kEmail);
  AccountSession::SetLoggedIn(true);
  AccountSession::LogOut();
  // The id is overwritten with zeros, not emptied, while the address does become empty. The
  // literal pins the stored form, which AccountSession::Start() must later treat as no account.
  EXPECT_EQ(AccountSession::UserId(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(AccountSession::UserEmail(), "");
  EXPECT_FALSE(AccountSession::LoggedIn());
  EXPECT_EQ(nextOf(ShownPopup()), Next::LogIn);
  EXPECT_TRUE(mServer.Requests().empty());  // needs no connection
}

// ---- the log-in popup's result

struct LogInFlow {
  const char* name;
  bool online;
  std::optional<ScriptedReply> query;  // the reply to the log-in request
  // What the popup is answered with, standing in for the values LoginPanel would leave on closing.
  // An empty dictionary means that it was closed without a choice.
  KorvoPopup::Dictionary values;
  bool loggedIn;
  // The popup expected after the answer has been dealt with; LogIn here means a second popup, not
  // the one just answered.
  Next next;
  std::vector<std::string> told;  // starts of the messages
  // Requests to /users/query: 0 wherever the flow has to stop before the service is asked to log
  // in.
  size_t queries;
};

void PrintTo(const LogInFlow& c, std::ostream* os) { *os << c.name; }

// A complete answer; cases that need another action or a missing value spell out their own
// dictionary.
const KorvoPopup::Dictionary kLogInValues = {
    {"action", "login"}, {"email", kEmail}, {"password", kPassword}};

class AccountLogIn : public AccountSessionTest, public testing::WithParamInterface<LogInFlow> {};

// Each case runs one round: script the server, show the log-in popup, answer it, then check the
// session, the next popup, the messages and the requests. The id and address start out empty and
// must remain so unless the log-in succeeds.
TEST_P(AccountLogIn, TakesTheNextStepAndStoresOnlyASuccess) {
  const LogInFlow& c = GetParam();
  if (c.online) ScriptOnline();
  if (c.query) mServer.Script("/users/query", *c.query);
  AccountSession::ShowAccountPopup(AccountSession::Step::LogInPopup);
  // Kept across Answer() for two later checks: that a popup offered next is another object, and
  // that the answered one no longer holds the password.
  const KorvoPopupPtr popup = ShownPopup();
  Answer(c.values);

  EXPECT_EQ(AccountSession::LoggedIn(), c.loggedIn);
  // A failed log-in leaves the id as an empty string; the id made of zeros appears only after a
  // log-out.
  EXPECT_EQ(AccountSession::UserId(), c.loggedIn ? kUserId : "");
  EXPECT_EQ(AccountSession::UserEmail(), c.loggedIn ? kEmail : "");
  EXPECT_EQ(nextOf(ShownPopup()), c.next);
  if (c.next != Next::Nothing) {
    EXPECT_NE(ShownPopup(), popup);  // a fresh popup
  }
  ExpectTold(c.told);
  EXPECT_EQ(Sent("/users/query"), c.queries);
  // The count holds for Cancel, Register and a close without a choice as well, so the connection
  // is asked about before the action is looked at. Offline counts too: that request arrives, yet
  // its outcome is no connection.
  EXPECT_EQ(Sent("/health"), 1u);  // asked on every close
  // The password must be gone from the popup's dictionary after any outcome, since whoever still
  // holds the popup, as this test does, could read it there.
  EXPECT_FALSE(popup->ValueDictionary.count("password"));
  ExpectNothingSecretLogged();
}

// Closing the window while the log-in waits ends the wait: the user, who is leaving, is told
// nothing, asked nothing more, and not logged in by a reply that comes too late.
TEST_F(AccountSessionTest, ClosingTheWindowDuringTheLogInEndsItQuietly) {
  // The times have to stay in this order: the close at 300 ms, the reply at 3000 ms, the timeout
  // at 10000 ms. If the timeout came before the close, the wait would end for the wrong reason.
  ScriptOnline();
  // The late reply carries a valid id, so taking it after all would show up as a logged-in
  // session.
  ScriptedReply slow{200, {}, std::string("{\"id\":\"") + kUserId + "\"}"};
  slow.Delay = std::chrono::milliseconds(3000);
  mServer.Script("/users/query", slow);
  RestConnector::SetTimeoutForTests(std::chrono::milliseconds(10000));
  QWidget window;
  // The window must be shown first: windowHandle() is null until the native window exists, and the
  // timer's lambda relies on it.
  window.show();
  // The timer can fire only while events are being processed, which here happens inside the
  // log-in's wait. postEvent() takes ownership of the event, hence the plain new. The lambda's
  // reference to the window stays valid because Answer() returns before the window goes out of
  // scope.
  QTimer::singleShot(300, [&] { QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent); });
  AccountSession::ShowAccountPopup(AccountSession::Step::LogInPopup);
  const KorvoPopupPtr popup = ShownPopup();
  Answer(kLogInValues);

  EXPECT_FALSE(AccountSession::LoggedIn());
  EXPECT_EQ(AccountSession::UserId(), "");
  EXPECT_TRUE(Told().empty());
  // The answered popup may still be the one on show; what must not appear is a different one.
  EXPECT_TRUE(ShownPopup() == nullptr || ShownPopup() == popup) << "no popup offered again";
  QCoreApplication::processEvents();  // the close is carried out once the flow returned
  // Ending the wait must not swallow the close itself: the window has to be gone after pending
  // events have run.
  EXPECT_FALSE(window.isVisible());
}

// Holds a field besides the id, as a success is recognised by the id and other members must not
// disturb it.
const std::string kIdReply = std::string("{\"id\":\"") + kUserId + "\",\"firstName\":\"Ann\"}";

// An error object and a 500 both give the log-in message, and a late reply gives the connection
// message. A reply with neither id nor error, or with another kind of error, brings the popup back
// silently. Offline ends with a message and no popup, its scripted reply unused. NoPassword is
// also scripted for success but sends 0 queries, so the missing value is noticed before any
// request. ActionInCapitals shows that the action's case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Results, AccountLogIn,
    testing::Values(
        LogInFlow{"Success",
                  true,
                  ScriptedReply{200, {}, kIdReply},
                  kLogInValues,
                  true,
                  Next::Nothing,
                  {},
                  1},
        LogInFlow{"ActionInCapitals",
                  true,
                  ScriptedReply{200, {}, kIdReply},
                  {{"action", "LOGIN"}, {"email", kEmail}, {"password", kPassword}},
                  true,
                  Next::Nothing,
                  {},
                  1},
        LogInFlow{"WrongPassword",
                  true,
                  ScriptedReply{200, {}, "{\"error\":\"no such user\"}"},
                  kLogInValues,
                  false,
                  Next::LogIn,
                  {kLogInFailed},
                  1},
        LogInFlow{"Refused500",
                  true,
                  ScriptedReply{500, {}, "[]"},
                  kLogInValues,
                  false,
                  Next::LogIn,
                  {kLogInFailed},
                  1},
        LogInFlow{
            "TimeOut", true, Late(kIdReply), kLogInValues, false, Next::LogIn, {kNoConnection}, 1},
        LogInFlow{"NeitherIdNorError",
                  true,
                  ScriptedReply{200, {}, "{}"},
                  kLogInValues,
                  false,
                  Next::LogIn,
                  {},
                  1},
        LogInFlow{"ServiceSaysAnotherKind",
                  true,
                  ScriptedReply{200, {}, "{\"korvoError\":\"quota\"}"},
                  kLogInValues,
                  false,
                  Next::LogIn,
                  {},
                  1},
        LogInFlow{"Offline",
                  false,
                  ScriptedReply{200, {}, kIdReply},
                  kLogInValues,
                  false,
                  Next::Nothing,
                  {"Unable to contact server to log in to your account."},
                  0},
        LogInFlow{"Register",
                  true,
                  std::nullopt,
                  {{"action", "register"}},
                  false,
                  Next::CreateAccount,
                  {},
                  0},
        LogInFlow{
            "Cancel", true, std::nullopt, {{"action", "cancel"}}, false, Next::Nothing, {}, 0},
        LogInFlow{"ClosedWithoutChoice", true, std::nullopt, {}, false, Next::LogIn, {}, 0},
        LogInFlow{"NoPassword",
                  true,
                  ScriptedReply{200, {}, kIdReply},
                  {{"action", "login"}, {"email", kEmail}},
                  false,
                  Next::LogIn,
                  {},
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the whole query, so the order of the parameters counts too. The space becomes %20, &
// becomes %26, + becomes %2B and @ becomes %40; letter case is kept in both values.
TEST_F(AccountSessionTest, TheLogInRequestCarriesTheTypedValuesEncoded) {
  ScriptOnline();
  mServer.Script("/users/query", {200, {}, kIdReply});
  AccountSession::ShowAccountPopup(AccountSession::Step::LogInPopup);
  Answer(kLogInValues);
  const auto sent = mServer.RequestsTo("/users/query");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Method, "GET");
  EXPECT_EQ(sent[0].Query, "password=s3cret%20Pass%26word&email=Ann%2B1%40Example.com");
}

// Calls LogIn() directly, with no popup and no scripted connection check. The same kind of error
// reply that makes the popup flow show its message must here leave only a log entry.
TEST_F(AccountSessionTest, AQuietLogInTellsNothingButLogsAMissingReply) {
  mServer.Script("/users/query", {200, {}, "{\"error\":\"no\"}"});
  EXPECT_FALSE(AccountSession::LogIn(kEmail, kPassword, AccountSession::Messages::Quiet));
  EXPECT_TRUE(Told().empty());
  // Searched for as part of the log, since other entries may surround it; the level and the
  // method's name belong to the expected text.
  EXPECT_NE(newLog().find("INFO: RestConnector returned unexpected nil value for LogIn()"),
            std::string::npos);
  ExpectNothingSecretLogged();
}

// ---- the create-account popup's result

struct CreateFlow {
  const char* name;
  bool online;
  // The reply to the registration itself; none where the flow should end before anything is sent.
  std::optional<ScriptedReply> insert;
  // The reply to the log-in that follows a registration or a taken address; none where no log-in
  // may be tried.
  std::optional<ScriptedReply> query;
  KorvoPopup::Dictionary values;
  bool loggedIn;
  Next next;
  std::vector<std::string> told;
  // Counted apart from the queries, because the pair of numbers shows how far the flow got: 1 and
  // 0 means that the registration was sent and no log-in followed.
  size_t inserts;
  size_t queries;
};

void PrintTo(const CreateFlow& c, std::ostream* os) { *os << c.name; }

// The same five keys that CreateAccountPanel leaves behind on a valid submit; the confirmation is
// not among them.
const KorvoPopup::Dictionary kCreateValues = {{"action", "create"},
                                              {"firstName", "Ann"},
                                              {"lastName", "Lee"},
                                              {"email", kEmail},
                                              {"password", kPassword}};

// Shares its status 500 with the RefusedOtherwise case, so the status alone cannot reveal a taken
// address. The header naming the Email_UNIQUE key and the error text are what differ.
const ScriptedReply kTaken{
    500, {{"X-Db-Error", "Duplicate entry for key 'Email_UNIQUE'"}}, "{\"error\":\"duplicate\"}"};

class AccountCreate : public AccountSessionTest, public testing::WithParamInterface<CreateFlow> {};

// Success takes one insert and one query: the new account is then logged in with the same values.
// A taken address does not end the flow either, as the typed password may belong to the existing
// account. If it does, the user is logged in, and the whole flow has sent 1 insert and 2 queries.
TEST_P(AccountCreate, RegistersLogsInOrComesBack) {
  const CreateFlow& c = GetParam();
  if (c.online) ScriptOnline();
  if (c.insert) mServer.Script("/users/insert", *c.insert);
  if (c.query) mServer.Script("/users/query", *c.query);
  AccountSession::ShowAccountPopup(AccountSession::Step::CreateAccountPopup);
  // Held on to so that the password's removal can be checked after the flow has moved on to
  // another popup or to none.
  const KorvoPopupPtr popup = ShownPopup();
  Answer(c.values);

  EXPECT_EQ(AccountSession::LoggedIn(), c.loggedIn);
  EXPECT_EQ(AccountSession::UserId(), c.loggedIn ? kUserId : "");
  EXPECT_EQ(nextOf(ShownPopup()), c.next);
  ExpectTold(c.told);
  EXPECT_EQ(Sent("/users/insert"), c.inserts);
  EXPECT_EQ(Sent("/users/query"), c.queries);
  EXPECT_FALSE(popup->ValueDictionary.count("password"));
  ExpectNothingSecretLogged();
}

// With a taken address and another password, the user is told that the address is used, not that
// the log-in failed. Any other refusal brings the popup back without a message.
// OfflineEvenForTheLogInLink and LogInLink give the same answer and differ only in the connection:
// offline, even the link ends with a message and no popup. NoLastName has a successful insert
// scripted but expects 0 inserts, so an incomplete answer is never sent.
INSTANTIATE_TEST_SUITE_P(
    Results, AccountCreate,
    testing::Values(CreateFlow{"Success",
                               true,
                               ScriptedReply{200, {}, kIdReply},
                               ScriptedReply{200, {}, kIdReply},
                               kCreateValues,
                               true,
                               Next::Nothing,
                               {},
                               1,
                               1},
                    CreateFlow{"TakenWithTheRightPassword",
                               true,
                               kTaken,
                               ScriptedReply{200, {}, kIdReply},
                               kCreateValues,
                               true,
                               Next::Nothing,
                               {},
                               1,
                               2},
                    CreateFlow{"TakenWithAnotherPassword",
                               true,
                               kTaken,
                               ScriptedReply{200, {}, "{\"error\":\"no\"}"},
                               kCreateValues,
                               false,
                               Next::CreateAccount,
                               {kEmailUsed},
                               1,
                               1},
                    CreateFlow{"RefusedOtherwise",
                               true,
                               ScriptedReply{500, {}, "{\"error\":\"bad\"}"},
                               std::nullopt,
                               kCreateValues,
                               false,
                               Next::CreateAccount,
                               {},
                               1,
                               0},
                    CreateFlow{"NoAnswer",
                               true,
                               Late(kIdReply),
                               std::nullopt,
                               kCreateValues,
                               false,
                               Next::CreateAccount,
                               {kNoConnection},
                               1,
                               0},
                    CreateFlow{"OfflineEvenForTheLogInLink",
                               false,
                               std::nullopt,
                               std::nullopt,
                               {{"action", "login"}},
                               false,
                               Next::Nothing,
                               {"Unable to contact server to register a new account."},
                               0,
                               0},
                    CreateFlow{"LogInLink",
                               true,
                               std::nullopt,
                               std::nullopt,
                               {{"action", "login"}},
                               false,
                               Next::LogIn,
                               {},
                               0,
                               0},
                    CreateFlow{"ClosedWithoutChoice",
                               true,
                               std::nullopt,
                               std::nullopt,
                               {},
                               false,
                               Next::CreateAccount,
                               {},
                               0,
                               0},
                    CreateFlow{"NoLastName",
                               true,
                               ScriptedReply{200, {}, kIdReply},
                               std::nullopt,
                               {{"action", "create"},
                                {"firstName", "Ann"},
                                {"email", kEmail},
                                {"password", kPassword}},
                               false,
                               Next::CreateAccount,
                               {},
                               0,
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

// The popup comes back without a message in this situation, which makes the log entry the only
// trace of the refusal.
TEST_F(AccountSessionTest, ARefusedRegistrationIsLoggedWithoutItsValues) {
  ScriptOnline();
  mServer.Script("/users/insert", {500, {}, "{\"error\":\"bad\"}"});
  AccountSession::ShowAccountPopup(AccountSession::Step::CreateAccountPopup);
  Answer(kCreateValues);
  EXPECT_NE(
      newLog().find("INFO: RestConnector returned unexpected nil value for RegisterNewUser()"),
      std::string::npos);
  // The typed address must not be stored when the registration fails.
  EXPECT_EQ(AccountSession::UserEmail(), "");
}

// Both replies are needed, because the address is checked after the registration and the log-in
// that follows it. The capitals in kEmail must survive in the session and in the request.
TEST_F(AccountSessionTest, ANewAccountStoresTheAddressAsTyped) {
  ScriptOnline();
  mServer.Script("/users/insert", {200, {}, kIdReply});
  mServer.Script("/users/query", {200, {}, kIdReply});
  AccountSession::ShowAccountPopup(AccountSession::Step::CreateAccountPopup);
  Answer(kCreateValues);
  EXPECT_EQ(AccountSession::UserEmail(), kEmail);
  const auto inserted = mServer.RequestsTo("/users/insert");
  ASSERT_EQ(inserted.size(), 1u);
  // Parsed instead of compared as text, so the order of the members does not matter. Unlike in the
  // log-in query, the values are not percent-encoded here.
  const QJsonObject body =
      QJsonDocument::fromJson(QByteArray::fromStdString(inserted[0].Body)).object();
  EXPECT_EQ(body.value("email").toString().toStdString(), kEmail);
  EXPECT_EQ(body.value("password").toString().toStdString(), kPassword);
  EXPECT_EQ(body.value("firstName").toString().toStdString(), "Ann");
  EXPECT_EQ(body.value("lastName").toString().toStdString(), "Lee");
}

// ---- the password reset

TEST_F(AccountSessionTest, APasswordResetTellsTheOutcome) {
  const struct {
    int status;
    // A prefix of the message, including the two spaces after the first sentence of the success
    // text, which must match exactly.
    const char* told;
  } cases[] = {
      {200, "Your request has been submitted.  Please check your email"},
      {404, "The email you provided does not match a known user."},
  };
  for (const auto& c : cases) {
    // Scripting the same path again replaces the outcome for the next round, so the second request
    // has to get the 404.
    mServer.Script("/users/requestPasswordReset", {c.status, {}, ""});
    // Messages pile up over the rounds, so each round is measured against the count before its
    // request.
    const size_t before = Told().size();
    AccountSession::RequestPasswordReset(kEmail);
    // Exactly one message per request; the check must also stop the test here, as calling back()
    // on an empty list is undefined.
    ASSERT_EQ(Told().size(), before + 1) << c.status;
    EXPECT_TRUE(startsWith(Told().back(), c.told)) << Told().back();
  }
  // Asking for a reset is no log-in: the address is used for the request and not stored.
  EXPECT_EQ(AccountSession::UserEmail(), "");
}

}  // namespace
