/*
 * Describes a social account's page to the registry, on top of the RoSocial description, when the
 * first page record is created.
 */
#include "webservice/RoUserSocialPage.h"

#include "persistence/Registry.h"

RoUserSocialPage::RoUserSocialPage() { Register(Registry::Instance()); }

void RoUserSocialPage::Register(Registry& registry) {
  registry.RegisterOnce("RoUserSocialPage", [](Registry& r) {
    RoSocial::Register(r);
    using P = RoUserSocialPage;
    // ParentSocialAccount is listed without a JSON key, unlike the others: it is a property of the
    // record but has no name in the JSON form.
    r.cls<P, RoSocial>("RoUserSocialPage")
        .field<&P::About>("About", {Json("about")})
        .field<&P::CanPost>("CanPost", {Json("can_post")})
        .field<&P::Cover>("Cover", {Json("cover")})
        .field<&P::Description>("Description", {Json("description")})
        .field<&P::Link>("Link", {Json("link")})
        .field<&P::Name>("Name", {Json("name")})
        .field<&P::ParentSocialAccount>("ParentSocialAccount");
  });
}
