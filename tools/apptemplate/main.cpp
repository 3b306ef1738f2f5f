// Writes the application database template: a new file at schema version 1, upgraded to
// the current version by the application's upgrade steps.
//
// Usage: apptemplate <output file>
// The log of the run goes to a temporary folder and is printed when generation fails, so
// the build never writes into the user's own application data.

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "foundation/Debug.h"
#include "foundation/SafeCopy.h"
#include "persistence/SqlConnection.h"

namespace fs = std::filesystem;

namespace {

fs::path makeWorkFolder() {
  std::string pattern = (fs::temp_directory_path() / "korvo-apptemplate-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

void printLog() {
  std::ifstream log(Debug::AppLog());
  std::cerr << log.rdbuf();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: apptemplate <output file>\n";
    return 2;
  }
  const fs::path output = argv[1];
  fs::path work;
  int result = 0;
  try {
    work = makeWorkFolder();
    setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
    const fs::path file = work / "ApplicationDb.ksa";
    AppSchema::WriteVersion1(file, DatabaseKeys::kDefaultAppKey);
    AppDatabaseUpgrade::Driver({}).Run(file, DatabaseKeys::kDefaultAppKey, 1,
                                       AppSchema::kCurrentVersion);
    SqlConnection::ReleaseCachedHandles();
    fs::create_directories(output.parent_path());
    std::string error;
    if (!SafeCopy::Copy(file, output, error))
      throw std::runtime_error("cannot write " + output.string() + ": " + error);
  } catch (const std::exception& e) {
    std::cerr << "apptemplate: " << e.what() << "\n";
    printLog();
    result = 1;
  }
  std::error_code ec;
  if (!work.empty()) fs::remove_all(work, ec);
  return result;
}
