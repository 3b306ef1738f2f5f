#pragma once
// A declared file type: a name (its text form, used as a dialog filter), its extensions as
// one text ("." each, separated by ";"), and the four-character type and creator codes of
// the original desktop platform, kept only as declared data.

#include <filesystem>
#include <string>
#include <vector>

namespace plat {

class FileType {
 public:
  FileType() = default;
  FileType(std::string name, std::string extensions, std::string macType, std::string macCreator);

  const std::string& Name() const { return mName; }
  const std::string& Extensions() const { return mExtensions; }
  const std::string& MacType() const { return mMacType; }
  const std::string& MacCreator() const { return mMacCreator; }
  std::string ToString() const { return mName; }

  // The extensions one by one, lower case, each with its leading ".".
  std::vector<std::string> ExtensionList() const;
  // Whether the file's extension is one of this type's, without regard to case.
  bool MatchesExtension(const std::filesystem::path& file) const;

 private:
  std::string mName;        // e.g. "image/jpeg"
  std::string mExtensions;  // e.g. ".jpeg;.jpg"
  std::string mMacType;     // four characters
  std::string mMacCreator;  // four characters
};

}  // namespace plat
