/*
 * Lists font families as rows, each set in its own font, and raises OnFontPicked with the name of
 * the row pressed. HandleOpen fills and arranges the rows, then adds a scroll bar if they stand
 * taller than kMaxHeight. From then on ArrangeChildren holds the box at that height and shifts the
 * rows up by the bar's value.
 */
#include "canvas/FontSubMenu.h"

#include <algorithm>

#include "canvas/SubMenuButton.h"
#include "platform/Fonts.h"

namespace {

constexpr plat::Color kScrollBarColor{0x40FFFFFFu};

}  // namespace

// The room below is tested with kMaxHeight whatever listHeight is, so a short list also opens
// above where a full one would not fit. The negative top then ends the list kMenuGap over the
// menu.
int FontSubMenu::TopBesideMenu(int menuAbsoluteTop, int menuHeight, int listHeight,
                               int rootHeight) {
  const int below = menuHeight + kMenuGap;
  if (rootHeight < menuAbsoluteTop + below + kMaxHeight) return -listHeight - kMenuGap;
  return below;
}

void FontSubMenu::HandleOpen() {
  std::vector<std::string> names = FontSource ? FontSource() : plat::Fonts::Families();
  std::sort(names.begin(), names.end());
  // The rows live in this list's tree; a weak link all the same, as owners may keep a row.
  std::weak_ptr<FontSubMenu> weak = std::static_pointer_cast<FontSubMenu>(shared_from_this());
  for (const std::string& name : names)
    AddButton(name, [weak](SubMenuButton& row) {
      if (auto self = weak.lock()) self->FontPicked(row);
    });
  ArrangeChildren();
  if (Height() > kMaxHeight) AddScrollBar();
}

void FontSubMenu::AddScrollBar() {
  FontScrollBar = std::make_shared<FlatUIScrollbar>();
  FontScrollBar->Reposition(Width() - kScrollBarWidth, 0, kScrollBarWidth, kMaxHeight);
  // Must run before SetHeight below, while Height() is still that of all rows: rows kMaxHeight +
  // 200 tall give a maximum of 200.
  FontScrollBar->SetMaximum(Height() - kMaxHeight);
  FontScrollBar->PageSize = kMaxHeight;
  FontScrollBar->ScrollBarColor = kScrollBarColor;
  std::weak_ptr<FontSubMenu> weak = std::static_pointer_cast<FontSubMenu>(shared_from_this());
  FontScrollBar->OnValueChanged.Bind([weak](int) {
    if (auto self = weak.lock()) self->ScrollValueChanged();
  });
  FlatUIObject::AddChild(FontScrollBar);
  SetHeight(kMaxHeight);
  // Rows scrolled out of the box are clipped and take no presses.
  ConstrainChildren = true;
  for (const SubMenuButtonPtr& row : Buttons) row->SetWidth(row->Width() - kScrollBarWidth);
  ArrangeChildren();
}

void FontSubMenu::AddButton(const std::string& text, std::function<void(SubMenuButton&)> handler) {
  auto row = std::make_shared<SubMenuButton>(text, std::move(handler));
  row->TextFont = text;
  row->TextSize = kTextSize;
  row->SetWidth(Width());
  row->SetHeight(kRowHeight);
  row->LockRight = true;
  Buttons.push_back(row);
  AddChild(row);
}

void FontSubMenu::ArrangeChildren() {
  // Relies on the base class placing the rows afresh, so that the offset is taken from unscrolled
  // tops and does not add up from one scroll to the next.
  SubMenuPanel::ArrangeChildren();
  if (!FontScrollBar) return;
  SetHeight(kMaxHeight);
  const int offset = FontScrollBar->Value();
  for (const SubMenuButtonPtr& row : Buttons) row->SetTop(row->Top() - offset);
}

bool FontSubMenu::HandleMouseWheel(int, int, int, int deltaY) {
  if (deltaY != 0 && FontScrollBar) FontScrollBar->ScrollByWheel(deltaY);
  return false;
}

void FontSubMenu::FontPicked(const SubMenuButton& row) { OnFontPicked.Raise(row.Text); }

void FontSubMenu::ScrollValueChanged() {
  ArrangeChildren();
  Invalidate();
}
