#pragma once
// The tall row of a navigation panel, 250 x 72: a 48-pixel picture at (12, 12) and an
// 18-point caption beside it.

#include "shell/MenuImageItem.h"

class MenuImageItemLg : public MenuImageItem {
 public:
  // The theme's row colours.
  static std::shared_ptr<MenuImageItemLg> Create(plat::PicturePtr picture,
                                                 const std::string& caption, int indent);
  static std::shared_ptr<MenuImageItemLg> Create(plat::PicturePtr picture,
                                                 const std::string& caption, int indent,
                                                 plat::Color textColor, plat::Color idle,
                                                 plat::Color hover, plat::Color active);
  using MenuImageItem::MenuImageItem;
  using MenuImageItem::MenuLbl;  // the caption, open to the owner
};
