#include "branding/Stampra.h"

#include "persistence/Registry.h"
#include "projects/ProjectClasses.h"
#include "projects/SubProjectFactory.h"

void Stampra::RegisterClass(Registry& registry) {
  registry.cls<Stampra, ProjectItem>("Stampra")
      .attr("table", "ProjectItem")
      .children<&Stampra::Pages>("Pages",
                                 {Map::ChildTable("Page"), Map::ParentIdColumn("ProjectItem"),
                                  Map::SortColumn("PageIndex")});
}

void Stampra::Register() {
  ProjectClasses::Register();
  Registry::Instance().RegisterOnce("Stampra", RegisterClass);
  SubProjectFactory::Instance().Register<Stampra>(GlobalDefs::EnumSubProjects::Branding);
}
