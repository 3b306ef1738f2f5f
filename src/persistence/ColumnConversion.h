#pragma once
// How each declared property type reaches a column and comes back.
//
//   declared type        column kind   stored as
//   text                 String (8)    TEXT
//   32-bit integer       Integer (4)   INTEGER          every enumeration too
//   64-bit integer       Int64 (5)     INTEGER
//   Boolean              Boolean (1)   INTEGER 1 / 0
//   double               Double (7)    REAL
//   colour               String (8)    TEXT "&hTTRRGGBB"
//   Guid                 String (8)    TEXT, its 36 characters
//   date                 Date (3)      TEXT "YYYY-MM-DD HH:MM:SS"
//   picture              Picture (6)   BLOB of PNG data
//   variant              Variant (0)   BLOB of the value's text form
//   (currency)           Currency (2)  INTEGER ten-thousandths; no declared type gives it
//
// Unsupported types raise an FException with the messages below, which the load or save
// in progress passes on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SqlDataType.h"
#include "persistence/SqlValue.h"
#include "persistence/Variant.h"
#include "platform/Picture.h"

class TypeInfo;

class ColumnConversion {
 public:
  static constexpr const char* kUnhandledPrimitive =
      "Unhandled Introspection.GenericPrimitiveTypeInfo";
  static constexpr const char* kUnhandledClass = "Unhandled ClassInfo Data Type Exception";
  static constexpr const char* kUnhandledEnum = "Unhandled EnumInfo Data Type Exception";
  static constexpr const char* kUnhandledType = "Unhandled Introspection.TypeInfo";

  // The column kind of a declared type.
  static GlobalDefs::EnumSqlDataType GetSqlType(const TypeInfo& type);
  // A property value as handed to the row writers: ids become their text, enumerations
  // their Int32 value; everything else is passed on as it is.
  static Variant ConvertToSqlValue(const TypeInfo& type, const Variant& value);
  // A column value as written into a property; null for SQL NULL (and for a picture
  // whose data is damaged or past the check's sides). A damaged picture, found now or once
  // it is drawn, is told to the check's mOnDamaged when it has one, else in a log line, once
  // a run for the same bytes. A picture is held to the check (see
  // plat::Picture::FromEncoded).
  static Variant ConvertFromSqlValue(const TypeInfo& type, const SqlValue& column,
                                     const plat::EncodedCheck& check = {});
  // The value the row writers store for a converted value of the given kind.
  static SqlValue ToColumnValue(GlobalDefs::EnumSqlDataType kind, const Variant& value);
  // A digest of stored bytes (text or blob; 0 for anything else), to tell whether a
  // picture column still holds the data that was read or written without keeping the data.
  // A PNG is digested by its chunks (see ChunkDigest), a few bytes of each rather than every
  // byte; other bytes are hashed whole.
  static std::uint64_t Digest(const SqlValue& stored);
  // True the first time a line is offered in the run: a row read again (a record loads its
  // row anew for its lazy columns, a list reads it at every refresh) brings its damaged
  // picture again, and the log needs to hear of it once. Safe from any thread, as pictures
  // are decoded where they are drawn.
  static bool FirstTold(const std::string& line);

 private:
  // The digest of a PNG's chunks, their lengths, types and checksums; none when the bytes
  // are no PNG whose chunks reach its end chunk.
  static std::optional<std::uint64_t> ChunkDigest(std::string_view bytes);
};
