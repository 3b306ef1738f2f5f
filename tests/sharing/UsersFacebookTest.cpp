// The accounts model over a scripted data access: which accounts a post goes to, what a
// refresh keeps of the user's choices, and the picture size it posts.

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "FakeFacebookDataAccess.h"
#include "sharing/UsersFacebook.h"

namespace {

using Account = FakeFacebookDataAccess::Account;

// Exercises the accounts model over a fake data access that records the posts it gets and answers
// listings from a script. load() sets the listing and initialises the model, tests untick records
// through account() and page(), and Post or Refresh is then judged by what the fake recorded or by
// the model's new records. Refresh replaces the records, so a test must look them up again
// afterwards to see the current choices.
class UsersFacebookTest : public testing::Test {
 protected:
  void load(std::vector<Account> listing) {
    mData->Listing = std::move(listing);
    mModel.Initialize();
  }
  std::shared_ptr<RoUserSocial> account(const std::string& id) const {
    for (const auto& a : mModel.Accounts) {
      if (a->Id == id) return a;
    }
    ADD_FAILURE() << "no account " << id;
    // Returns an empty record after noting the failure, so callers can use the result without a
    // null check and the test goes on to report the rest.
    return std::make_shared<RoUserSocial>();
  }
  std::shared_ptr<RoUserSocialPage> page(const std::string& accountId,
                                         const std::string& pageId) const {
    for (const auto& p : account(accountId)->Pages) {
      if (p->Id == pageId) return p;
    }
    ADD_FAILURE() << "no page " << accountId << "/" << pageId;
    return std::make_shared<RoUserSocialPage>();
  }
  static plat::PicturePtr picture(int width, int height) {
    plat::PicturePtr p = plat::Picture::Create(width, height);
    p->Image().fill(Qt::blue);
    return p;
  }

  std::shared_ptr<FakeFacebookDataAccess> mData = std::make_shared<FakeFacebookDataAccess>();
  // Must stay below mData. Members are initialised in the order of declaration, and the model
  // takes its data access from that pointer.
  UsersFacebook mModel{"user-7", mData};
};

// ---- which accounts a post goes to

struct ChoiceCase {
  const char* name;
  std::vector<std::string> unchosen;  // "a1" for an account, "a1/p1" for a page
  std::vector<std::string> posted;    // the ids of the accounts sent, in order
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class PostChoice : public UsersFacebookTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(PostChoice, SendsEachAccountWithSomethingChosenOnce) {
  load({{"a1", "u1", "Ann", {{"p1", "Studio"}, {"p2", "Shop"}}},
        {"a2", "u2", "Bob", {}},
        {"a3", "u3", "Cy", {{"p3", "Weddings"}}}});
  for (const std::string& target : GetParam().unchosen) {
    // Splits "a1/p1" into account a1 and page p1; a target without a slash is the account itself.
    // Unticking an account this way leaves its pages ticked, which the cases below rely on.
    const size_t slash = target.find('/');
    if (slash == std::string::npos) {
      account(target)->DeselectItem();
    } else {
      page(target.substr(0, slash), target.substr(slash + 1))->DeselectItem();
    }
  }
  // One blank result is enough, since only the number that Post hands back is checked.
  mData->PostReply = {std::make_shared<RoSocialShareResult>()};

  // Asked before posting, because this answer and what Post really sends have to agree for the
  // same choices.
  const bool targets = mModel.HasShareTargets();
  const auto results = mModel.Post("Hello", picture(40, 30));

  EXPECT_EQ(targets, !GetParam().posted.empty());
  if (GetParam().posted.empty()) {
    EXPECT_TRUE(mData->Posts.empty()) << "nothing chosen sends nothing";
    EXPECT_TRUE(results.empty());
    // Leaves before the checks below, which would have no recorded post to read.
    return;
  }
  ASSERT_EQ(mData->Posts.size(), 1u) << "one request for all accounts";
  std::vector<std::string> posted;
  for (const auto& a : mData->Posts[0].accounts) posted.push_back(a->Id);
  EXPECT_EQ(posted, GetParam().posted);
  EXPECT_EQ(mData->Posts[0].fileName, "image.jpg");
  EXPECT_EQ(mData->Posts[0].comment, "Hello");
  EXPECT_EQ(results.size(), 1u);
}

// In AccountOnlyThroughAPage a1 and p1 are unticked but p2 is not, so a1 is still sent; with p2
// unticked as well it drops out. The names double as test names through the function at the end,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, PostChoice,
    testing::Values(
        ChoiceCase{"FreshlyLoadedGoesEverywhere", {}, {"a1", "a2", "a3"}},
        ChoiceCase{"AccountOnlyThroughAPage", {"a1", "a1/p1"}, {"a1", "a2", "a3"}},
        ChoiceCase{"AccountWithNothingChosenLeftOut", {"a1", "a1/p1", "a1/p2", "a3"}, {"a2", "a3"}},
        ChoiceCase{"OnlyAPageOfTheLast", {"a1", "a1/p1", "a1/p2", "a2", "a3"}, {"a3"}},
        ChoiceCase{"NothingChosen", {"a1", "a1/p1", "a1/p2", "a2", "a3", "a3/p3"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsersFacebookTest, WithoutAccountsThereIsNothingToShare) {
  load({});
  EXPECT_FALSE(mModel.HasShareTargets());
  EXPECT_TRUE(mModel.Post("Hello", picture(40, 30)).empty());
  EXPECT_TRUE(mData->Posts.empty());
  // The user id given to the model's constructor is passed on, and the list is asked for exactly
  // once, even with no accounts in it.
  EXPECT_EQ(mData->ListedUsers, std::vector<std::string>{"user-7"});
}

// ---- refresh

TEST_F(UsersFacebookTest, RefreshKeepsChoicesAndChoosesOnlyWhatIsNew) {
  load({{"a1", "u1", "Ann", {{"p1", "Studio"}, {"p2", "Shop"}}}, {"a2", "u2", "Bob", {}}});
  account("a1")->DeselectItem();
  page("a1", "p2")->DeselectItem();
  // Holding the old record keeps its memory in use. Otherwise a new record could land at the same
  // address and look like the old one.
  const auto before = account("a1");

  // Meanwhile the user connected a third account, a new page of the first, and the second
  // account now also manages the page unticked under the first.
  mData->Listing = {{"a1", "u1", "Ann", {{"p1", "Studio"}, {"p2", "Shop"}, {"p4", "New"}}},
                    {"a2", "u2", "Bob", {{"p2", "Shop"}}},
                    {"a3", "u3", "Cy", {}}};
  mModel.Refresh();

  EXPECT_NE(account("a1"), before) << "the records are the service's new ones";
  // Choices are kept per account and page together: p2 stays unticked under a1, yet is new under
  // a2 and so ticked. A new page such as p4 is ticked even though its account is not.
  const std::map<std::string, bool> expected{{"a1", false},   {"a1/p1", true}, {"a1/p2", false},
                                             {"a1/p4", true}, {"a2", true},    {"a2/p2", true},
                                             {"a3", true}};
  std::map<std::string, bool> chosen;
  for (const auto& a : mModel.Accounts) {
    chosen[a->Id] = a->IsItemSelected();
    for (const auto& p : a->Pages) chosen[a->Id + "/" + p->Id] = p->IsItemSelected();
  }
  // Comparing whole maps also catches a record that is missing or one too many, which single
  // lookups would not.
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(mData->Listings, 2);
}

TEST_F(UsersFacebookTest, AnAccountThatLeftAndCameBackIsChosenAgainOnlyIfItWasChosen) {
  load({{"a1", "u1", "Ann", {}}, {"a2", "u2", "Bob", {}}});
  account("a2")->DeselectItem();
  mData->Listing = {{"a1", "u1", "Ann", {}}};
  // This refresh drops a2 together with its unticked state; the next one compares only with the
  // list left here.
  mModel.Refresh();
  ASSERT_EQ(mModel.Accounts.size(), 1u);
  // Gone from the list, so its choice is gone too: when it comes back it is new.
  mData->Listing = {{"a1", "u1", "Ann", {}}, {"a2", "u2", "Bob", {}}};
  mModel.Refresh();
  EXPECT_TRUE(account("a2")->IsItemSelected());
}

// ---- picture size

struct SizeCase {
  const char* name;
  bool constrain;
  int width, height;
  int postedWidth, postedHeight;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PostedSize : public UsersFacebookTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(PostedSize, ScalesDownOnlyWhenConstrained) {
  const SizeCase& c = GetParam();
  load({{"a1", "u1", "Ann", {}}});
  // Set after loading and before posting: the picture is scaled as part of Post, so the setting
  // counts at that moment.
  mModel.ConstrainImage = c.constrain;
  mModel.Post("", picture(c.width, c.height));
  // Stops the test when nothing was sent, because the lines below read the first recorded post.
  ASSERT_EQ(mData->Posts.size(), 1u);
  ASSERT_NE(mData->Posts[0].picture, nullptr);
  EXPECT_EQ(mData->Posts[0].picture->Width(), c.postedWidth);
  EXPECT_EQ(mData->Posts[0].picture->Height(), c.postedHeight);
}

// When constrained, the longer side is brought down to 960 and the other follows in proportion:
// 1920 by 1080 is halved to 960 by 540, and 1000 by 2000 is multiplied by 0.48 to 480 by 960. At
// 800 by 600 both sides are already below the limit, so the size stays.
INSTANTIATE_TEST_SUITE_P(Sizes, PostedSize,
                         testing::Values(SizeCase{"WideByDefaultUnchanged", false, 1920, 1080, 1920,
                                                  1080},
                                         SizeCase{"WideConstrained", true, 1920, 1080, 960, 540},
                                         SizeCase{"TallConstrained", true, 1000, 2000, 480, 960},
                                         SizeCase{"SmallNeverEnlarged", true, 800, 600, 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
