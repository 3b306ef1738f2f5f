// The catalogue and social list queries: the address each one asks for, and how every kind
// of reply ends (value, or nothing with a log line that carries no secret).

#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>

#include "RestFixture.h"
#include "platform/DesktopFake.h"

using testnet::ScriptedReply;

namespace {

const Guid kVendor("0f8fad5b-d9cb-469f-a165-70867728950e");
const Date kSince(2014, 5, 6, 13, 45, 0);

TEST_F(RestFixture, BuildUrlAppendsToTheServiceAddressAndEscapesEverySpace) {
  const std::string base = AppConfig::ServerAddress();
  EXPECT_EQ(
      RestConnector::BuildUrl("/users/query?userType=PARTNER&lastModified=2014-05-06 13:45:00"),
      base + "/users/query?userType=PARTNER&lastModified=2014-05-06%2013:45:00");
  EXPECT_EQ(RestConnector::BuildUrl("/a b c"), base + "/a%20b%20c");
  EXPECT_EQ(RestConnector::BuildUrl("/health"), base + "/health");
}

TEST(RestEncode, EncodesEveryQueryValueButKeepsColons) {
  const std::pair<const char*, const char*> cases[] = {
      {"2014-05-06 13:45:00", "2014-05-06%2013:45:00"},
      {"ann+1@example.com", "ann%2B1%40example.com"},
      {"a&b=c?d#e/f", "a%26b%3Dc%3Fd%23e%2Ff"},
      {"plain-id_1.2~", "plain-id_1.2~"},
      {"", ""},
  };
  for (const auto& [value, encoded] : cases)
    EXPECT_EQ(RestConnector::Encode(value), encoded) << value;
}

struct ListQuery {
  const char* name;
  std::function<std::optional<QJsonValue>(RestConnector&)> call;
  const char* path;
  const char* query;
  const char* failureLine;
};

// Cases print by name in test output.
void PrintTo(const ListQuery& c, std::ostream* os) { *os << c.name; }

const ListQuery kQueries[] = {
    {"AllCompanies", [](RestConnector& c) { return c.GetAllCompanies(); }, "/users/query",
     "userType=PARTNER", "Unable to retrieve full company list: "},
    {"CompaniesNewerThan", [](RestConnector& c) { return c.GetCompaniesNewerThan(kSince); },
     "/users/query", "userType=PARTNER&lastModified=2014-05-06%2013:45:00",
     "Unable to retrieve company list: "},
    {"Products", [](RestConnector& c) { return c.GetProductsByOwnerNewerThan(kVendor, kSince); },
     "/product/query",
     "vendorId=0f8fad5b-d9cb-469f-a165-70867728950e&lastModified=2014-05-06%2013:45:00",
     "Unable to retrieve product list: "},
    {"Sizes", [](RestConnector& c) { return c.GetProductSizeByOwnerNewerThan(kVendor, kSince); },
     "/productSize/query",
     "vendorId=0f8fad5b-d9cb-469f-a165-70867728950e&lastModified=2014-05-06%2013:45:00",
     "Unable to retrieve productSizes for vendorId: 0f8fad5b-d9cb-469f-a165-70867728950e"},
    {"FacebookUsers", [](RestConnector& c) { return c.GetFacebookUsers("u 1&x"); },
     "/social/facebook/getSocialUsers", "userId=u%201%26x",
     "Unable to acquire Facebook account list for user u 1&x: "},
    {"FacebookPages", [](RestConnector& c) { return c.GetFacebookPages("s1"); },
     "/social/facebook/getPages", "socialId=s1",
     "Unable to acquire Facebook page list for social id s1: "},
};

class RestListQueries : public RestFixture, public testing::WithParamInterface<ListQuery> {};

TEST_P(RestListQueries, AsksForItsAddressWithTheServiceHeaders) {
  const ListQuery& q = GetParam();
  mServer.Script(q.path, {200, {}, "[{\"id\":\"a\"}]"});
  const auto value = q.call(mClient);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(text(*value), "[{\"id\":\"a\"}]");
  const auto sent = mServer.RequestsTo(q.path);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Method, "GET");
  EXPECT_EQ(sent[0].Query, q.query);
  EXPECT_EQ(sent[0].Header("access_token"), kToken);
  EXPECT_EQ(sent[0].Header("Host"), "127.0.0.1:" + std::to_string(mServer.Port()));
  EXPECT_EQ(newLog(), "");
}

TEST_P(RestListQueries, AFailedReplyLogsItsLineAndGivesNothing) {
  const ListQuery& q = GetParam();
  mServer.Script(q.path, {200, {}, "{\"error\":\"denied\"}"});
  EXPECT_FALSE(q.call(mClient).has_value());
  const auto lines = newLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("INFO: " + std::string(q.failureLine)), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Operations, RestListQueries, testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase {
  const char* name;
  ScriptedReply reply;
  std::optional<std::string> result;  // the value's compact text, or nothing
  std::string logged;                 // what follows the failure line
};

// Cases print by name in test output.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class RestListReplies : public RestFixture, public testing::WithParamInterface<ReplyCase> {};

TEST_P(RestListReplies, JudgesTheReply) {
  const ReplyCase& c = GetParam();
  mServer.Script("/users/query", c.reply);
  const auto value = mClient.GetCompaniesNewerThan(kSince);
  if (c.result) {
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(text(*value), *c.result);
    EXPECT_EQ(newLog(), "");
  } else {
    EXPECT_FALSE(value.has_value());
    const auto lines = newLogLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string line = lines[0];
    const std::string expected = "Unable to retrieve company list: " + c.logged;
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), expected.size())), expected);
  }
}

// In pieces over 400 ms, within the fixture's 2 s for the whole exchange.
ScriptedReply slowArray() {
  ScriptedReply r{200, {}, "[1,2,3,4,5,6,7,8,9,10]"};
  r.Chunks = 5;
  r.ChunkPause = std::chrono::milliseconds(100);
  return r;
}

// A catalogue of 320 KB in eight pieces 400 ms apart: longer than the fixture's 2 s in all,
// yet it keeps coming faster than the slowest line the client waits for.
ScriptedReply largeOnASlowLine() {
  std::string body = "[";
  for (int i = 0; i < 160'000; ++i) body += "0,";
  body.back() = ']';
  ScriptedReply r{200, {}, body};
  r.Chunks = 8;
  r.ChunkPause = std::chrono::milliseconds(400);
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RestListReplies,
    testing::Values(
        ReplyCase{"Array", {200, {}, "[{\"id\":\"a\"}]"}, "[{\"id\":\"a\"}]", ""},
        ReplyCase{"EmptyArray", {200, {}, "[]"}, "[]", ""},
        ReplyCase{"WhiteSpaceIsAnEmptyObject", {200, {}, " \n "}, "{}", ""},
        ReplyCase{
            "NestedErrorIsFine", {200, {}, "{\"a\":{\"error\":1}}"}, "{\"a\":{\"error\":1}}", ""},
        ReplyCase{"Empty", {200, {}, ""}, std::nullopt, "status 200"},
        ReplyCase{"Html",
                  {200, {}, "<html>secret@example.com</html>"},
                  std::nullopt,
                  "status 200, not JSON"},
        ReplyCase{"ErrorStatusWithEmptyArray", {500, {}, "[]"}, std::nullopt, "status 500"},
        ReplyCase{"TopLevelError",
                  {200, {}, "{\"error\":\"bad call from ann@example.com\"}"},
                  std::nullopt,
                  "bad call from a***@example.com"},
        ReplyCase{"LongErrorIsCut",
                  {200, {}, "{\"error\":\"" + std::string(300, 'e') + "\"}"},
                  std::nullopt,
                  std::string(200, 'e')},
        ReplyCase{
            "ObjectError", {200, {}, "{\"error\":{\"code\":7}}"}, std::nullopt, "{\"code\":7}"},
        ReplyCase{"Redirect",
                  {302, {{"Location", "https://127.0.0.1:1/x"}}, ""},
                  std::nullopt,
                  "status 302"},
        ReplyCase{"NoHeaders", Dropped(), std::nullopt, "no answer"},
        ReplyCase{"TimeOut", Late("[]"), std::nullopt, "timed out"},
        ReplyCase{"SlowWithinTheDeadline", slowArray(), "[1,2,3,4,5,6,7,8,9,10]", ""},
        ReplyCase{"TrickleOutlastsTheDeadline", Trickle("[1,2,3,4,5]"), std::nullopt,
                  "timed out"},
        ReplyCase{"LargeOnASlowLineFinishes", largeOnASlowLine(), largeOnASlowLine().Body, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestFixture, AnUntrustedCertificateIsNoAnswer) {
  mServer.Script("/users/query", {200, {}, "[]"});
  AppSettings::Override(RestConnector::kExtraCaSetting, "");
  EXPECT_FALSE(mClient.GetAllCompanies().has_value());
  EXPECT_TRUE(mServer.Requests().empty());
  EXPECT_NE(newLog().find("Unable to retrieve full company list: no answer"), std::string::npos);
}

TEST_F(RestFixture, ARequestRunsTimersButTheCallerStillWaits) {
  ScriptedReply slow{200, {}, "[]"};
  slow.Delay = std::chrono::milliseconds(200);
  mServer.Script("/users/query", slow);
  bool fired = false;
  QTimer::singleShot(20, [&] { fired = true; });
  EXPECT_TRUE(mClient.GetAllCompanies().has_value());
  EXPECT_TRUE(fired);
}

TEST_F(RestFixture, ConnectToFacebookOnlyOpensTheBrowser) {
  // Nothing is sent by the client itself, so the server hears nothing.
  auto browser = std::make_shared<plat::DesktopFake>();
  plat::Desktop::SetInstance(browser);
  mClient.ConnectToFacebook("");
  mClient.ConnectToFacebook("a b");
  plat::Desktop::SetInstance(nullptr);
  const std::string page = AppConfig::ServerAddress() + "/social/facebook/OAuth/connect?userId=";
  EXPECT_EQ(browser->OpenedUrls(), (std::vector<std::string>{page, page + "a%20b"}));
  EXPECT_TRUE(mServer.Requests().empty());
}

}  // namespace
