#pragma once
// Keyboard focus along the widget tree: at most one branch from the root down holds the
// focus. Taking it clears every other branch and climbs to the root, where the host takes
// the platform's keyboard focus; giving it up clears the widget's whole subtree; Tab moves
// it among a parent's children in TabStop order. The widgets' own hooks (SetFocus,
// FocusGained, FocusLost) run as they did when this lived in the widget. Main thread only.

#include <memory>

class FlatUIObject;
class FlatUIRoot;

class FocusChain {
 public:
  // The widget takes the focus (FocusGained is raised every time).
  static void Take(FlatUIObject& widget);
  // The widget and its subtree give the focus up; FocusLost is raised on each that had it.
  static void Lose(FlatUIObject& widget);
  // Clears the focus of every branch of widget except target's (a child, or widget itself)
  // and climbs to the root.
  static void KeepOnly(FlatUIObject& widget, const std::shared_ptr<FlatUIObject>& target);
  // Moves the focus to the next child of parent in TabStop order, wrapping to the first;
  // false when no child takes part.
  static bool NextTab(FlatUIObject& parent);
  // Moves the focus from the focused widget with a TabStop in group's subtree to the next
  // one in tree order, wrapping; the one left gives the focus up first (a field commits),
  // even when it takes it again as the only one. False when none of them has the focus.
  static bool NextInGroup(FlatUIObject& group);

  // The focused text field of every host alive gives the focus up, so that what was typed
  // is committed as a click elsewhere commits it. Whatever stores, closes or leaves the
  // user's work (a save, quitting, a switch of project or module, an export) calls it
  // first, so that no field keeps typed text back; a second call finds nothing to commit.
  static void CommitFocusedFields();
  // Called by every host as it is made, for CommitFocusedFields.
  static void HostMade(const std::shared_ptr<FlatUIRoot>& host);
};
