/*
 * Passes the compact row's fixed geometry to the base's builders, which make the row and then lay
 * it out through Constructor.
 */
#include "shell/MenuImageItemSm.h"

namespace {
// The label starts where the picture ends, 4 + 28 = 32, and with no indent fills the rest of the
// row: 32 + 218 = 250.
const MenuImageItem::Layout kLayout{250, 36, {4, 4, 28, 28}, 32, 3, 218, 26, 14, true};
}  // namespace

std::shared_ptr<MenuImageItemSm> MenuImageItemSm::Create(plat::PicturePtr picture,
                                                         const std::string& caption, int indent) {
  return CreateThemedRow<MenuImageItemSm>(kLayout, std::move(picture), caption, indent);
}

std::shared_ptr<MenuImageItemSm> MenuImageItemSm::Create(plat::PicturePtr picture,
                                                         const std::string& caption, int indent,
                                                         plat::Color textColor, plat::Color idle,
                                                         plat::Color hover, plat::Color active) {
  return CreateRow<MenuImageItemSm>(kLayout, std::move(picture), caption, indent, textColor, idle,
                                    hover, active);
}
