/*
 * Registers the sub-project classes first, then the project and image records together under one
 * RegisterOnce name in the shared registry.
 */
#include "projects/ProjectRecords.h"

#include "images/Image.h"
#include "persistence/Registry.h"
#include "projects/Project.h"
#include "projects/ProjectClasses.h"

void ProjectRecords::Register() {
  ProjectClasses::Register();
  Registry::Instance().RegisterOnce("ProjectRecords", [](Registry& registry) {
    Project::RegisterClass(registry);
    Image::RegisterClass(registry);
  });
}
