#include "webservice/RoProduct.h"

#include "persistence/Registry.h"

RoProduct::RoProduct() { Register(Registry::Instance()); }

void RoProduct::Register(Registry& registry) {
  registry.RegisterOnce("RoProduct", [](Registry& r) {
    RestObject::Register(r);
    r.cls<RoProduct, RestObject>("RoProduct")
        .field<&RoProduct::Active>("Active", {Json("Active")})
        .field<&RoProduct::Description>("Description", {Json("description")})
        .field<&RoProduct::Direct>("Direct", {Json("direct")})
        .field<&RoProduct::FileUrl>("FileUrl", {Json("fileUrl")})
        .field<&RoProduct::GroupTag>("GroupTag", {Json("groupTag")})
        .field<&RoProduct::Id>("Id", {Json("id")})
        .field<&RoProduct::LastModified>("LastModified", {Json("lastModified")})
        .field<&RoProduct::Name>("Name", {Json("name")})
        .field<&RoProduct::Price>("Price", {Json("price")})
        .field<&RoProduct::ProductType>("ProductType", {Json("productType")})
        .field<&RoProduct::ThumbUrl>("ThumbUrl", {Json("thumbUrl")})
        .field<&RoProduct::VendorCode>("VendorCode", {Json("vendorCode")})
        .field<&RoProduct::VendorId>("VendorId", {Json("vendorId")});
  });
}
