#pragma once
// How the value fields of the drop-down rows write and read numbers. Writing is the plain
// text of the number: whole and rounded for a "#" pattern (zero gives an empty text), or
// the shortest decimal text without a pattern (5, 12.5, 0.25). Reading follows the user's
// locale: the number a text begins with (leading spaces skipped, then a sign, digits and
// the locale's decimal separator or a point); a text that does not begin with a number
// reads as 0. No grouping separators are written or read. Stateless; any thread.

#include <string>

class MenuNumberText {
 public:
  // The value rounded to a whole number (halves away from zero), as a "###" or "##"
  // pattern writes it: no leading zeros, a minus sign when negative, empty for zero.
  static std::string Whole(double value);
  // The shortest decimal text of the value in the user's locale, no exponent, no trailing
  // zeros and no decimal separator for a whole value.
  static std::string General(double value);
  // The number the text begins with, in the user's locale; 0 when it begins with none.
  static double Read(const std::string& text);
};
