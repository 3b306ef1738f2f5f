#include "webservice/RoHealth.h"

#include "persistence/Registry.h"

RoHealth::RoHealth() { Register(Registry::Instance()); }

void RoHealth::Register(Registry& registry) {
  registry.RegisterOnce("RoHealth", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoHealth, RestObject>("RoHealth")
        .field<&RoHealth::database>("database", {Json("database")})
        .field<&RoHealth::hello>("hello", {Json("database")})
        .field<&RoHealth::status>("status", {Json("status")});
  });
}
