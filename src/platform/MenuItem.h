#pragma once
// One entry of the application's menu bar: a menu, a submenu holder, a plain item, the
// quit item or a separator (caption "-"). The tree is a model without any window-system
// object; QtMenuBar shows it. Names are unique in a tree and compared without regard to
// letter case, so code finds an item by its name wherever it hangs.
//
// Captions use the desktop convention: "&" before a letter marks the mnemonic and is not
// shown, "&&" shows one "&". Shortcuts are texts such as "Cmd+s" (Command is Ctrl here).
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class MenuItem;
using MenuItemPtr = std::shared_ptr<MenuItem>;

class MenuItem {
 public:
  enum class Kind { Plain, Quit };

  explicit MenuItem(Kind kind = Kind::Plain) : mKind(kind) {}
  static MenuItemPtr Create(Kind kind = Kind::Plain) { return std::make_shared<MenuItem>(kind); }

  // ---- identity and look
  std::string Name;              // the key of the item's handler and of lookups
  std::string Text;              // the caption, with "&" mnemonics
  std::string KeyboardShortcut;  // "Cmd+s"; empty: none
  // A key shown beside the caption only, for an item whose key the window's own widgets
  // take (a text field's undo before the project's): the menu never claims it. Empty: none.
  std::string ShownShortcut;
  bool Visible = true;           // a hidden item exists, is found and enabled, but is never shown
  // Every item with automatic enabling starts out enabled each time the menus are prepared.
  bool AutoEnable = true;
  Kind ItemKind() const { return mKind; }
  bool IsSeparator() const { return Text == "-"; }
  // The caption as shown: mnemonic marks removed, "&&" as "&".
  std::string DisplayText() const;

  // ---- enabling
  bool Enabled() const { return mEnabled; }
  void SetEnabled(bool value) { mEnabled = value; }

  // ---- tree
  const std::vector<MenuItemPtr>& Children() const { return mChildren; }
  void Append(MenuItemPtr child) { mChildren.push_back(std::move(child)); }
  bool IsSubmenu() const { return !mChildren.empty(); }
  // The first item below this one (depth first, in order) with the name, letter case
  // ignored; null when there is none.
  MenuItemPtr Find(const std::string& name) const;
  // Calls visit for every item below this one, depth first, in order.
  void ForEachDescendant(const std::function<void(const MenuItemPtr&)>& visit) const;

  // Compares two item names the way the menu bar does.
  static bool SameName(const std::string& a, const std::string& b);

 private:
  Kind mKind;                          // plain item or the quit item
  bool mEnabled = true;                // written by the enabling step
  std::vector<MenuItemPtr> mChildren;  // submenu entries, in order
};

}  // namespace plat
