#include "sharing/UsersFacebook.h"

#include <map>
#include <utility>

#include "foundation/Extensions.h"

namespace {

// What the user chose, by account id and by (account id, page id).
struct Choices {
  std::map<std::string, bool> accounts;
  std::map<std::pair<std::string, std::string>, bool> pages;
};

Choices choicesOf(const IFacebookDataAccess::Accounts& accounts) {
  Choices choices;
  for (const auto& account : accounts) {
    if (!account) continue;
    choices.accounts.emplace(account->Id, account->IsTargetForSharing);
    for (const auto& page : account->Pages) {
      if (page) choices.pages.emplace(std::pair(account->Id, page->Id), page->IsTargetForSharing);
    }
  }
  return choices;
}

void applyChoices(const Choices& choices, const IFacebookDataAccess::Accounts& accounts) {
  for (const auto& account : accounts) {
    if (!account) continue;
    if (auto known = choices.accounts.find(account->Id); known != choices.accounts.end()) {
      account->IsTargetForSharing = known->second;
    }
    for (const auto& page : account->Pages) {
      if (!page) continue;
      auto known = choices.pages.find(std::pair(account->Id, page->Id));
      if (known != choices.pages.end()) page->IsTargetForSharing = known->second;
    }
  }
}

bool hasChosenPage(const RoUserSocial& account) {
  for (const auto& page : account.Pages) {
    if (page && page->IsTargetForSharing) return true;
  }
  return false;
}

}  // namespace

UsersFacebook::UsersFacebook(std::string userId, IFacebookDataAccessPtr facebookData)
    : FacebookData(std::move(facebookData)), UserId(std::move(userId)) {}

void UsersFacebook::Initialize() { Accounts = GetAccounts(); }

void UsersFacebook::Refresh() {
  const Choices choices = choicesOf(Accounts);
  Accounts.clear();
  IFacebookDataAccess::Accounts fresh = GetAccounts();
  applyChoices(choices, fresh);
  Accounts = std::move(fresh);
}

IFacebookDataAccess::Accounts UsersFacebook::GetAccounts() {
  IFacebookDataAccess::Listing listing;
  listing.Stop = StopListing;
  IFacebookDataAccess::Accounts accounts = FacebookData->GetUsersFacebookAccounts(UserId, listing);
  ListCut = listing.Cut;
  return accounts;
}

bool UsersFacebook::HasAccounts() { return FacebookData->DoesUserHaveAccounts(UserId); }

void UsersFacebook::AuthorizeNewAccount() { FacebookData->AuthorizeNewAccount(UserId); }

bool UsersFacebook::IsSocialIdValid(const std::string& socialId) {
  return FacebookData->IsSocialAccountAuthorized(socialId);
}

bool UsersFacebook::HasShareTargets() const { return !accountsToPost().empty(); }

IFacebookDataAccess::Accounts UsersFacebook::accountsToPost() const {
  IFacebookDataAccess::Accounts chosen;
  for (const auto& account : Accounts) {
    if (account && (account->IsTargetForSharing || hasChosenPage(*account))) {
      chosen.push_back(account);
    }
  }
  return chosen;
}

IFacebookDataAccess::Results UsersFacebook::Post(const std::string& comment,
                                                 plat::PicturePtr picture) {
  const IFacebookDataAccess::Accounts chosen = accountsToPost();
  if (chosen.empty()) return {};
  if (ConstrainImage) {
    picture = Extensions::ConstrainImageInPixels(picture, MaxImageWidth, MaxImageHeight);
  }
  return FacebookData->ShareOnFacebookJson(chosen, comment, kPostFileName, picture);
}
