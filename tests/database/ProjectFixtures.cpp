/*
 * Prepares the project data that database tests start from. One function fills a row in memory;
 * the other creates a database file through SqlConnection and runs a single script that makes
 * seven tables, puts one row in each and sets user_version to 1. It then closes the connection and
 * releases the handles cached for that file. The two functions share no state, and a failed
 * creation or script reaches the caller as a std::runtime_error.
 */
#include "ProjectFixtures.h"

#include <stdexcept>

#include "persistence/SqlConnection.h"

namespace dbtest {

// The id is the same on each call, whatever the name, so a test that needs two distinct projects
// must change row.id on one of them.
ProjectSchema::ProjectRow ProjectRowNamed(const std::string& name) {
  ProjectSchema::ProjectRow row;
  row.id = "PRJ00001-0000-0000-0000-000000000001";
  row.name = name;
  row.desc = ".";
  return row;
}

void MakeVersion1Project(const std::filesystem::path& file, const std::string& key) {
  SqlConnection db(file, key);
  // The rows are inserted parents first, so each REFERENCES clause finds its target: 'item' is
  // named by 'page', 'page' by 'zone' and 'zone' by 'frame', which also names the image 'i'. The
  // version is set last, after the tables and rows exist.
  const char* script =
      "CREATE TABLE Project (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Desc TEXT, Thumb "
      "BINARY, "
      "CreateDate DATE, LastModified DATE, CreatedBy VARCHAR(36));"
      "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, FolderPath TEXT, "
      "Width INTEGER, "
      "Height INTEGER, CaptureDate DATE, Thumb BINARY, Proxy BINARY);"
      "CREATE TABLE ProjectItem (Id VARCHAR(36) PRIMARY KEY NOT NULL, Type INTEGER, Name TEXT, "
      "Desc TEXT, "
      "Thumb BINARY, PrintSizeId VARCHAR(36));"
      "CREATE TABLE ProjectItemData (Id VARCHAR(36) PRIMARY KEY NOT NULL, ItemId VARCHAR(36), Name "
      "TEXT, "
      "Value BINARY);"
      "CREATE TABLE Page (Id VARCHAR(36) PRIMARY KEY NOT NULL, ProjectItem VARCHAR(36) REFERENCES "
      "ProjectItem "
      "(Id) ON DELETE CASCADE ON UPDATE CASCADE, Thumb BINARY, Width INTEGER, Height INTEGER, "
      "PageIndex INTEGER, "
      "PageType INTEGER);"
      "CREATE TABLE Dropzones (Id VARCHAR(36) PRIMARY KEY NOT NULL, PageId VARCHAR(36) REFERENCES "
      "Page (Id) ON "
      "DELETE CASCADE ON UPDATE CASCADE, HeightPercent DOUBLE, WidthPercent DOUBLE, TopPercent "
      "DOUBLE, "
      "LeftPercent DOUBLE, DropzoneIndex INTEGER, ImageAspectRatio INTEGER, DynamicLineCount "
      "BOOLEAN, LineCount "
      "INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness "
      "DOUBLE, "
      "DropShadowColor TEXT, DropShadowDistance DOUBLE, DropShadowAmount DOUBLE, "
      "DropShadowDirection DOUBLE, "
      "Opacity DOUBLE, Fill BOOLEAN, Obsolete TEXT);"
      "CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY NOT NULL, DropzoneId VARCHAR(36) "
      "REFERENCES Dropzones "
      "(Id) ON DELETE CASCADE ON UPDATE CASCADE, ImageId VARCHAR(36), CenterX DOUBLE, CenterY "
      "DOUBLE, Scale "
      "DOUBLE, FrameIndex INTEGER, Opacity DOUBLE);"
      "INSERT INTO Project (Id, Name, Desc) VALUES ('p', 'Old', '.');"
      "INSERT INTO Images (Id, FileName, Width, Thumb, Proxy) VALUES ('i', 'a.jpg', 640, x'01', "
      "x'0203');"
      "INSERT INTO ProjectItem (Id, Type, Name) VALUES ('item', 0, 'Album');"
      "INSERT INTO ProjectItemData VALUES ('d', 'item', 'PrintSize', x'7B7D');"
      "INSERT INTO Page (Id, ProjectItem, PageIndex) VALUES ('page', 'item', 0);"
      "INSERT INTO Dropzones (Id, PageId, HeightPercent, DropzoneIndex, KeylineColor, Fill, "
      "Obsolete) VALUES "
      "('zone', 'page', 0.5, 3, '&h00FF0000', 1, 'gone');"
      "INSERT INTO ImageFrame (Id, DropzoneId, ImageId, Scale, FrameIndex) VALUES ('frame', "
      "'zone', 'i', 1.5, 0);"
      "PRAGMA user_version = 1;";
  // The || stops at the first failure: the script does not run on a file that could not be
  // created, and the message comes from the step that failed.
  if (!db.Create() || !db.ExecuteScript(script)) throw std::runtime_error(db.ErrorMessage());
  db.Close();
  SqlConnection::ReleaseCachedHandles(file);
}

}  // namespace dbtest
