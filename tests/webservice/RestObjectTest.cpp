// Records to JSON and back: written under the attribute's key, read by the property's own
// name without case, nested records, inherited properties and nulls.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <cstdint>
#include <memory>
#include <ostream>

#include "foundation/FException.h"
#include "persistence/Registry.h"
#include "webservice/RestObject.h"

namespace {

struct TestFile : RestObject {
  std::string Base64;
  std::string FileName;
};

struct TestUser : RestObject {
  std::string Id;
  bool Active = true;
  int64_t CreatedDate = 0;
  int32_t Dpi = 0;
  double Width = 0;
  std::string ProductId;  // written as "productInfo", read from "productId"
  std::string Note;       // takes no part
  std::shared_ptr<TestFile> ProfileImage = std::make_shared<TestFile>();
};

struct TestPartner : TestUser {
  std::string CompanyName;
};

void registerRecords() {
  RestObject::Register(Registry::Instance());
  Registry::Instance().RegisterOnce("RestObjectTest", [](Registry& r) {
    using R = RestObject;
    r.cls<TestFile, RestObject>("TestFile")
        .field<&TestFile::Base64>("Base64", {R::Json("base64")})
        .field<&TestFile::FileName>("FileName", {R::Json("fileName")});
    r.cls<TestUser, RestObject>("TestUser")
        .field<&TestUser::Id>("Id", {R::Json("id")})
        .field<&TestUser::Active>("Active", {R::Json("active")})
        .field<&TestUser::CreatedDate>("CreatedDate", {R::Json("createdDate")})
        .field<&TestUser::Dpi>("Dpi", {R::Json("dpi")})
        .field<&TestUser::Width>("Width", {R::Json("width")})
        .field<&TestUser::ProductId>("ProductId", {R::Json("productInfo")})
        .field<&TestUser::Note>("Note")
        .field<&TestUser::ProfileImage>("profileImage", {R::JsonItem("profileImage")});
    r.cls<TestPartner, TestUser>("TestPartner")
        .field<&TestPartner::CompanyName>("CompanyName", {{"JSON", "companyName"}});
  });
}

QJsonObject parse(const char* text) { return QJsonDocument::fromJson(text).object(); }

class RestObjectTest : public testing::Test {
 protected:
  void SetUp() override { registerRecords(); }
};

TEST_F(RestObjectTest, WritesEveryMappedPropertyUnderItsKey) {
  TestPartner partner;
  partner.Id = "p1";
  partner.Active = false;
  partner.CreatedDate = 1'400'000'000'123;
  partner.Dpi = 300;
  partner.Width = 3;
  partner.ProductId = "x";
  partner.Note = "private";
  partner.CompanyName = "Lab";
  const QJsonObject json = partner.ToJSON();
  EXPECT_EQ(json, parse(R"({"id":"p1","active":false,"createdDate":1400000000123,"dpi":300,
      "width":3.0,"productInfo":"x","companyName":"Lab",
      "profileImage":{"base64":"","fileName":""}})"));
}

TEST_F(RestObjectTest, AMissingNestedRecordCannotBeWritten) {
  TestUser user;
  user.ProfileImage = nullptr;
  EXPECT_THROW(user.ToJSON(), FException);
}

struct ReadCase {
  const char* name;
  const char* json;
  std::string id;
  bool active;
  int64_t created;
  int32_t dpi;
  std::string productId;
  std::string company;
  std::string fileName;
};

// Cases print by name in test output.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class RestObjectReads : public RestObjectTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(RestObjectReads, FillsByPropertyNameWithoutCase) {
  const ReadCase& c = GetParam();
  TestPartner partner;
  partner.Note = "kept";
  auto image = partner.ProfileImage;
  partner.FromJSON(parse(c.json));
  EXPECT_EQ(partner.Id, c.id);
  EXPECT_EQ(partner.Active, c.active);
  EXPECT_EQ(partner.CreatedDate, c.created);
  EXPECT_EQ(partner.Dpi, c.dpi);
  EXPECT_EQ(partner.ProductId, c.productId);
  EXPECT_EQ(partner.CompanyName, c.company);
  ASSERT_NE(partner.ProfileImage, nullptr);
  EXPECT_EQ(partner.ProfileImage->FileName, c.fileName);
  EXPECT_EQ(partner.Note, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Objects, RestObjectReads,
    testing::Values(ReadCase{"Empty", "{}", "", true, 0, 0, "", "", ""},
                    ReadCase{"AnyCase", R"({"ID":"a","ACTIVE":false,"CreatedDate":1400000000123})",
                             "a", false, 1'400'000'000'123, 0, "", "", ""},
                    ReadCase{"ReadFromTheNameNotTheKey", R"({"productInfo":"w","productId":"r"})",
                             "", true, 0, 0, "r", "", ""},
                    ReadCase{"WrittenKeyAloneReadsNothing", R"({"productInfo":"w"})", "", true, 0,
                             0, "", "", ""},
                    ReadCase{"InheritedAndOwn", R"({"id":"b","companyname":"Lab"})", "b", true, 0,
                             0, "", "Lab", ""},
                    ReadCase{"NullsGiveZeros", R"({"id":null,"active":null,"dpi":null})", "", false,
                             0, 0, "", "", ""},
                    ReadCase{"UnmappedAndUnknownKeysIgnored", R"({"note":"x","other":1})", "", true,
                             0, 0, "", "", ""},
                    ReadCase{"Nested", R"({"profileimage":{"FILENAME":"f.png"}})", "", true, 0, 0,
                             "", "", "f.png"},
                    ReadCase{"NestedNullKeepsTheRecord", R"({"profileImage":null,"id":"c"})", "c",
                             true, 0, 0, "", "", ""},
                    ReadCase{"NestedNonObjectKeepsTheRecord", R"({"profileImage":[1],"dpi":72})",
                             "", true, 0, 72, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestObjectTest, AnIntegerFieldTakesOnlyAWholeNumberItCanHold) {
  struct Case {
    const char* json;
    bool read;
    int32_t dpi;
    int64_t created;
  } cases[] = {
      {R"({"dpi":300})", true, 300, 0},
      {R"({"dpi":-300})", true, -300, 0},
      {R"({"dpi":300.0})", true, 300, 0},
      {R"({"dpi":2147483647,"createdDate":-2147483649})", true, 2147483647, -2147483649},
      {R"({"dpi":-2147483648})", true, INT32_MIN, 0},
      {R"({"createdDate":4294967596})", true, 0, 4294967596},
      {R"({"dpi":4294967596})", false, 0, 0},
      {R"({"dpi":2147483648})", false, 0, 0},
      {R"({"dpi":300.5})", false, 0, 0},
      {R"({"dpi":1e300})", false, 0, 0},
      {R"({"createdDate":1e300})", false, 0, 0},
      {R"({"createdDate":0.5})", false, 0, 0},
      {R"({"dpi":" 300 "})", true, 300, 0},
      {R"({"dpi":"300.0","createdDate":"4294967596"})", true, 300, 4294967596},
      {R"({"dpi":"4294967596"})", false, 0, 0},
      {R"({"dpi":"300.5"})", false, 0, 0},
      {R"({"dpi":"1e300"})", false, 0, 0},
      {R"({"createdDate":"1e300"})", false, 0, 0},
      {R"({"dpi":"three"})", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TestUser user;
    if (!c.read) {
      EXPECT_THROW(user.FromJSON(parse(c.json)), FException);
      continue;
    }
    user.FromJSON(parse(c.json));
    EXPECT_EQ(user.Dpi, c.dpi);
    EXPECT_EQ(user.CreatedDate, c.created);
  }
}

TEST_F(RestObjectTest, ANestedObjectMakesAFreshRecord) {
  TestUser user;
  auto before = user.ProfileImage;
  before->Base64 = "old";
  user.FromJSON(parse(R"({"profileImage":{"fileName":"n"}})"));
  ASSERT_NE(user.ProfileImage, before);
  EXPECT_EQ(user.ProfileImage->Base64, "");
  EXPECT_EQ(user.ProfileImage->FileName, "n");
}

TEST_F(RestObjectTest, ARecordWrittenAndReadBackLosesOnlyWhatItReadsElsewhere) {
  TestUser user;
  user.Id = "u";
  user.ProductId = "pid";
  user.Width = 2.5;
  TestUser copy;
  copy.FromJSON(user.ToJSON());
  EXPECT_EQ(copy.Id, "u");
  EXPECT_EQ(copy.Width, 2.5);
  EXPECT_EQ(copy.ProductId, "");
}

}  // namespace
