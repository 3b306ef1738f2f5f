#include "persistence/ColumnConversion.h"

#include <QByteArray>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "persistence/TypeInfo.h"
#include "platform/Picture.h"

using GlobalDefs::EnumSqlDataType;

namespace {

bool IsClass(const TypeInfo& type, const char* name) { return type.FullName() == name; }

}  // namespace

EnumSqlDataType ColumnConversion::GetSqlType(const TypeInfo& type) {
  switch (type.Kind()) {
    case TypeKind::BuiltIn:
      switch (type.BuiltIn()) {
        case BuiltInType::Text: return EnumSqlDataType::Text;
        case BuiltInType::Int32: return EnumSqlDataType::Integer;
        case BuiltInType::Int64: return EnumSqlDataType::Int64;
        case BuiltInType::Boolean: return EnumSqlDataType::Boolean;
        case BuiltInType::Double: return EnumSqlDataType::Double;
        case BuiltInType::Color: return EnumSqlDataType::Text;
        default: throw FException(kUnhandledPrimitive);
      }
    case TypeKind::Class:
      if (IsClass(type, "Guid")) return EnumSqlDataType::Text;
      if (IsClass(type, "Date")) return EnumSqlDataType::Date;
      if (IsClass(type, "Picture")) return EnumSqlDataType::Picture;
      throw FException(kUnhandledClass);
    case TypeKind::Enumeration: return EnumSqlDataType::Integer;
    case TypeKind::Variant: return EnumSqlDataType::Variant;
    default: throw FException(kUnhandledType);
  }
}

Variant ColumnConversion::ConvertToSqlValue(const TypeInfo& type, const Variant& value) {
  if (value.IsNull()) return value;
  switch (type.Kind()) {
    case TypeKind::BuiltIn:
    case TypeKind::Variant: return value;
    case TypeKind::Class:
      if (IsClass(type, "Guid")) return Variant(value.ToGuid()->GuidString());
      if (IsClass(type, "Date") || IsClass(type, "Picture")) return value;
      throw FException(kUnhandledClass);
    case TypeKind::Enumeration: return Variant(value.ToInt32());
    default: throw FException(kUnhandledType);
  }
}

Variant ColumnConversion::ConvertFromSqlValue(const TypeInfo& type, const SqlValue& column,
                                              const plat::EncodedCheck& check) {
  if (column.IsNull()) return Variant();
  switch (type.Kind()) {
    case TypeKind::BuiltIn: return Variant::FromSqlValue(column);
    case TypeKind::Variant:
      // Variants are stored as the blob of their text form and come back as that text.
      return column.GetKind() == SqlValue::Kind::Blob ? Variant(column.AsText())
                                                      : Variant::FromSqlValue(column);
    case TypeKind::Class:
      if (IsClass(type, "Guid")) return Variant(std::make_shared<Guid>(column.AsText()));
      if (IsClass(type, "Date")) {
        std::optional<Date> d = Date::FromSqlText(column.AsText());
        if (d) return Variant(*d);
        // A damaged date must not keep the rest of the row (a whole project) from loading:
        // it reads as no date.
        Debug::Error("PersistentObject",
                     "The stored date '" + column.AsText().substr(0, 64) +
                         "' is not a date and was read as none");
        return Variant();
      }
      if (IsClass(type, "Picture")) {
        // Decoded when first drawn: a row read for a list may never be shown.
        // The one copy the picture needs of its own: the row's bytes are read in place.
        const std::string_view bytes = column.Bytes();
        // Without a row to name (a proxy fetched by itself) the damage is told by its bytes,
        // whether it is found now or only once the picture is drawn.
        plat::EncodedCheck told = check;
        if (!told.mOnDamaged)
          told.mOnDamaged = [digest = Digest(column)] {
            if (FirstTold("picture " + std::to_string(digest)))
              Debug::Error("PersistentObject",
                           "A stored picture could not be decoded and was left out");
          };
        PicturePtr picture = plat::Picture::FromEncoded(
            QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), told);
        if (picture) return Variant(picture);
        // A damaged picture must not keep the rest of the row (a whole project) from loading.
        told.mOnDamaged();
        return Variant();
      }
      throw FException(kUnhandledClass);
    case TypeKind::Enumeration: return Variant(column.AsInt32());
    default: throw FException(kUnhandledType);
  }
}

bool ColumnConversion::FirstTold(const std::string& line) {
  static std::mutex mutex;
  static std::unordered_set<std::string> told;
  std::lock_guard<std::mutex> lock(mutex);
  return told.insert(line).second;
}

SqlValue ColumnConversion::ToColumnValue(EnumSqlDataType kind, const Variant& value) {
  if (value.IsNull()) return SqlValue();
  switch (kind) {
    case EnumSqlDataType::Variant: return SqlValue(Variant(value.ToText()).ToBytes());
    case EnumSqlDataType::Boolean: return SqlValue(value.ToBoolean());
    case EnumSqlDataType::Currency: return SqlValue(value.ToCurrency().mTenThousandths);
    case EnumSqlDataType::Date: {
      std::optional<Date> d = value.ToDate();
      return d ? SqlValue(d->SqlDateTime()) : SqlValue();
    }
    case EnumSqlDataType::Integer: return SqlValue(static_cast<std::int64_t>(value.ToInt32()));
    case EnumSqlDataType::Int64: return SqlValue(value.ToInt64());
    case EnumSqlDataType::Picture: return SqlValue(value.ToBytes());
    case EnumSqlDataType::Double: return SqlValue(value.ToDouble());
    case EnumSqlDataType::Text: return SqlValue(value.ToText());
  }
  throw FException("Unhandled Data Type");
}

std::uint64_t ColumnConversion::Digest(const SqlValue& stored) {
  const std::string_view bytes = stored.Bytes();
  if (bytes.empty()) return 0;
  const std::hash<std::string_view> hash;
  if (bytes.size() <= 2 * kDigestEnd) return static_cast<std::uint64_t>(hash(bytes));
  // The two ends stand for the whole: a stored picture is a PNG, whose head holds its size
  // and kind and whose last chunks end with the checksums of all its pixel data (the zlib
  // stream's Adler-32 and that chunk's CRC), so two of the same length in bytes that differ
  // anywhere differ there too. Hashing every byte of each thumbnail read cost more than
  // decrypting it.
  const std::uint64_t head = hash(bytes.substr(0, kDigestEnd));
  const std::uint64_t tail = hash(bytes.substr(bytes.size() - kDigestEnd));
  return head ^ (tail * 0x9E3779B97F4A7C15ull) ^ bytes.size();
}
