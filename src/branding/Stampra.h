#pragma once
// The branding batch (kind 2): a page per branded image. So far the least the project
// store needs of it: its construction, kind, pages and image statistics.

#include <memory>
#include <vector>

#include "pages/CanvasContent.h"
#include "projects/ProjectItem.h"

class Stampra : public ProjectItem {
 public:
  Stampra() : ProjectItem(GlobalDefs::EnumSubProjects::Branding) {}

  std::vector<CanvasContentPtr> Pages;  // child table "Page", in page order

  std::vector<CanvasContentPtr> GetPages() override { return Pages; }
  using ProjectItem::GetImageStats;

  // Registers the class and its kind with the sub-project factory.
  static void Register();
  static void RegisterClass(Registry& registry);
};
