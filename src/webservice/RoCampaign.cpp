#include "webservice/RoCampaign.h"

#include "persistence/Registry.h"

RoCampaign::RoCampaign() { Register(Registry::Instance()); }

void RoCampaign::Register(Registry& registry) {
  registry.RegisterOnce("RoCampaign", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoCampaign, RestObject>("RoCampaign")
        .field<&RoCampaign::BodyText>("BodyText", {Json("bodyText")})
        .field<&RoCampaign::CampaignType>("CampaignType", {Json("campaignType")})
        .field<&RoCampaign::Description>("Description", {Json("description")})
        .field<&RoCampaign::EndDate>("EndDate", {Json("endDate")})
        .field<&RoCampaign::HeaderText>("HeaderText", {Json("headerText")})
        .field<&RoCampaign::Id>("Id", {Json("id")})
        .field<&RoCampaign::ImageUrl>("ImageUrl", {Json("imageUrl")})
        .field<&RoCampaign::LinkUrl>("LinkUrl", {Json("linkUrl")})
        .field<&RoCampaign::Name>("Name", {Json("name")})
        .field<&RoCampaign::OrderPromo>("OrderPromo", {Json("orderPromo")})
        .field<&RoCampaign::OrderUrl>("OrderUrl", {Json("orderUrl")})
        .field<&RoCampaign::StartDate>("StartDate", {Json("startDate")});
  });
}
