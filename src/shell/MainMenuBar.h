#pragma once
// The application's one menu bar: File, Edit, View and Help, built item by item. It only
// holds the items; the menu command table binds their handlers by item name, and the
// application object enables items before the menus show. Captions are only shown: no
// code matches on them, so they may be translated freely.

#include <memory>
#include <string>

#include "platform/MenuItemBar.h"

class MainMenuBar : public plat::MenuItemBar {
 public:
  // Builds the four menus, in the order File, Edit, View, Help.
  MainMenuBar();
  ~MainMenuBar() override = default;

  // The one bar, built on first use and kept until the program ends.
  static MainMenuBar& Instance();

  // Each appends one menu to the bar and fills it; called once, by the constructor.
  virtual void FileMenu();
  virtual void EditMenu();
  virtual void ViewMenu();
  virtual void HelpMenu();

 private:
  // Builds one entry and appends it: to the bar when parent is empty, else to the item of
  // that name. Returns the new item.
  plat::MenuItemPtr AddEntry(const std::string& parent, const std::string& name,
                             const std::string& text, const std::string& shortcut = "",
                             bool visible = true,
                             plat::MenuItem::Kind kind = plat::MenuItem::Kind::Plain);
};
