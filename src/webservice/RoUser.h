#pragma once
// A service user: the account creation body, and the form in which the catalogue's print labs
// arrive. A written user always carries its profileImage record (empty without a picture).
// Threads: any; one record is converted on one thread at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "webservice/RestObject.h"
#include "webservice/RoFile.h"

class Registry;

class RoUser : public RestObject {
 public:
  // Every new record makes sure its class is described first.
  RoUser();
  // The record's properties and keys, described once.
  static void Register(Registry& registry);

  bool Active = false;
  std::string CompanyName;
  std::int64_t CreatedDate = 0;
  bool Direct = false;
  std::string EMail;
  std::string FirstName;
  std::string Id;
  std::int64_t LastLogin = 0;
  std::int64_t LastModified = 0;
  std::string LastName;
  std::string Password;
  std::shared_ptr<RoFile> profileImage;
  std::string ProfileImageUrl;
  std::string UserSalt;
  std::string UserType;
};
