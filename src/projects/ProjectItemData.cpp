/*
 * Builds and maps one named setting. Create puts the owner's id on the entry but neither saves it
 * nor adds it to the owner's list; the caller does that, as ProjectItem::SetItemData does with its
 * push_back.
 */
#include "projects/ProjectItemData.h"

#include "persistence/Registry.h"

ProjectItemDataPtr ProjectItemData::Create(GuidPtr ownerId, std::string name, Variant value,
                                           GuidPtr id) {
  auto entry = New<ProjectItemData>(std::move(id));
  entry->ItemId = std::move(ownerId);
  entry->Name = std::move(name);
  entry->Value = std::move(value);
  return entry;
}

void ProjectItemData::RegisterClass(Registry& registry) {
  registry.cls<ProjectItemData, PersistentObject>("ProjectItemData")
      .attr("table", "ProjectItemData")
      .field<&ProjectItemData::ItemId>("ItemId", Map::Stored("ItemId"))
      .field<&ProjectItemData::Name>("Name", Map::Stored("Name"))
      .field<&ProjectItemData::Value>("Value", Map::Stored("Value"));
}
