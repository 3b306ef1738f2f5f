#include "collage/Collage.h"

#include "pages/StampraLook.h"
#include "persistence/Registry.h"
#include "projects/ProjectClasses.h"
#include "projects/SubProjectFactory.h"

void Collage::Constructor(GuidPtr id) {
  ProjectItem::Constructor(std::move(id));
  Page = PersistentObject::New<CanvasContent>();
  // The look is named by the page only; the collage lists it when it is saved.
  Page->SetLook(PersistentObject::New<StampraLook>());
  Page->ProjectItemId = Id;
}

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
