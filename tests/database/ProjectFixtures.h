#pragma once
// Project database files for the tests: new ones made by the manager and first-version
// ones as old installations left them.

#include <filesystem>
#include <string>

#include "database/ProjectSchema.h"

namespace dbtest {

// The row of a project named `name`.
ProjectSchema::ProjectRow ProjectRowNamed(const std::string& name);
// A version-1 project file with one row in each table (a page, a zone, a frame, an image).
void MakeVersion1Project(const std::filesystem::path& file, const std::string& key);

}  // namespace dbtest
