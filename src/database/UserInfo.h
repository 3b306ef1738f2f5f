#pragma once
// The user record of the application database (table "UserInfo"). A new application
// database holds one row under the empty id, named after the login.

#include <string>

#include "persistence/PersistentObject.h"

class UserInfo;
using UserInfoPtr = std::shared_ptr<UserInfo>;

class UserInfo : public PersistentObject {
 public:
  static constexpr const char* kDefaultPhone = "(000) 000-0000";

  UserInfo() { ProjectDb = false; }

  // A new record; without an id it carries the empty id.
  static UserInfoPtr Create(GuidPtr id = nullptr);

  std::string Name;
  std::string Email;
  std::string Address1;
  std::string Address2;
  std::string State;
  std::string Zip;
  std::string Country;
  std::string Phone = kDefaultPhone;  // 14 characters, the width of the column

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;
};
