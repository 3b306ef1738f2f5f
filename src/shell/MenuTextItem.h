#pragma once
// The text row of a navigation panel, 250 x 30: a 14-point caption from the indent on.

#include <memory>
#include <string>

#include "toolkit/FlatUILabel.h"
#include "toolkit/MenuItemBase.h"

class MenuTextItem : public MenuItemBase {
 public:
  // The theme's text-row colours.
  static std::shared_ptr<MenuTextItem> Create(const std::string& caption, int indent);
  static std::shared_ptr<MenuTextItem> Create(const std::string& caption, int indent,
                                              plat::Color textColor, plat::Color idle,
                                              plat::Color hover, plat::Color active);
  using MenuItemBase::MenuItemBase;

  // A new caption for the row (BtnTxt and what it shows), e.g. once its project is read.
  void SetCaption(const std::string& caption);

 private:
  FlatUILabelPtr MenuLbl;  // the caption, the row's only child
};
