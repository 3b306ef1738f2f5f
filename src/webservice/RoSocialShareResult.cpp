#include "webservice/RoSocialShareResult.h"

#include "persistence/Registry.h"

RoSocialShareResult::RoSocialShareResult() { Register(Registry::Instance()); }

void RoSocialShareResult::Register(Registry& registry) {
  registry.RegisterOnce("RoSocialShareResult", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoSocialShareResult, RestObject>("RoSocialShareResult")
        .field<&RoSocialShareResult::EntityAuthorized>("EntityAuthorized",
                                                       {Json("entityAuthorized")})
        .field<&RoSocialShareResult::EntityFound>("EntityFound", {Json("entityFound")})
        .field<&RoSocialShareResult::HttpStatus>("HttpStatus", {Json("httpStatus")})
        .field<&RoSocialShareResult::PageId>("PageId", {Json("pageId")})
        .field<&RoSocialShareResult::PostUri>("PostUri", {Json("PostUri")})
        .field<&RoSocialShareResult::SocialId>("SocialId", {Json("socialId")});
  });
}
