/*
 * Builds and searches a menu tree of shared items, so changes to a returned item show in the menu.
 */
#include "platform/ContextMenuItem.h"

#include <QString>

#include "platform/NoCase.h"

namespace plat {

ContextMenuItemPtr ContextMenuItem::Append(ContextMenuItemPtr item) {
  // Find dereferences children untested, so null is kept out here.
  if (item) Children.push_back(item);
  return item;
}

ContextMenuItemPtr ContextMenuItem::Append(std::string text, std::string tag) {
  return Append(Create(std::move(text), std::move(tag)));
}

void ContextMenuItem::AppendSeparator() { Append(kSeparator); }

ContextMenuItemPtr ContextMenuItem::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Children[size_t(index)];
}

ContextMenuItemPtr ContextMenuItem::Find(const std::string& text) const {
  for (const auto& child : Children) {
    // Depth first: a child's whole submenu is searched before its next sibling, so a nested match
    // wins over a later one higher up.
    if (SameTextNoCase(child->Text, text)) return child;
    if (auto found = child->Find(text)) return found;
  }
  return nullptr;
}

}  // namespace plat
