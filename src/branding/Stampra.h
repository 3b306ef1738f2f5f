#pragma once
// The branding batch (kind 2): one branded page per image, in the order the user placed
// them. Stored as a row of table "ProjectItem"; its pages are the rows of table "Page"
// naming it, loaded in PageIndex order. Main thread only.

#include <memory>
#include <vector>

#include "branding/StampraPage.h"
#include "projects/ProjectItem.h"

class Stampra : public ProjectItem {
 public:
  Stampra() : ProjectItem(GlobalDefs::EnumSubProjects::Branding) {}

  std::vector<StampraPagePtr> Pages;  // child table "Page", in page order

  // The same page objects in the same order.
  std::vector<CanvasContentPtr> GetPages() override;
  // The id of every page's image, in page order; pages whose image left the project are
  // skipped.
  std::vector<GuidPtr> GetImageReferences() const;
  using ProjectItem::GetImageStats;

  // Registers the class, its pages and its kind with the sub-project factory, and gives the
  // design canvas the drawing of looks.
  static void Register();
  static void RegisterClass(Registry& registry);
};
