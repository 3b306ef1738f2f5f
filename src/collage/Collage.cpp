/*
 * Gives a collage its page, collects the images that page shows and describes how both are stored.
 */
#include "collage/Collage.h"

#include "pages/ImageFrame.h"
#include "persistence/Registry.h"
#include "projects/ProjectClasses.h"
#include "projects/SubProjectFactory.h"

void Collage::Constructor(GuidPtr id) {
  // The base part is set up first, since the page below is created from Id.
  ProjectItem::Constructor(std::move(id));
  // The look is named by the page only; the collage lists it when it is saved.
  Page = CollagePage::Create(Id);
}

std::vector<GuidPtr> Collage::GetImageReferences() const {
  std::vector<GuidPtr> ids;
  const DropZonePtr zone = Page ? Page->DZ() : nullptr;
  if (!zone) return ids;
  for (const ImageFramePtr& frame : zone->ImageFrames)
    if (frame && frame->ImageId && !frame->ImageId->IsEmpty()) ids.push_back(frame->ImageId);
  return ids;
}

void Collage::RegisterClass(Registry& registry) {
  CollagePage::RegisterClass(registry);
  // A collage is stored in the ProjectItem table. Its page goes to the Page table, where the
  // ProjectItem column holds the id of the collage it belongs to.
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
