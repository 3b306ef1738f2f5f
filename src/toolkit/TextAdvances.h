#pragma once
// The x offset of every caret position of one line of text in a font: entry i is the width
// of the first i characters as drawn. The text is shaped in short runs that end after a
// space where one is near, so finding all n + 1 offsets costs time linear in the text
// rather than one measurement per prefix. The last text and font are kept, because a
// field repaints (the caret blinks) far more often than its text changes.

#include <string>
#include <vector>

#include "platform/Font.h"

class TextAdvances {
 public:
  // Offsets of the positions 0 to text.size(), in fractional pixels from the line's start.
  const std::vector<double>& Measure(const plat::Font& font, const std::u32string& text);

  // The same without keeping anything, for callers that measure many different lines.
  static std::vector<double> MeasureOnce(const plat::Font& font, const std::u32string& text);

 private:
  bool mValid = false;            // mAdvances belongs to mFont and mText
  plat::Font mFont;               // font of the last measurement
  std::u32string mText;           // text of the last measurement
  std::vector<double> mAdvances;  // its offsets
};
