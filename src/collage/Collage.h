#pragma once
// The collage sub-project (kind 1): one tall picture for a web post, assembled from up to 15
// of the project's images on its one page. The page is made with the collage and loaded,
// saved, copied and deleted with it.

#include <memory>
#include <vector>

#include "collage/CollagePage.h"
#include "projects/ProjectItem.h"

class Collage : public ProjectItem {
 public:
  Collage() : ProjectItem(GlobalDefs::EnumSubProjects::Collage) {}

  CollagePagePtr Page;  // child table "Page"; a new collage's page has no zone yet

  std::vector<CanvasContentPtr> GetPages() override {
    return Page ? std::vector<CanvasContentPtr>{Page} : std::vector<CanvasContentPtr>{};
  }
  // The ids of the images the zone's frames show, in frame order; an image framed twice is
  // listed twice, and frames without an image are skipped. Empty without a page or zone.
  std::vector<GuidPtr> GetImageReferences() const;
  using ProjectItem::GetImageStats;

  // Registers the classes and the kind with the sub-project factory.
  static void Register();
  static void RegisterClass(Registry& registry);

 protected:
  // Gives the collage its page, linked to the collage and holding the default look.
  void Constructor(GuidPtr id) override;
};

using CollagePtr = std::shared_ptr<Collage>;
