// The photo post: the body it sends (picture, caption, file name and the map of chosen
// targets) and how it reads the service's per-target results.

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <ostream>

#include "RestFixture.h"
#include "foundation/FException.h"

using testnet::ScriptedReply;

namespace {

constexpr const char* kPath = "/social/facebook/postPhotoJson";

// The sides differ, so the size check on the sent picture also catches a swapped width and height.
plat::PicturePtr picture() {
  plat::PicturePtr p = plat::Picture::Create(24, 16);
  p->Image().fill(Qt::red);
  return p;
}

std::shared_ptr<RoUserSocialPage> page(const std::string& id, bool chosen) {
  auto p = std::make_shared<RoUserSocialPage>();
  p->Id = id;
  p->IsTargetForSharing = chosen;
  return p;
}

// The id becomes the key in the target map, and providerId is the value sent when the account
// itself is chosen: account("a2", "u2", true) gives "a2":"u2". Chosen pages add their own ids
// under the same key.
std::shared_ptr<RoUserSocial> account(const std::string& id, const std::string& providerId,
                                      bool chosen,
                                      std::vector<std::shared_ptr<RoUserSocialPage>> pages = {}) {
  auto a = std::make_shared<RoUserSocial>();
  a->Id = id;
  a->ProviderUserId = providerId;
  a->IsTargetForSharing = chosen;
  a->Pages = std::move(pages);
  return a;
}

// Reports no parse error: text that is not a JSON object comes back as an empty object, and the
// check of the body's keys then fails.
QJsonObject parse(const std::string& body) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

struct TargetCase {
  const char* name;
  std::vector<std::shared_ptr<RoUserSocial>> accounts;
  const char* map;  // the "socialIdMap" the service receives
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// RestFixture is already a test class, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second testing::Test base.
class SharePostBody : public RestFixture, public testing::WithParamInterface<TargetCase> {};

TEST_P(SharePostBody, SendsThePictureCaptionAndChosenTargets) {
  // Scripted before the call, and with an empty list, which is a valid reply, so that nothing but
  // the request decides the outcome.
  mServer.Script(kPath, {200, {}, "[]"});
  // Holds the characters that need care in JSON: quotes, a backslash, a line break and two
  // accented letters given as UTF-8 bytes. The caption must come out of the parsed body unchanged.
  const std::string comment = "She said \"hi\" \\ then\nleft \xC3\xA9t\xC3\xA9";
  mClient.ShareOnFacebookJson(GetParam().accounts, comment, "image.jpg", picture());

  const auto requests = mServer.RequestsTo(kPath);
  // Stops here if the count is wrong, because front() on an empty list is undefined.
  ASSERT_EQ(requests.size(), 1u);
  const testnet::LoggedRequest& request = requests.front();
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(request.Header("Content-Type"), "application/json");
  EXPECT_EQ(request.Header("access_token"), kToken);
  // The line break in the caption has to travel as an escape, so a raw one could only come from
  // indented output.
  EXPECT_EQ(request.Body.find('\n'), std::string::npos) << "compact text on one line";

  const QJsonObject body = parse(request.Body);
  // keys() returns the names sorted, so the list is alphabetical. Comparing it whole also rules
  // out additional keys.
  EXPECT_EQ(body.keys(), (QStringList{"base64", "caption", "fileName", "socialIdMap"}));
  EXPECT_EQ(body["caption"].toString().toStdString(), comment);
  EXPECT_EQ(body["fileName"].toString(), "image.jpg");
  // The map must be a nested object. Sent as text, it would turn into an empty object here and
  // fail against the maps that name accounts.
  EXPECT_EQ(body["socialIdMap"].toObject(), parse(GetParam().map));

  QByteArray jpeg = QByteArray::fromBase64(body["base64"].toString().toLatin1());
  QBuffer buffer(&jpeg);
  // Given no format, the reader works it out from the bytes, so the check concerns the real
  // encoding and not the file name. It also opens the buffer itself.
  QImageReader reader(&buffer);
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(24, 16));
}

// Within one account the chosen pages come first in their order, then the account's own id:
// "p2,u1". An account without a usable target keeps its key with an empty string, and empty ids
// leave no stray comma. A repeated account is replaced, not merged: u1 gives way to p9.
INSTANTIATE_TEST_SUITE_P(
    Targets, SharePostBody,
    testing::Values(
        TargetCase{"PagesThenTheAccountItself",
                   {account("a1", "u1", false, {page("p1", true), page("p2", true)}),
                    account("a2", "u2", true)},
                   R"({"a1":"p1,p2","a2":"u2"})"},
        TargetCase{"UnchosenPagesLeftOut",
                   {account("a1", "u1", true, {page("p1", false), page("p2", true)})},
                   R"({"a1":"p2,u1"})"},
        TargetCase{"NoAccounts", {}, "{}"},
        TargetCase{
            "NothingChosen", {account("a1", "u1", false, {page("p1", false)})}, R"({"a1":""})"},
        TargetCase{
            "TargetsWithoutAnIdLeftOut",
            {account("a1", "", true, {page("", true), page("p2", true)}), account("a2", "", true)},
            R"({"a1":"p2","a2":""})"},
        TargetCase{"RepeatedAccountKeepsTheLater",
                   {account("a1", "u1", true), account("a1", "u1", false, {page("p9", true)})},
                   R"({"a1":"p9"})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase {
  const char* name;
  ScriptedReply reply;
  std::vector<std::string> pageIds;  // of the results, in order
  // False unless a case says otherwise. When true, the test ends after the expected exception and
  // pageIds is not looked at.
  bool raises = false;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class SharePostReply : public RestFixture, public testing::WithParamInterface<ReplyCase> {};

TEST_P(SharePostReply, ResultsInTheReplysOrder) {
  const ReplyCase& c = GetParam();
  mServer.Script(kPath, c.reply);
  const std::vector accounts{account("a1", "u1", true)};
  if (c.raises) {
    EXPECT_THROW(mClient.ShareOnFacebookJson(accounts, "", "image.jpg", picture()), FException);
    return;
  }
  const auto results = mClient.ShareOnFacebookJson(accounts, "", "image.jpg", picture());
  std::vector<std::string> pageIds;
  for (const auto& result : results) pageIds.push_back(result->PageId);
  EXPECT_EQ(pageIds, c.pageIds);
  EXPECT_EQ(newLog(), "") << "the sharing flow reports the outcome, not the request";
}

// Failed calls and error replies give an empty list without an exception, and a 500 does so even
// with a well-formed body. FException is kept for valid JSON of the wrong shape: an object without
// "error", or a list element that is not an object. The 401 inside an element is only data, so p2
// stays in the results.
INSTANTIATE_TEST_SUITE_P(
    Replies, SharePostReply,
    testing::Values(
        ReplyCase{"Three",
                  {200,
                   {},
                   R"([{"pageId":"p1","httpStatus":200},{"PAGEID":"p2","httpStatus":401},
                       {"pageId":"u1","postUri":"x"}])"},
                  {"p1", "p2", "u1"}},
        ReplyCase{"EmptyList", {200, {}, "[]"}, {}},
        ReplyCase{"Error", {200, {}, R"({"error":"token expired"})"}, {}},
        ReplyCase{"Empty", {200, {}, ""}, {}},
        ReplyCase{"Html", {200, {}, "<html>busy</html>"}, {}},
        ReplyCase{"ServerError", {500, {}, R"([{"pageId":"p1"}])"}, {}},
        ReplyCase{"NoAnswer", Dropped(), {}},
        ReplyCase{"TimeOut", Late(R"([{"pageId":"p1"}])"), {}},
        ReplyCase{"ObjectWithoutError", {200, {}, R"({"pageId":"p1"})"}, {}, true},
        ReplyCase{"ElementNotAnObject", {200, {}, R"([{"pageId":"p1"},3])"}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The 404 belongs to a single result, while the request itself succeeded with 200. The two must
// not be mixed up.
TEST_F(RestFixture, AResultReadsEveryFieldWhateverTheCase) {
  mServer.Script(kPath, {200,
                         {},
                         R"([{"entityAuthorized":true,"ENTITYFOUND":true,"httpStatus":404,
                             "pageId":"p1","postUri":"https://fb/1","socialId":"s1"}])"});
  const auto results =
      mClient.ShareOnFacebookJson({account("a1", "u1", true)}, "", "image.jpg", picture());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0]->EntityAuthorized);
  EXPECT_TRUE(results[0]->EntityFound);
  EXPECT_EQ(results[0]->HttpStatus, 404);
  EXPECT_EQ(results[0]->PostUri, "https://fb/1");
  EXPECT_EQ(results[0]->SocialId, "s1");
}

// Covers both a null pointer and a picture around a null image. The scripted reply is valid, so
// the exceptions can't stem from it, and the empty request list shows that they come before
// anything is sent.
TEST_F(RestFixture, NoPictureSendsNothing) {
  mServer.Script(kPath, {200, {}, "[]"});
  const std::vector accounts{account("a1", "u1", true)};
  EXPECT_THROW(mClient.ShareOnFacebookJson(accounts, "c", "image.jpg", nullptr), FException);
  EXPECT_THROW(
      mClient.ShareOnFacebookJson(accounts, "c", "image.jpg", plat::Picture::FromImage(QImage())),
      FException);
  EXPECT_TRUE(mServer.RequestsTo(kPath).empty());
}

}  // namespace
