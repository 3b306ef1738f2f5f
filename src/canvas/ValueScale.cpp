#include "canvas/ValueScale.h"

#include <cmath>

#include "canvas/MenuNumberText.h"
#include "foundation/Math.h"

namespace {
// Decimals a field keeps: far more than three typed characters or a slider step give.
constexpr double kFieldResolution = 1e6;
// What a position may fall short of a whole number through binary rounding alone: 0.012
// maps to 11.999999999999998, and a knob dragged to 12 must stay at 12.
constexpr double kRoundingSlack = 1e-9;
}  // namespace

int ValueScale::Position(double value) const {
  const double p = Math::MapRange(value, 0, Maximum, 0, kTop) + kRoundingSlack;
  if (!(p > 0)) return 0;  // also a value that is not a number
  if (p >= kTop) return int(kTop);
  return int(p);
}

double ValueScale::ValueAt(double position) const {
  return Math::MapRange(position, 0, kTop, 0, Maximum);
}

double ValueScale::TypedNumber(const std::string& text) {
  const double number = MenuNumberText::Read(text);
  if (!(number > 0)) return 0;  // also a text that reads as no number ("nan")
  return Math::BoundValue(number, 0, kTop);
}

std::string ValueScale::GeneralText(double value) const {
  return MenuNumberText::General(std::round(value * FieldScale * kFieldResolution) /
                                 kFieldResolution);
}

std::string ValueScale::WholeText(double value) const {
  const long long whole = std::llround(Math::MapRange(value, 0, Maximum, 0, kTop));
  return std::to_string(whole);
}
