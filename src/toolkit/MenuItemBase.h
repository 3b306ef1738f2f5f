#pragma once
// The selectable entry of the navigation panels' lists: a background in one of three
// colours (idle, hover, active), active once pressed, "Delete" and "Duplicate" in its
// context menu and deletion by key while active. It draws nothing but its background;
// the navigation rows derive from it and add pictures and labels. The owning panel decides
// what deleting or duplicating means and deactivates the other entries: an entry never
// leaves the active state by itself.

#include <any>
#include <memory>
#include <string>

#include "toolkit/FlatUIObject.h"

class MenuItemBase : public FlatUIObject {
 public:
  // ---- construction
  MenuItemBase(std::string text, plat::Color idle, plat::Color hover, plat::Color active);

  // ---- state
  bool Active() const { return mActive; }
  // Shows the active or idle colour at once, whether or not the pointer is over the entry.
  void SetActive(bool value);

  plat::Color ActiveColor{0x000000u};  // background while active
  bool AllowDelete = false;            // the context menu offers "Delete"
  bool AllowDuplicate = false;         // the context menu offers "Duplicate"
  std::string BtnTxt;                  // the entry's caption
  std::any Data;                       // the owner's payload
  plat::Color HoverColor{0x000000u};   // background while the pointer is over the entry
  plat::Color IdleColor{0x000000u};    // background otherwise
  bool Initialized = false;            // the owner's flag
  std::any Tag;                        // the owner's second payload

  // ---- events that owners bind
  Event<void()> OnClick;         // every press on the entry
  Event<bool()> OnDelete;        // True when the owner dealt with the deletion
  Event<bool()> OnDuplicate;     // True when the owner dealt with the duplication
  Event<void()> OnOpenOverride;  // the end of the entry's opening

 protected:
  bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) override;
  bool HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) override;
  bool HandleKeyDown(const std::string& key) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandleOpen() override;

 private:
  bool mActive = false;  // stored behind Active
};

using MenuItemBasePtr = std::shared_ptr<MenuItemBase>;
