/*
 * Keeps the table that pairs a user's properties with their JSON keys. The constructor hands the
 * shared registry to Register, and RegisterOnce runs the description under the name "RoUser", so
 * creating many records describes the class once.
 */
#include "webservice/RoUser.h"

#include "persistence/Registry.h"

RoUser::RoUser() { Register(Registry::Instance()); }

void RoUser::Register(Registry& registry) {
  registry.RegisterOnce("RoUser", [](Registry& r) {
    // The base class goes in first, since the cls call below names RestObject as the parent.
    RestObject::Register(r);
    // profileImage is mapped as a nested record with JsonItem, so RoFile's own keys are described
    // along with the user's.
    RoFile::Register(r);
    r.cls<RoUser, RestObject>("RoUser")
        .field<&RoUser::Active>("Active", {Json("active")})
        .field<&RoUser::CompanyName>("CompanyName", {Json("companyName")})
        .field<&RoUser::CreatedDate>("CreatedDate", {Json("createdDate")})
        .field<&RoUser::Direct>("Direct", {Json("direct")})
        .field<&RoUser::EMail>("EMail", {Json("email")})
        .field<&RoUser::FirstName>("FirstName", {Json("firstName")})
        .field<&RoUser::Id>("Id", {Json("id")})
        .field<&RoUser::LastLogin>("LastLogin", {Json("lastLogin")})
        .field<&RoUser::LastModified>("LastModified", {Json("lastModified")})
        .field<&RoUser::LastName>("LastName", {Json("lastName")})
        .field<&RoUser::Password>("Password", {Json("password")})
        .field<&RoUser::profileImage>("profileImage", {JsonItem("profileImage")})
        .field<&RoUser::ProfileImageUrl>("ProfileImageUrl", {Json("profileImageUrl")})
        .field<&RoUser::UserSalt>("UserSalt", {Json("userSalt")})
        .field<&RoUser::UserType>("UserType", {Json("userType")});
  });
}
