// The social data access against the tests' HTTPS server: the account load (one request for
// the list, then an avatar and the pages per account), what it keeps when a reply breaks
// off, where the token goes, and the photo post as the service receives it.

#include <QBuffer>
#include <QImageReader>
#include <QTimer>
#include <ostream>

#include "foundation/FException.h"
#include "platform/DesktopFake.h"
#include "sharing/FacebookRestDataAccess.h"
#include "sharing/UsersFacebook.h"
#include "webservice/RestFixture.h"

using testnet::ScriptedReply;

namespace {

// Paths without their query. A reply scripted for one of them answers the request whatever its
// query says, and RequestsTo counts the same way. A request's Target keeps the query, so a case
// that checks ids compares Target.
constexpr const char* kAccountsPath = "/social/facebook/getSocialUsers";
constexpr const char* kPagesPath = "/social/facebook/getPages";
constexpr const char* kPostPath = "/social/facebook/postPhotoJson";
// The full first line of an error entry. Its opening, "ERROR: FacebookRestDataAccess", is shared
// by the three texts, so some cases count entries of every kind by that part alone. A change of
// wording in the data access must be made here too.
constexpr const char* kAccountsErr =
    "ERROR: FacebookRestDataAccess | There was an error retrieving authorized Facebook accounts.";
constexpr const char* kPagesErr =
    "ERROR: FacebookRestDataAccess | There was an error retrieving the account's Facebook pages.";
constexpr const char* kShareErr =
    "ERROR: FacebookRestDataAccess | There was an error saving the given image on Facebook";

// The base of the plain cases and of the parameterised suites below. The scripted server, its
// addresses, the token and the view of the new log lines come from RestFixture; this class adds
// the account JSON and the log checks.
class SocialDataAccess : public RestFixture {
 protected:
  // An account item as the service lists it, provider secrets included.
  std::string accountItem(const std::string& id, const std::string& imageUrl) const {
    // One id fills three fields: "a1" gives providerUserId "fb-a1" and displayName "Name a1", so a
    // mixed-up field shows in the value. The address is pasted in unescaped and must not hold a
    // quote or a backslash. The three secrets are the ones expectNoSecretLogged looks for.
    return R"({"id":")" + id + R"(","providerUserId":"fb-)" + id + R"(","displayName":"Name )" +
           id + R"(","imageUrl":")" + imageUrl +
           R"(","accessToken":"acc-secret","refreshToken":"ref-secret","secret":"sec-secret"})";
  }
  // The lines of the new log from the one holding `start`: that line and the next two.
  std::vector<std::string> entryFrom(const std::string& start) const {
    const auto lines = newLogLines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(start) == std::string::npos) continue;
      // The end is clamped to the log: with 4 lines and a match at index 2, min(4, 5) returns two
      // lines. A cut-off entry then fails the caller's check for three lines and nothing is read
      // past the end. Only the first match counts.
      return {lines.begin() + i, lines.begin() + std::min(lines.size(), i + 3)};
    }
    // Empty means that no line holds the text, which the cases that expect no entry rely on.
    return {};
  }
  int linesHolding(const std::string& text) const {
    int n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (const auto& line : newLogLines()) n += line.find(text) != std::string::npos;
    return n;
  }
  void expectNoSecretLogged() const {
    const std::string log = newLog();
    // kToken is the access token the requests carry; the others stand in the scripted replies. A
    // new secret in a scripted reply has to be added here, or a leak of it into the log goes
    // unnoticed.
    for (const char* secret : {"acc-secret", "ref-secret", "sec-secret", "page-secret", kToken}) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
  }

  // Used by the cases that call the data access directly. The cases that go through UsersFacebook
  // make an instance of their own, which talks to the same scripted server.
  FacebookRestDataAccess mData;
};

TEST_F(SocialDataAccess, OneRequestForTheListAndTwoPerAccountUntilTheListBreaksOff) {
  mServer.Script(kAccountsPath,
                 {200,
                  {},
                  "[" + accountItem("a1", address("127.0.0.1", "/avatars/a1.png")) + "," +
                      accountItem("a2", address("localhost", "/avatars/a2.jpg")) + ",7," +
                      accountItem("a4", address("localhost", "/avatars/a2.jpg")) + "]"});
  mServer.Script("/avatars/a1.png", {200, {}, EncodedPicture("PNG")});
  mServer.Script("/avatars/a2.jpg", {200, {}, EncodedPicture("JPEG")});
  mServer.Script(kPagesPath,
                 {200, {}, R"([{"id":"p1","name":"Studio","access_token":"page-secret"}])"});

  const auto accounts = mData.GetUsersFacebookAccounts("user 7");

  // Fatal on a wrong count, because accounts[1] is read below.
  ASSERT_EQ(accounts.size(), 2u) << "the accounts read before the broken element";
  for (const auto& account : accounts) {
    EXPECT_NE(account->Avatar, nullptr) << account->Id;
    ASSERT_EQ(account->Pages.size(), 1u);
    EXPECT_EQ(account->Pages[0]->ParentSocialAccount, account->Id);
    EXPECT_EQ(account->Pages[0]->Name, "Studio");
    // The reply says nothing about sharing, so this is the state a loaded record starts in:
    // accounts and pages are chosen until the user clears them.
    EXPECT_TRUE(account->IsTargetForSharing);
    EXPECT_TRUE(account->Pages[0]->IsTargetForSharing);
  }
  EXPECT_EQ(accounts[1]->ProviderUserId, "fb-a2");

  std::vector<std::string> sent;
  for (const auto& request : mServer.Requests()) sent.push_back(request.Target);
  // The order is part of the check: each account's avatar and pages are fetched before the next
  // account is begun, and nothing is asked for a4. The space in "user 7" has to arrive as %20.
  EXPECT_EQ(sent, (std::vector<std::string>{
                      kAccountsPath + std::string("?userId=user%207"), "/avatars/a1.png",
                      kPagesPath + std::string("?socialId=a1"), "/avatars/a2.jpg",
                      kPagesPath + std::string("?socialId=a2")}));
  const auto requests = mServer.Requests();
  EXPECT_EQ(requests[1].Header("access_token"), kToken) << "the service's own host";
  EXPECT_FALSE(requests[3].HasHeader("access_token")) << "another host gets no token";

  // The break gives one entry for the whole load, not one for each element that was lost.
  EXPECT_EQ(linesHolding("ERROR: FacebookRestDataAccess"), 1);
  const auto entry = entryFrom(kAccountsErr);
  ASSERT_EQ(entry.size(), 3u) << newLog();
  EXPECT_EQ(entry[1], "") << "two line ends before the error's message";
  EXPECT_NE(entry[2], "");
  expectNoSecretLogged();
}

// A service that lists more accounts and pages than a popup can take is cut at the caps,
// each avatar is kept at the size a row draws it, and the cut is told.
TEST_F(SocialDataAccess, ListsAtMostTheCapsAndKeepsAvatarsAtTheirShownSize) {
  // Five accounts over the cap, so the cut falls well inside the list. They share one avatar path,
  // whose scripted reply answers each request for it.
  const size_t offered = IFacebookDataAccess::kMaxAccounts + 5;
  std::string list = "[";
  for (size_t i = 0; i < offered; ++i) {
    if (i > 0) list += ",";
    list += accountItem("a" + std::to_string(i), address("127.0.0.1", "/avatars/big.png"));
  }
  mServer.Script(kAccountsPath, {200, {}, list + "]"});
  // Scaled to 50 wide with its proportions kept, the height is 2000 * 50 / 3000 = 33.3, hence the
  // 33 expected below.
  mServer.Script("/avatars/big.png", {200, {}, EncodedPicture("PNG", 3000, 2000)});
  std::string pages = "[";
  // One page past the cap, the smallest list that has to be cut.
  for (size_t i = 0; i < IFacebookDataAccess::kMaxPages + 1; ++i) {
    pages += std::string(i > 0 ? "," : "") + R"({"id":"p)" + std::to_string(i) + R"("})";
  }
  mServer.Script(kPagesPath, {200, {}, pages + "]"});

  IFacebookDataAccess::Listing listing;
  const auto accounts = mData.GetUsersFacebookAccounts("u1", listing);

  ASSERT_EQ(accounts.size(), IFacebookDataAccess::kMaxAccounts);
  EXPECT_TRUE(listing.Cut);
  // One request for the list and two for each account kept: with 25 kept that is 51. The accounts
  // past the cap must cost no request.
  EXPECT_EQ(mServer.Requests().size(), 1 + 2 * IFacebookDataAccess::kMaxAccounts);
  for (const auto& account : accounts) {
    ASSERT_NE(account->Avatar, nullptr);
    EXPECT_EQ(account->Avatar->Width(), 50);
    EXPECT_EQ(account->Avatar->Height(), 33);
    EXPECT_EQ(account->Pages.size(), IFacebookDataAccess::kMaxPages);
  }
  // The numbers are written out here, 25 being kMaxAccounts and 30 the offered count. A change of
  // the cap has to change this text as well.
  EXPECT_NE(newLog().find("Listed 25 of the 30 Facebook accounts"), std::string::npos);
}

// Stop is asked before each account: true ends the listing there, as cut.
TEST_F(SocialDataAccess, StopEndsTheListingBeforeTheNextAccount) {
  mServer.Script(kAccountsPath, {200, {}, "[" + accountItem("a1", "") + "," +
                                              accountItem("a2", "") + "," +
                                              accountItem("a3", "") + "]"});
  mServer.Script(kPagesPath, {200, {}, "[]"});
  int asked = 0;
  IFacebookDataAccess::Listing listing;
  // The first question, before a1, makes asked 1 and answers false; the second, before a2, makes
  // it 2 and answers true. So a1 is listed in full, with its one page request, and a2 and a3 are
  // left out.
  listing.Stop = [&] { return ++asked == 2; };
  const auto accounts = mData.GetUsersFacebookAccounts("u1", listing);
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0]->Id, "a1");
  EXPECT_TRUE(listing.Cut);
  EXPECT_EQ(mServer.RequestsTo(kPagesPath).size(), 1u);
}

struct ListCase {
  const char* name;
  ScriptedReply reply;
  const char* logged;  // a text the only new log line holds; empty for no line at all
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class AccountListReply : public SocialDataAccess, public testing::WithParamInterface<ListCase> {};

TEST_P(AccountListReply, GivesAnEmptyListWithTheRequestsOwnLineAtMost) {
  mServer.Script(kAccountsPath, GetParam().reply);
  EXPECT_TRUE(mData.GetUsersFacebookAccounts("u1").empty());
  const auto lines = newLogLines();
  // An empty text stands for silence: the log must then have no new line at all, which a search
  // for "" could not tell, since each line holds it.
  if (*GetParam().logged == '\0') {
    EXPECT_TRUE(lines.empty()) << newLog();
  } else {
    ASSERT_EQ(lines.size(), 1u) << newLog();
    EXPECT_NE(lines[0].find(GetParam().logged), std::string::npos) << lines[0];
  }
  EXPECT_EQ(mServer.RequestsTo(kAccountsPath).size(), mServer.Requests().size())
      << "no avatar or page request without an account";
}

// The function at the end makes the case's name the last part of the test's name. GoogleTest takes
// only letters, digits and underscores there, and each name once per suite.
INSTANTIATE_TEST_SUITE_P(
    Replies, AccountListReply,
    testing::Values(ListCase{"NoAccounts", {200, {}, "[]"}, ""},
                    ListCase{"ServiceError",
                             {200, {}, R"({"error":"boom"})"},
                             "INFO: Unable to acquire Facebook account list for user u1"},
                    ListCase{"NoAnswer", Dropped(),
                             "INFO: Unable to acquire Facebook account list"},
                    ListCase{"NotJson",
                             {200, {}, "<html>secret reply</html>"},
                             "INFO: Unable to acquire Facebook account list for user u1: status "
                             "200, not JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialDataAccess, APageListThatBreaksOffKeepsTheAccountAndItsEarlierPages) {
  mServer.Script(kAccountsPath, {200, {}, "[" + accountItem("a1", "") + "]"});
  // The bare string "p2" ends the page list as the 7 ends the account list, so p3 is lost too. The
  // error stays within the pages: the account itself is still returned.
  mServer.Script(kPagesPath, {200, {}, R"([{"id":"p1"},"p2",{"id":"p3"}])"});
  const auto accounts = mData.GetUsersFacebookAccounts("u1");
  ASSERT_EQ(accounts.size(), 1u);
  ASSERT_EQ(accounts[0]->Pages.size(), 1u);
  EXPECT_EQ(accounts[0]->Pages[0]->Id, "p1");
  EXPECT_EQ(accounts[0]->Avatar, nullptr) << "no picture address";
  const auto entry = entryFrom(kPagesErr);
  ASSERT_EQ(entry.size(), 3u) << newLog();
  EXPECT_EQ(entry[1], "");
}

TEST_F(SocialDataAccess, AListReplyOfTheWrongShapeIsLoggedAndReadAsEmpty) {
  // Valid JSON, but an object where a list belongs, and without an "error" member. That sets it
  // apart from the ServiceError case above, which leaves an INFO line; this one must leave the
  // data access's error entry.
  mServer.Script(kAccountsPath, {200, {}, R"({"accounts":[{"id":"a1"}],"note":"secret reply"})"});
  EXPECT_TRUE(mData.GetUsersFacebookAccounts("u1").empty());
  EXPECT_EQ(linesHolding(kAccountsErr), 1) << newLog();
  EXPECT_EQ(mServer.Requests().size(), 1u) << "no avatar or pages without an account";

  // The pages are asked for directly, because the account list above came back empty and so led to
  // no page request.
  mServer.Script(kPagesPath, {200, {}, R"({"data":[{"id":"p1"}]})"});
  EXPECT_TRUE(mData.GetPagesForSocialAccount("a1").empty());
  EXPECT_EQ(linesHolding(kPagesErr), 1) << newLog();
  EXPECT_EQ(newLog().find("secret reply"), std::string::npos) << "never the reply itself";
}

struct AvatarCase {
  const char* name;
  std::string host;  // of the picture's address; "http" for a plain-http address
  ScriptedReply reply;
  bool avatar;
  int requests;  // that reached the picture's path
};

void PrintTo(const AvatarCase& c, std::ostream* os) { *os << c.name; }

class Avatar : public SocialDataAccess, public testing::WithParamInterface<AvatarCase> {};

// A JPEG that decodes but is bigger than a profile picture may be: application segments that
// decoders skip, as many as it takes, between its start marker and the rest of the picture.
ScriptedReply oversizedPicture() {
  const std::string jpeg = EncodedPicture("JPEG");
  // FF EF marks an application segment, and FF FF is its length, 65535. A JPEG length counts its
  // own two bytes, so 0xFFFD (65533) bytes of filler follow.
  const std::string segment = std::string("\xFF\xEF\xFF\xFF", 4) + std::string(0xFFFD, 'x');
  std::string bytes = jpeg.substr(0, 2);
  while (bytes.size() <= size_t(RestConnector::kMaxPictureBytes)) bytes += segment;
  // The loop stops only above the cap, so the picture is too big even before its remaining bytes
  // are added. As those bytes are intact, nothing but the size can be the reason for a refusal.
  return {200, {}, bytes + jpeg.substr(2)};
}

TEST_P(Avatar, OnlyAJpegOrPngOverHttpsBecomesTheAccountsPicture) {
  const AvatarCase& c = GetParam();
  // The plain address names the same server and port, so a request sent there in spite of the
  // scheme would have a listener.
  const std::string url = c.host == "http"
                              ? "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/pic"
                              : address(c.host, "/pic");
  mServer.Script(kAccountsPath, {200, {}, "[" + accountItem("a1", url) + "]"});
  mServer.Script(kPagesPath, {200, {}, "[]"});
  mServer.Script("/pic", c.reply);
  const auto accounts = mData.GetUsersFacebookAccounts("u1");
  ASSERT_EQ(accounts.size(), 1u) << "an account is listed with or without its picture";
  EXPECT_EQ(accounts[0]->Avatar != nullptr, c.avatar);
  // Tells the two kinds of refusal apart: a GIF, a 404 or an oversized picture is turned down
  // after its one request, a plain-http address before any.
  EXPECT_EQ(int(mServer.RequestsTo("/pic").size()), c.requests);
  for (const auto& request : mServer.RequestsTo("/pic")) {
    EXPECT_EQ(request.HasHeader("access_token"), c.host == "127.0.0.1");
  }
  expectNoSecretLogged();
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Avatar,
    testing::Values(
        AvatarCase{"PngOnTheServiceHost", "127.0.0.1", {200, {}, EncodedPicture("PNG")}, true, 1},
        AvatarCase{"JpegElsewhere", "localhost", {200, {}, EncodedPicture("JPEG")}, true, 1},
        AvatarCase{"GifRefused", "localhost", {200, {}, EncodedPicture("GIF")}, false, 1},
        AvatarCase{"Missing", "localhost", {404, {}, ""}, false, 1},
        AvatarCase{"OverTheSizeCap", "localhost", oversizedPicture(), false, 1},
        AvatarCase{"PlainHttpNeverAsked", "http", {200, {}, EncodedPicture("PNG")}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialDataAccess, AnAccountWithoutAPictureAddressAsksForNoneAndLogsNoError) {
  mServer.Script(kAccountsPath, {200, {}, "[" + accountItem("a1", "") + "]"});
  mServer.Script(kPagesPath, {200, {}, "[]"});
  const auto accounts = mData.GetUsersFacebookAccounts("u1");
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0]->Avatar, nullptr);
  EXPECT_EQ(mServer.Requests().size(), 2u) << "the list and the pages, no picture";
  EXPECT_EQ(newLog().find("ERROR"), std::string::npos) << newLog();
}

TEST_F(SocialDataAccess, TheLoadLetsTimersRunWhileItWaits) {
  ScriptedReply slow{200, {}, "[]"};
  // The reply is held for 300 ms and the timer is due after 30. It can fire only if the load runs
  // this thread's event loop while it waits, and nothing runs the loop between the return and the
  // check.
  slow.Delay = std::chrono::milliseconds(300);
  mServer.Script(kAccountsPath, slow);
  bool ticked = false;
  QTimer::singleShot(30, [&] { ticked = true; });
  EXPECT_TRUE(mData.GetUsersFacebookAccounts("u1").empty());
  EXPECT_TRUE(ticked) << "a repaint or the loading animation would have waited for the reply";
}

// ---- the photo post, through the accounts model

std::shared_ptr<RoUserSocialPage> page(const std::string& id, bool chosen) {
  auto p = std::make_shared<RoUserSocialPage>();
  p->Id = id;
  p->IsTargetForSharing = chosen;
  return p;
}

std::shared_ptr<RoUserSocial> account(const std::string& id, bool chosen,
                                      std::vector<std::shared_ptr<RoUserSocialPage>> pages = {}) {
  auto a = std::make_shared<RoUserSocial>();
  a->Id = id;
  // The id that stands for the account itself in the posted map, as opposed to Id, which is the
  // map's key.
  a->ProviderUserId = "fb-" + id;
  a->IsTargetForSharing = chosen;
  a->Pages = std::move(pages);
  return a;
}

plat::PicturePtr spread(int width, int height) {
  plat::PicturePtr p = plat::Picture::Create(width, height);
  p->Image().fill(Qt::magenta);
  return p;
}

// The accounts come from a function, so the records are built when the test runs, not when the
// suite is registered.
struct MapCase {
  const char* name;
  std::function<IFacebookDataAccess::Accounts()> accounts;
  const char* map;  // the "socialIdMap" received; nullptr when nothing may be sent
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class PostedMap : public SocialDataAccess, public testing::WithParamInterface<MapCase> {};

TEST_P(PostedMap, NamesEachChosenTargetUnderItsAccount) {
  mServer.Script(kPostPath, {200, {}, R"([{"pageId":"p1","httpStatus":200}])"});
  UsersFacebook model("u1", std::make_shared<FacebookRestDataAccess>());
  // Set by hand in place of a load, so the post is the only request in play.
  model.Accounts = GetParam().accounts();
  const auto results = model.Post("Hi", spread(32, 24));
  const auto posts = mServer.RequestsTo(kPostPath);
  if (!GetParam().map) {
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(results.empty());
    return;
  }
  ASSERT_EQ(posts.size(), 1u);
  const QJsonObject body =
      QJsonDocument::fromJson(QByteArray::fromStdString(posts[0].Body)).object();
  // Compared as objects, so spacing and the order of the keys don't matter. The order inside a
  // value does: "p1,p2,fb-a1" has the chosen pages first, as listed, and the account's own id
  // last.
  EXPECT_EQ(body["socialIdMap"].toObject(), QJsonDocument::fromJson(GetParam().map).object());
  EXPECT_EQ(results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PostedMap,
    testing::Values(
        MapCase{"AllChosen",
                [] {
                  return IFacebookDataAccess::Accounts{
                      account("a1", true, {page("p1", true), page("p2", true)}),
                      account("a2", true)};
                },
                R"({"a1":"p1,p2,fb-a1","a2":"fb-a2"})"},
        MapCase{"PagesOnlyAndAccountOnly",
                [] {
                  return IFacebookDataAccess::Accounts{
                      account("a1", false, {page("p1", true), page("p2", false), page("p3", true)}),
                      account("a2", true, {page("p4", false)})};
                },
                R"({"a1":"p1,p3","a2":"fb-a2"})"},
        MapCase{"AnAccountWithNothingChosenIsLeftOut",
                [] {
                  return IFacebookDataAccess::Accounts{account("a1", false, {page("p1", false)}),
                                                       account("a2", false, {page("p2", true)})};
                },
                R"({"a2":"p2"})"},
        MapCase{"NothingChosenSendsNothing",
                [] {
                  return IFacebookDataAccess::Accounts{account("a1", false, {page("p1", false)}),
                                                       account("a2", false)};
                },
                nullptr},
        MapCase{"NoAccountsSendsNothing", [] { return IFacebookDataAccess::Accounts{}; }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialDataAccess, ThePostedBodyReadsBackAsThePictureAndTheCaption) {
  mServer.Script(kPostPath, {200, {}, "[]"});
  UsersFacebook model("u1", std::make_shared<FacebookRestDataAccess>());
  model.Accounts = {account("a1", true)};
  // Holds what a hand-built JSON string would get wrong: quotes, a line end, a backslash and a
  // two-byte UTF-8 letter.
  const std::string caption = "Our \"best\" day\nat the lake \\o/ caf\xC3\xA9";
  // Width and height differ, so a swapped or rescaled picture shows in the size read back.
  model.Post(caption, spread(321, 123));

  const auto posts = mServer.RequestsTo(kPostPath);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(posts[0].Header("access_token"), kToken);
  QJsonParseError error;
  const QJsonDocument json =
      QJsonDocument::fromJson(QByteArray::fromStdString(posts[0].Body), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonObject body = json.object();
  EXPECT_EQ(body["caption"].toString().toStdString(), caption);
  EXPECT_EQ(body["fileName"].toString(), "image.jpg");

  // With this option a character outside the alphabet, such as a line end, makes the result empty.
  // The default would skip it and hide the mistake.
  QByteArray jpeg = QByteArray::fromBase64(body["base64"].toString().toLatin1(),
                                           QByteArray::AbortOnBase64DecodingErrors);
  ASSERT_FALSE(jpeg.isEmpty()) << "one line of valid Base64";
  QBuffer buffer(&jpeg);
  QImageReader reader(&buffer);
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(321, 123));

  const std::string log = newLog();
  EXPECT_EQ(log.find("best"), std::string::npos) << log;
  // The first 16 characters are enough to find the picture in the log even if only its beginning
  // was written there.
  EXPECT_EQ(log.find(body["base64"].toString().left(16).toStdString()), std::string::npos) << log;
  expectNoSecretLogged();
}

struct PostFailureCase {
  const char* name;
  ScriptedReply reply;
  bool withPicture;
  bool logged;  // the data access's error entry
};

void PrintTo(const PostFailureCase& c, std::ostream* os) { *os << c.name; }

class FailedPost : public SocialDataAccess, public testing::WithParamInterface<PostFailureCase> {};

TEST_P(FailedPost, GivesNoResults) {
  const PostFailureCase& c = GetParam();
  mServer.Script(kPostPath, c.reply);
  const auto results = mData.ShareOnFacebookJson({account("a1", true)}, "caption text", "image.jpg",
                                                 c.withPicture ? spread(8, 8) : nullptr);
  EXPECT_TRUE(results.empty());
  const auto entry = entryFrom(kShareErr);
  // A failed request, or an error the service itself reports, gives no entry of the data access.
  // Only a reply it can't read and a missing picture do.
  if (!c.logged) {
    EXPECT_TRUE(entry.empty()) << newLog();
    return;
  }
  ASSERT_EQ(entry.size(), 3u) << newLog();
  EXPECT_EQ(entry[1], "");
  EXPECT_NE(entry[2], "");
  EXPECT_EQ(newLog().find("caption text"), std::string::npos);
  EXPECT_EQ(newLog().find("secret reply"), std::string::npos);
}

// In the NoPicture case the scripted "[]" would give an empty result too, so there it is the
// logged entry that shows the picture was missed.
INSTANTIATE_TEST_SUITE_P(
    Posts, FailedPost,
    testing::Values(
        PostFailureCase{"ServerError", {500, {}, "secret reply"}, true, false},
        PostFailureCase{"ServerGoneMidPost", Dropped(), true, false},
        PostFailureCase{"ServiceError", {200, {}, R"({"error":"secret reply"})"}, true, false},
        PostFailureCase{
            "ReplyNeitherListNorError", {200, {}, R"({"note":"secret reply"})"}, true, true},
        PostFailureCase{"NoPicture", {200, {}, "[]"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What the accounts model asks besides the listing: the yes-or-no answer of the service, whose
// error reaches the caller; the authorisation check, which never raises; the connect page.
TEST_F(SocialDataAccess, TheAccountChecksThroughTheModel) {
  UsersFacebook model("user 7", std::make_shared<FacebookRestDataAccess>());
  mServer.Script("/social/facebook/hasSocialUsers", {404, {}, ""});
  EXPECT_FALSE(model.HasAccounts());
  // Scripting a path again replaces its reply. A 404 is the service's no; a 500 answers nothing,
  // so it must reach the caller as an exception.
  mServer.Script("/social/facebook/hasSocialUsers", {500, {}, ""});
  EXPECT_THROW(model.HasAccounts(), FException) << "neither yes nor no is not a no";

  mServer.Script("/social/facebook/isAuthorized", {200, {}, ""});
  EXPECT_TRUE(model.IsSocialIdValid("a1"));
  // A refusal by the service and a connection that breaks off both count as not authorised, and
  // neither may throw.
  for (const ScriptedReply& refused : {ScriptedReply{401, {}, ""}, Dropped()}) {
    mServer.Script("/social/facebook/isAuthorized", refused);
    EXPECT_FALSE(model.IsSocialIdValid("a1")) << refused.Status;
  }
  EXPECT_EQ(linesHolding("ERROR: FacebookRestDataAccess"), 0)
      << "a refusal is an answer, not an error";
  const auto checks = mServer.RequestsTo("/social/facebook/isAuthorized");
  ASSERT_FALSE(checks.empty());
  EXPECT_EQ(checks[0].Target, "/social/facebook/isAuthorized?socialId=a1");

  auto browser = std::make_shared<plat::DesktopFake>();
  // The fake records the address in place of opening a browser. It is taken out again before the
  // check, so later cases don't inherit it.
  plat::Desktop::SetInstance(browser);
  model.AuthorizeNewAccount();
  plat::Desktop::SetInstance(nullptr);
  EXPECT_EQ(browser->OpenedUrls(),
            std::vector<std::string>{AppConfig::ServerAddress() +
                                     "/social/facebook/OAuth/connect?userId=user%207"});
}

TEST_F(SocialDataAccess, NoPictureSendsNothing) {
  // A good reply is scripted so that a post sent by mistake would succeed; the count of requests
  // is what has to catch it.
  mServer.Script(kPostPath, {200, {}, "[]"});
  mData.ShareOnFacebookJson({account("a1", true)}, "", "image.jpg", nullptr);
  EXPECT_TRUE(mServer.Requests().empty());
}

}  // namespace
