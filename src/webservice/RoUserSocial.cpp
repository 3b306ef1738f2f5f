/*
 * Reads a connected account from JSON, describes it to the registry and builds its share target.
 * Reading and describing are separate lists of the same keys, so a new property needs a line in
 * both.
 */
#include "webservice/RoUserSocial.h"

#include <QVariant>

#include "persistence/Registry.h"

namespace {

// An absent key leaves the field as it was. Going through QVariant also accepts a number: an id
// sent as 123 becomes "123".
void readText(const QJsonObject& item, const char* key, std::string& into) {
  if (item.contains(key)) into = item.value(key).toVariant().toString().toStdString();
}

// Accepts numbers and numeric text alike; the 64-bit value is then converted to the field's own
// type, 32 bits for Rank.
template <class Integer>
void readInteger(const QJsonObject& item, const char* key, Integer& into) {
  if (item.contains(key)) into = Integer(item.value(key).toVariant().toLongLong());
}

}  // namespace

RoUserSocial::RoUserSocial() { Register(Registry::Instance()); }

// Delegates to the default constructor so that the class is described here too. Pages is not
// filled from the item.
RoUserSocial::RoUserSocial(const QJsonObject& item) : RoUserSocial() {
  readText(item, "id", Id);
  readText(item, "userId", UserId);
  readText(item, "socialEmail", SocialEmail);
  readText(item, "providerType", ProviderType);
  readText(item, "providerUserId", ProviderUserId);
  readText(item, "displayName", DisplayName);
  readText(item, "profileUrl", ProfileUrl);
  readText(item, "imageUrl", ImageUrl);
  readInteger(item, "createDate", CreateDate);
  readInteger(item, "expireTime", ExpireTime);
  readInteger(item, "rank", Rank);
}

void RoUserSocial::Register(Registry& registry) {
  registry.RegisterOnce("RoUserSocial", [](Registry& r) {
    RoSocial::Register(r);
    using S = RoUserSocial;
    r.cls<S, RoSocial>("RoUserSocial")
        .field<&S::CreateDate>("CreateDate", {Json("createDate")})
        .field<&S::DisplayName>("DisplayName", {Json("displayName")})
        .field<&S::ExpireTime>("ExpireTime", {Json("expireTime")})
        .field<&S::ImageUrl>("ImageUrl", {Json("imageUrl")})
        .field<&S::ProfileUrl>("ProfileUrl", {Json("profileUrl")})
        .field<&S::ProviderType>("ProviderType", {Json("providerType")})
        .field<&S::ProviderUserId>("ProviderUserId", {Json("providerUserId")})
        .field<&S::Rank>("Rank", {Json("rank")})
        .field<&S::SocialEmail>("SocialEmail", {Json("socialEmail")})
        .field<&S::UserId>("UserId", {Json("userId")});
  });
}

// With pages p1 and p3 chosen, p2 not, and the account u9 chosen, the result is "p1,p3,u9"; with
// nothing chosen it is empty.
std::string RoUserSocial::GetShareTarget() const {
  std::string targets;
  // A record without the id would put an empty target into the service's list.
  auto append = [&targets](const std::string& id) {
    if (id.empty()) return;
    // The comma goes before every id but the first, so a skipped id leaves no doubled comma.
    if (!targets.empty()) targets += ",";
    targets += id;
  };
  for (const auto& page : Pages) {
    if (page && page->IsTargetForSharing) append(page->Id);
  }
  if (IsTargetForSharing) append(ProviderUserId);
  return targets;
}
