#pragma once
// The social data access over the web-service client. Listing the accounts makes one
// request for the list and two per account (avatar, pages), one after the other, for at
// most kMaxAccounts accounts; each waits the client's way, so the window keeps repainting
// and its timers run meanwhile. Each avatar is decoded straight to the size a row draws
// it at, so a huge profile picture costs no more than a small one.
//
// Errors of the listings, the authorisation check and the post are caught and logged as a
// leading text, two line ends and the error's message, and give the partial or empty
// result; the log never receives the picture, the caption, a token or a whole reply.
//
// Threads: any; no state.

#include <string>

#include "sharing/IFacebookDataAccess.h"

class FacebookRestDataAccess : public IFacebookDataAccess {
 public:
  // Used only in log lines.
  static std::string FacebookAuthCheckErr();
  static std::string FacebookShareErr();

  void AuthorizeNewAccount(const std::string& userId) override;
  bool DoesUserHaveAccounts(const std::string& userId) override;
  plat::PicturePtr GetFacebookAvatar(const std::string& address) override;
  Pages GetPagesForSocialAccount(const std::string& socialId) override;
  using IFacebookDataAccess::GetUsersFacebookAccounts;
  Accounts GetUsersFacebookAccounts(const std::string& userId, Listing& listing) override;
  bool IsSocialAccountAuthorized(const std::string& socialId) override;
  Results ShareOnFacebookJson(const Accounts& accounts, const std::string& comment,
                              const std::string& fileName,
                              const plat::PicturePtr& picture) override;

 private:
  // The account's pages; cut becomes true when the service listed more than the cap.
  static Pages pagesOf(const std::string& socialId, bool& cut);
};
