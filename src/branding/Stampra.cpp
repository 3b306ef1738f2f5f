/*
 * Hands out the batch's pages and their image ids as fresh lists, and ties the batch to its table,
 * its child rows and the factory that makes sub-projects by kind.
 */
#include "branding/Stampra.h"

#include "branding/LookDrawing.h"
#include "persistence/Registry.h"
#include "projects/ProjectClasses.h"
#include "projects/SubProjectFactory.h"

std::vector<CanvasContentPtr> Stampra::GetPages() {
  return std::vector<CanvasContentPtr>(Pages.begin(), Pages.end());
}

std::vector<GuidPtr> Stampra::GetImageReferences() const {
  std::vector<GuidPtr> ids;
  // A null page is passed over as well, so the list can be shorter than Pages and its indexes need
  // not match page indexes.
  for (const auto& page : Pages)
    if (auto image = page ? page->Img() : nullptr) ids.push_back(image->Id);
  return ids;
}

void Stampra::RegisterClass(Registry& registry) {
  StampraPage::RegisterClass(registry);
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
  LookDrawing::InstallHooks();
}
