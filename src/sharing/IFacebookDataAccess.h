#pragma once
// The one way the sharing model reaches the outside: the user's connected social accounts
// with their pages, connecting a further account, the authorisation check, profile pictures
// and the photo post. Everything goes through the maker's web service, never to the social
// network itself. Tests put a fake behind it.
//
// Threads: the listings, avatars and the connect page on the main thread, the photo post on
// the post worker's thread; an implementation keeps no state between calls.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "webservice/RoSocialShareResult.h"
#include "webservice/RoUserSocial.h"
#include "webservice/RoUserSocialPage.h"

class IFacebookDataAccess {
 public:
  using Accounts = std::vector<std::shared_ptr<RoUserSocial>>;
  using Pages = std::vector<std::shared_ptr<RoUserSocialPage>>;
  using Results = std::vector<std::shared_ptr<RoSocialShareResult>>;

  // The most accounts listed, and pages listed per account: a service that lists more
  // would hold the window for two requests an account. A longer list is cut and says so.
  static constexpr size_t kMaxAccounts = 25;
  static constexpr size_t kMaxPages = 50;

  // How one account listing goes: Stop is asked before each account's avatar and pages
  // are fetched, and true ends the listing with the accounts read so far; Cut tells
  // afterwards whether accounts or pages were left out (by the caps or by Stop).
  struct Listing {
    std::function<bool()> Stop;
    bool Cut = false;
  };

  virtual ~IFacebookDataAccess() = default;

  // Opens the service's connect page for the user in the browser; waits for nothing.
  virtual void AuthorizeNewAccount(const std::string& userId) = 0;
  // Whether the user has connected accounts; raises when the service answers neither.
  virtual bool DoesUserHaveAccounts(const std::string& userId) = 0;
  // The picture at the address reduced to the side a row shows, or null when it could not
  // be fetched or read.
  virtual plat::PicturePtr GetFacebookAvatar(const std::string& address) = 0;
  // The account's pages, each naming the account; the pages read before a failure; at
  // most kMaxPages.
  virtual Pages GetPagesForSocialAccount(const std::string& socialId) = 0;
  // The user's accounts with avatars and pages; the accounts read before a failure; at
  // most kMaxAccounts, each with at most kMaxPages pages.
  virtual Accounts GetUsersFacebookAccounts(const std::string& userId, Listing& listing) = 0;
  Accounts GetUsersFacebookAccounts(const std::string& userId) {
    Listing listing;
    return GetUsersFacebookAccounts(userId, listing);
  }
  // False also when the check itself failed.
  virtual bool IsSocialAccountAuthorized(const std::string& socialId) = 0;
  // Posts the picture with the comment to the chosen targets of the accounts in one
  // request: the per-target results in the reply's order, empty when the post failed.
  virtual Results ShareOnFacebookJson(const Accounts& accounts, const std::string& comment,
                                      const std::string& fileName,
                                      const plat::PicturePtr& picture) = 0;
};

using IFacebookDataAccessPtr = std::shared_ptr<IFacebookDataAccess>;
