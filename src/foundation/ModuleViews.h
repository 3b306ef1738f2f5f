#pragma once
// The module views of the main window and the kinds of sub-project they show. The
// sub-project kinds are stored as integers in project files, so their values never change.

#include <cstdint>

namespace GlobalDefs {

// The module views of the main window.
enum class EnumModuleView : int32_t {
  AlbumDesigner = 0,
  Collage = 1,
  Branding = 3,
  ProjectHome = 4,
  Gallery = 6,
};

// Stored: the kinds of sub-project of a project.
enum class EnumSubProjects : int32_t {
  Album = 0,
  Collage = 1,
  Branding = 2,
  CanvasPrint = 6,  // the gallery
};

// The module view that shows a sub-project of the given kind; unknown kinds show in the
// album designer.
constexpr EnumModuleView ModuleViewFor(EnumSubProjects kind) {
  switch (kind) {
    case EnumSubProjects::Collage: return EnumModuleView::Collage;
    case EnumSubProjects::Branding: return EnumModuleView::Branding;
    case EnumSubProjects::CanvasPrint: return EnumModuleView::Gallery;
    default: return EnumModuleView::AlbumDesigner;
  }
}

}  // namespace GlobalDefs
