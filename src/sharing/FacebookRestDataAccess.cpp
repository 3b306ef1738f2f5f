/*
 * Turns the web service's replies into the account, page and result objects that the sharing model
 * uses. GetUsersFacebookAccounts leads the listing: it checks the reply's shape, then completes
 * each account through GetFacebookAvatar and pagesOf before adding it. pagesOf catches its own
 * errors, so one account's failed page list does not end the account listing. Every request goes
 * through a temporary RestConnector, so calls share nothing here.
 */
#include "sharing/FacebookRestDataAccess.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <exception>
#include <optional>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "sharing/SocialAccountDataTemplate.h"
#include "shell/AppTexts.h"
#include "webservice/RestConnector.h"

namespace {

constexpr const char* kSender = "FacebookRestDataAccess";
constexpr const char* kAccountsErr = "There was an error retrieving authorized Facebook accounts.";
constexpr const char* kPagesErr = "There was an error retrieving the account's Facebook pages.";

std::string text(const std::string& name, const std::string& english) {
  return AppTexts::Localized(std::string(kSender) + "." + name, english, {});
}

// The error's own message only: the requests keep replies, tokens and bodies out of it.
void logError(const std::string& leading, const std::exception& error) {
  Debug::Error(kSender, leading + "\n\n" + error.what());
}

// The elements of a list reply. A blank reply reads as an empty object: an empty list.
QJsonArray elementsOf(const QJsonValue& reply, const char* what) {
  if (reply.isArray()) return reply.toArray();
  // Only an object without members counts as empty. A reply such as {"error": 1}, a string or a
  // null goes on to the throw, so the callers log it rather than pass it off as an empty list.
  if (reply.isObject() && reply.toObject().isEmpty()) return {};
  throw FException(std::string("The ") + what + " reply is not a list");
}

QJsonObject objectOf(const QJsonValue& element, const char* what) {
  // The throw ends the caller's loop at the first bad element; the elements read before it stay in
  // the caller's list.
  if (!element.isObject())
    throw FException(std::string("An element of the ") + what + " reply is not an object");
  return element.toObject();
}

}  // namespace

std::string FacebookRestDataAccess::FacebookAuthCheckErr() {
  return text("FacebookAuthCheckErr",
              "There was an error checking the authorization for social id");
}

std::string FacebookRestDataAccess::FacebookShareErr() {
  return text("FacebookShareErr", "There was an error saving the given image on Facebook");
}

// Exceptions pass through to the caller here and in DoesUserHaveAccounts, unlike in the listings,
// the authorisation check and the post.
void FacebookRestDataAccess::AuthorizeNewAccount(const std::string& userId) {
  RestConnector().ConnectToFacebook(userId);
}

bool FacebookRestDataAccess::DoesUserHaveAccounts(const std::string& userId) {
  return RestConnector().HasFacebookAccounts(userId);
}

plat::PicturePtr FacebookRestDataAccess::GetFacebookAvatar(const std::string& address) {
  // An account without a profile picture is usual, not a failed fetch: no request, no
  // error line; its row shows the logo as it does for a picture that could not be read.
  if (address.empty()) return nullptr;
  // The request takes a single side, so the box's longer one is used: a box of 40 by 30 would give
  // 40.
  const plat::Rect shown = SocialAccountDataTemplate::kAvatarBox;
  return RestConnector().GetWebImage(address, std::max(shown.Width, shown.Height));
}

IFacebookDataAccess::Pages FacebookRestDataAccess::GetPagesForSocialAccount(
    const std::string& socialId) {
  // This entry point has no way to report a shortened list, so the flag is dropped.
  bool cut = false;
  return pagesOf(socialId, cut);
}

IFacebookDataAccess::Pages FacebookRestDataAccess::pagesOf(const std::string& socialId,
                                                           bool& cut) {
  // Declared outside the try block so that pages read before an error are still returned.
  Pages pages;
  try {
    const std::optional<QJsonValue> reply = RestConnector().GetFacebookPages(socialId);
    if (!reply) return pages;
    const QJsonArray elements = elementsOf(*reply, "page list");
    for (const QJsonValue& element : elements) {
      if (pages.size() == kMaxPages) break;
      auto page = std::make_shared<RoUserSocialPage>();
      page->FromJSON(objectOf(element, "page list"));
      // Set after FromJSON, so that reading the element cannot overwrite it.
      page->ParentSocialAccount = socialId;
      pages.push_back(std::move(page));
    }
    // With 60 elements the loop stops at 50 pages and cut becomes true; with exactly 50 it stays
    // as it was. It is never cleared here, because one flag serves all accounts of a listing and a
    // later short list must not hide an earlier cut.
    if (pages.size() < size_t(elements.size())) cut = true;
  } catch (const std::exception& error) {
    logError(kPagesErr, error);
  }
  return pages;
}

IFacebookDataAccess::Accounts FacebookRestDataAccess::GetUsersFacebookAccounts(
    const std::string& userId, Listing& listing) {
  Accounts accounts;
  // Cleared once for the whole listing, since the caller may pass a used Listing.
  listing.Cut = false;
  try {
    const std::optional<QJsonValue> reply = RestConnector().GetFacebookUsers(userId);
    if (!reply) return accounts;
    const QJsonArray elements = elementsOf(*reply, "account list");
    for (const QJsonValue& element : elements) {
      // The cap is tested first, so Stop is not asked once the list is full. An empty Stop is
      // skipped, as calling an empty std::function throws.
      if (accounts.size() == kMaxAccounts || (listing.Stop && listing.Stop())) break;
      auto account = std::make_shared<RoUserSocial>(objectOf(element, "account list"));
      account->Avatar = GetFacebookAvatar(account->ImageUrl);
      account->Pages = pagesOf(account->Id, listing.Cut);
      // Added only when avatar and pages are set, so an exception on the way leaves no half-filled
      // account in the list.
      accounts.push_back(std::move(account));
    }
    // With 30 accounts and no stop, 25 are listed and the log says "Listed 25 of the 30 Facebook
    // accounts". An exception skips this block, so a failure alone does not count as a cut list.
    if (accounts.size() < size_t(elements.size())) {
      listing.Cut = true;
      Debug::Info(kSender, "Listed " + std::to_string(accounts.size()) + " of the " +
                               std::to_string(elements.size()) + " Facebook accounts");
    }
  } catch (const std::exception& error) {
    logError(kAccountsErr, error);
  }
  return accounts;
}

bool FacebookRestDataAccess::IsSocialAccountAuthorized(const std::string& socialId) {
  try {
    return RestConnector().IsFacebookAuthorized(socialId);
  } catch (const std::exception& error) {
    logError(FacebookAuthCheckErr() + " " + socialId, error);
    return false;
  }
}

IFacebookDataAccess::Results FacebookRestDataAccess::ShareOnFacebookJson(
    const Accounts& accounts, const std::string& comment, const std::string& fileName,
    const plat::PicturePtr& picture) {
  try {
    return RestConnector().ShareOnFacebookJson(accounts, comment, fileName, picture);
  } catch (const std::exception& error) {
    logError(FacebookShareErr(), error);
    // The caller gets no exception, only an empty list, so it must treat an empty list as a
    // possible failure.
    return {};
  }
}
