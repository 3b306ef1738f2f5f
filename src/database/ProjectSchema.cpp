/*
 * Builds a new project database in one transaction under a temporary name, then renames it into
 * place. Create opens the connection and passes it to buildFile, which sets the version, creates
 * table Project, writes its row and then creates the other tables through createTable. A step that
 * fails raises, and the catch block in Create closes the connection and deletes the partial file,
 * so the helpers do no clean-up of their own.
 */
#include "database/ProjectSchema.h"

#include <system_error>
#include <utility>

#include "database/DatabaseLog.h"
#include "database/LookSchema.h"
#include "database/SchemaStatement.h"
#include "foundation/FException.h"
#include "persistence/Date.h"
#include "persistence/SqlConnection.h"
#include "persistence/WriteFailure.h"
#include "platform/PrivateFiles.h"

namespace {

// A table of a new file with its log texts.
struct TableStatement {
  std::string sql;
  // Need not equal the SQL name: table Images is logged as "Image", ProjectItem as "Project Item".
  std::string label;          // as the log names the table
  std::string exceptionText;  // the raised text before the database's message
};

TableStatement table(std::string sql, const std::string& label,
                     std::string exceptionText = "Error Creating Table: ") {
  return {std::move(sql), label, std::move(exceptionText)};
}

// Raises when the statement fails, which ends the whole build. With the label "Page" the log reads
// "PROJDB: Created Page Table", or "PROJDB: Creating Page Table " with the database's message
// after the space.
void createTable(SqlConnection& db, const TableStatement& t) {
  SchemaStatement::Run(db, t.sql, "PROJDB: Created " + t.label + " Table",
                       "PROJDB: Creating " + t.label + " Table ", t.exceptionText);
}

void insertProjectRow(SqlConnection& db, const ProjectSchema::ProjectRow& project) {
  // Taken once for both date columns, so a new project starts with CreateDate equal to
  // LastModified.
  const std::string now = Date::Now().SqlDateTime();
  DatabaseRecord row;
  row.StringColumn("Id", project.id);
  row.StringColumn("Name", project.name);
  row.StringColumn("Desc", project.desc);
  // A project without a thumbnail gets NULL, not an empty blob, so the two stay distinguishable.
  if (project.thumbPng)
    row.BlobColumn("Thumb", *project.thumbPng);
  else
    row.NullColumn("Thumb");
  row.StringColumn("CreateDate", now);
  row.StringColumn("LastModified", now);
  row.StringColumn("CreatedBy", "");
  if (!db.Insert("Project", row))
    DatabaseLog::Fail("PROJDB: Inserting Project Data ",
                      "Error Inserting Project Data: ", db.ErrorMessage());
  DatabaseLog::Info("PROJDB: Created Initial Project Data");
}

// The whole file is one transaction: each commit waits for the disk, and a file of a dozen
// commits kept the window waiting on that many syncs for a new project.
void buildFile(SqlConnection& db, const ProjectSchema::ProjectRow& project) {
  // Has no effect inside a transaction.
  db.Execute("PRAGMA foreign_keys = true;");
  if (!db.Begin())
    DatabaseLog::Fail("PROJDB: Beginning the new file ", "Could not begin the new file ",
                      db.ErrorMessage());
  // SQLite keeps user_version in the file header, so it is committed or dropped together with the
  // tables. The 8 is written out here and must change together with kCurrentVersion and the table
  // definitions.
  if (!db.Execute("PRAGMA user_version = 8;"))
    DatabaseLog::Fail("PROJDB: Setting Schema Version ", "Could not set the schema version info ",
                      db.ErrorMessage());
  createTable(
      db, table("CREATE TABLE Project (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Desc TEXT, "
                "Thumb BINARY, CreateDate DATE, LastModified DATE, CreatedBy VARCHAR(36))",
                "Project"));
  insertProjectRow(db, project);
  // Referenced tables stand before those that refer to them: ProjectItem, Page, Dropzones,
  // ImageFrame. SQLite itself checks the references only when rows change, not when a table is
  // created. The Dropzones text is completed here, so its second part has to begin with a comma
  // and end with the closing parenthesis.
  const TableStatement others[] = {
      table(ProjectSchema::ImagesTable(), "Image"),
      table("CREATE TABLE ProjectItem (Id VARCHAR(36) PRIMARY KEY NOT NULL, Type INTEGER, Name "
            "TEXT, Desc TEXT, "
            "Thumb BINARY, PrintSizeId VARCHAR(36), CoverSizeId VARCHAR(36))",
            "Project Item"),
      table(ProjectSchema::ProjectItemDataTable(), "Project Item Data"),
      table("CREATE TABLE Page (Id VARCHAR(36) PRIMARY KEY NOT NULL, ProjectItem VARCHAR(36) "
            "REFERENCES "
            "ProjectItem (Id) ON DELETE CASCADE ON UPDATE CASCADE, Thumb BINARY, Width INTEGER, "
            "Height INTEGER, "
            "PageIndex INTEGER, PageType INTEGER, BackgroundColor TEXT, LookId VARCHAR(36))",
            "Page"),
      table(std::string(ProjectSchema::DropzonesFirstColumns()) +
                ", RowSize TEXT, BackgroundColor TEXT, DropShadowBlur DOUBLE, RecolorType INT, "
                "OuterBufferHorizontal DOUBLE, OuterBufferVertical DOUBLE)",
            "Dropzones"),
      table("CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) "
            "REFERENCES "
            "Dropzones (Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX "
            "DOUBLE, CenterY "
            "DOUBLE, Scale DOUBLE, FrameIndex INTEGER, Opacity DOUBLE, Tilt DOUBLE, FlipHorizontal "
            "BOOLEAN, "
            "RecolorType INT, LastAspectRatio DOUBLE)",
            "ImageFrame"),
      table(ProjectSchema::CanvasTextTable(), "CanvasText"),
      table(LookSchema::CurrentLookTable(), "StampraLook", "Error Creating StampraLook Table: "),
      table(LookSchema::TextTable(), "StampraText", "Error Creating StampraText Table: "),
  };
  for (const TableStatement& t : others) createTable(db, t);
  if (!db.Commit())
    DatabaseLog::Fail("PROJDB: Committing the new file ", "Could not commit the new file ",
                      db.ErrorMessage());
}

}  // namespace

void ProjectSchema::Create(const std::filesystem::path& file, const std::string& key,
                           const ProjectRow& project) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With the error code overload a failed check counts as "not there" and the creation goes on
  // instead of raising.
  if (fs::exists(file, ec)) return;
  fs::path partial = file;
  // Appends to the name without a separator, so "Trip.ksd" becomes "Trip.ksd.creating" in the same
  // folder. Its last extension is then no longer the project one, which keeps a half-built file
  // out of the project listing.
  partial += kCreatingSuffix;
  // Clears what an interrupted creation left behind, since CREATE TABLE fails on a table that
  // already exists. A missing file is no error here.
  fs::remove(partial, ec);
  SqlConnection db(partial, key);
  try {
    if (!db.Create()) throw FException("Could not create the Korvo Studio Project Database");
    // A project tells what a photographer works on and for whom: only its owner reads it,
    // and its journals take the same mode from it.
    plat::PrivateFiles::Restrict(partial);
    buildFile(db, project);
  } catch (...) {
    // Read before the close: a full disk is told as one.
    const WriteFailure::Cause cause = WriteFailure::FromCode(db.ErrorCode());
    db.Close();
    // Handles kept for this path have to go before the file does: Windows refuses to delete a file
    // that is still open.
    SqlConnection::ReleaseCachedHandles(partial);
    fs::remove(partial, ec);
    // Only a full disk replaces the exception; any other cause passes on the one first raised.
    if (cause == WriteFailure::Cause::DiskFull)
      throw WriteFailure("Could not create the Korvo Studio Project Database: the disk is full",
                         cause);
    throw;
  }
  db.Close();
  // The creating handle has foreign keys switched on; no later user may inherit it.
  SqlConnection::ReleaseCachedHandles(partial);
  // From here on the project exists under its real name. It comes after the close and the release
  // because an open handle can block a rename on Windows.
  fs::rename(partial, file, ec);
  if (ec) {
    fs::remove(partial, ec);
    throw FException("Could not create the Korvo Studio Project Database");
  }
}

// PageId has no REFERENCES clause, so deleting a page does not cascade to its texts as it does to
// its Dropzones rows.
const char* ProjectSchema::CanvasTextTable() {
  return "CREATE TABLE CanvasText (Id varchar(36) PRIMARY KEY NOT NULL UNIQUE, PageId varchar(36) "
         "NOT NULL, "
         "ItemIndex INTEGER NOT NULL, Bold BOOLEAN, Italic BOOLEAN, Rotation DOUBLE, Text TEXT, "
         "TextColor BINARY, "
         "TextFont TEXT, WidthPercent DOUBLE, X DOUBLE, Y DOUBLE)";
}

const char* ProjectSchema::DropzonesFirstColumns() {
  return "CREATE TABLE Dropzones (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) "
         "REFERENCES Page (Id) "
         "ON DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, "
         "TopPercent DOUBLE, "
         "LeftPercent DOUBLE, ItemIndex INTEGER, ImageAspectRatio INTEGER, DynamicLineCount "
         "BOOLEAN, LineCount "
         "INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness "
         "DOUBLE, "
         "DropShadowColor TEXT, DropShadowDistance DOUBLE, DropShadowAmount DOUBLE, "
         "DropShadowDirection DOUBLE, "
         "Opacity DOUBLE, Fill BOOLEAN";
}

// The reference has no ON DELETE action: with foreign keys switched on, SQLite refuses to delete a
// ProjectItem while rows here still point to it.
const char* ProjectSchema::ProjectItemDataTable() {
  return "CREATE TABLE ProjectItemData (Id VARCHAR(36) PRIMARY KEY NOT NULL, ItemId VARCHAR(36) "
         "NOT NULL "
         "REFERENCES ProjectItem (Id), Name TEXT NOT NULL, Value BINARY)";
}

// The two picture columns stand last. SQLite stores a row's columns in order, so the small ones
// can be read without going through the picture data.
const char* ProjectSchema::ImagesTable() {
  return "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, FolderPath "
         "TEXT, Width "
         "INTEGER, Height INTEGER, CaptureDate DATE, LastModified DATE, Thumb BINARY, Proxy "
         "BINARY)";
}
