/*
 * Converts a stored value to the kind a caller asks for; content that cannot be read that way
 * gives zero, false or empty instead of an error. The readers switch on the kind held, and text
 * and blobs share one number parser, a blob's bytes being taken as characters. GetKind casts the
 * variant's index, so the Kind enumerators must keep the order of the variant's alternatives or
 * std::get would throw.
 */
#include "persistence/SqlValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/NoCase.h"

namespace {

// The leading number of a text, as SQLite reads one; 0 when there is none.
double LeadingNumber(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  return end == begin ? 0.0 : v;
}

std::int64_t TextToInt64(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
  // Plain digits are taken as an integer, which keeps values above 2^53 exact: "12abc" gives 12
  // here. A point or exponent after the digits sends the text through double, so "1e3" gives 1000
  // and not 1, and "12.7" gives 12. from_chars refuses a leading plus sign, so "+5" takes the
  // double path too.
  if (ec == std::errc() &&
      (ptr == s.data() + s.size() || (*ptr != '.' && *ptr != 'e' && *ptr != 'E')))
    return v;
  double d = LeadingNumber(s);
  if (!std::isfinite(d)) return 0;
  return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t SqlValue::AsInt64() const {
  switch (GetKind()) {
    case Kind::Integer: return std::get<std::int64_t>(mValue);
    case Kind::Double: {
      double d = std::get<double>(mValue);
      // NaN and infinity have no integer value and read as 0; the cast drops the fraction, so -2.9
      // gives -2.
      return std::isfinite(d) ? static_cast<std::int64_t>(d) : 0;
    }
    case Kind::Text: return TextToInt64(std::get<std::string>(mValue));
    case Kind::Blob: {
      const SqlBlob& b = std::get<SqlBlob>(mValue);
      return TextToInt64(std::string(b.begin(), b.end()));
    }
    case Kind::Null: break;
  }
  return 0;
}

double SqlValue::AsDouble() const {
  switch (GetKind()) {
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(mValue));
    case Kind::Double: return std::get<double>(mValue);
    case Kind::Text: return LeadingNumber(std::get<std::string>(mValue));
    case Kind::Blob: {
      const SqlBlob& b = std::get<SqlBlob>(mValue);
      return LeadingNumber(std::string(b.begin(), b.end()));
    }
    case Kind::Null: break;
  }
  return 0.0;
}

bool SqlValue::AsBoolean() const {
  if (GetKind() == Kind::Text) {
    const std::string& s = std::get<std::string>(mValue);
    if (plat::SameNoCase(s, "true")) return true;
    if (plat::SameNoCase(s, "false")) return false;
  }
  // Other text counts by its leading number: "0.5" is true, "yes" is false. A blob skips the word
  // test above, so the bytes of "true" read as false.
  return AsDouble() != 0.0;
}

std::string SqlValue::AsText() const {
  switch (GetKind()) {
    case Kind::Integer: return std::to_string(std::get<std::int64_t>(mValue));
    case Kind::Double: {
      // SQLite prints doubles with 15 significant digits.
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(mValue));
      std::string s = buf;
      // A whole double prints without a point, so 3.0 comes out as "3" and gets ".0" to stay
      // distinct from an integer. The letters in the search leave "1e+20", "inf" and "nan" as they
      // are.
      if (s.find_first_of(".eEni") == std::string::npos) s += ".0";
      return s;
    }
    case Kind::Text: return std::get<std::string>(mValue);
    case Kind::Blob: {
      const SqlBlob& b = std::get<SqlBlob>(mValue);
      return std::string(b.begin(), b.end());
    }
    case Kind::Null: break;
  }
  return {};
}

std::string_view SqlValue::Bytes() const {
  if (const std::string* text = Text()) return *text;
  if (const SqlBlob* blob = Blob())
    return std::string_view(reinterpret_cast<const char*>(blob->data()), blob->size());
  return {};
}

SqlBlob SqlValue::AsBlob() const {
  switch (GetKind()) {
    case Kind::Blob: return std::get<SqlBlob>(mValue);
    case Kind::Null: return {};
    default: {
      // A number becomes the bytes of its decimal text: 42 gives the two characters 4 and 2.
      std::string s = AsText();
      return SqlBlob(s.begin(), s.end());
    }
  }
}
