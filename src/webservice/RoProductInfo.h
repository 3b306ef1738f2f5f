#pragma once
// The geometry of one print product. ProductId is written as "productInfo" but read from
// "productId": the catalogue sync pairs products with sizes by the name it reads.
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoProductInfo : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoProductInfo();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  std::string ColorSpace;
  std::int32_t Dpi = 0;
  double Height = 0;
  std::string Id;
  double InnerBleed = 0;
  std::int32_t MaxPages = 0;
  std::int32_t MinPages = 0;
  double OuterBleed = 0;
  std::int32_t PrintType = 0;
  std::string ProductId;
  bool SingleFirstLast = false;
  double SingleHeight = 0;
  double SingleWidth = 0;
  std::string Units;
  double Width = 0;
};
