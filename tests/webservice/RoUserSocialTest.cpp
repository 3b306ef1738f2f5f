// An account record built from one item of the service's account list: what it takes in,
// what it leaves at its default, and the provider secrets it never takes in.

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "toolkit/ISelectable.h"
#include "webservice/RoUserSocial.h"

namespace {

QJsonObject parse(const char* text) {
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return json.object();
}

TEST(RoUserSocialItem, TakesTheAccountsKeysButNeverTheProvidersSecrets) {
  const RoUserSocial account(parse(R"({"id":"a1","userId":"k1","socialEmail":"ann@example.com",
      "providerType":"FACEBOOK","providerUserId":"u1","accessToken":"acc-secret",
      "displayName":"Ann","profileUrl":"https://fb/ann","imageUrl":"https://fb/a.jpg",
      "secret":"sec-secret","refreshToken":"ref-secret","createDate":1400000000123,
      "expireTime":1400000000456,"rank":3})"));
  EXPECT_EQ(account.Id, "a1");
  EXPECT_EQ(account.UserId, "k1");
  EXPECT_EQ(account.SocialEmail, "ann@example.com");
  EXPECT_EQ(account.ProviderType, "FACEBOOK");
  EXPECT_EQ(account.ProviderUserId, "u1");
  EXPECT_EQ(account.DisplayName, "Ann");
  EXPECT_EQ(account.ProfileUrl, "https://fb/ann");
  EXPECT_EQ(account.ImageUrl, "https://fb/a.jpg");
  EXPECT_EQ(account.CreateDate, 1'400'000'000'123);
  EXPECT_EQ(account.ExpireTime, 1'400'000'000'456);
  EXPECT_EQ(account.Rank, 3);
  EXPECT_TRUE(account.IsTargetForSharing) << "a new record starts chosen";
  EXPECT_EQ(account.Avatar, nullptr);
  EXPECT_TRUE(account.Pages.empty());

  const std::string written =
      QJsonDocument(account.ToJSON()).toJson(QJsonDocument::Compact).toStdString();
  // Looks for the secret values and not for their keys, so a secret written under any other name
  // would be found too.
  for (const char* secret : {"acc-secret", "sec-secret", "ref-secret"}) {
    EXPECT_EQ(written.find(secret), std::string::npos) << written;
  }
}

// A null and a missing key end alike: displayName and createDate are null, rank and providerUserId
// are absent, and all of them read as empty or 0.
TEST(RoUserSocialItem, MissingAndNullKeysLeaveTheDefaults) {
  const RoUserSocial account(parse(R"({"id":"a1","displayName":null,"createDate":null})"));
  EXPECT_EQ(account.Id, "a1");
  EXPECT_EQ(account.DisplayName, "");
  EXPECT_EQ(account.CreateDate, 0);
  EXPECT_EQ(account.Rank, 0);
  EXPECT_EQ(account.ProviderUserId, "");
}

// Numbers become text and text becomes a number. The 13-digit id is beyond 32 bits and must keep
// all its digits, not turn into exponent form.
TEST(RoUserSocialItem, ValuesOfAnotherJsonTypeConvertTheReadersWay) {
  const RoUserSocial account(parse(R"({"id":42,"rank":"7","providerUserId":1234567890123})"));
  EXPECT_EQ(account.Id, "42");
  EXPECT_EQ(account.Rank, 7);
  EXPECT_EQ(account.ProviderUserId, "1234567890123");
}

// What the rows and the status window read: names, the account a page belongs to, the
// choice switched through the selection interface, and no picture handed out by either.
TEST(RoUserSocialItem, RowsReadNamesOwnersAndTheChoice) {
  RoUserSocial account(parse(R"({"id":"a1","displayName":"Ann","providerUserId":"u1"})"));
  // With a picture in place, the null from GetImage further down can't be put down to a missing
  // avatar.
  account.Avatar = plat::Picture::Create(4, 4);
  auto page = std::make_shared<RoUserSocialPage>();
  page->FromJSON(parse(R"({"id":"p1","name":"Studio"})"));
  // Set by hand because reading a page does not fill in its owner. The GetPrimaryAccount
  // comparison below depends on it.
  page->ParentSocialAccount = account.Id;
  account.Pages = {page};

  EXPECT_EQ(account.GetName(), "Ann");
  EXPECT_EQ(page->GetName(), "Studio");
  EXPECT_EQ(page->GetPrimaryAccount(), account.GetPrimaryAccount());
  EXPECT_EQ(account.GetImage(), nullptr) << "the rows read Avatar itself";
  EXPECT_EQ(page->GetImage(), nullptr);

  // Goes through the interface, as a selection list would, and shows that it switches the same
  // flag the share target is built from.
  ISelectable& row = *page;
  row.DeselectItem();
  EXPECT_FALSE(row.IsItemSelected());
  // With its only page deselected, the account contributes just its own provider id, which is
  // there because a new account starts chosen.
  EXPECT_EQ(account.GetShareTarget(), "u1");
  row.SelectItem();
  EXPECT_TRUE(page->IsTargetForSharing);
  // Selecting the page again puts its id back in front, so the target is worked out from the
  // current choice at each call.
  EXPECT_EQ(account.GetShareTarget(), "p1,u1") << "the account's own id comes last";
}

}  // namespace
