#include "webservice/RoImage.h"

#include "persistence/Registry.h"

RoImage::RoImage() { Register(Registry::Instance()); }

void RoImage::Register(Registry& registry) {
  registry.RegisterOnce("RoImage", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoImage, RestObject>("RoImage")
        .field<&RoImage::Base64>("Base64", {Json("base64")})
        .field<&RoImage::Caption>("Caption", {Json("caption")})
        .field<&RoImage::FileName>("FileName", {Json("fileName")})
        .field<&RoImage::SocialMap>("SocialMap", {Json("socialIdMap")});
  });
}
