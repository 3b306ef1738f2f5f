#pragma once
// The selection of a text field, shared by the one-line and the multi-line editor.
//
// Start is the anchor (where the selection began) and, without a selection, the caret;
// Length is signed: negative when the selection runs to the left of the anchor. Both are
// stored as set, unchecked, and clamped to the text only when read, so an owner that
// shortens the text never leaves the selection pointing past its end. Positions count
// characters: 0 before the first, the text's length after the last.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Color.h"
#include "toolkit/TextRange.h"

struct TextSelection {
  static constexpr plat::Color kColor{0xB5D5FFu};       // fill under selected text
  static constexpr plat::Color kCaretColor{0x000000u};  // the insertion bar

  int Start = 0;   // the anchor as stored
  int Length = 0;  // the signed length as stored

  // The anchor within a text of that many characters.
  int StartIn(int textLength) const { return std::clamp(Start, 0, textLength); }
  // The signed length, so that both ends lie within the text.
  int LengthIn(int textLength) const {
    const int start = StartIn(textLength);
    return std::clamp(Length, -start, textLength - start);
  }
  // The selected characters in ascending order.
  TextRange RangeIn(int textLength) const {
    const int start = StartIn(textLength);
    const int length = LengthIn(textLength);
    return TextRange{std::min(start, start + length), std::abs(length)};
  }

  // No selection, the caret at the position.
  void CollapseTo(int caret) {
    Start = caret;
    Length = 0;
  }
  void SelectAll(int textLength) {
    Start = 0;
    Length = textLength;
  }

  // The selected part of text (a std::string or std::u32string of characters).
  template <typename Chars>
  Chars SelectedOf(const Chars& text) const {
    const TextRange r = RangeIn(int(text.size()));
    return text.substr(size_t(r.Location), size_t(r.Length));
  }
  // Replaces the selected part of text with inserted and puts the caret after it.
  template <typename Chars>
  void Replace(Chars& text, const Chars& inserted) {
    const TextRange r = RangeIn(int(text.size()));
    text = text.substr(0, size_t(r.Location)) + inserted + text.substr(size_t(r.EndLocation()));
    CollapseTo(r.Location + int(inserted.size()));
  }
};
