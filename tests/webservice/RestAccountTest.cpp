// The health check and the account requests: what they send, how they tell a refusal from
// no answer, and that no password, token or whole address reaches the log.

#include <QJsonArray>
#include <ostream>
#include <thread>

#include "RestFixture.h"
#include "foundation/FException.h"

using testnet::ScriptedReply;

namespace {

// Checks the account side of the REST client by scripting one reply per path, calling the client
// and comparing its result, the requests the server recorded and the new log lines. Log-in and
// registration have three outcomes: a record on success, nothing on a refusal, and a korvoError
// record when no answer came, so a caller can tell a refusal from a lost connection. Sent bodies
// are parsed back as JSON, where one that is not an object reads as empty. Loops over several
// cases reset the server's list and the log's start when a pass must see only its own traces.
QJsonObject parse(const std::string& body) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

struct HealthCase {
  const char* name;
  // Scripted for /health before the client asks.
  ScriptedReply reply;
  // Also decides what the log must hold: nothing when online, the failure line when not.
  bool online;
};

// Cases print by name in test output.
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class RestHealth : public RestFixture, public testing::WithParamInterface<HealthCase> {};

TEST_P(RestHealth, OnlineOnlyWhenTheServiceSaysOk) {
  mServer.Script("/health", GetParam().reply);
  EXPECT_EQ(mClient.IsOnline(), GetParam().online);
  const std::string log = newLog();
  if (GetParam().online) {
    // A healthy check leaves no line at all.
    EXPECT_EQ(log, "");
  } else {
    EXPECT_NE(log.find("INFO: Unable check online status via /health"), std::string::npos);
  }
}

// Keys and values are read without regard to case. An error status or an error key outweighs a
// status of ok, and a reply that is cut off, late or not JSON counts as offline and raises
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, RestHealth,
    testing::Values(HealthCase{"Ok", {200, {}, "{\"status\":\"ok\"}"}, true},
                    HealthCase{"OkInCapitals", {200, {}, "{\"STATUS\":\"OK\"}"}, true},
                    HealthCase{"Down", {200, {}, "{\"status\":\"down\"}"}, false},
                    HealthCase{"NoStatus", {200, {}, "{}"}, false},
                    HealthCase{"Empty", {200, {}, ""}, false},
                    HealthCase{"Html", {200, {}, "<html>ok</html>"}, false},
                    HealthCase{"ErrorStatus", {500, {}, "{\"status\":\"ok\"}"}, false},
                    HealthCase{"ErrorKey", {200, {}, "{\"status\":\"ok\",\"error\":1}"}, false},
                    // A number the record cannot hold makes a reply not understood.
                    HealthCase{
                        "FractionalNumber", {200, {}, "{\"status\":\"ok\",\"hello\":1.5}"}, false},
                    HealthCase{"NoHeaders", Dropped(), false},
                    HealthCase{"TimeOut", Late("{\"status\":\"ok\"}"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestFixture, HealthFromAWorkerThreadToo) {
  mServer.Script("/health", {200, {}, "{\"status\":\"ok\"}"});
  // Starts with the opposite of the expected result, so a call that never stored its answer could
  // not pass.
  bool online = false;
  std::thread worker([&] { online = mClient.IsOnline(); });
  // The result may be read only after the join; before that the worker may still be writing it.
  worker.join();
  EXPECT_TRUE(online);
}

TEST_F(RestFixture, TheFirstRequestOfAPlainThreadStillTimesOut) {
  // A thread that Qt did not start has no event loop until the request makes one; the
  // time-out must hold from that thread's very first request.
  mServer.Script("/health", Late("{\"status\":\"ok\"}"));
  // Starts as true for the same reason: only the timed-out call can turn it to false.
  bool online = true;
  std::thread worker([&] { online = mClient.IsOnline(); });
  worker.join();
  EXPECT_FALSE(online);
  EXPECT_NE(newLog().find("Unable check online status via /health"), std::string::npos);
}

struct LogInCase {
  const char* name;
  ScriptedReply reply;
  // Nothing stands for a refusal. A missing connection is not nothing but a record with
  // korvoError.
  std::optional<std::string> result;
  const char* logged;  // empty: nothing logged
};

// Cases print by name in test output.
void PrintTo(const LogInCase& c, std::ostream* os) { *os << c.name; }

class RestLogIn : public RestFixture, public testing::WithParamInterface<LogInCase> {};

TEST_P(RestLogIn, SendsPasswordThenEmailAndJudgesTheReply) {
  const LogInCase& c = GetParam();
  mServer.Script("/users/query", c.reply);
  const auto user = mClient.LogIn("ann+1@example.com", "p@ss w&rd");
  // Has to end the test on a mismatch, because the expected result is dereferenced below whenever
  // a user came back.
  ASSERT_EQ(user.has_value(), c.result.has_value());
  if (user) {
    EXPECT_EQ(text(*user), *c.result);
  }
  const auto sent = mServer.RequestsTo("/users/query");
  {
    // A connection closed before any reply may be tried again by the transport.
    ASSERT_GE(sent.size(), 1u);
    // The ampersand inside the password goes out as %26; sent as it is, it would end the password
    // there and begin another parameter. The space becomes %20 and the plus sign %2B.
    EXPECT_EQ(sent[0].Query, "password=p%40ss%20w%26rd&email=ann%2B1%40example.com");
  }
  const std::string log = newLog();
  if (std::string(c.logged).empty()) {
    EXPECT_EQ(log, "");
  } else {
    EXPECT_NE(
        log.find(std::string("INFO: Unable to log in with email a***@example.com: ") + c.logged),
        std::string::npos)
        << log;
  }
  // Checked in every case, as a failed log-in is where the request's content could slip into a
  // message.
  EXPECT_EQ(log.find("p@ss"), std::string::npos);
  EXPECT_EQ(log.find("ann+1@"), std::string::npos);
}

// The refusals give nothing and log a reason, taken from the reply's error text or its status. The
// three cases without a complete answer give the connection record and log nothing. ErrorStatus
// carries a usable user, yet the 500 alone refuses it.
INSTANTIATE_TEST_SUITE_P(
    Replies, RestLogIn,
    testing::Values(
        LogInCase{"Success", {200, {}, "{\"id\":\"u1\"}"}, "{\"id\":\"u1\"}", ""},
        LogInCase{
            "Refused", {200, {}, "{\"error\":\"wrong password\"}"}, std::nullopt, "wrong password"},
        LogInCase{"ErrorStatus", {500, {}, "{\"id\":\"u1\"}"}, std::nullopt, "status 500"},
        LogInCase{"Html", {200, {}, "<html/>"}, std::nullopt, "status 200, not JSON"},
        LogInCase{"Empty", {200, {}, ""}, std::nullopt, "status 200"},
        LogInCase{"NoHeaders", Dropped(), "{\"korvoError\":\"connection\"}", ""},
        LogInCase{"TimeOut", Late("{\"id\":\"u1\"}"), "{\"korvoError\":\"connection\"}", ""},
        // A byte every 400 ms never lets the 2 s pass without progress, yet the whole
        // exchange has its deadline.
        LogInCase{"Trickle", Trickle("{\"id\":\"u1\"}"), "{\"korvoError\":\"connection\"}",
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestFixture, RegisterNewUserPostsTheWholeUserRecord) {
  mServer.Script("/users/insert", {200, {}, "{\"id\":\"new\"}"});
  const auto user = mClient.RegisterNewUser("bo@example.com", "pw", "Bo", "Berg");
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(text(*user), "{\"id\":\"new\"}");
  const auto sent = mServer.RequestsTo("/users/insert");
  // Ends the test unless there is one request, since its fields are read below.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Method, "POST");
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
  // The token travels as a header of its own and not in the body or the address.
  EXPECT_EQ(sent[0].Header("access_token"), kToken);
  const QJsonObject body = parse(sent[0].Body);
  EXPECT_EQ(body.value("email").toString(), "bo@example.com");
  EXPECT_EQ(body.value("password").toString(), "pw");
  EXPECT_EQ(body.value("firstName").toString(), "Bo");
  EXPECT_EQ(body.value("lastName").toString(), "Berg");
  EXPECT_EQ(body.value("userType").toString(), "USER");
  // Compared as a JSON value, so a missing key or the text false would not pass for it.
  EXPECT_EQ(body.value("active"), QJsonValue(false));
  EXPECT_EQ(body.value("createdDate"), QJsonValue(0));
  // Present as an object even though no picture was given.
  EXPECT_TRUE(body.value("profileImage").isObject());
  EXPECT_EQ(body.value("profileImage").toObject().value("base64").toString(), "");
  EXPECT_EQ(newLog(), "");
}

struct RegisterCase {
  const char* name;
  ScriptedReply reply;
  // Nothing for a refusal without a known cause; a taken address and a lost connection each come
  // back as a record with their own korvoError.
  std::optional<std::string> result;
};

// Cases print by name in test output.
void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.name; }

class RestRegister : public RestFixture, public testing::WithParamInterface<RegisterCase> {};

TEST_P(RestRegister, TellsATakenAddressFromNoAnswer) {
  mServer.Script("/users/insert", GetParam().reply);
  const auto user = mClient.RegisterNewUser("bo@example.com", "pw", "Bo", "Berg");
  ASSERT_EQ(user.has_value(), GetParam().result.has_value());
  if (user) {
    EXPECT_EQ(text(*user), *GetParam().result);
  }
  // The password must stay out of the log whichever way the registration ends.
  EXPECT_EQ(newLog().find("pw"), std::string::npos);
}

// The first two cases have the same status and body. Only the X-Reason header, which names the
// duplicate address, makes the first a taken address: korvoError is then added to the service's
// own record.
INSTANTIATE_TEST_SUITE_P(
    Replies, RestRegister,
    testing::Values(RegisterCase{"AddressTaken",
                                 {500,
                                  {{"X-Reason", "Duplicate entry for key 'email_unique'"}},
                                  "{\"error\":1}"},
                                 "{\"error\":1,\"korvoError\":\"email\"}"},
                    RegisterCase{"OtherRefusal", {500, {}, "{\"error\":1}"}, std::nullopt},
                    RegisterCase{"Html", {200, {}, "<html/>"}, std::nullopt},
                    RegisterCase{"NoHeaders", Dropped(), "{\"korvoError\":\"connection\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestFixture, ARegistrationIsSentOnceWhenTheConnectionDrops) {
  // The transport may try a dropped request again; one registration must never arrive as
  // several.
  mServer.Script("/users/insert", Dropped());
  // The caller gets the connection record, as at log-in, and can decide for itself whether to try
  // again.
  const auto user = mClient.RegisterNewUser("bo@example.com", "pw", "Bo", "Berg");
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(text(*user), "{\"korvoError\":\"connection\"}");
  // Exactly one, where the log-in test accepts several: asking twice does no harm there, but
  // creating a user twice would.
  EXPECT_EQ(mServer.RequestsTo("/users/insert").size(), 1u);
}

TEST_F(RestFixture, ALargeBodyArrivesWhole) {
  // The body is streamed to the transport piece by piece.
  mServer.Script("/users/insert", {200, {}, "{\"id\":\"new\"}"});
  // 3 MiB and 7 bytes make 3,145,735 characters. The odd remainder does not fill a block of a
  // usual size, so a short last piece that went missing would be noticed.
  const std::string name(3 * 1024 * 1024 + 7, 'n');
  EXPECT_TRUE(mClient.RegisterNewUser("bo@example.com", "pw", name, "Berg").has_value());
  const auto sent = mServer.RequestsTo("/users/insert");
  ASSERT_EQ(sent.size(), 1u);
  // Compares the whole text, so pieces that were lost, doubled or swapped would show, or would
  // leave the JSON unreadable.
  EXPECT_EQ(parse(sent[0].Body).value("firstName").toString().toStdString(), name);
}

TEST_F(RestFixture, PasswordResetSucceedsOnlyOn200) {
  // The bodies are empty in all three, so the status alone decides.
  const std::pair<int, bool> cases[] = {{200, true}, {404, false}, {500, false}};
  for (const auto& [status, expected] : cases) {
    mServer.Script("/users/requestPasswordReset", {status, {}, ""});
    EXPECT_EQ(mClient.RequestPasswordReset("cy@example.com"), expected) << status;
  }
  const auto sent = mServer.RequestsTo("/users/requestPasswordReset");
  // The list is not cleared between the passes: three replies, three requests.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].Query, "email=cy%40example.com");
  const auto lines = newLogLines();
  // One line each for 404 and 500; the success logs nothing.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Unable to reset password with email c***@example.com"),
            std::string::npos);
}

TEST_F(RestFixture, UpdateLastLoginPostsWithoutBodyAndNeverForNobody) {
  // The reply holds an error on purpose. The log has to stay empty below, so the answer to this
  // request is not reported.
  mServer.Script("/users/updateLastLogin", {200, {}, "{\"error\":\"x\"}"});
  mClient.UpdateLastLogin("");
  // With an empty user id nothing may go out, not even to another path.
  EXPECT_TRUE(mServer.Requests().empty());
  mClient.UpdateLastLogin("u1");
  const auto sent = mServer.RequestsTo("/users/updateLastLogin");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Method, "POST");
  EXPECT_EQ(sent[0].Query, "userId=u1");
  EXPECT_EQ(sent[0].Body, "");
  // Without a body there is no type to declare.
  EXPECT_FALSE(sent[0].HasHeader("Content-Type"));
  EXPECT_EQ(newLog(), "");
}

struct UserLogCase {
  const char* name;
  ScriptedReply reply;
  // The answer's text as the service sent it, or nothing when there was none to use.
  std::optional<std::string> result;
};

// Cases print by name in test output.
void PrintTo(const UserLogCase& c, std::ostream* os) { *os << c.name; }

class RestUserLog : public RestFixture, public testing::WithParamInterface<UserLogCase> {};

TEST_P(RestUserLog, PostsTheReportAndReturnsAnyJsonAnswer) {
  mServer.Script("/userLog/insert", GetParam().reply);
  const auto reply = mClient.SendUserLog("u1", "KD 1.0", "FException", "the report");
  // Compares presence and text in one step.
  EXPECT_EQ(reply, GetParam().result);
  const auto sent = mServer.RequestsTo("/userLog/insert");
  // A dropped request may be repeated by the transport, so its count and content are not checked.
  if (!GetParam().reply.Drop) {
    ASSERT_EQ(sent.size(), 1u);
    const QJsonObject body = parse(sent[0].Body);
    EXPECT_EQ(body.value("userId").toString(), "u1");
    EXPECT_EQ(body.value("version").toString(), "KD 1.0");
    EXPECT_EQ(body.value("category").toString(), "FException");
    EXPECT_EQ(body.value("data").toString(), "the report");
    // The client sends 0 as the date, not its own time.
    EXPECT_EQ(body.value("date"), QJsonValue(0));
  }
  const std::string log = newLog();
  // The report may hold anything the user had open, so it goes to the service but not into the
  // local log, even when sending fails.
  EXPECT_EQ(log.find("the report"), std::string::npos);
  if (!GetParam().result) {
    EXPECT_NE(log.find("Unable to submit error log for user u1: "), std::string::npos);
  }
}

// An error key is returned like any other answer here, whereas log-in treats it as a refusal. Only
// an empty reply, an error status or a lost connection gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, RestUserLog,
    testing::Values(
        UserLogCase{"Stored", {200, {}, "{\"id\":\"l1\"}"}, "{\"id\":\"l1\"}"},
        UserLogCase{"ErrorKeyIsStillAnAnswer", {200, {}, "{\"error\":\"x\"}"}, "{\"error\":\"x\"}"},
        UserLogCase{"Empty", {200, {}, ""}, std::nullopt},
        UserLogCase{"ErrorStatus", {500, {}, "{}"}, std::nullopt},
        UserLogCase{"NoHeaders", Dropped(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestFixture, SocialChecksReadOnlyTheStatus) {
  struct Case {
    ScriptedReply reply;
    // The authorization check answers no for every failure and does not raise.
    bool authorized;
    std::optional<bool> hasAccounts;  // nothing: raises
  };
  // For the accounts, 200 means yes and 404 a definite no. The others leave the question open, so
  // the call raises instead of reporting that there are none. The bodies contradict the status on
  // purpose: an error inside the 200 changes nothing.
  const Case cases[] = {{{200, {}, "{\"error\":1}"}, true, true},
                        {{401, {}, ""}, false, std::nullopt},
                        {{404, {}, ""}, false, false},
                        {{500, {}, "[]"}, false, std::nullopt},
                        {Dropped(), false, std::nullopt}};
  for (const Case& c : cases) {
    // Both paths get the same reply, so each pass shows how the two calls read one status
    // differently.
    mServer.Script("/social/facebook/isAuthorized", c.reply);
    mServer.Script("/social/facebook/hasSocialUsers", c.reply);
    EXPECT_EQ(mClient.IsFacebookAuthorized("s1"), c.authorized) << c.reply.Status;
    if (c.hasAccounts) {
      EXPECT_EQ(mClient.HasFacebookAccounts("u1"), *c.hasAccounts) << c.reply.Status;
    } else {
      // EXPECT_THROW sees only the type, so the inner handler checks the message first and then
      // throws the same exception on.
      EXPECT_THROW(
          {
            try {
              mClient.HasFacebookAccounts("u1");
            } catch (const FException& e) {
              EXPECT_STREQ(e.what(), "Could not connect to social accounts service.");
              // Without this the exception would end here and the outer check would report that
              // nothing was thrown.
              throw;
            }
          },
          FException)
          << c.reply.Status;
    }
  }
}

TEST_F(RestFixture, TheTokenGoesOnlyToTheServiceOwnHostAndPort) {
  mServer.Script("/health", {200, {}, "{\"status\":\"ok\"}"});
  const struct {
    std::string address;
    // Whether the request may carry the token if it reaches the server.
    bool withToken;
  } cases[] = {{address("127.0.0.1", "/x"), true},
               {address("localhost", "/x"), false},
               {"https://127.0.0.1:1/x", false},
               {"http://127.0.0.1:" + std::to_string(mServer.Port()) + "/x", false}};
  for (const auto& c : cases) {
    plat::HttpsRequest request(plat::HttpsRequest::Method::Get, c.address);
    // Decides from the address the request already holds, so it has to come after the request is
    // built.
    RestConnector::SetAuthHeader(request);
    // Leaves only this pass's request in the list, as the check below looks at the first one.
    mServer.ClearRequests();
    request.SetTimeout(std::chrono::milliseconds(2000));
    request.Send();
    const auto sent = mServer.Requests();
    if (sent.empty()) continue;  // another port or plain http: nothing reaches this server
    // localhost reaches the same server and still gets no token: the host is compared as written,
    // not by the machine it leads to.
    EXPECT_EQ(sent[0].HasHeader("access_token"), c.withToken) << c.address;
  }
}

// A host setting is a host name or address, nothing more: one with user information, a
// path or a query would reach one host while the Host header and the token's check read
// another. Such a setting sends nothing and says so in the log.
TEST_F(RestFixture, AHostSettingThatIsNotAPlainHostSendsNothing) {
  mServer.Script("/health", {200, {}, "{\"status\":\"ok\"}"});
  // The name of the setting that the loop overrides, not its value.
  const std::string hostSetting =
      AppConfig::ServerHostSetting(AppConfig::EnumConfiguration::Local);
  for (const auto& [host, plain] : {std::pair<std::string, bool>{"127.0.0.1", true},
                                    {"evil.example@127.0.0.1", false},
                                    {"127.0.0.1/evil", false},
                                    {"127.0.0.1?x=1", false},
                                    {"127.0.0.1#x", false}}) {
    AppSettings::Override(hostSetting, host);
    mServer.ClearRequests();
    // Moves the start of the new log lines to the present end, so a message from one host cannot
    // satisfy the check of the next.
    mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
    EXPECT_EQ(mClient.IsOnline(), plain) << host;
    // The plain host is in the list to show that the server can be reached and that silence in the
    // other cases comes from the refusal.
    EXPECT_EQ(mServer.Requests().empty(), !plain) << host;
    EXPECT_EQ(newLog().find("does not name a plain host name or address") != std::string::npos,
              !plain)
        << host;
  }
}

TEST_F(RestFixture, TheLogNeverHoldsTheTokenOrAPassword) {
  // An error reply makes the log-in write a line, which gives the checks below something to
  // search.
  mServer.Script("/users/query", {200, {}, "{\"error\":\"no\"}"});
  // The error page repeats the token, so a client that logged the body of a failed reply would be
  // caught.
  mServer.Script("/health", {500, {}, "<html>" + std::string(kToken) + "</html>"});
  mClient.LogIn("dee@example.com", "hunter2");
  mClient.IsOnline();
  mClient.GetAllCompanies();
  const std::string log = newLog();
  // An empty log would pass the search below without proving anything.
  EXPECT_FALSE(log.empty());
  // The last entry is no secret itself, but it would show that a whole log-in query had been
  // logged.
  for (const char* secret : {kToken, "hunter2", "dee@example.com", "password="}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

}  // namespace

namespace {

// The campaign query takes the signed-in user from UserId.
struct SignedInClient : RestConnector {
  std::string id;
  std::string UserId() override { return id; }
};

TEST_F(RestFixture, UserAdAsksOnlyForAStoredUser) {
  const struct {
    // Holds the signed-in user for one pass; empty means that nobody is signed in.
    const char* user;
    ScriptedReply reply;
    std::optional<std::string> result;
    // Empty means that the call must not log anything.
    const char* logged;
  } cases[] = {
      {"", {200, {}, "{\"id\":\"c\"}"}, std::nullopt, ""},
      {"00000000-0000-0000-0000-000000000000", {200, {}, "{\"id\":\"c\"}"}, "{\"id\":\"c\"}", ""},
      {"u 1",
       {200, {}, "{\"error\":\"none\"}"},
       std::nullopt,
       "INFO: Unable to acquire user ad for user u 1: none"},
      {"u2",
       {200, {}, ""},
       std::nullopt,
       "INFO: Unable to acquire user ad for user u2: status 200"},
  };
  for (const auto& c : cases) {
    SignedInClient client;
    client.id = c.user;
    mServer.ClearRequests();
    mServer.Script("/campaign/userAd", c.reply);
    // Starts the log afresh for this pass; otherwise the empty-log check would trip over lines
    // from an earlier one.
    mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
    const auto ad = client.GetUserAd(client.UserId());
    ASSERT_EQ(ad.has_value(), c.result.has_value()) << c.user;
    if (ad) {
      EXPECT_EQ(text(*ad), *c.result);
    }
    const auto sent = mServer.RequestsTo("/campaign/userAd");
    // Without a user no request goes out at all, although the server has a usable reply ready.
    EXPECT_EQ(sent.size(), std::string(c.user).empty() ? 0u : 1u) << c.user;
    if (!sent.empty()) {
      EXPECT_EQ(sent[0].Query, "userId=" + RestConnector::Encode(c.user));
    }
    const std::string log = newLog();
    if (std::string(c.logged).empty()) {
      EXPECT_EQ(log, "") << c.user;
    } else {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
  }
}

}  // namespace
