#pragma once
// Profiles made with Little CMS for the writer tests, and the application log's new lines.

#include <QByteArray>
#include <filesystem>
#include <string>
#include <vector>

namespace exporttest {

// An RGB profile with primaries far outside sRGB's (about those of Rec. 2020) and gamma
// 2.2, so a conversion into it visibly moves every saturated colour.
QByteArray WideGamutProfile();
// A grey profile: no transform from the display's RGB into it can be built for RGB pixels.
QByteArray GreyProfile();
// An RGB profile that opens but cannot be converted into: its header and tag table are
// whole, the tags' data wiped to zeros, as a write that failed midway leaves one.
QByteArray DamagedRgbProfile();
// A scanner's RGB input profile (described as `name`): its one table converts into the
// colour space of the profiles, none out of it, so nothing can be converted into it.
QByteArray InputOnlyRgbProfile(const std::wstring& name = L"Scanner RGB");

// Remembers the log's length; Since gives the lines written after that.
class LogMark {
 public:
  LogMark();
  std::vector<std::string> Since() const;

 private:
  size_t mStart = 0;  // lines in the log when the mark was made
};

// The names of the entries of a folder, sorted.
std::vector<std::string> Entries(const std::filesystem::path& folder);

}  // namespace exporttest
