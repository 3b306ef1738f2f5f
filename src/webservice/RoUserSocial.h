#pragma once
// One social account connected to the signed-in user, with its pages in the service's
// order. Its share target is the ids of its chosen pages, then its own provider user id
// when the account itself is chosen; an id the service left out is left out. The
// provider's tokens and secret that the service's reply may carry are never read into the
// record: nothing here needs them.
// Threads: any; one record is used by one thread at a time.

#include <QJsonObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "webservice/RoSocial.h"
#include "webservice/RoUserSocialPage.h"

class Registry;

class RoUserSocial : public RoSocial {
 public:
  RoUserSocial();
  // An account from one item of the service's account list: the keys of the mapped
  // properties, each read when present (a null gives "" or 0).
  explicit RoUserSocial(const QJsonObject& item);
  static void Register(Registry& registry);

  std::string GetName() const override { return DisplayName; }
  std::string GetPrimaryAccount() const override { return Id; }
  std::string GetShareTarget() const override;

  std::int64_t CreateDate = 0;
  std::string DisplayName;
  std::int64_t ExpireTime = 0;
  std::string ImageUrl;
  std::vector<std::shared_ptr<RoUserSocialPage>> Pages;
  std::string ProfileUrl;
  std::string ProviderType;
  std::string ProviderUserId;  // names the account itself as a share target
  std::int32_t Rank = 0;
  std::string SocialEmail;
  std::string UserId;
};
