#pragma once
// Small helpers shared by the test executables.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// ../shared/testdata/photos/<name>
std::filesystem::path Photo(const std::string& name);
// A fresh empty folder inside the test run's temporary home.
std::filesystem::path FreshFolder(const std::string& hint = "case");
// The lines of a text file, without their line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& file);
std::string ReadFile(const std::filesystem::path& file);

}  // namespace testsupport
