/*
 * Describes the crash report record to the registry under the keys of its JSON form, triggered by
 * the first record created.
 */
#include "webservice/RoUserLog.h"

#include "persistence/Registry.h"

RoUserLog::RoUserLog() { Register(Registry::Instance()); }

void RoUserLog::Register(Registry& registry) {
  registry.RegisterOnce("RoUserLog", [](Registry& r) {
    // RestObject is named as the parent below, so its description is registered ahead of this one.
    RestObject::Register(r);
    r.cls<RoUserLog, RestObject>("RoUserLog")
        .field<&RoUserLog::Category>("Category", {Json("category")})
        .field<&RoUserLog::Data>("Data", {Json("data")})
        .field<&RoUserLog::Date>("Date", {Json("date")})
        .field<&RoUserLog::Id>("Id", {Json("id")})
        .field<&RoUserLog::UserId>("UserId", {Json("userId")})
        .field<&RoUserLog::Version>("Version", {Json("version")});
  });
}
