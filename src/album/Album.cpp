#include "album/Album.h"

#include "persistence/Registry.h"
#include "projects/ProjectClasses.h"
#include "projects/SubProjectFactory.h"

void Album::RegisterClass(Registry& registry) {
  registry.cls<Album, ProjectItem>("Album")
      .attr("table", "ProjectItem")
      .children<&Album::Pages>("Pages",
                               {Map::ChildTable("Page"), Map::ParentIdColumn("ProjectItem"),
                                Map::SortColumn("PageIndex")});
}

void Album::Register() {
  ProjectClasses::Register();
  Registry::Instance().RegisterOnce("Album", RegisterClass);
  SubProjectFactory::Instance().Register<Album>(GlobalDefs::EnumSubProjects::Album);
}
