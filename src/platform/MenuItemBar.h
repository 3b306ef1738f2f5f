#pragma once
// The application's menu bar as a model: the tree of menus (the children of Root), the
// table of handlers bound by item name, and the enabling step that runs each time the
// menus are prepared. QtMenuBar shows it in a window; tests drive it directly.
//
// Preparing the menus, before a menu opens and before a shortcut is matched, first enables
// every item with automatic enabling and then raises EnableMenuItems, which switches
// items off by the program's state. Choosing an item runs the handler registered under
// its name (letter case ignored). Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MenuItem.h"

namespace plat {

class MenuItemBar {
 public:
  using Handler = std::function<bool()>;

  MenuItemBar() : mRoot(MenuItem::Create()) {}
  virtual ~MenuItemBar() = default;
  MenuItemBar(const MenuItemBar&) = delete;
  MenuItemBar& operator=(const MenuItemBar&) = delete;

  // ---- tree
  const MenuItemPtr& Root() const { return mRoot; }
  // Appends a top-level menu.
  void AppendMenu(MenuItemPtr menu) { mRoot->Append(std::move(menu)); }
  // The item of that name anywhere in the bar, submenus included; null when none.
  MenuItemPtr Find(const std::string& name) const { return mRoot->Find(name); }

  // ---- handlers
  // Registers the handler under the name; a later registration of the same name (in any
  // letter case) replaces it.
  void AddMenuHandler(const std::string& name, Handler handler);
  bool HasHandler(const std::string& name) const;
  size_t HandlerCount() const { return mHandlers.size(); }
  // Runs the handler of the name and gives its result; false when none is registered.
  bool RunHandler(const std::string& name) const;

  // ---- enabling and choosing
  // Raised by Prepare after automatic enabling; the application switches items off here.
  std::function<void()> EnableMenuItems;
  // Automatic enabling, then EnableMenuItems.
  void Prepare();
  // What choosing an item does: the item must exist and be enabled, and so must every
  // submenu above it (a disabled submenu cannot be reached); then its handler runs.
  // Does not prepare the menus itself: the caller did when it showed them.
  bool Choose(const std::string& name);
  // A key press "Cmd+s": prepares the menus, then chooses the enabled item with that
  // shortcut (letter case ignored). False when no enabled item has it.
  bool PressShortcut(const std::string& shortcut);
  // Whether the item can be reached now: it and every submenu above it are enabled.
  bool Reachable(const std::string& name) const;

 private:
  // The chain from a top-level menu down to the named item; empty when not found.
  std::vector<MenuItemPtr> PathTo(const std::string& name) const;

  MenuItemPtr mRoot;                                       // children are the top-level menus
  std::vector<std::pair<std::string, Handler>> mHandlers;  // by name, in registration order
};

}  // namespace plat
