/*
 * Checks whether Proxy is the last column of Images and, after asking, rebuilds the table in the
 * current column order. Optimize reads the column names, and rebuild uses them to refuse unknown
 * columns and to choose what to copy. The whole rebuild is one transaction, so a failed statement
 * leaves the old table in place. A failure to connect or to read the columns ends the check
 * without an exception.
 */
#include "database/ProjectDatabaseOptimizer.h"

#include <vector>

#include "database/DatabaseLog.h"
#include "database/ProjectSchema.h"
#include "database/SchemaStatement.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"
#include "platform/NoCase.h"

namespace {

// The columns of the current Images table, in its order (pictures last).
constexpr const char* kColumns[] = {"Id",          "FileName",     "FolderPath", "Width", "Height",
                                    "CaptureDate", "LastModified", "Thumb",      "Proxy"};

bool isKnownColumn(const std::string& name) {
  for (const char* c : kColumns)
    if (plat::SameNoCase(name, c)) return true;
  return false;
}

bool proxyIsLast(const std::vector<std::string>& columns) {
  // A table without columns (no Images table) has nothing to optimise.
  if (columns.empty()) return true;
  // A file whose Images table gained LastModified through ALTER TABLE has it after Proxy, so it
  // counts as not optimized.
  return plat::SameNoCase(columns.back(), "Proxy");
}

// The current columns that the old table has, joined with ",".
std::string copiedColumns(const std::vector<std::string>& old) {
  std::string list;
  // Follows the order of kColumns, not the file's: old columns Id, Proxy, FileName give
  // "Id,FileName,Proxy". A column the old table lacks is left out and gets its default in the new
  // rows.
  for (const char* c : kColumns) {
    bool present = false;
    for (const std::string& o : old) present = present || plat::SameNoCase(o, c);
    if (!present) continue;
    if (!list.empty()) list += ',';
    list += c;
  }
  return list;
}

void rebuild(SqlConnection& db, const std::vector<std::string>& old) {
  // Runs before Begin, so a refused file has not been changed.
  for (const std::string& name : old)
    if (!isKnownColumn(name)) {
      // The name comes from the file: it is shown only when it is a plain word.
      const std::string shown =
          SqlConnection::IsValidIdentifier(name) ? name : "with an unusual name";
      DatabaseLog::Fail("PROJDB: Optimizing Images Table: ", "Error Optimizing Images Table: ",
                        "unknown column " + shown);
    }
  const std::string columns = copiedColumns(old);
  const std::string script = SchemaStatement::Script({
      "ALTER TABLE Images RENAME TO images_temp;",
      std::string(ProjectSchema::ImagesTable()) + ";",
      "INSERT INTO Images (" + columns + ") SELECT " + columns + " FROM images_temp;",
      "DROP TABLE images_temp;",
  });
  if (!db.Begin() || !db.ExecuteScript(script) || !db.Commit()) {
    // Read before Rollback, which may replace the connection's last error.
    const std::string message = db.ErrorMessage();
    db.Rollback();
    DatabaseLog::Fail(
        "PROJDB: Optimizing Images Table: ", "Error Optimizing Images Table: ", message);
  }
  DatabaseLog::Info("PROJDB: Optimizing Images Table");
  DatabaseLog::Info("ProjDB Successfully Optimized");
}

}  // namespace

void ProjectDatabaseOptimizer::Optimize(const std::filesystem::path& file, const std::string& key,
                                        const Asker& ask) {
  DatabaseLog::Info("Checking ProjDB Optimization Status");
  SqlConnection db(file, key);
  if (!db.Connect()) return;
  // table_info gives one row per column in table order, and no row when there is no such table.
  auto info = db.Select("PRAGMA table_info(Images);");
  if (!info) {
    DatabaseLog::Error("PROJDB: Reading Images Table: " + db.ErrorMessage());
    return;
  }
  std::vector<std::string> columns;
  for (; !info->AtEnd(); info->MoveNext()) columns.push_back(info->StringValue("name"));
  if (proxyIsLast(columns)) {
    DatabaseLog::Info("ProjDB Already Optimized");
    return;
  }
  DatabaseLog::Info("ProjDB Not Optimized");
  const Question question{
      "Do you want to optimize this project to reduce load times?",
      "This may take up to five minutes now, but will cause the project to open in 3 to "
      "10 seconds in the future.",
      "Yes", "No"};
  // An empty asker counts as a refusal.
  if (!ask || !ask(question)) {
    DatabaseLog::Info("ProjDB Optimization Declined");
    return;
  }
  DatabaseLog::Info("ProjDB Optimization Requested");
  try {
    rebuild(db, columns);
  } catch (...) {
    db.Close();
    throw;
  }
  db.Close();
}
