#pragma once
// One print product of a lab, as the catalogue queries send it; stored with its size
// record as one print size row.
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoProduct : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoProduct();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  bool Active = false;
  std::string Description;
  bool Direct = false;
  std::string FileUrl;
  std::string GroupTag;
  std::string Id;
  std::int64_t LastModified = 0;
  std::string Name;
  double Price = 0;
  std::string ProductType;
  std::string ThumbUrl;
  std::string VendorCode;
  std::string VendorId;
};
