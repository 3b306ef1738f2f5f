#pragma once
// A fresh application-data and documents folder per test, the singletons of the databases
// reset around it, and small readers of database files and of the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dbtest {

namespace fs = std::filesystem;

// The tables of the application database at version 10 with their columns ("Name TYPE",
// the type as declared), in table order.
const std::map<std::string, std::vector<std::string>>& AppTablesAtVersion10();
// The template the build generates.
fs::path BuiltTemplate();

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The folder the application database lives in.
  fs::path DataFolder() const;
  fs::path Documents() const { return mHome / "Documents"; }
  fs::path Home() const { return mHome; }
  // The configuration's application database file.
  fs::path AppDbFile() const;

  // Log entries written since the test started (or since MarkLog), each without its
  // time stamp: "INFO: DatabaseManager | APPDB: ..." .
  std::vector<std::string> Log() const;
  // Only the messages of the entries with the given sender and level ("INFO"/"ERROR").
  std::vector<std::string> Messages(const std::string& level = "",
                                    const std::string& sender = "DatabaseManager") const;
  bool LogHas(const std::string& message) const;
  void MarkLog();
  // The message of the FException the work raised; empty when it raised none.
  static std::string ErrorOf(const std::function<void()>& work);
  // ErrorOf the first DatabaseManager::Instance().
  static std::string StartError();

 private:
  fs::path mHome;        // this test's home folder
  size_t mLogStart = 0;  // log lines before the test
};

// Readers that open the file with the key on a connection of their own.
int UserVersion(const fs::path& file, const std::string& key);
std::vector<std::string> Tables(const fs::path& file, const std::string& key);
// "Name TYPE" per column in table order, the type as declared.
std::vector<std::string> Columns(const fs::path& file, const std::string& key,
                                 const std::string& table);
// The first column of every row as text ("NULL" for null).
std::vector<std::string> Strings(const fs::path& file, const std::string& key,
                                 const std::string& sql);
void Exec(const fs::path& file, const std::string& key, const std::string& sql);
// Every table of the file with its Columns.
std::map<std::string, std::vector<std::string>> Schema(const fs::path& file,
                                                       const std::string& key);

// An application database at the given version, made like the template and brought up
// by the real steps (no backups).
void MakeAppDatabase(const fs::path& file, int version);

}  // namespace dbtest
