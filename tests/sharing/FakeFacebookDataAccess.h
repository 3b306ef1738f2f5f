#pragma once
// A social data access without the web service: it lists the accounts and pages scripted in
// Listing (fresh records on every call, as the service gives them), records what it was
// asked, and answers the post with PostReply.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Picture.h"
#include "sharing/IFacebookDataAccess.h"

class FakeFacebookDataAccess : public IFacebookDataAccess {
 public:
  struct Page {
    std::string Id;
    std::string Name;
  };
  struct Account {
    std::string Id;
    std::string ProviderUserId;
    std::string DisplayName;
    std::vector<Page> Pages;
    bool WithAvatar = false;  // a 50 x 50 grey avatar
  };
  struct SharePost {
    Accounts accounts;
    std::string comment;
    std::string fileName;
    plat::PicturePtr picture;
  };

  // ---- script
  std::vector<Account> Listing;
  bool CutListing = false;  // reports the listing as cut
  bool HasAccountsAnswer = true;
  bool AuthorizedAnswer = true;
  Results PostReply;
  // Runs inside every account listing, before it returns (to throw, or to look at the
  // window while the load waits).
  std::function<void()> DuringListing;

  // ---- record
  int Listings = 0;
  std::vector<std::string> AuthorizedUsers;
  std::vector<std::string> ListedUsers;
  std::vector<SharePost> Posts;
  std::thread::id PostThread;  // of the latest post

  void AuthorizeNewAccount(const std::string& userId) override {
    AuthorizedUsers.push_back(userId);
  }
  bool DoesUserHaveAccounts(const std::string&) override { return HasAccountsAnswer; }
  plat::PicturePtr GetFacebookAvatar(const std::string&) override { return avatar(); }
  Pages GetPagesForSocialAccount(const std::string& socialId) override {
    for (const Account& account : Listing) {
      if (account.Id == socialId) return pagesOf(account);
    }
    return {};
  }
  using IFacebookDataAccess::GetUsersFacebookAccounts;
  Accounts GetUsersFacebookAccounts(const std::string& userId,
                                    IFacebookDataAccess::Listing& listing) override {
    ++Listings;
    ListedUsers.push_back(userId);
    if (DuringListing) DuringListing();
    Accounts accounts;
    listing.Cut = CutListing;
    for (const Account& spec : Listing) {
      if (listing.Stop && listing.Stop()) {
        listing.Cut = true;
        break;
      }
      auto account = std::make_shared<RoUserSocial>();
      account->Id = spec.Id;
      account->ProviderUserId = spec.ProviderUserId;
      account->DisplayName = spec.DisplayName;
      if (spec.WithAvatar) account->Avatar = avatar();
      account->Pages = pagesOf(spec);
      accounts.push_back(std::move(account));
    }
    return accounts;
  }
  bool IsSocialAccountAuthorized(const std::string&) override { return AuthorizedAnswer; }
  Results ShareOnFacebookJson(const Accounts& accounts, const std::string& comment,
                              const std::string& fileName,
                              const plat::PicturePtr& picture) override {
    Posts.push_back({accounts, comment, fileName, picture});
    PostThread = std::this_thread::get_id();
    return PostReply;
  }

 private:
  static plat::PicturePtr avatar() {
    plat::PicturePtr picture = plat::Picture::Create(50, 50);
    picture->Image().fill(Qt::gray);
    return picture;
  }
  static Pages pagesOf(const Account& account) {
    Pages pages;
    for (const Page& spec : account.Pages) {
      auto page = std::make_shared<RoUserSocialPage>();
      page->Id = spec.Id;
      page->Name = spec.Name;
      page->ParentSocialAccount = account.Id;
      pages.push_back(std::move(page));
    }
    return pages;
  }
};
