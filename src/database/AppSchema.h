#pragma once
// The application database as the template starts it: the four tables of version 1 and
// the labs whose sizes the upgrade steps fill in. The steps from version 1 to the
// latest turn it into the current schema (AppDatabaseUpgrade).

#include <filesystem>
#include <string>

class AppSchema {
 public:
  static constexpr int kCurrentVersion = 10;

  // Creates a new file at version 1 encrypted with the key. The file must not exist.
  // Raises an FException when the file or a table cannot be made.
  static void WriteVersion1(const std::filesystem::path& file, const std::string& key);
};
