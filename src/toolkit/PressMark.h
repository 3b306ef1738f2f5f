#pragma once
// Marks one press of the mouse. A press that leaves a text field makes the field commit
// before any widget hears of the press; a widget that the commit changed marks the press,
// and tells by the mark that the release it gets next belongs to that same press (a click
// on a button that closes the field's panel must not open it again on its release).
// Main thread only.

#include <cstdint>
#include <optional>

class PressMark {
 public:
  // A new press begins, on any host: called before the press reaches a field or a widget.
  static void NextPress();
  // The press ended: its release has been handled.
  static void PressEnded();

  // Marks the press now under way; between presses (a commit by a key) it clears the mark.
  void Mark();
  // Whether the mark is of the press now under way.
  bool IsCurrentPress() const;

 private:
  std::optional<std::uint64_t> mPress;  // the marked press; none before the first mark
};
