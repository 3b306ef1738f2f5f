#include "shell/MenuImageItemSm.h"

#include "foundation/GlobalDefs.h"

namespace {
const MenuImageItem::Layout kLayout{250, 36, {4, 4, 28, 28}, 32, 3, 218, 26, 14, true};
}  // namespace

std::shared_ptr<MenuImageItemSm> MenuImageItemSm::Create(plat::PicturePtr picture, const std::string& caption,
                                                         int indent) {
  using namespace GlobalDefs::Theme;
  return Create(std::move(picture), caption, indent, MenuTextColor, NavSubProjItemIdleBg, NavNewProjHoverBg,
                NavSubProjItemActiveBg);
}

std::shared_ptr<MenuImageItemSm> MenuImageItemSm::Create(plat::PicturePtr picture, const std::string& caption,
                                                         int indent, plat::Color textColor, plat::Color idle,
                                                         plat::Color hover, plat::Color active) {
  auto row = std::make_shared<MenuImageItemSm>(caption, idle, hover, active);
  row->Constructor(kLayout, std::move(picture), caption, indent, textColor);
  return row;
}
