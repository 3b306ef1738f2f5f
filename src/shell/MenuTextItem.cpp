/*
 * Builds text rows in one step: the themed Create hands its colours to the full one, which sizes
 * the row, then makes, places and adds its label.
 */
#include "shell/MenuTextItem.h"

#include "foundation/Theme.h"

namespace {
constexpr int kWidth = 250;
constexpr int kHeight = 30;
}  // namespace

std::shared_ptr<MenuTextItem> MenuTextItem::Create(const std::string& caption, int indent) {
  using namespace GlobalDefs::Theme;
  return Create(caption, indent, MenuTextColor, NavProjItemBg, NavNewProjHoverBg, NavSubProjBg);
}

std::shared_ptr<MenuTextItem> MenuTextItem::Create(const std::string& caption, int indent,
                                                   plat::Color textColor, plat::Color idle,
                                                   plat::Color hover, plat::Color active) {
  auto row = std::make_shared<MenuTextItem>(caption, idle, hover, active);
  // The row takes its size first: the label's width follows from it and the indent.
  row->SetWidth(kWidth);
  row->SetHeight(kHeight);
  row->MenuLbl = std::make_shared<FlatUILabel>(caption, 14, "Open Sans");
  row->MenuLbl->TextColor = textColor;
  // The indent is taken off the width, so the right edge stays at 250: an indent of 20 gives a
  // label 230 wide.
  row->MenuLbl->Reposition(indent, 1, kWidth - indent, 26);
  row->AddChild(row->MenuLbl);
  return row;
}

void MenuTextItem::SetCaption(const std::string& caption) {
  BtnTxt = caption;
  // A row made through the inherited constructor has no label; only BtnTxt changes then.
  if (MenuLbl) MenuLbl->SetText(caption);
}
