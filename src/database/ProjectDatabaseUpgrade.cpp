/*
 * Raises the schema of a project database one version at a time, from 1 to 8. Driver hands the
 * seven steps, their names, the message texts and the backup folder to SchemaUpgrade, and each
 * step builds on the tables as the earlier ones left them. Every step adds columns or tables; the
 * first two also rebuild a table by copying its rows into a new one. The statements run through
 * SchemaStatement, which also gets the texts for the log and the exception.
 */
#include "database/ProjectDatabaseUpgrade.h"

#include <string>
#include <vector>

#include "database/LookSchema.h"
#include "database/ProjectSchema.h"
#include "database/SchemaStatement.h"
#include "foundation/KorvoFileTypes.h"
#include "persistence/SqlConnection.h"

namespace {

// An added column of a table whose log lines name the table ("Dropzones", "ImageFrame"...).
void alterTable(SqlConnection& db, const std::string& sql, const std::string& table,
                const std::string& exceptionText) {
  SchemaStatement::Run(db, sql, "PROJDB: Updated " + table + " Table",
                       "PROJDB: Updating " + table + " Table ", exceptionText);
}

// The version-1 columns of Dropzones that its rebuild keeps, in the new table and in the
// old one (where ItemIndex was DropzoneIndex).
constexpr const char* kDropzonesNewColumns =
    "Id,PageId,HeightPercent,WidthPercent,TopPercent,LeftPercent,ItemIndex,ImageAspectRatio,"
    "DynamicLineCount,LineCount,LineStyle,ImageSpacing,KeylineColor,KeylineThickness,"
    "DropShadowColor,DropShadowDistance,DropShadowAmount,DropShadowDirection,Opacity,Fill";
// Matches the list above position by position, as INSERT with SELECT pairs columns by order and
// not by name: the seventh is ItemIndex in one and DropzoneIndex in the other. A change to one
// list needs a matching change at the same place in the other.
constexpr const char* kDropzonesOldColumns =
    "Id,PageId,HeightPercent,WidthPercent,TopPercent,LeftPercent,DropzoneIndex,ImageAspectRatio,"
    "DynamicLineCount,LineCount,LineStyle,ImageSpacing,KeylineColor,KeylineThickness,"
    "DropShadowColor,DropShadowDistance,DropShadowAmount,DropShadowDirection,Opacity,Fill";

void alterDropzones(SqlConnection& db, const char* sql) {
  alterTable(db, sql, "Dropzones", "Error Updating Dropzones Table: ");
}

}  // namespace

SchemaUpgrade ProjectDatabaseUpgrade::Driver(const std::filesystem::path& backupFolder) {
  std::vector<SchemaUpgrade::Step> steps = {ProjUpdateV1V2, ProjUpdateV2V3, ProjUpdateV3V4,
                                            ProjUpdateV4V5, ProjUpdateV5V6, ProjUpdateV6V7,
                                            ProjUpdateV7V8};
  std::vector<std::string> names;
  // Gives "ProjUpdateV1V2" up to "ProjUpdateV7V8", one name for each of the seven steps and in the
  // same order; a new step needs the bound raised with it.
  for (int v = 1; v < 8; ++v)
    names.push_back("ProjUpdateV" + std::to_string(v) + "V" + std::to_string(v + 1));
  SchemaUpgrade::Texts texts{"No ProjUpdate case found for ",
                             "No Project Schema update path exists for ",
                             "Intermediate project version is at latest (v",
                             "No Project Schema update path exists for version "};
  return SchemaUpgrade(std::move(steps), std::move(names), std::move(texts), backupFolder,
                       KorvoFileTypes::kProjectExtension);
}

void ProjectDatabaseUpgrade::ProjUpdateV1V2(SqlConnection& db) {
  SchemaStatement::Run(db, ProjectSchema::CanvasTextTable(), "PROJDB: Created CanvasText Table",
                       "PROJDB: Creating CanvasText Table ", "Error Creating Table: ");
  // The new table is made under a temporary name and renamed to Dropzones once the old one
  // is gone. Renaming the old table away instead would let SQLite rewrite ImageFrame's
  // reference to follow it (every release from 3.26 on, and older ones with foreign keys
  // on), leaving the frames pointing at a dropped table.
  const std::string created = ProjectSchema::DropzonesFirstColumns();
  const std::string tableName = "Dropzones";
  const std::string temporary = "sqlitemanager_temp_table_73604798794";
  // The definition is reused with its table name swapped: a text starting "CREATE TABLE Dropzones
  // (" keeps all that follows the first "Dropzones". That text must leave its column list open,
  // because ");" is added here. The rows are copied before the old table is dropped, and the drop
  // frees the name for the rename.
  const std::string rebuild = SchemaStatement::Script({
      "CREATE TABLE " + temporary + created.substr(created.find(tableName) + tableName.size()) +
          ");",
      "INSERT INTO " + temporary + " (" + kDropzonesNewColumns + ") SELECT " +
          kDropzonesOldColumns + " FROM Dropzones;",
      "DROP TABLE Dropzones;",
      "ALTER TABLE " + temporary + " RENAME TO Dropzones;",
  });
  alterTable(db, rebuild, "Dropzones", "Error Updating Table: ");
  // Added after the rebuild, which copies only the listed columns: a RowSize added earlier would
  // be dropped with the old table.
  alterTable(db, "ALTER TABLE Dropzones ADD RowSize TEXT;", "Dropzones", "Error Updating Table: ");
  alterTable(db, "ALTER TABLE Images ADD LastModified DATE;", "Images", "Error Updating Table: ");
  alterTable(db, "ALTER TABLE Page ADD BackgroundColor TEXT;", "Page", "Error Updating Table: ");
}

void ProjectDatabaseUpgrade::ProjUpdateV2V3(SqlConnection& db) {
  // Here the old table is renamed away first, so the new one can be created under its final name
  // from the shared definition. Only the four listed columns are carried over.
  const std::string rebuild = SchemaStatement::Script({
      "ALTER TABLE ProjectItemData RENAME TO sqlitemanager_temp_table_114223000918;",
      std::string(ProjectSchema::ProjectItemDataTable()) + ";",
      "INSERT INTO ProjectItemData (Id,ItemId,Name,Value) SELECT Id,ItemId,Name,Value FROM "
      "sqlitemanager_temp_table_114223000918;",
      "DROP TABLE sqlitemanager_temp_table_114223000918;",
  });
  SchemaStatement::Run(db, rebuild, "APPDB: Altered ProjectItemData Table Schema",
                       "APPDB: Altering ProjectItemData Table Schema ",
                       "Altering ProjectItemData Table Schema ");
  // The added columns declare no default, so existing rows hold NULL in them until they are
  // written.
  alterDropzones(db, "ALTER TABLE Dropzones ADD BackgroundColor TEXT;");
  alterDropzones(db, "ALTER TABLE Dropzones ADD DropShadowBlur DOUBLE;");
  alterDropzones(db, "ALTER TABLE Dropzones ADD RecolorType INT;");
  for (const char* sql : {"ALTER TABLE ImageFrame ADD Tilt DOUBLE;",
                          "ALTER TABLE ImageFrame ADD FlipHorizontal BOOLEAN;",
                          "ALTER TABLE ImageFrame ADD RecolorType INT;"})
    alterTable(db, sql, "ImageFrame", "Error Updating ImageFrame Table: ");
  alterTable(db, "ALTER TABLE ProjectItem ADD CoverSizeId VARCHAR(36);", "ProjectItem",
             "Error Updating ProjectItem Table: ");
}

void ProjectDatabaseUpgrade::ProjUpdateV3V4(SqlConnection& db) {
  alterDropzones(db, "ALTER TABLE Dropzones ADD OuterBufferHorizontal DOUBLE;");
  alterDropzones(db, "ALTER TABLE Dropzones ADD OuterBufferVertical DOUBLE;");
}

void ProjectDatabaseUpgrade::ProjUpdateV4V5(SqlConnection& db) {
  // Creates the short form of the table, because the next two steps add Name and ImageSpacing;
  // with the long form their ALTER TABLE would fail on a duplicate column.
  SchemaStatement::Run(db, LookSchema::LookTable(), "PROJDB: Created StampraLook Table",
                       "PROJDB: Creating StampraLook Table ", "Error Creating StampraLook Table: ");
  SchemaStatement::Run(db, LookSchema::TextTable(), "PROJDB: Created StampraText Table",
                       "PROJDB: Creating StampraText Table ", "Error Creating StampraText Table: ");
  alterTable(db, "ALTER TABLE Page ADD LookId VARCHAR(36)", "Page", "Error Updating Page Table: ");
}

void ProjectDatabaseUpgrade::ProjUpdateV5V6(SqlConnection& db) { LookSchema::AddName(db); }

// Comes after the step that adds Name, so that an upgraded look table has its columns in the order
// CurrentLookTable declares.
void ProjectDatabaseUpgrade::ProjUpdateV6V7(SqlConnection& db) {
  LookSchema::AddImageSpacing(db, "PROJDB: ");
}

void ProjectDatabaseUpgrade::ProjUpdateV7V8(SqlConnection& db) {
  SchemaStatement::Run(db, "ALTER TABLE ImageFrame ADD LastAspectRatio DOUBLE",
                       "PROJDB: Adding LastAspectRatio to ImageFrame Table",
                       "PROJDB: Adding LastAspectRatio to ImageFrame Table: ",
                       "Error Adding LastAspectRatio to ImageFrame Table: ");
}
