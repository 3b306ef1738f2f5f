/*
 * Produces shown captions and walks the tree below an item. Both walks recurse parent before
 * children and leave out the item they are called on.
 */
#include "platform/MenuItem.h"

#include "platform/NoCase.h"

namespace plat {

std::string MenuItem::DisplayText() const {
  std::string shown;
  shown.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    // A "&" is dropped unless another follows it: "Save && E&xit" becomes "Save & Exit".
    if (Text[i] != '&') {
      shown += Text[i];
    } else if (i + 1 < Text.size() && Text[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

bool MenuItem::SameName(const std::string& a, const std::string& b) { return SameNoCase(a, b); }

MenuItemPtr MenuItem::Find(const std::string& name) const {
  for (const auto& child : mChildren) {
    if (SameName(child->Name, name)) return child;
    if (auto found = child->Find(name)) return found;
  }
  return nullptr;
}

void MenuItem::ForEachDescendant(const std::function<void(const MenuItemPtr&)>& visit) const {
  for (const auto& child : mChildren) {
    visit(child);
    child->ForEachDescendant(visit);
  }
}

}  // namespace plat
