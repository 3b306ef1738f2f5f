#pragma once
// The compact row of a navigation panel, 250 x 36: a 28-pixel picture at (4, 4) and a
// 14-point caption beside it. Drawn as a white shape, its picture carries the close mark.

#include "shell/MenuImageItem.h"

class MenuImageItemSm : public MenuImageItem {
 public:
  // The theme's row colours.
  static std::shared_ptr<MenuImageItemSm> Create(plat::PicturePtr picture,
                                                 const std::string& caption, int indent);
  static std::shared_ptr<MenuImageItemSm> Create(plat::PicturePtr picture,
                                                 const std::string& caption, int indent,
                                                 plat::Color textColor, plat::Color idle,
                                                 plat::Color hover, plat::Color active);
  using MenuImageItem::MenuImageItem;
};
