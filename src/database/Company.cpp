/*
 * Creates lab records and describes to the registry how their members map to table columns.
 */
#include "database/Company.h"

#include "persistence/Registry.h"

CompanyPtr Company::Create(GuidPtr id) {
  return New<Company>(id ? std::move(id) : std::make_shared<Guid>(true));
}

void Company::Constructor(GuidPtr id) {
  // The flag is set after the base constructor has run, so a lab ends with ProjectDb false.
  PersistentObject::Constructor(std::move(id));
  ProjectDb = false;
}

// ImageUrl is the one field registered without Map::Stored, as it has no column.
void Company::RegisterClass(Registry& registry) {
  registry.cls<Company, PersistentObject>("Company")
      .attr("table", "Company")
      .field<&Company::Active>("Active", Map::Stored("Active"))
      .field<&Company::CreatedDate>("CreatedDate", Map::Stored("CreatedDate"))
      .field<&Company::Direct>("Direct", Map::Stored("Direct"))
      .field<&Company::ImageUrl>("ImageUrl")
      .field<&Company::LastModified>("LastModified", Map::Stored("LastModified"))
      .field<&Company::Name>("Name", Map::Stored("Name"));
}
