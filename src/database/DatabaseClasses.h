#pragma once
// Registers the stored records of the databases (Preference, UserInfo, Company,
// PrintSize, BatchExportSize) with the run-time class descriptions. Runs once per
// process; the database and settings managers call it before their first use of a record.

class DatabaseClasses {
 public:
  static void Register();
};
