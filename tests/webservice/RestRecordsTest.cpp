// The web-service records: the keys they write, what they read back, and where the two
// differ on purpose (a key read from another name than it is written under).

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <functional>
#include <memory>
#include <ostream>

#include "webservice/RoCampaign.h"
#include "webservice/RoFile.h"
#include "webservice/RoHealth.h"
#include "webservice/RoImage.h"
#include "webservice/RoProduct.h"
#include "webservice/RoProductInfo.h"
#include "webservice/RoSocialShareResult.h"
#include "webservice/RoUser.h"
#include "webservice/RoUserLog.h"
#include "webservice/RoUserSocial.h"
#include "webservice/RoUserSocialPage.h"

namespace {

// A mistake in a literal is reported together with its text but does not stop the test: fromJson
// then gives a null document, whose object() is empty. Parsing also drops the spaces and line
// breaks between keys, so the expected texts below can be wrapped freely, and their key order does
// not matter to the comparison.
QJsonObject parse(const char* text) {
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return json.object();
}

std::shared_ptr<RoUser> newAccount() {
  auto user = std::make_shared<RoUser>();
  user->EMail = "ann@example.com";
  // The embedded quote answers the escaped one in the expected text. Parsing turns that escape
  // back into a single character, so the record has to hand over the password unescaped.
  user->Password = "p\"w";
  user->FirstName = "Ann";
  user->LastName = "Lee";
  user->UserType = "USER";
  // Gives ToJSON a nested record to write. Its two fields stay unset, hence the empty base64 and
  // fileName inside profileImage in the expected text.
  user->profileImage = std::make_shared<RoFile>();
  return user;
}

std::shared_ptr<RoProduct> product() {
  auto p = std::make_shared<RoProduct>();
  p->Active = true;
  p->Description = "Glossy";
  p->Direct = true;
  p->FileUrl = "https://cdn/p.zip";
  p->GroupTag = "books";
  p->Id = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
  // Too large for 32 bits but below 2 to the 53rd, so it passes through a JSON double without
  // rounding. A field or conversion narrowed to 32 bits would show up here.
  p->LastModified = 1'400'000'000'123;
  p->Name = "Album 20x20";
  p->Price = 12.5;
  p->ProductType = "ALBUM";
  p->ThumbUrl = "https://cdn/p.png";
  p->VendorCode = "A20";
  p->VendorId = "7E9619FF-8B86-D011-B42D-00C04FC964FF";
  return p;
}

std::shared_ptr<RoProductInfo> size() {
  auto s = std::make_shared<RoProductInfo>();
  s->ColorSpace = "sRGB";
  s->Dpi = 300;
  s->Height = 20;
  s->Id = "s1";
  // This bleed and the outer one, 0.25 and 0.5, are exact in binary, so they can be compared for
  // equality without a tolerance.
  s->InnerBleed = 0.25;
  s->MaxPages = 80;
  s->MinPages = 20;
  s->OuterBleed = 0.5;
  s->PrintType = 2;
  s->ProductId = "p1";
  s->SingleFirstLast = true;
  s->SingleHeight = 20;
  s->SingleWidth = 10;
  s->Units = "cm";
  s->Width = 40;
  return s;
}

std::shared_ptr<RoCampaign> campaign() {
  auto c = std::make_shared<RoCampaign>();
  c->BodyText = "b";
  c->CampaignType = "SPLASH";
  c->Description = "d";
  c->EndDate = 1'700'000'009'000;
  c->HeaderText = "h";
  c->Id = "c1";
  c->ImageUrl = "https://cdn/a.jpg";
  c->LinkUrl = "https://shop/";
  c->Name = "Spring";
  c->OrderPromo = "SPRING";
  // The braces are expected in the output as they stand: the record carries the placeholders and
  // does not fill them in.
  c->OrderUrl = "https://shop/{userId}?p={promoCode}";
  c->StartDate = 1'700'000'000'000;
  return c;
}

// The date and the id are left unset on purpose of the comparison: the expected text still lists
// them, as 0 and an empty string, so unset fields are written too rather than skipped.
std::shared_ptr<RoUserLog> crashLog() {
  auto log = std::make_shared<RoUserLog>();
  log->Category = "FException";
  log->Data = "boom\nat frame 1";
  log->UserId = "u1";
  log->Version = "KD 1.0";
  return log;
}

std::shared_ptr<RoImage> postBody() {
  auto image = std::make_shared<RoImage>();
  image->Base64 = "/9j/4A==";
  image->Caption = "Look";
  image->FileName = "image.jpg";
  // For the record this is plain text, so it is expected back as a JSON string and not as a nested
  // object.
  image->SocialMap = "a1:p1";
  return image;
}

std::shared_ptr<RoUserSocialPage> socialPage() {
  auto page = std::make_shared<RoUserSocialPage>();
  page->Id = "p1";
  page->About = "a";
  // Has to be false, because a fresh page starts with true. Only a value that differs from the
  // initial one shows that the posting right is lost on reading.
  page->CanPost = false;
  page->Cover = "c";
  page->Description = "d";
  page->Link = "https://fb/p1";
  page->Name = "Studio";
  page->ParentSocialAccount = "a1";  // takes no part
  page->IsTargetForSharing = false;  // takes no part
  return page;
}

std::shared_ptr<RoUserSocial> socialAccount() {
  auto account = std::make_shared<RoUserSocial>();
  account->Id = "a1";
  account->CreateDate = 5;
  account->DisplayName = "Ann";
  account->ExpireTime = 6;
  account->ImageUrl = "https://fb/a.jpg";
  account->ProfileUrl = "https://fb/ann";
  account->ProviderType = "FACEBOOK";
  account->ProviderUserId = "u1";
  account->Rank = 2;
  account->SocialEmail = "ann@example.com";
  account->UserId = "k1";
  return account;
}

std::shared_ptr<RoSocialShareResult> shareResult() {
  auto result = std::make_shared<RoSocialShareResult>();
  result->EntityAuthorized = true;
  result->EntityFound = true;
  result->HttpStatus = 200;
  result->PageId = "p1";
  result->PostUri = "https://fb/post/1";
  result->SocialId = "s1";
  return result;
}

// One round trip. The two functions are called inside the running test, so each case works on
// records of its own. Where nothing gets lost, the same text serves as both written and readBack;
// a differing readBack pins down a key that is written under one name and read under another.
struct RecordCase {
  const char* name;
  std::function<std::shared_ptr<RestObject>()> make;   // a record filled field by field
  std::function<std::shared_ptr<RestObject>()> fresh;  // an empty one of the same class
  const char* written;                                 // its ToJSON
  const char* readBack;  // ToJSON of a fresh record filled from `written`
};

// GoogleTest finds this overload through the argument's type and prints the case name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Returns a factory and not a record, so the case table holds no shared object that one test could
// change for another.
template <class T>
std::function<std::shared_ptr<RestObject>()> empty() {
  return [] {
    auto record = std::make_shared<T>();
    // Gives the empty user the same kind of nested record that newAccount sets. The if constexpr
    // is needed because the branch is dropped for the other record classes and so need not compile
    // for them.
    if constexpr (std::is_same_v<T, RoUser>) record->profileImage = std::make_shared<RoFile>();
    return record;
  };
}

constexpr const char* kAccount =
    R"({"active":false,"companyName":"","createdDate":0,"direct":false,
    "email":"ann@example.com","firstName":"Ann","id":"","lastLogin":0,"lastModified":0,
    "lastName":"Lee","password":"p\"w","profileImage":{"base64":"","fileName":""},
    "profileImageUrl":"","userSalt":"","userType":"USER"})";
// Keys are compared by exact spelling, so the capital in "Active" among lower-case neighbours is
// part of what is expected, as is the one in "PostUri" of the share result.
constexpr const char* kProduct =
    R"({"Active":true,"description":"Glossy","direct":true,"fileUrl":"https://cdn/p.zip",
    "groupTag":"books","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",
    "lastModified":1400000000123,"name":"Album 20x20","price":12.5,"productType":"ALBUM",
    "thumbUrl":"https://cdn/p.png","vendorCode":"A20",
    "vendorId":"7E9619FF-8B86-D011-B42D-00C04FC964FF"})";
constexpr const char* kCampaign =
    R"({"bodyText":"b","campaignType":"SPLASH","description":"d","endDate":1700000009000,
    "headerText":"h","id":"c1","imageUrl":"https://cdn/a.jpg","linkUrl":"https://shop/",
    "name":"Spring","orderPromo":"SPRING","orderUrl":"https://shop/{userId}?p={promoCode}",
    "startDate":1700000000000})";
constexpr const char* kCrashLog =
    R"({"category":"FException","data":"boom\nat frame 1","date":0,"id":"","userId":"u1",
    "version":"KD 1.0"})";
constexpr const char* kPostBody =
    R"({"base64":"/9j/4A==","caption":"Look","fileName":"image.jpg","socialIdMap":"a1:p1"})";
// The map text is written under "socialIdMap" but read from "SocialMap".
constexpr const char* kPostBodyReadBack =
    R"({"base64":"/9j/4A==","caption":"Look","fileName":"image.jpg","socialIdMap":""})";
constexpr const char* kPage =
    R"({"id":"p1","about":"a","can_post":false,"cover":"c","description":"d",
    "link":"https://fb/p1","name":"Studio"})";
// A page's posting right is written under the provider's key but read from its own name:
// read back, it keeps its initial value.
constexpr const char* kPageReadBack =
    R"({"id":"p1","about":"a","can_post":true,"cover":"c","description":"d",
    "link":"https://fb/p1","name":"Studio"})";
// The comparison is of whole objects, so an extra key fails as surely as a missing one. The
// account's pages, avatar and sharing choice have no key here and must not be written.
constexpr const char* kAccountSocial =
    R"({"id":"a1","createDate":5,"displayName":"Ann","expireTime":6,
    "imageUrl":"https://fb/a.jpg","profileUrl":"https://fb/ann","providerType":"FACEBOOK",
    "providerUserId":"u1","rank":2,"socialEmail":"ann@example.com","userId":"k1"})";
constexpr const char* kShareResult =
    R"({"entityAuthorized":true,"entityFound":true,"httpStatus":200,"pageId":"p1",
    "PostUri":"https://fb/post/1","socialId":"s1"})";
constexpr const char* kSize =
    R"({"colorSpace":"sRGB","dpi":300,"height":20.0,"id":"s1","innerBleed":0.25,"maxPages":80,
    "minPages":20,"outerBleed":0.5,"printType":2,"productInfo":"p1","singleFirstLast":true,
    "singleHeight":20.0,"singleWidth":10.0,"units":"cm","width":40.0})";
// The size record's product id is written as "productInfo" but read from "productId".
constexpr const char* kSizeReadBack =
    R"({"colorSpace":"sRGB","dpi":300,"height":20.0,"id":"s1","innerBleed":0.25,"maxPages":80,
    "minPages":20,"outerBleed":0.5,"printType":2,"productInfo":"","singleFirstLast":true,
    "singleHeight":20.0,"singleWidth":10.0,"units":"cm","width":40.0})";

class RecordRoundTrip : public testing::TestWithParam<RecordCase> {};

// Checks the two directions in turn: first a filled record against its text, then an empty record
// filled from that output and written again. A key that is not read back appears with its initial
// value: the page goes in with can_post false and comes out with true.
TEST_P(RecordRoundTrip, WritesItsKeysAndReadsThemBack) {
  const RecordCase& c = GetParam();
  const QJsonObject written = c.make()->ToJSON();
  EXPECT_EQ(written, parse(c.written));
  auto back = c.fresh();
  // Reads the object the record has just written, not the literal, so the second check follows
  // what the class really produces even when the first one has failed.
  back->FromJSON(written);
  EXPECT_EQ(back->ToJSON(), parse(c.readBack));
}

// The closing lambda turns each case name into the test's name suffix, so names must be unique and
// made of letters and digits only. The File case starts from an untouched record and therefore
// covers just the two keys and their empty values.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRoundTrip,
    testing::Values(
        RecordCase{"NewAccount", newAccount, empty<RoUser>(), kAccount, kAccount},
        RecordCase{"File", [] { return std::make_shared<RoFile>(); }, empty<RoFile>(),
                   R"({"base64":"","fileName":""})", R"({"base64":"","fileName":""})"},
        RecordCase{"Product", product, empty<RoProduct>(), kProduct, kProduct},
        RecordCase{"Campaign", campaign, empty<RoCampaign>(), kCampaign, kCampaign},
        RecordCase{"CrashLog", crashLog, empty<RoUserLog>(), kCrashLog, kCrashLog},
        RecordCase{"SizeLosesItsProductId", size, empty<RoProductInfo>(), kSize, kSizeReadBack},
        RecordCase{"PostBodyLosesItsMap", postBody, empty<RoImage>(), kPostBody, kPostBodyReadBack},
        RecordCase{"PageLosesTokenAndPostingRight", socialPage, empty<RoUserSocialPage>(), kPage,
                   kPageReadBack},
        RecordCase{"SocialAccountWithInheritedId", socialAccount, empty<RoUserSocial>(),
                   kAccountSocial, kAccountSocial},
        RecordCase{"ShareResult", shareResult, empty<RoSocialShareResult>(), kShareResult,
                   kShareResult}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- reading replies

struct HealthCase {
  const char* name;
  const char* reply;
  // This and the next two are the values expected after reading. An empty string or 0 stands for a
  // property the reply does not name.
  std::string database;
  int32_t hello;
  std::string status;
};

void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class HealthReads : public testing::TestWithParam<HealthCase> {};

// Each case starts from a new record, and all three properties are checked every time, so a value
// that lands in the wrong property is noticed as well as one that is missing.
TEST_P(HealthReads, FillsEachPropertyFromItsOwnName) {
  const HealthCase& c = GetParam();
  RoHealth health;
  health.FromJSON(parse(c.reply));
  EXPECT_EQ(health.database, c.database);
  EXPECT_EQ(health.hello, c.hello);
  EXPECT_EQ(health.status, c.status);
}

// AnyCase shows that case is ignored in keys but kept in values: "HELLO":3 fills hello with 3,
// while "Status":"OK" stays "OK". An unknown key such as uptime changes nothing and raises no
// error.
INSTANTIATE_TEST_SUITE_P(
    Replies, HealthReads,
    testing::Values(HealthCase{"StatusOnly", R"({"status":"ok"})", "", 0, "ok"},
                    HealthCase{"AnyCase", R"({"Status":"OK","HELLO":3})", "", 3, "OK"},
                    HealthCase{"DatabaseFillsOnlyDatabase", R"({"database":"up","status":"ok"})",
                               "up", 0, "ok"},
                    HealthCase{"HelloAsNumber", R"({"hello":7,"database":"up"})", "up", 7, ""},
                    HealthCase{"UnknownKeyIgnored", R"({"uptime":5})", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  const char* reply;
  std::string productId;
  int32_t dpi;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SizeReads : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeReads, TakesTheProductIdFromItsName) {
  const SizeCase& c = GetParam();
  RoProductInfo info;
  // A starting value other than 0 tells two outcomes apart: a reply without the key leaves 72,
  // while an explicit null overwrites it with 0.
  info.Dpi = 72;
  info.FromJSON(parse(c.reply));
  EXPECT_EQ(info.ProductId, c.productId);
  EXPECT_EQ(info.Dpi, c.dpi);
}

// In BothKeys the written name is present but plays no part: "w" under productInfo is passed over
// and "r" under PRODUCTID is taken, again whatever its case.
INSTANTIATE_TEST_SUITE_P(
    Replies, SizeReads,
    testing::Values(SizeCase{"WrittenKeyOnly", R"({"productInfo":"p1"})", "", 72},
                    SizeCase{"ProductId", R"({"productId":"p1","dpi":300})", "p1", 300},
                    SizeCase{"BothKeys", R"({"productInfo":"w","PRODUCTID":"r"})", "r", 72},
                    SizeCase{"NullGivesZero", R"({"dpi":null})", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A print lab as the catalogue query sends it, its keys in whatever case.
TEST(RoUser, ReadsALabWhateverTheCaseOfItsKeys) {
  RoUser lab;
  // Set beforehand so that the null in the reply has something to change: reading null must turn
  // it to false, not leave it as it was.
  lab.Active = true;
  lab.FromJSON(parse(R"({"ID":"6F9619FF-8B86-D011-B42D-00C04FC964FF","CompanyName":"Lab",
      "CREATEDDATE":1400000000123,"lastmodified":1400000000456,"active":null,"Direct":true,
      "profileImage":{"FILENAME":"me.png"},"userType":"PARTNER","unknown":1})"));
  EXPECT_EQ(lab.Id, "6F9619FF-8B86-D011-B42D-00C04FC964FF");
  EXPECT_EQ(lab.CompanyName, "Lab");
  EXPECT_EQ(lab.CreatedDate, 1'400'000'000'123);
  EXPECT_EQ(lab.LastModified, 1'400'000'000'456);
  EXPECT_FALSE(lab.Active);
  EXPECT_TRUE(lab.Direct);
  // The test never sets an image itself, so one has to be there after reading. This is an ASSERT
  // because the next check dereferences the pointer.
  ASSERT_NE(lab.profileImage, nullptr);
  EXPECT_EQ(lab.profileImage->FileName, "me.png");
  EXPECT_EQ(lab.UserType, "PARTNER");
}

// A page as the provider's pages reply sends it; the account it belongs to is set by the
// builder, never read, and the page's token is never taken in under either spelling.
TEST(RoUserSocialPage, ReadsOnlyKeysThatNameAMappedProperty) {
  RoUserSocialPage page;
  page.FromJSON(parse(R"({"ID":"p1","Name":"Studio","access_token":"t","can_post":false,
      "ParentSocialAccount":"x","IsTargetForSharing":false})"));
  EXPECT_EQ(page.Id, "p1");
  EXPECT_EQ(page.Name, "Studio");
  // The reply said false, but "can_post" with its underscore does not match the property's name,
  // so the initial true remains.
  EXPECT_TRUE(page.CanPost);
  EXPECT_EQ(page.ParentSocialAccount, "");
  EXPECT_TRUE(page.IsTargetForSharing);
  // A second read into the same record. Without the underscore the key does match, in lower case
  // too, and CanPost changes this time.
  page.FromJSON(parse(R"({"AccessToken":"t2","canpost":false})"));
  EXPECT_FALSE(page.CanPost);
  const std::string written =
      QJsonDocument(page.ToJSON()).toJson(QJsonDocument::Compact).toStdString();
  EXPECT_EQ(written.find("t2"), std::string::npos) << written;
  // Searched for with its quotes, since a bare t also occurs in ordinary keys such as "about".
  EXPECT_EQ(written.find("\"t\""), std::string::npos) << written;
}

}  // namespace
