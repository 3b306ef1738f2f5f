/*
 * Stacks rows from top to bottom and sizes the panel to hold them. Adding a row runs the virtual
 * ArrangeChildren, so a subclass can put its own placement in its stead. Tab is offered to the
 * focus chain first and reaches the base class only when the chain does not take it.
 */
#include "canvas/SubMenuPanel.h"

#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuItem.h"
#include "foundation/Theme.h"
#include "platform/Keys.h"
#include "toolkit/FocusChain.h"

namespace {

constexpr int kTopBand = 4;
constexpr int kButtonHeight = 32;

}  // namespace

void SubMenuPanel::AddChild(FlatUIObjectPtr child) {
  // Tested before the move below, which leaves child empty.
  const bool row = dynamic_cast<SubMenuItem*>(child.get()) != nullptr;
  FlatUIObject::AddChild(std::move(child));
  if (row) ArrangeChildren();
}

void SubMenuPanel::AddButton(const std::string& text, std::function<void(SubMenuButton&)> handler) {
  auto button = std::make_shared<SubMenuButton>(text, std::move(handler));
  button->SetWidth(Width());
  button->SetHeight(kButtonHeight);
  button->LockRight = true;  // with LockLeft it follows the panel's width
  AddChild(button);
  Buttons.push_back(button);
}

void SubMenuPanel::ArrangeChildren() {
  int y = kTopBand;
  int row = 0;
  // Walks a copy of the list, so a change to Children during the loop cannot upset the iteration.
  for (const FlatUIObjectPtr& child : std::vector<FlatUIObjectPtr>(Children)) {
    auto* item = dynamic_cast<SubMenuItem*>(child.get());
    if (!item) continue;  // neither placed nor counted for the colours
    item->SetLeft(0);
    item->SetTop(y);
    item->BGColor = row % 2 == 0 ? GlobalDefs::Theme::SubMenuDark : GlobalDefs::Theme::SubMenuLight;
    item->HoverColor = GlobalDefs::Theme::SubMenuHover;
    y += item->Height();
    ++row;
  }
  // Here y is the bottom of the last row: rows 32, 32 and 20 high get the tops 4, 36 and 68, and
  // the panel becomes 88 high. Without rows it is 4.
  SetHeight(y);
}

void SubMenuPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  // The rows paint over it: only the band above the first row shows.
  g.SetForeColor(GlobalDefs::Theme::SubMenuLight);
  g.FillRect(0, 0, Width(), Height());
}

bool SubMenuPanel::KeyDownFocusPass(const std::string& key) {
  const bool tab = !key.empty() && key[0] == plat::KeyCode::Tab;
  if (tab && Visible() && Enabled() && FocusChain::NextInGroup(*this)) return true;
  return FlatUIObject::KeyDownFocusPass(key);
}
