#pragma once
// The collage sub-project (kind 1): one page, made with the collage. So far the least the
// project store needs of it: its construction, kind, page and image statistics.

#include <memory>
#include <vector>

#include "pages/CanvasContent.h"
#include "projects/ProjectItem.h"

class Collage : public ProjectItem {
 public:
  Collage() : ProjectItem(GlobalDefs::EnumSubProjects::Collage) {}

  CanvasContentPtr Page;  // child table "Page"; a new collage's page has no zone yet

  std::vector<CanvasContentPtr> GetPages() override {
    return Page ? std::vector<CanvasContentPtr>{Page} : std::vector<CanvasContentPtr>{};
  }
  using ProjectItem::GetImageStats;

  // Registers the class and its kind with the sub-project factory.
  static void Register();
  static void RegisterClass(Registry& registry);

 protected:
  // Gives the collage its page: linked to the collage and holding the default look.
  void Constructor(GuidPtr id) override;
};
