#pragma once
// The one way the sharing model reaches the outside: the user's connected social accounts
// with their pages, connecting a further account, the authorisation check, profile pictures
// and the photo post. Everything goes through the maker's web service, never to the social
// network itself. Tests put a fake behind it.
//
// Threads: the listings, avatars and the connect page on the main thread, the photo post on
// the post worker's thread; an implementation keeps no state between calls.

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

  virtual ~IFacebookDataAccess() = default;

  // Opens the service's connect page for the user in the browser; waits for nothing.
  virtual void AuthorizeNewAccount(const std::string& userId) = 0;
  // Whether the user has connected accounts; raises when the service answers neither.
  virtual bool DoesUserHaveAccounts(const std::string& userId) = 0;
  // The picture at the address, or null when it could not be fetched or read.
  virtual plat::PicturePtr GetFacebookAvatar(const std::string& address) = 0;
  // The account's pages, each naming the account; the pages read before a failure.
  virtual Pages GetPagesForSocialAccount(const std::string& socialId) = 0;
  // The user's accounts with avatars and pages; the accounts read before a failure.
  virtual Accounts GetUsersFacebookAccounts(const std::string& userId) = 0;
  // False also when the check itself failed.
  virtual bool IsSocialAccountAuthorized(const std::string& socialId) = 0;
  // Posts the picture with the comment to the chosen targets of the accounts in one
  // request: the per-target results in the reply's order, empty when the post failed.
  virtual Results ShareOnFacebookJson(const Accounts& accounts, const std::string& comment,
                                      const std::string& fileName,
                                      const plat::PicturePtr& picture) = 0;
};

using IFacebookDataAccessPtr = std::shared_ptr<IFacebookDataAccess>;
