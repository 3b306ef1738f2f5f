#pragma once
// The menu command table: each acting item of the main menu bar, by name, bound to what it
// does, in one place. Binding registers every entry with the menu bar under the item's
// name; a handler chosen after the application object is gone does nothing and reports
// the choice unhandled.
//
// Items that only ask whoever serves them (undo, sorting, guides...) fire an event whose
// type is one of the command events below. Those types are fixed identifiers, never the
// item's caption, so a translated caption neither breaks a listener nor lets two items
// that read alike share one type.
//
// Main thread only.

#include <atomic>
#include <memory>
#include <span>

class App;

namespace plat {
class MenuItemBar;
}

class MenuCommands {
 public:
  // What an item does; true when it has handled the choice.
  using Action = bool (*)(App& app);
  struct Command {
    const char* item;  // the menu item's name
    Action action;
  };

  // ---- the command events that views listen for
  static constexpr const char* kUndoEvent = "Command.Undo";
  static constexpr const char* kRedoEvent = "Command.Redo";
  static constexpr const char* kEditImageExternallyEvent = "Command.EditImageExternally";
  static constexpr const char* kDeleteImageEvent = "Command.DeleteImage";
  static constexpr const char* kSortByNameEvent = "Command.SortByName";
  static constexpr const char* kSortByTimeEvent = "Command.SortByTime";
  static constexpr const char* kToggleGuidesEvent = "Command.ToggleGuides";
  static constexpr const char* kShowAllThumbnailsEvent = "Command.ShowAllThumbnails";
  static constexpr const char* kShowUnusedThumbnailsEvent = "Command.ShowUnusedThumbnails";

  // Every acting item of the menu bar, sorted by item name.
  static std::span<const Command> Table();
  // Registers each command of the table with the bar under its item's name. The handlers
  // run on the application object only while alive holds true.
  static void Bind(App& app, plat::MenuItemBar& bar, std::weak_ptr<std::atomic<bool>> alive);
};
