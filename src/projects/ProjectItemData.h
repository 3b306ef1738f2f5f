#pragma once
// One named setting of a sub-project (a row of table "ProjectItemData"). ItemId names the
// owner; it carries no parent marker of its own, so whoever moves entries to another
// owner sets it explicitly.

#include <memory>
#include <string>

#include "persistence/PersistentObject.h"

class ProjectItemData;
using ProjectItemDataPtr = std::shared_ptr<ProjectItemData>;

class ProjectItemData : public PersistentObject {
 public:
  ProjectItemData() = default;

  // A new entry (new id unless one is given) of the owner.
  static ProjectItemDataPtr Create(GuidPtr ownerId, std::string name, Variant value,
                                   GuidPtr id = nullptr);

  GuidPtr ItemId;    // column "ItemId"
  std::string Name;  // column "Name"
  Variant Value;     // column "Value" (BINARY); a colour, number or text reads back as such

  static void RegisterClass(Registry& registry);
};
