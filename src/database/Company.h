#pragma once
// A print lab of the catalogue (table "Company").

#include <optional>
#include <string>

#include "persistence/Date.h"
#include "persistence/PersistentObject.h"

class Company;
using CompanyPtr = std::shared_ptr<Company>;

class Company : public PersistentObject {
 public:
  Company() { ProjectDb = false; }

  // A new lab; without an id it carries the empty id, so a caller that stores a lab
  // gives it its real id first.
  static CompanyPtr Create(GuidPtr id = nullptr);

  bool Active = false;
  std::optional<Date> CreatedDate;
  bool Direct = false;
  std::string ImageUrl;  // held in memory only
  std::optional<Date> LastModified;
  std::string Name;

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;
};
