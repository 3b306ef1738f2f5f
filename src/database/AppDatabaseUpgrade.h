#pragma once
// The steps that raise the application database from version 1 to 10, one operation per
// step. Each runs on the driver's connection inside the driver's transaction
// (SchemaUpgrade) and raises an FException, after logging, when a statement fails.
// Step 5 to 6 is the catalogue seed (CatalogueSeed).

#include <filesystem>

#include "database/SchemaUpgrade.h"

class SqlConnection;

class AppDatabaseUpgrade {
 public:
  // The driver over every step. backupFolder: where "Backup_<name>_v<N>.ksa" copies go
  // before each step; empty for none.
  static SchemaUpgrade Driver(const std::filesystem::path& backupFolder);

  static void AppUpdateV01V02(SqlConnection& db);
  static void AppUpdateV02V03(SqlConnection& db);
  static void AppUpdateV03V04(SqlConnection& db);
  static void AppUpdateV04V05(SqlConnection& db);
  static void AppUpdateV06V07(SqlConnection& db);
  static void AppUpdateV07V08(SqlConnection& db);
  static void AppUpdateV08V09(SqlConnection& db);
  static void AppUpdateV09V10(SqlConnection& db);
};
