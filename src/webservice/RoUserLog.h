#pragma once
// One crash report as the upload posts it. Id and Date stay empty and 0: the service
// assigns them.
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoUserLog : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoUserLog();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  std::string Category;
  std::string Data;
  std::int64_t Date = 0;
  std::string Id;
  std::string UserId;
  std::string Version;
};
