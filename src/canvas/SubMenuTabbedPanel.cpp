/*
 * Pairs tab buttons with pages and switches between them. AddTab appends one entry to Buttons and
 * one to Tabs, which keeps their positions matched for the layout, while a press reaches
 * TabClicked, which finds the page by the button's caption.
 */
#include "canvas/SubMenuTabbedPanel.h"

#include "foundation/Theme.h"
#include "platform/NoCase.h"

namespace {

plat::Color TabColor(bool selected) {
  return selected ? GlobalDefs::Theme::SubMenuLight : GlobalDefs::Theme::NavMainBg;
}

}  // namespace

void SubMenuTabbedPanel::AddTab(const std::string& name, int textSize) {
  // The button lives in this panel's tree, so the panel is there whenever it is pressed;
  // a weak link all the same, as an owner may keep the button longer.
  std::weak_ptr<SubMenuTabbedPanel> weak =
      std::static_pointer_cast<SubMenuTabbedPanel>(shared_from_this());
  auto button = std::make_shared<SubMenuButton>(name, [weak](SubMenuButton& pressed) {
    if (auto self = weak.lock()) self->TabClicked(pressed);
  });
  // Listed before its colour is chosen, so the first button sees a size of 1 and gets the selected
  // fill.
  Buttons.push_back(button);
  button->BGColor = TabColor(Buttons.size() == 1);
  button->HoverColor = GlobalDefs::Theme::SubMenuHover;
  if (textSize > 0) button->TextSize = textSize;
  AddChild(button);

  auto page = std::make_shared<SubMenuTab>(name);
  page->SetWidth(Width());
  Tabs.push_back(page);
  if (Tabs.size() > 1) page->SetVisible(false);
  AddChild(page);
  // A page is a panel and not a row, so adding it lays nothing out; this call gives it its top.
  ArrangeChildren();
}

void SubMenuTabbedPanel::AddToTab(const SubMenuItemPtr& row, const std::string& name) {
  if (SubMenuTabPtr page = GetTab(name)) page->AddChild(row);
}

SubMenuTabPtr SubMenuTabbedPanel::GetTab(const std::string& name) const {
  for (const SubMenuTabPtr& page : Tabs)
    if (plat::SameNoCase(page->Name, name)) return page;
  return nullptr;
}

void SubMenuTabbedPanel::TabClicked(SubMenuButton& pressed) {
  for (const SubMenuButtonPtr& button : Buttons) {
    button->BGColor = TabColor(button.get() == &pressed);
    button->Invalidate();
  }
  // Matched by name and not by position, so pages whose names differ only in case show and hide
  // together.
  for (const SubMenuTabPtr& page : Tabs)
    page->SetVisible(plat::SameNoCase(page->Name, pressed.Text));
}

void SubMenuTabbedPanel::ArrangeChildren() {
  // Also keeps the count below from being a divisor of zero.
  if (Buttons.empty()) return;
  // The fraction is dropped: a width of 500 over three buttons gives 166 each and leaves 2 pixels
  // free at the right.
  const int width = static_cast<int>(static_cast<double>(Width()) / Buttons.size());
  for (size_t i = 0; i < Buttons.size(); ++i) {
    SubMenuButton& button = *Buttons[i];
    button.SetWidth(width);
    button.SetLeft(static_cast<int>(i) * width);
    button.SetHeight(kTabHeight);
    button.CenterText = true;
  }
  // Bounded by both lists, since AddTab lists a button before its page and Tabs can be one shorter
  // in between.
  for (size_t i = 0; i < Tabs.size() && i < Buttons.size(); ++i)
    Tabs[i]->SetTop(Buttons[i]->Height());
}
