/*
 * Builds user records kept outside the project database and maps each text field to the UserInfo
 * column of the same name.
 */
#include "database/UserInfo.h"

#include "persistence/Registry.h"

UserInfoPtr UserInfo::Create(GuidPtr id) {
  // Without an id, the record gets the empty Guid.
  return New<UserInfo>(id ? std::move(id) : std::make_shared<Guid>(true));
}

void UserInfo::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  // Set after the base Constructor, so the flag ends false whatever that did.
  ProjectDb = false;
}

void UserInfo::RegisterClass(Registry& registry) {
  registry.cls<UserInfo, PersistentObject>("UserInfo")
      .attr("table", "UserInfo")
      .field<&UserInfo::Address1>("Address1", Map::Stored("Address1"))
      .field<&UserInfo::Address2>("Address2", Map::Stored("Address2"))
      .field<&UserInfo::Country>("Country", Map::Stored("Country"))
      .field<&UserInfo::Email>("Email", Map::Stored("Email"))
      .field<&UserInfo::Name>("Name", Map::Stored("Name"))
      .field<&UserInfo::Phone>("Phone", Map::Stored("Phone"))
      .field<&UserInfo::State>("State", Map::Stored("State"))
      .field<&UserInfo::Zip>("Zip", Map::Stored("Zip"));
}
