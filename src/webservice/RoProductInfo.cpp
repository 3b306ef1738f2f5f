#include "webservice/RoProductInfo.h"

#include "persistence/Registry.h"

RoProductInfo::RoProductInfo() { Register(Registry::Instance()); }

void RoProductInfo::Register(Registry& registry) {
  registry.RegisterOnce("RoProductInfo", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoProductInfo, RestObject>("RoProductInfo")
        .field<&RoProductInfo::ColorSpace>("ColorSpace", {Json("colorSpace")})
        .field<&RoProductInfo::Dpi>("Dpi", {Json("dpi")})
        .field<&RoProductInfo::Height>("Height", {Json("height")})
        .field<&RoProductInfo::Id>("Id", {Json("id")})
        .field<&RoProductInfo::InnerBleed>("InnerBleed", {Json("innerBleed")})
        .field<&RoProductInfo::MaxPages>("MaxPages", {Json("maxPages")})
        .field<&RoProductInfo::MinPages>("MinPages", {Json("minPages")})
        .field<&RoProductInfo::OuterBleed>("OuterBleed", {Json("outerBleed")})
        .field<&RoProductInfo::PrintType>("PrintType", {Json("printType")})
        .field<&RoProductInfo::ProductId>("ProductId", {Json("productInfo")})
        .field<&RoProductInfo::SingleFirstLast>("SingleFirstLast", {Json("singleFirstLast")})
        .field<&RoProductInfo::SingleHeight>("SingleHeight", {Json("singleHeight")})
        .field<&RoProductInfo::SingleWidth>("SingleWidth", {Json("singleWidth")})
        .field<&RoProductInfo::Units>("Units", {Json("units")})
        .field<&RoProductInfo::Width>("Width", {Json("width")});
  });
}
