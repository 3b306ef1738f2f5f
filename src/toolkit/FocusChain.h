#pragma once
// Keyboard focus along the widget tree: at most one branch from the root down holds the
// focus. Taking it clears every other branch and climbs to the root, where the host takes
// the platform's keyboard focus; giving it up clears the widget's whole subtree; Tab moves
// it among a parent's children in TabStop order. The widgets' own hooks (SetFocus,
// FocusGained, FocusLost) run as they did when this lived in the widget. Main thread only.

#include <memory>

class FlatUIObject;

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
};
