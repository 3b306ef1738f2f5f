#pragma once
// The accounts model of one share: the signed-in user's connected social accounts with
// their pages, which of them are chosen as targets, and the post of one picture with its
// comment to the chosen ones in one request.
//
// A listing holds at most IFacebookDataAccess::kMaxAccounts accounts with kMaxPages pages
// each; ListCut tells when the service had more. Every account and page that is new to the
// list starts chosen. Refresh fetches the list
// again but keeps what the user chose for the accounts and pages it already showed (matched
// by account id, and by account and page id for a page).
//
// Threads: the main thread loads and changes the list; Post runs on the post worker's
// thread once the popup that changed the list has closed, so nothing changes the model
// while it posts. No lock.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "sharing/IFacebookDataAccess.h"
#include "webservice/RoSocialShareResult.h"
#include "webservice/RoUserSocial.h"

class UsersFacebook {
 public:
  static constexpr const char* kPostFileName = "image.jpg";
  static constexpr int kDefaultMaxImageSide = 960;

  // Loads nothing yet.
  UsersFacebook(std::string userId, IFacebookDataAccessPtr facebookData);

  // Accounts becomes the list the service gives now.
  void Initialize();
  // Empties Accounts in place, then fetches the list again; choices carry over (see above).
  void Refresh();
  IFacebookDataAccess::Accounts GetAccounts();
  bool HasAccounts();
  // Opens the service's connect page for the user in the browser.
  void AuthorizeNewAccount();
  bool IsSocialIdValid(const std::string& socialId);
  void CheckForAuthorizedAccounts() {}

  // Whether at least one account or page is chosen; exactly when Post makes a request.
  bool HasShareTargets() const;
  // Posts the picture (constrained first when ConstrainImage is on) with the comment to the
  // chosen accounts and pages as "image.jpg". Empty without a request when nothing is
  // chosen, and empty when the post failed.
  IFacebookDataAccess::Results Post(const std::string& comment, plat::PicturePtr picture);

  IFacebookDataAccess::Accounts Accounts;  // in the service's order, each with its pages
  // Asked before each account of a listing is fetched; true stops the listing there.
  std::function<bool()> StopListing;
  bool ListCut = false;  // the latest listing left accounts or pages out
  bool ConstrainImage = false;
  IFacebookDataAccessPtr FacebookData;
  int MaxImageHeight = kDefaultMaxImageSide;
  int MaxImageWidth = kDefaultMaxImageSide;
  std::string UserId;

 private:
  // The accounts that take part in a post: chosen themselves or with a chosen page.
  IFacebookDataAccess::Accounts accountsToPost() const;
};

using UsersFacebookPtr = std::shared_ptr<UsersFacebook>;
