#pragma once
// The module views the main window shows until the modules install their own: each has
// its module's type, fixed id and resize rule (the album, collage and branding views are
// canvas module views, so their canvas and tool bars exist, hidden), and shows the
// module's name. The project home shows the default splash.

#include <memory>
#include <string>

#include "foundation/ModuleViews.h"
#include "shell/ModuleView.h"

class ModuleViewPlaceholder {
 public:
  static constexpr const char* kAlbumModuleId = "KVAlbumV-iewM-odul-e000-000000000000";
  static constexpr const char* kCollageModuleId = "KVCollag-eVie-wMod-ule0-000000000001";
  static constexpr const char* kBrandingModuleId = "KVBrandi-ngVi-ewMo-dule-000000000003";
  static constexpr const char* kGalleryModuleId = "KVGaller-yVie-wMod-ule0-000000000006";

  // The view of the module type; null for a type without a module (2, 5).
  static std::shared_ptr<ModuleView> Create(GlobalDefs::EnumModuleView type);
};
