#pragma once
// The outcome of a photo post for one target, one element of the post's reply.
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoSocialShareResult : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoSocialShareResult();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  bool EntityAuthorized = false;
  bool EntityFound = false;
  std::int32_t HttpStatus = 0;
  std::string PageId;
  std::string PostUri;
  std::string SocialId;
};
