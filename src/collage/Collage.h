#pragma once
// The collage sub-project (kind 1): one page. So far the least the project store needs of
// it: its construction, kind, page and image statistics.

#include <memory>
#include <vector>

#include "pages/CanvasContent.h"
#include "projects/ProjectItem.h"

class Collage : public ProjectItem {
 public:
  Collage() : ProjectItem(GlobalDefs::EnumSubProjects::Collage) {}

  CanvasContentPtr Page;  // child table "Page"; null before the collage has one

  std::vector<CanvasContentPtr> GetPages() override {
    return Page ? std::vector<CanvasContentPtr>{Page} : std::vector<CanvasContentPtr>{};
  }
  using ProjectItem::GetImageStats;

  // Registers the class and its kind with the sub-project factory.
  static void Register();
  static void RegisterClass(Registry& registry);
};
