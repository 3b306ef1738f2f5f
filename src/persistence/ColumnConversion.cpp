#include "persistence/ColumnConversion.h"

#include <QByteArray>
#include <functional>
#include <mutex>
#include <optional>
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
  if (const std::optional<std::uint64_t> chunks = ChunkDigest(bytes)) return *chunks;
  return static_cast<std::uint64_t>(std::hash<std::string_view>{}(bytes));
}

std::optional<std::uint64_t> ColumnConversion::ChunkDigest(std::string_view bytes) {
  // Every chunk of a PNG ends with the CRC-32 of its type and data, so a PNG whose
  // checksums are right (as every one this system writes is, and every stored one it
  // reads, whose chunks are checked before it is decoded) is told from any other by its
  // chunks' lengths, types and checksums: a difference anywhere in a chunk changes its
  // checksum. Reading those is a few bytes a chunk, where hashing each byte of a thumbnail
  // at every read cost more than decrypting it. The file's two ends alone are not enough:
  // two pictures differing in the middle can keep the file's length and its last chunk,
  // the zlib checksum of all the pixel data included.
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!bytes.starts_with(kSignature)) return std::nullopt;
  const auto word = [&](size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
  };
  // Each value stirred in after the ones before, so the chunks' order counts too.
  const auto stir = [](std::uint64_t digest, std::uint64_t value) {
    std::uint64_t x = digest ^ value;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  };
  std::uint64_t digest = stir(0, bytes.size());
  for (size_t at = kSignature.size(); at + 12 <= bytes.size();) {
    const std::uint32_t length = word(at);
    if (length > bytes.size() - at - 12) return std::nullopt;
    const std::uint32_t type = word(at + 4);
    digest = stir(digest, (std::uint64_t{type} << 32) | length);
    digest = stir(digest, word(at + 8 + length));
    at += 12 + size_t{length};
    if (type == 0x49454E44u)  // IEND; anything after it is taken whole
      return stir(digest, std::hash<std::string_view>{}(bytes.substr(at)));
  }
  return std::nullopt;  // no end chunk: bytes of another kind, or cut short
}
