/*
 * Registers the settings entry before the sub-project that lists it, and the base sub-project
 * before the gallery print derived from it.
 */
#include "projects/ProjectClasses.h"

#include "pages/PageClasses.h"
#include "persistence/Registry.h"
#include "projects/ProjectItem.h"
#include "projects/ProjectItemData.h"

void ProjectClasses::Register() {
  PageClasses::Register();
  Registry::Instance().RegisterOnce("ProjectClasses", [](Registry& registry) {
    ProjectItemData::RegisterClass(registry);
    ProjectItem::RegisterClass(registry);
    CanvasPrint::RegisterClass(registry);
  });
}
