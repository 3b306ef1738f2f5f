#include <gtest/gtest.h>

#include <QJsonObject>
#include <string>
#include <vector>

#include "FakeWebService.h"
#include "home/TargetedAd.h"
#include "webservice/RoCampaign.h"

namespace {

constexpr const char* kUser = "5f1c2a9e-0b7d-4c38-9a61-2e4f8d3b7c10";
constexpr const char* kHome = "https://home.example.com";
constexpr const char* kPictureUrl = "https://pictures.example.com/spring.jpg";
constexpr const char* kLinkUrl = "https://www.example.com/spring";
constexpr const char* kOrderUrl = "https://shop.example.com/order?user={userId}&code={promoCode}";

QJsonObject campaignJson(const char* imageUrl, const char* linkUrl, const char* orderUrl) {
  // Member names in the service's own case, which the record matches without case.
  return QJsonObject{{"imageURL", imageUrl},   {"linkUrl", linkUrl},    {"ORDERURL", orderUrl},
                     {"orderPromo", "SPRING"}, {"name", "Spring sale"}, {"startDate", 1700000000}};
}

}  // namespace

// The fields the home view reads and the dates, whatever the case of the service's names.
TEST(RoCampaign, FromJsonMatchesNamesWithoutCase) {
  RoCampaign campaign;
  campaign.FromJSON(campaignJson(kPictureUrl, kLinkUrl, kOrderUrl));
  EXPECT_EQ(campaign.ImageUrl, kPictureUrl);
  EXPECT_EQ(campaign.LinkUrl, kLinkUrl);
  EXPECT_EQ(campaign.OrderUrl, kOrderUrl);
  EXPECT_EQ(campaign.OrderPromo, "SPRING");
  EXPECT_EQ(campaign.Name, "Spring sale");
  EXPECT_EQ(campaign.StartDate, 1700000000);
  EXPECT_EQ(campaign.EndDate, 0);
  EXPECT_EQ(campaign.BodyText, "");
}

// ---- which answers of the service replace the stored picture and link

namespace {

struct FetchCase {
  const char* name;
  std::string userId;
  bool online;
  bool hasCampaign;
  const char* imageUrl;
  const char* linkUrl;
  const char* orderUrl;
  bool downloads;  // the picture's address answers with a picture
  // expected
  bool askedForAd;
  bool triedDownload;
  bool replaced;
  std::string link;
};

void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

class TargetedAdFetch : public ::testing::TestWithParam<FetchCase> {};

}  // namespace

TEST_P(TargetedAdFetch, ReplacesPictureAndLinkOnlyForAWholeSecureCampaign) {
  const FetchCase& c = GetParam();
  FakeWebService service;
  service.online = c.online;
  if (c.hasCampaign) service.campaign = campaignJson(c.imageUrl, c.linkUrl, c.orderUrl);
  auto picture = plat::Picture::Create(40, 30);
  if (c.downloads) service.picture = picture;

  const auto outcome = TargetedAd::Fetch(service, c.userId, kHome);

  EXPECT_EQ(service.AdsAskedFor(),
            c.askedForAd ? std::vector<std::string>{c.userId} : std::vector<std::string>{});
  EXPECT_EQ(service.Downloads(),
            c.triedDownload ? std::vector<std::string>{c.imageUrl} : std::vector<std::string>{});
  ASSERT_EQ(outcome.has_value(), c.replaced);
  if (!outcome) return;
  EXPECT_EQ(outcome->Picture, picture);
  EXPECT_EQ(outcome->Link, c.link);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TargetedAdFetch,
    ::testing::Values(
        FetchCase{"SignedInGetsTheOrderPage", kUser, true, true, kPictureUrl, kLinkUrl, kOrderUrl,
                  true, true, true, true,
                  std::string("https://shop.example.com/order?user=") + kUser + "&code=SPRING"},
        FetchCase{"SignedOutIsNotAsked", TargetedAd::kEmptyUserId, true, true, kPictureUrl,
                  kLinkUrl, kOrderUrl, true, false, false, false, ""},
        FetchCase{"NeverSignedInIsNotAsked", "", true, true, kPictureUrl, kLinkUrl, kOrderUrl, true,
                  false, false, false, ""},
        FetchCase{"OfflineKeepsTheStored", kUser, false, true, kPictureUrl, kLinkUrl, kOrderUrl,
                  true, false, false, false, ""},
        FetchCase{"NoCampaignKeepsTheStored", kUser, true, false, kPictureUrl, kLinkUrl, kOrderUrl,
                  true, true, false, false, ""},
        FetchCase{"FailedDownloadKeepsTheStored", kUser, true, true, kPictureUrl, kLinkUrl,
                  kOrderUrl, false, true, true, false, ""},
        FetchCase{"PlainHttpPictureIsNotFetched", kUser, true, true,
                  "http://pictures.example.com/spring.jpg", kLinkUrl, kOrderUrl, true, true, false,
                  false, ""},
        FetchCase{"PictureWithoutHostIsNotFetched", kUser, true, true, "https:///spring.jpg",
                  kLinkUrl, kOrderUrl, true, true, false, false, ""},
        FetchCase{"PlainHttpOrderPageFallsToTheLink", kUser, true, true, kPictureUrl, kLinkUrl,
                  "http://shop.example.com/order?user={userId}", true, true, true, true, kLinkUrl},
        FetchCase{"NoSecureLinkFallsToTheHomePage", kUser, true, true, kPictureUrl,
                  "http://www.example.com/spring", "ftp://shop.example.com/{userId}", true, true,
                  true, true, kHome}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the link of a campaign

namespace {

struct LinkCase {
  const char* name;
  std::string orderUrl;
  std::string orderPromo;
  std::string linkUrl;
  std::string userId;
  std::string expected;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class TargetedAdLink : public ::testing::TestWithParam<LinkCase> {};

}  // namespace

TEST_P(TargetedAdLink, ChoosesOrderPageLinkOrHomePage) {
  const LinkCase& c = GetParam();
  RoCampaign campaign;
  campaign.OrderUrl = c.orderUrl;
  campaign.OrderPromo = c.orderPromo;
  campaign.LinkUrl = c.linkUrl;
  EXPECT_EQ(TargetedAd::ChooseLink(campaign, c.userId, kHome), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Campaigns, TargetedAdLink,
    ::testing::Values(
        LinkCase{"OnlyFirstUserIdIsFilled", "https://s.example.com/{userId}/{userId}?p={promoCode}",
                 "SPRING", kLinkUrl, kUser,
                 std::string("https://s.example.com/") + kUser + "/{userId}?p=SPRING"},
        LinkCase{"EmptyPromoRemovesThePlaceholder", "https://s.example.com/{userId}?p={promoCode}",
                 "", kLinkUrl, kUser, std::string("https://s.example.com/") + kUser + "?p="},
        LinkCase{"CapitalPlaceholdersAreFilled", "https://s.example.com/{USERID}?p={PromoCode}",
                 "SPRING", kLinkUrl, kUser,
                 std::string("https://s.example.com/") + kUser + "?p=SPRING"},
        LinkCase{"SignedOutGetsTheLink", "https://s.example.com/{userId}", "SPRING", kLinkUrl,
                 TargetedAd::kEmptyUserId, kLinkUrl},
        LinkCase{"SignedOutWithoutLinkGetsTheHomePage", "https://s.example.com/{userId}", "SPRING",
                 "", TargetedAd::kEmptyUserId, kHome},
        LinkCase{"NoOrderPageGetsTheLink", "", "SPRING", kLinkUrl, kUser, kLinkUrl},
        LinkCase{"PromoThatBreaksTheHostFallsToTheLink", "https://{promoCode}/order", "", kLinkUrl,
                 kUser, kLinkUrl},
        LinkCase{"ScriptLinkGetsTheHomePage", "", "", "javascript:alert(1)", kUser, kHome},
        LinkCase{"SchemeInCapitalsIsSecure", "", "", "HTTPS://www.example.com/x", kUser,
                 "HTTPS://www.example.com/x"}),
    [](const auto& info) { return std::string(info.param.name); });
