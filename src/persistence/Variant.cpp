#include "persistence/Variant.h"

#include <QByteArray>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "foundation/FException.h"
#include "persistence/Introspectable.h"
#include "platform/NoCase.h"
#include "platform/Picture.h"

namespace {

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The whole text as a number, or no value when it is not one.
std::optional<double> NumberFromText(const std::string& text) {
  std::string s = Trimmed(text);
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // Trailing characters reject the whole text, so "12abc" is no number. The finite test also turns
  // away "inf", "nan" and an overflow such as "1e999".
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int64_t> IntegerFromText(const std::string& text) {
  std::string s = Trimmed(text);
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // strtoll comes first because a double would round integers above 2^53. errno must be cleared
  // beforehand, as a successful call leaves an old value standing.
  if (end == s.c_str() + s.size() && errno == 0) return v;
  auto d = NumberFromText(s);
  // Reached by text such as "12.9" (gives 12) or "1e3" (gives 1000), and by integers too large for
  // strtoll. The bound lies a little inside the 64-bit limit of about 9.223e18, so the cast always
  // fits; "9.21e18" is refused, though the same number in plain digits is accepted above.
  if (!d || *d >= 9.2e18 || *d <= -9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(*d);
}

// Adds no ".0" to whole numbers, unlike SqlValue::AsText: 3.0 gives "3", which lets Equals match
// it with the text "3".
std::string DoubleText(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

}  // namespace

// An empty optional, and a null pointer in the three constructors below, leaves the value Null.
// ToText and ToBytes rely on this when they dereference a Guid or Picture without testing it.
Variant::Variant(std::optional<::Date> v) {
  if (v) mValue = *v;
}
Variant::Variant(GuidPtr v) {
  if (v) mValue = std::move(v);
}
Variant::Variant(PicturePtr v) {
  if (v) mValue = std::move(v);
}
Variant::Variant(IntrospectablePtr v) {
  if (v) mValue = std::move(v);
}

const char* Variant::KindName(Kind kind) {
  // Indexed by the numeric value of Kind without a bounds check, so a new kind needs its name at
  // the same position.
  static const char* const kNames[] = {"Null",     "Boolean",     "Int32",   "Int64", "Double",
                                       "Currency", "Color",       "Text",    "Bytes", "Date",
                                       "Guid",     "Enumeration", "Picture", "Object"};
  return kNames[static_cast<int>(kind)];
}

void Variant::Fail(const char* target) const {
  std::string message = std::string("Cannot convert ") + KindName(GetKind()) + " to " + target;
  if (GetKind() == Kind::Text) message += ": '" + std::get<std::string>(mValue) + "'";
  throw FException(message);
}

// Color is left out although ToInt64 accepts it: ToBoolean therefore refuses a colour, and Equals
// compares colours by their text.
bool Variant::IsNumeric() const {
  switch (GetKind()) {
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Double:
    case Kind::Currency:
    case Kind::Enum:
    case Kind::Boolean: return true;
    default: return false;
  }
}

bool Variant::ToBoolean() const {
  switch (GetKind()) {
    case Kind::Null: return false;
    case Kind::Boolean: return std::get<bool>(mValue);
    case Kind::Text: {
      std::string s = Trimmed(std::get<std::string>(mValue));
      if (plat::SameNoCase(s, "true")) return true;
      if (plat::SameNoCase(s, "false")) return false;
      // Any non-zero number is true, so "2" is true; empty text and words such as "yes" throw.
      if (auto d = NumberFromText(s)) return *d != 0.0;
      Fail("Boolean");
    }
    default:
      if (IsNumeric()) return ToDouble() != 0.0;
      Fail("Boolean");
  }
}

std::int64_t Variant::ToInt64() const {
  switch (GetKind()) {
    case Kind::Null: return 0;
    case Kind::Boolean: return std::get<bool>(mValue) ? 1 : 0;
    case Kind::Int32: return std::get<std::int32_t>(mValue);
    case Kind::Int64: return std::get<std::int64_t>(mValue);
    case Kind::Double: {
      double d = std::get<double>(mValue);
      if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) Fail("Int64");
      return static_cast<std::int64_t>(d);
    }
    // Currency counts ten-thousandths, and the division truncates toward zero: 19999 (1.9999)
    // gives 1, -19999 gives -1.
    case Kind::Currency: return std::get<::Currency>(mValue).mTenThousandths / 10000;
    case Kind::Enum: return std::get<EnumValue>(mValue).mValue;
    case Kind::Color: return std::get<plat::Color>(mValue).Value();
    case Kind::Text:
      if (auto v = IntegerFromText(std::get<std::string>(mValue))) return *v;
      Fail("Int64");
    default: Fail("Int64");
  }
}

std::int32_t Variant::ToInt32() const {
  if (GetKind() == Kind::Double) {
    double d = std::get<double>(mValue);
    // Only a double is range-checked here. Text goes through ToInt64 below and wraps, so
    // "3000000000" gives -1294967296 while the double 3000000000.0 throws.
    if (!std::isfinite(d) || d > std::numeric_limits<std::int32_t>::max() ||
        d < std::numeric_limits<std::int32_t>::min())
      Fail("Int32");
    return static_cast<std::int32_t>(d);
  }
  // Larger integers keep their low 32 bits, as the database's own integer reads do.
  return static_cast<std::int32_t>(ToInt64());
}

double Variant::ToDouble() const {
  switch (GetKind()) {
    case Kind::Double: return std::get<double>(mValue);
    case Kind::Currency:
      return static_cast<double>(std::get<::Currency>(mValue).mTenThousandths) / 10000.0;
    case Kind::Text:
      if (auto d = NumberFromText(std::get<std::string>(mValue))) return *d;
      Fail("Double");
    default: return static_cast<double>(ToInt64());
  }
}

::Currency Variant::ToCurrency() const {
  switch (GetKind()) {
    case Kind::Currency: return std::get<::Currency>(mValue);
    case Kind::Double:
    // Rounds to the nearest ten-thousandth instead of truncating, as the product is rarely exact
    // in binary: 2.00006 becomes 20000.6 and is stored as 20001.
    case Kind::Text: return {std::llround(ToDouble() * 10000.0)};
    default: return {ToInt64() * 10000};
  }
}

plat::Color Variant::ToColor() const {
  switch (GetKind()) {
    case Kind::Null: return plat::Color();
    case Kind::Color: return std::get<plat::Color>(mValue);
    case Kind::Int32:
    case Kind::Int64: return plat::Color(static_cast<std::uint32_t>(ToInt64()));
    case Kind::Text: {
      plat::Color c;
      if (plat::Color::FromText(Trimmed(std::get<std::string>(mValue)), c)) return c;
      Fail("Color");
    }
    // The bytes are wrapped as Text and read again, so the recursion ends after one step in the
    // case above.
    case Kind::Bytes: return Variant(ToText()).ToColor();
    default: Fail("Color");
  }
}

std::string Variant::ToText() const {
  switch (GetKind()) {
    case Kind::Null: return {};
    case Kind::Boolean: return std::get<bool>(mValue) ? "True" : "False";
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum: return std::to_string(ToInt64());
    case Kind::Double: return DoubleText(std::get<double>(mValue));
    case Kind::Currency: {
      std::int64_t v = std::get<::Currency>(mValue).mTenThousandths;
      char buf[48];
      // The sign is printed apart because the whole part can be zero: -5000 gives "-0.5000", where
      // -5000 / 10000 alone would lose the minus.
      std::snprintf(buf, sizeof buf, "%s%lld.%04lld", v < 0 ? "-" : "",
                    static_cast<long long>(std::llabs(v) / 10000),
                    static_cast<long long>(std::llabs(v) % 10000));
      return buf;
    }
    case Kind::Color: return std::get<plat::Color>(mValue).ToText();
    case Kind::Text: return std::get<std::string>(mValue);
    case Kind::Bytes: {
      const SqlBlob& b = std::get<SqlBlob>(mValue);
      return std::string(b.begin(), b.end());
    }
    case Kind::Date: return std::get<::Date>(mValue).SqlDateTime();
    case Kind::Guid: return std::get<GuidPtr>(mValue)->GuidString();
    default: Fail("Text");
  }
}

SqlBlob Variant::ToBytes() const {
  if (GetKind() == Kind::Bytes) return std::get<SqlBlob>(mValue);
  // ToText refuses a Picture, so its PNG encoding is taken here, before the fallback to text
  // bytes.
  if (GetKind() == Kind::Picture) {
    const QByteArray png = std::get<PicturePtr>(mValue)->ToPng();
    // Through byte pointers, so the copy is one block move rather than a loop over chars.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.constData());
    return SqlBlob(bytes, bytes + png.size());
  }
  std::string s = ToText();
  return SqlBlob(s.begin(), s.end());
}

std::optional<::Date> Variant::ToDate() const {
  switch (GetKind()) {
    case Kind::Null: return std::nullopt;
    case Kind::Date: return std::get<::Date>(mValue);
    case Kind::Text:
    case Kind::Bytes:
      if (auto d = ::Date::FromSqlText(Trimmed(ToText()))) return d;
      Fail("Date");
    default: Fail("Date");
  }
}

GuidPtr Variant::ToGuid() const {
  switch (GetKind()) {
    case Kind::Null: return nullptr;
    case Kind::Guid: return std::get<GuidPtr>(mValue);
    case Kind::Text:
    // Builds a new Guid on each call, so two reads of the same text give objects that Equals
    // treats as different.
    case Kind::Bytes: return std::make_shared<Guid>(ToText());
    default: Fail("Guid");
  }
}

PicturePtr Variant::ToPicture() const {
  switch (GetKind()) {
    case Kind::Null: return nullptr;
    case Kind::Picture: return std::get<PicturePtr>(mValue);
    case Kind::Bytes: {
      const SqlBlob& b = std::get<SqlBlob>(mValue);
      PicturePtr p = plat::Picture::FromData(
          QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
      if (!p) Fail("Picture (the data is not an image)");
      return p;
    }
    default: Fail("Picture");
  }
}

IntrospectablePtr Variant::ToObject() const {
  if (GetKind() == Kind::Null) return nullptr;
  if (GetKind() == Kind::Object) return std::get<IntrospectablePtr>(mValue);
  Fail("Object");
}

bool Variant::Equals(const Variant& other) const {
  // A Boolean on either side decides the comparison: 2 and 1 both equal True though they differ
  // from each other. Null does not equal False, and a value that ToBoolean refuses is unequal
  // rather than an error.
  if (GetKind() == Kind::Boolean || other.GetKind() == Kind::Boolean) {
    if (IsNull() || other.IsNull()) return false;
    try {
      return ToBoolean() == other.ToBoolean();
    } catch (const FException&) {
      return false;
    }
  }
  if (IsNull() || other.IsNull()) return IsNull() && other.IsNull();
  if (IsNumeric() && other.IsNumeric()) return ToDouble() == other.ToDouble();
  auto identity = [](const Variant& v) -> const void* {
    switch (v.GetKind()) {
      case Kind::Guid: return std::get<GuidPtr>(v.mValue).get();
      case Kind::Picture: return std::get<PicturePtr>(v.mValue).get();
      case Kind::Object: return std::get<IntrospectablePtr>(v.mValue).get();
      default: return nullptr;
    }
  };
  // Guids, pictures and objects are equal only when they are the same object. If just one side is
  // of these kinds the other yields null, so a Guid never equals its own text. This must precede
  // the text comparison, since ToText throws for pictures and objects.
  if (identity(*this) || identity(other)) return identity(*this) == identity(other);
  // What remains compares as printed, ignoring case: Int32 5 equals the text "5", but Currency 1.5
  // prints as "1.5000" and differs from the text "1.5".
  std::string a = ToText(), b = other.ToText();
  return plat::SameNoCase(a, b);
}

Variant Variant::FromSqlValue(const SqlValue& v) {
  switch (v.GetKind()) {
    // Booleans, enumerations and colours stored as integers all come back as Int64; the caller
    // restores the declared type with the matching reader.
    case SqlValue::Kind::Integer: return Variant(v.AsInt64());
    case SqlValue::Kind::Double: return Variant(v.AsDouble());
    case SqlValue::Kind::Text: return Variant(*v.Text());
    case SqlValue::Kind::Blob: return Variant(*v.Blob());
    case SqlValue::Kind::Null: break;
  }
  return Variant();
}
