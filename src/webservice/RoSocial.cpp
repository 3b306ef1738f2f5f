#include "webservice/RoSocial.h"

#include "persistence/Registry.h"

RoSocial::RoSocial() { Register(Registry::Instance()); }

void RoSocial::Register(Registry& registry) {
  registry.RegisterOnce("RoSocial", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoSocial, RestObject>("RoSocial").field<&RoSocial::Id>("Id", {Json("id")});
  });
}
