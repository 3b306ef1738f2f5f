/*
 * Binds handlers to item names and runs them through the item tree. A shortcut passes through
 * Prepare, the search for its item, Reachable and then RunHandler. Reachable reads the enabled
 * flags that Prepare wrote, so their state decides whether a handler runs.
 */
#include "platform/MenuItemBar.h"

namespace plat {

void MenuItemBar::AddMenuHandler(const std::string& name, Handler handler) {
  for (auto& [key, existing] : mHandlers) {
    if (MenuItem::SameName(key, name)) {
      existing = std::move(handler);
      return;
    }
  }
  mHandlers.emplace_back(name, std::move(handler));
}

bool MenuItemBar::HasHandler(const std::string& name) const {
  for (const auto& entry : mHandlers)
    if (MenuItem::SameName(entry.first, name)) return true;
  return false;
}

bool MenuItemBar::RunHandler(const std::string& name) const {
  for (const auto& [key, handler] : mHandlers) {
    if (!MenuItem::SameName(key, name)) continue;
    // A copy: the handler may register handlers while it runs.
    Handler running = handler;
    return running ? running() : false;
  }
  return false;
}

// The order matters: automatic enabling would undo what EnableMenuItems switched off if it ran
// second. Items without AutoEnable keep their last state until something sets it.
void MenuItemBar::Prepare() {
  mRoot->ForEachDescendant([](const MenuItemPtr& item) {
    if (item->AutoEnable) item->SetEnabled(true);
  });
  if (EnableMenuItems) EnableMenuItems();
}

std::vector<MenuItemPtr> MenuItemBar::PathTo(const std::string& name) const {
  std::vector<MenuItemPtr> path;
  // The path grows before each descent and shrinks when that branch fails, so a match leaves
  // exactly the chain down to it and a failed search leaves nothing.
  std::function<bool(const MenuItemPtr&)> walk = [&](const MenuItemPtr& node) {
    for (const auto& child : node->Children()) {
      path.push_back(child);
      if (MenuItem::SameName(child->Name, name) || walk(child)) return true;
      path.pop_back();
    }
    return false;
  };
  walk(mRoot);
  return path;
}

bool MenuItemBar::Reachable(const std::string& name) const {
  auto path = PathTo(name);
  if (path.empty()) return false;
  for (const auto& item : path)
    if (!item->Enabled()) return false;
  return true;
}

bool MenuItemBar::Choose(const std::string& name) {
  if (!Reachable(name)) return false;
  // Reachable has just found a path, so back() has an element to give.
  return RunHandler(PathTo(name).back()->Name);
}

bool MenuItemBar::PressShortcut(const std::string& shortcut) {
  Prepare();
  MenuItemPtr match;
  mRoot->ForEachDescendant([&](const MenuItemPtr& item) {
    if (!match && !item->KeyboardShortcut.empty() &&
        MenuItem::SameName(item->KeyboardShortcut, shortcut))
      match = item;
  });
  return match ? Choose(match->Name) : false;
}

}  // namespace plat
