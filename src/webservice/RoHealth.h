#pragma once
// The health check's reply. Only read: the service counts as online when status is "ok".
// `hello` shares the written key of `database` but is read from its own name, so the two
// never clash in a reply.
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoHealth : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoHealth();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  std::string database;
  std::int32_t hello = 0;
  std::string status;
};
