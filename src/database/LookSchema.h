#pragma once
// The tables of saved looks and their texts, which both kinds of database hold with the
// same definitions, and the two columns both kinds gained later.

#include <string>

class SqlConnection;

class LookSchema {
 public:
  // StampraLook as first created (31 columns, ending with ItemIndex).
  static std::string LookTable();
  // StampraLook with Name and ImageSpacing, as a new project file declares it.
  static std::string CurrentLookTable();
  static const char* TextTable();

  // "ALTER TABLE StampraLook ADD Name TEXT" with its log lines.
  static void AddName(SqlConnection& db);
  // "ALTER TABLE StampraLook ADD ImageSpacing DOUBLE"; logPrefix "APPDB: " or "PROJDB: ".
  static void AddImageSpacing(SqlConnection& db, const std::string& logPrefix);
};
