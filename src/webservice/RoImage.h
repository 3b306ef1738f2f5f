#pragma once
// The body of a photo post. SocialMap is written as "socialIdMap" but the request replaces
// that entry with the object of chosen targets before sending; the text itself never goes out.
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoImage : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoImage();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  std::string Base64;
  std::string Caption;
  std::string FileName;
  std::string SocialMap;
};
