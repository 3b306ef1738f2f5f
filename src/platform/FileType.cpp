/*
 * Splits the declared extension text anew for each query and compares in lower case, leaving the
 * text as declared.
 */
#include "platform/FileType.h"

#include <algorithm>
#include <cctype>

#include "platform/NoCase.h"

namespace plat {

namespace {}  // namespace

FileType::FileType(std::string name, std::string extensions, std::string macType,
                   std::string macCreator)
    : mName(std::move(name)),
      mExtensions(std::move(extensions)),
      mMacType(std::move(macType)),
      mMacCreator(std::move(macCreator)) {}

std::vector<std::string> FileType::ExtensionList() const {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty parts are skipped: ".JPEG;;.jpg" breaks at 5 and 6 and gives ".jpeg" and ".jpg".
  while (start <= mExtensions.size()) {
    size_t end = mExtensions.find(';', start);
    if (end == std::string::npos) end = mExtensions.size();
    if (end > start) out.push_back(LowerAscii(mExtensions.substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

bool FileType::MatchesExtension(const std::filesystem::path& file) const {
  // Only the last suffix counts, with its dot: "a.tar.gz" is looked up as ".gz".
  const std::string extension = LowerAscii(file.extension().string());
  if (extension.empty()) return false;
  const auto list = ExtensionList();
  return std::find(list.begin(), list.end(), extension) != list.end();
}

}  // namespace plat
