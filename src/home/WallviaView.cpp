/*
 * Hands the gallery's fixed settings to ModuleView and adds no behaviour.
 */
#include "home/WallviaView.h"

#include "shell/ModuleViewPlaceholder.h"

WallviaView::WallviaView()
    : ModuleView(GlobalDefs::EnumModuleView::Gallery, ModuleViewPlaceholder::kGalleryModuleId,
                 false) {}
