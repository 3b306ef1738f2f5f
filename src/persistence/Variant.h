#pragma once
// A value of any type that a mapped property can hold, as the run-time class descriptions
// read and write it. Conversions follow the mapping's rules: numeric text to a number,
// 1/0 and "True"/"False" to a Boolean, an integer to an enumeration, "&hTTRRGGBB" (or
// "#RRGGBB") to a colour. A conversion that cannot be made raises an FException.
//
// Null converts to the empty value of the target (false, 0, "", a null id, no date,
// no picture, no object). Objects, ids and pictures are held by reference: copying a
// Variant shares them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "foundation/Guid.h"
#include "persistence/Date.h"
#include "persistence/SqlValue.h"
#include "platform/Color.h"

namespace plat {
class Picture;
}
using PicturePtr = std::shared_ptr<plat::Picture>;

class Introspectable;
using IntrospectablePtr = std::shared_ptr<Introspectable>;

// A money amount in ten-thousandths, exact in sums.
struct Currency {
  std::int64_t mTenThousandths = 0;
  bool operator==(const Currency&) const = default;
};

// The value of an enumeration, whatever its type.
struct EnumValue {
  std::int32_t mValue = 0;
  bool operator==(const EnumValue&) const = default;
};

class Variant {
 public:
  // The order of the alternatives; Kind values index them.
  enum class Kind {
    Null,
    Boolean,
    Int32,
    Int64,
    Double,
    Currency,
    Color,
    Text,
    Bytes,
    Date,
    Guid,
    Enum,
    Picture,
    Object
  };

  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(bool v) : mValue(v) {}
  Variant(std::int32_t v) : mValue(v) {}
  Variant(std::int64_t v) : mValue(v) {}
  Variant(double v) : mValue(v) {}
  Variant(::Currency v) : mValue(v) {}
  Variant(plat::Color v) : mValue(v) {}
  Variant(std::string v) : mValue(std::move(v)) {}
  Variant(const char* v) : mValue(std::string(v ? v : "")) {}
  Variant(SqlBlob v) : mValue(std::move(v)) {}
  Variant(::Date v) : mValue(v) {}
  Variant(std::optional<::Date> v);
  Variant(GuidPtr v);
  Variant(EnumValue v) : mValue(v) {}
  Variant(PicturePtr v);
  Variant(IntrospectablePtr v);

  Kind GetKind() const { return static_cast<Kind>(mValue.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsNumeric() const;

  bool ToBoolean() const;
  std::int32_t ToInt32() const;  // doubles truncate toward zero
  std::int64_t ToInt64() const;
  double ToDouble() const;
  ::Currency ToCurrency() const;
  plat::Color ToColor() const;
  // Booleans as "True"/"False", colours as "&hTTRRGGBB", ids as their text,
  // dates as "YYYY-MM-DD HH:MM:SS".
  std::string ToText() const;
  SqlBlob ToBytes() const;
  std::optional<::Date> ToDate() const;
  GuidPtr ToGuid() const;        // text becomes a new Guid from that text
  PicturePtr ToPicture() const;  // bytes are decoded (PNG or JPEG)
  IntrospectablePtr ToObject() const;

  // The comparison of attribute values: a Boolean on either side compares as Booleans
  // ("True" equals true), numbers numerically, texts without regard to case; objects,
  // ids and pictures by identity.
  bool Equals(const Variant& other) const;

  // A column value as it stands: integers, doubles, texts and blobs.
  static Variant FromSqlValue(const SqlValue& v);

  // "Variant", "Boolean", ... for messages.
  static const char* KindName(Kind kind);

 private:
  [[noreturn]] void Fail(const char* target) const;

  std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, ::Currency, plat::Color,
               std::string, SqlBlob, ::Date, GuidPtr, EnumValue, PicturePtr, IntrospectablePtr>
      mValue;
};
