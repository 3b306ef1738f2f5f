/*
 * Supplies the tall row's geometry to the shared builders of the base; the short Create takes the
 * theme's colours, the long one the caller's.
 */
#include "shell/MenuImageItemLg.h"

namespace {
// The label starts at the picture's right edge, 12 + 48 = 60, and before the indent ends at 60 +
// 183 = 243.
const MenuImageItem::Layout kLayout{250, 72, {12, 12, 48, 48}, 60, 17, 183, 37, 18, false};
}  // namespace

std::shared_ptr<MenuImageItemLg> MenuImageItemLg::Create(plat::PicturePtr picture,
                                                         const std::string& caption, int indent) {
  return CreateThemedRow<MenuImageItemLg>(kLayout, std::move(picture), caption, indent);
}

std::shared_ptr<MenuImageItemLg> MenuImageItemLg::Create(plat::PicturePtr picture,
                                                         const std::string& caption, int indent,
                                                         plat::Color textColor, plat::Color idle,
                                                         plat::Color hover, plat::Color active) {
  return CreateRow<MenuImageItemLg>(kLayout, std::move(picture), caption, indent, textColor, idle,
                                    hover, active);
}
