#pragma once
// The three scales of a value line of an editor row: the slider's positions 0 to 100, the
// number in the field, which shows the same 0 to 100 scale (FieldScale times the value),
// and the model's value from 0 to Maximum. Pure computations.

#include <string>

class ValueScale {
 public:
  static constexpr double kTop = 100;  // the last slider position, and the field's top

  constexpr ValueScale(double maximum, double fieldScale)
      : Maximum(maximum), FieldScale(fieldScale) {}

  double Maximum;     // the model's value at slider position 100
  double FieldScale;  // field number = value x FieldScale

  // The slider position that shows the value: the mapped position with its fraction
  // dropped, held to 0..100 as the slider would hold it. A position short of a whole
  // number only by binary rounding (0.012 maps to 11.999...) counts as that number.
  int Position(double value) const;
  // The value at a slider position (or at a field number, which is on the same scale).
  double ValueAt(double position) const;
  // The number a typed text gives, held to the line's range 0..100, so that no typed
  // value can reach the model far outside what the slider offers.
  static double TypedNumber(const std::string& text);
  // The value x FieldScale in the general number format (5, 12.5), cut to a few decimals
  // so that a value such as 0.07 shows 7, not the long decimal of its binary product.
  std::string GeneralText(double value) const;
  // The mapped position rounded to a whole number, not held to the range (150, -10, 0).
  std::string WholeText(double value) const;
};
