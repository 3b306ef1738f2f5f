#pragma once
// Key texts and modifier keys as the widgets read them.
//
// A key arrives as a one-character text: printable keys as their character (UTF-8),
// special keys as control characters: Left 28, Right 29, Up 30, Down 31, Backspace 8,
// Delete 127, Return and keypad Enter 13, Tab 9, Escape 27, Home 1, End 4, PageUp 11,
// PageDown 12. Ctrl+key gives the key's own character (Ctrl+letter the plain letter, Ctrl+2
// the digit) with the Command modifier set, whatever control character the desktop sent.
//
// Modifier names follow the desktop conventions the widgets were written for:
// Command is Ctrl, Control is Meta, Option is Alt. Two states are offered: the state the
// current key or mouse event carried, and the live (asynchronous) state of the keyboard.

#include <string>

namespace plat {

namespace KeyCode {
constexpr char Home = 1;
constexpr char End = 4;
constexpr char Backspace = 8;
constexpr char Tab = 9;
constexpr char PageUp = 11;
constexpr char PageDown = 12;
constexpr char Return = 13;
constexpr char Escape = 27;
constexpr char Left = 28;
constexpr char Right = 29;
constexpr char Up = 30;
constexpr char Down = 31;
constexpr char Delete = 127;
}  // namespace KeyCode

struct Modifiers {
  bool Shift = false;
  bool Command = false;  // Ctrl
  bool Control = false;  // Meta
  bool Option = false;   // Alt

  constexpr bool operator==(const Modifiers&) const = default;
};

class Keys {
 public:
  // The key text for a Qt key code, the event's text and its Qt modifier bits; empty when
  // the key gives no text (a lone modifier key, a function key).
  static std::string KeyText(int qtKey, const std::string& eventText, unsigned qtModifiers);
  // Our modifier set from Qt modifier bits.
  static Modifiers FromQt(unsigned qtModifiers);

  // The modifiers of the event being handled; the surfaces set it before each dispatch.
  static Modifiers EventModifiers();
  static void SetEventModifiers(Modifiers m);
  // The keyboard's live state (for tests, an override may be installed).
  static Modifiers AsyncModifiers();
  static void OverrideAsyncModifiers(const Modifiers* m);

  static bool ShiftKey() { return EventModifiers().Shift; }
  static bool CommandKey() { return EventModifiers().Command; }
  static bool ControlKey() { return EventModifiers().Control; }
  static bool OptionKey() { return EventModifiers().Option; }
  static bool AsyncShiftKey() { return AsyncModifiers().Shift; }
  static bool AsyncCommandKey() { return AsyncModifiers().Command; }
  static bool AsyncControlKey() { return AsyncModifiers().Control; }
  static bool AsyncOptionKey() { return AsyncModifiers().Option; }
};

}  // namespace plat
