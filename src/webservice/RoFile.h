#pragma once
// A picture carried as text inside another record (a user's profile picture).
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoFile : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoFile();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  std::string Base64;
  std::string FileName;
};
