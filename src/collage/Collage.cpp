#include "collage/Collage.h"

#include "persistence/Registry.h"
#include "projects/ProjectClasses.h"
#include "projects/SubProjectFactory.h"

void Collage::RegisterClass(Registry& registry) {
  registry.cls<Collage, ProjectItem>("Collage")
      .attr("table", "ProjectItem")
      .children<&Collage::Page>("Page",
                                {Map::ChildTable("Page"), Map::ParentIdColumn("ProjectItem")});
}

void Collage::Register() {
  ProjectClasses::Register();
  Registry::Instance().RegisterOnce("Collage", RegisterClass);
  SubProjectFactory::Instance().Register<Collage>(GlobalDefs::EnumSubProjects::Collage);
}
