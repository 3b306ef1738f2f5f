#include "toolkit/MenuItemBase.h"

#include "platform/Keys.h"

MenuItemBase::MenuItemBase(std::string text, plat::Color idle, plat::Color hover,
                           plat::Color active)
    : ActiveColor(active), BtnTxt(std::move(text)), HoverColor(hover), IdleColor(idle) {}

void MenuItemBase::SetActive(bool value) {
  mActive = value;
  BackColor = value ? ActiveColor : IdleColor;
  Invalidate();
}

void MenuItemBase::HandleOpen() {
  BackColor = IdleColor;
  OnOpenOverride.Raise();
}

void MenuItemBase::HandleMouseEnter(int, int) {
  BackColor = HoverColor;
  Invalidate();
}

void MenuItemBase::HandleMouseExit() {
  BackColor = mActive ? ActiveColor : IdleColor;
  Invalidate();
}

bool MenuItemBase::HandleMouseDown(int, int) {
  if (!mActive) {
    BackColor = ActiveColor;
    mActive = true;
  }
  Invalidate();
  OnClick.Raise();
  return true;
}

bool MenuItemBase::HandleKeyDown(const std::string& key) {
  if (!mActive || key.empty()) return false;
  if (key[0] == plat::KeyCode::Delete || key[0] == plat::KeyCode::Backspace)
    return OnDelete.Raise();
  return false;
}

bool MenuItemBase::HandleConstructContextualMenu(plat::ContextMenuItem& base, int, int) {
  if (AllowDelete) base.Append("Delete");
  if (AllowDuplicate) base.Append("Duplicate");
  return AllowDelete || AllowDuplicate;
}

bool MenuItemBase::HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) {
  if (hitItem.Text == "Delete") return OnDelete.Raise();
  if (hitItem.Text == "Duplicate") return OnDuplicate.Raise();
  return false;
}
