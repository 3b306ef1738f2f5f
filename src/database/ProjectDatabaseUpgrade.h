#pragma once
// The steps that raise a project database from version 1 to 8. They change the schema
// only (tables created, columns added, two tables rebuilt with their rows copied). Each
// runs on the driver's connection inside the driver's transaction (SchemaUpgrade).
//
// The rebuild of Dropzones drops the old table and renames the new one into its place, so
// the reference that ImageFrame holds keeps naming Dropzones on any SQLite release.

#include <filesystem>

#include "database/SchemaUpgrade.h"

class SqlConnection;

class ProjectDatabaseUpgrade {
 public:
  // The driver over every step. backupFolder: where "Backup_<name>_v<N>.ksd" copies go
  // before each step; empty for none.
  static SchemaUpgrade Driver(const std::filesystem::path& backupFolder);

  static void ProjUpdateV1V2(SqlConnection& db);
  static void ProjUpdateV2V3(SqlConnection& db);
  static void ProjUpdateV3V4(SqlConnection& db);
  static void ProjUpdateV4V5(SqlConnection& db);
  static void ProjUpdateV5V6(SqlConnection& db);
  static void ProjUpdateV6V7(SqlConnection& db);
  static void ProjUpdateV7V8(SqlConnection& db);
};
