#include "webservice/RoUserSocial.h"

#include "persistence/Registry.h"

RoUserSocial::RoUserSocial() { Register(Registry::Instance()); }

void RoUserSocial::Register(Registry& registry) {
  registry.RegisterOnce("RoUserSocial", [](Registry& r) {
    RoSocial::Register(r);
    using S = RoUserSocial;
    r.cls<S, RoSocial>("RoUserSocial")
        .field<&S::AccessToken>("AccessToken", {Json("accessToken")})
        .field<&S::CreateDate>("CreateDate", {Json("createDate")})
        .field<&S::DisplayName>("DisplayName", {Json("displayName")})
        .field<&S::ExpireTime>("ExpireTime", {Json("expireTime")})
        .field<&S::ImageUrl>("ImageUrl", {Json("imageUrl")})
        .field<&S::ProfileUrl>("ProfileUrl", {Json("profileUrl")})
        .field<&S::ProviderType>("ProviderType", {Json("providerType")})
        .field<&S::ProviderUserId>("ProviderUserId", {Json("providerUserId")})
        .field<&S::Rank>("Rank", {Json("rank")})
        .field<&S::RefreshToken>("RefreshToken", {Json("refreshToken")})
        .field<&S::Secret>("Secret", {Json("secret")})
        .field<&S::SocialEmail>("SocialEmail", {Json("socialEmail")})
        .field<&S::UserId>("UserId", {Json("userId")});
  });
}

std::string RoUserSocial::GetShareTarget() const {
  std::string targets;
  auto append = [&targets](const std::string& id) {
    if (!targets.empty()) targets += ",";
    targets += id;
  };
  for (const auto& page : Pages) {
    if (page && page->IsTargetForSharing) append(page->Id);
  }
  if (IsTargetForSharing) append(ProviderUserId);
  return targets;
}
