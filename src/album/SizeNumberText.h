#pragma once
// The one text form of the numbers of album sizes: the set-up panels' fields, the names they
// give sizes ("Custom 10 x 5") and the size summaries all write numbers this way, so a name
// always shows the numbers the fields showed.
//
// A length is written in its shortest form with at most seven significant digits, without
// trailing zeros and without a decimal separator when it is whole (10, 30.48, 11.81102);
// very large or very small values take the exponent form. The decimal separator is the
// user's locale's, the one the number fields read, and no group separators are written, so
// a field's text always reads back as the number shown. Stateless; any thread.

#include <cstdint>
#include <string>

class SizeNumberText {
 public:
  static constexpr int kSignificantDigits = 7;

  // A length or any other real number (negative zero is written as 0).
  static std::string Length(double value);
  // A whole number such as a DPI or a pixel count, in plain decimal.
  static std::string Whole(std::int64_t value);
};
