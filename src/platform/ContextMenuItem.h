#pragma once
// One item of a contextual menu, and the menu itself: the base item handed to widgets to
// fill is an item whose children are the menu's entries. A child whose text is
// kSeparator is drawn as a separator line.

#include <memory>
#include <string>
#include <vector>

namespace plat {

class ContextMenuItem;
using ContextMenuItemPtr = std::shared_ptr<ContextMenuItem>;

class ContextMenuItem {
 public:
  static constexpr const char* kSeparator = "-";

  explicit ContextMenuItem(std::string text = {}, std::string tag = {})
      : Text(std::move(text)), Tag(std::move(tag)) {}

  static ContextMenuItemPtr Create(std::string text = {}, std::string tag = {}) {
    return std::make_shared<ContextMenuItem>(std::move(text), std::move(tag));
  }

  // Appends a child and returns it, so callers can set its flags.
  ContextMenuItemPtr Append(ContextMenuItemPtr item);
  ContextMenuItemPtr Append(std::string text, std::string tag = {});
  void AppendSeparator();
  int Count() const { return int(Children.size()); }
  ContextMenuItemPtr Item(int index) const;
  bool IsSeparator() const { return Text == kSeparator; }
  // The first child, at any depth, whose text equals text without regard to letter case.
  ContextMenuItemPtr Find(const std::string& text) const;

  std::string Text;                          // shown text
  std::string Tag;                           // the owner's value, not shown
  bool Enabled = true;                       // greyed out and not choosable when False
  bool Checked = false;                      // shows a check mark
  std::vector<ContextMenuItemPtr> Children;  // entries of a menu or submenu
};

}  // namespace plat
