#pragma once
// The campaign the project home screen shows for the signed-in user, read from the user-ad
// reply. Only carries the fields; the home screen decides what to do with them (and whether to
// accept an address).
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <string>

#include "webservice/RestObject.h"

class Registry;

class RoCampaign : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoCampaign();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  std::string BodyText;
  std::string CampaignType;
  std::string Description;
  std::int64_t EndDate = 0;
  std::string HeaderText;
  std::string Id;
  std::string ImageUrl;
  std::string LinkUrl;
  std::string Name;
  std::string OrderPromo;
  std::string OrderUrl;
  std::int64_t StartDate = 0;
};
