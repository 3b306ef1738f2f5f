/*
 * Supplies the SQL that creates the look and text tables, and runs the two statements that widen
 * the look table. One shared column list feeds both forms of the look table, so a table created in
 * the short form and then given Name and ImageSpacing, in that order, has the same columns as one
 * created in the long form. The creation texts are only returned here; running them is left to the
 * caller.
 */
#include "database/LookSchema.h"

#include "database/SchemaStatement.h"

namespace {
// Left without its closing parenthesis, so that each caller can end the statement or append more
// columns first.
constexpr const char* kLookColumns =
    "CREATE TABLE StampraLook (Id VARCHAR(36) PRIMARY KEY NOT NULL, BackgroundColor TEXT, BarColor "
    "TEXT, "
    "BarCorner INTEGER, BarSize DOUBLE, BarY DOUBLE, DropShadowAmount DOUBLE, DropShadowBlur "
    "DOUBLE, "
    "DropShadowColor TEXT, DropShadowDirection DOUBLE, DropShadowDistance DOUBLE, ExtensionAmount "
    "DOUBLE, "
    "ExtensionSide INTEGER, KeylineColor TEXT, KeylineThickness DOUBLE, Logo BINARY, "
    "LogoAnchorType "
    "INTEGER, LogoCorner INTEGER, LogoOpacity DOUBLE, LogoRotation DOUBLE, LogoSize DOUBLE, LogoX "
    "DOUBLE, "
    "LogoY DOUBLE, RecolorType INTEGER, ShowBar BOOLEAN, ShowLogo BOOLEAN, Spacing DOUBLE, "
    "ProjectItemId "
    "VARCHAR(36), LastUsed DATE, Pinned BOOLEAN, ItemIndex INTEGER";
}  // namespace

std::string LookSchema::LookTable() { return std::string(kLookColumns) + ")"; }

// The two later columns go at the end, where ALTER TABLE ADD puts them in an older table.
std::string LookSchema::CurrentLookTable() {
  return std::string(kLookColumns) + ",Name TEXT, ImageSpacing DOUBLE)";
}

const char* LookSchema::TextTable() {
  return "CREATE TABLE StampraText (Id VARCHAR(36) PRIMARY KEY NOT NULL, AnchorType INTEGER, Bold "
         "BOOLEAN, "
         "Corner INTEGER, Font TEXT, Italic BOOLEAN, LineHeightPercent DOUBLE, Opacity DOUBLE, "
         "RawText TEXT, "
         "Rotation DOUBLE, TextColor TEXT, XPercent DOUBLE, YPercent DOUBLE, LookId VARCHAR(36), "
         "ItemIndex "
         "INTEGER)";
}

void LookSchema::AddName(SqlConnection& db) {
  SchemaStatement::Run(
      db, "ALTER TABLE StampraLook ADD Name TEXT", "APPDB: Adding Name to StampraLook Table",
      "APPDB: Adding Name to StampraLook Table: ", "Error Adding Name to StampraLook Table: ");
}

void LookSchema::AddImageSpacing(SqlConnection& db, const std::string& logPrefix) {
  const std::string line = logPrefix + "Adding ImageSpacing to StampraLook Table";
  SchemaStatement::Run(db, "ALTER TABLE StampraLook ADD ImageSpacing DOUBLE", line, line + ": ",
                       "Error Adding ImageSpacing to StampraLook Table: ");
}
