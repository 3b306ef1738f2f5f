#include "webservice/RoFile.h"

#include "persistence/Registry.h"

RoFile::RoFile() { Register(Registry::Instance()); }

void RoFile::Register(Registry& registry) {
  registry.RegisterOnce("RoFile", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoFile, RestObject>("RoFile")
        .field<&RoFile::Base64>("Base64", {Json("base64")})
        .field<&RoFile::FileName>("FileName", {Json("fileName")});
  });
}
