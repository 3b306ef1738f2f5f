#include "shell/MenuImageItemLg.h"

#include "foundation/GlobalDefs.h"

namespace {
const MenuImageItem::Layout kLayout{250, 72, {12, 12, 48, 48}, 60, 17, 183, 37, 18, false};
}  // namespace

std::shared_ptr<MenuImageItemLg> MenuImageItemLg::Create(plat::PicturePtr picture, const std::string& caption,
                                                         int indent) {
  using namespace GlobalDefs::Theme;
  return Create(std::move(picture), caption, indent, MenuTextColor, NavSubProjItemIdleBg, NavNewProjHoverBg,
                NavSubProjItemActiveBg);
}

std::shared_ptr<MenuImageItemLg> MenuImageItemLg::Create(plat::PicturePtr picture, const std::string& caption,
                                                         int indent, plat::Color textColor, plat::Color idle,
                                                         plat::Color hover, plat::Color active) {
  auto row = std::make_shared<MenuImageItemLg>(caption, idle, hover, active);
  row->Constructor(kLayout, std::move(picture), caption, indent, textColor);
  return row;
}
