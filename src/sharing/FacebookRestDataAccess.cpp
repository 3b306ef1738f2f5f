#include "sharing/FacebookRestDataAccess.h"

#include <QJsonArray>
#include <QJsonValue>
#include <exception>
#include <optional>

#include "foundation/Debug.h"
#include "foundation/FException.h"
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
  if (reply.isObject() && reply.toObject().isEmpty()) return {};
  throw FException(std::string("The ") + what + " reply is not a list");
}

QJsonObject objectOf(const QJsonValue& element, const char* what) {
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

void FacebookRestDataAccess::AuthorizeNewAccount(const std::string& userId) {
  RestConnector().ConnectToFacebook(userId);
}

bool FacebookRestDataAccess::DoesUserHaveAccounts(const std::string& userId) {
  return RestConnector().HasFacebookAccounts(userId);
}

plat::PicturePtr FacebookRestDataAccess::GetFacebookAvatar(const std::string& address) {
  return RestConnector().GetWebImage(address);
}

IFacebookDataAccess::Pages FacebookRestDataAccess::GetPagesForSocialAccount(
    const std::string& socialId) {
  Pages pages;
  try {
    const std::optional<QJsonValue> reply = RestConnector().GetFacebookPages(socialId);
    if (!reply) return pages;
    for (const QJsonValue& element : elementsOf(*reply, "page list")) {
      auto page = std::make_shared<RoUserSocialPage>();
      page->FromJSON(objectOf(element, "page list"));
      page->ParentSocialAccount = socialId;
      pages.push_back(std::move(page));
    }
  } catch (const std::exception& error) {
    logError(kPagesErr, error);
  }
  return pages;
}

IFacebookDataAccess::Accounts FacebookRestDataAccess::GetUsersFacebookAccounts(
    const std::string& userId) {
  Accounts accounts;
  try {
    const std::optional<QJsonValue> reply = RestConnector().GetFacebookUsers(userId);
    if (!reply) return accounts;
    for (const QJsonValue& element : elementsOf(*reply, "account list")) {
      auto account = std::make_shared<RoUserSocial>(objectOf(element, "account list"));
      account->Avatar = GetFacebookAvatar(account->ImageUrl);
      account->Pages = GetPagesForSocialAccount(account->Id);
      accounts.push_back(std::move(account));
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
    return {};
  }
}
