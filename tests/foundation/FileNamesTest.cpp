/*
 * Checks how a typed name becomes a single file name: unusable characters are replaced, the ends
 * trimmed, and the rest shortened so that name and extension together stay within 255 bytes.
 */
#include "foundation/FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(FileNamesTest, TypedNamesBecomeOneComponentThatFitsWithItsExtension) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  // The extension's bytes are taken off the limit first: ".jpg" leaves 255 - 4 = 251 for the name,
  // ".korvoproject" 255 - 13 = 242. Trimming has to follow the cut as well, since 250 letters and
  // a blank fill the 251 bytes and the blank must still go.
  struct Case {
    const char* what;
    std::string name;
    std::string extension;
    std::string file;
  };
  const Case cases[] = {
      {"plain", "Summer", ".jpg", "Summer.jpg"},
      {"separators and controls", "a/b\\c:d\n", ".jpg", "a_b_c_d_.jpg"},
      {"leading dots and blanks, trailing blanks", " ..hidden  ", ".csv", "hidden.csv"},
      {"nothing usable", " . ", ".jpg", "Stand-in.jpg"},
      {"exactly at the limit", std::string(251, 'a'), ".jpg", std::string(251, 'a') + ".jpg"},
      {"ASCII past the limit", std::string(300, 'a'), ".jpg", std::string(251, 'a') + ".jpg"},
      // 83 whole characters are 249 bytes; the 84th would end at byte 252
      {"never inside a character", Repeat(euro, 100), ".jpg", Repeat(euro, 83) + ".jpg"},
      {"a cut that ends in a blank", std::string(250, 'a') + "  b", ".jpg",
       std::string(250, 'a') + ".jpg"},
      {"a long extension keeps whole", std::string(300, 'a'), ".korvoproject",
       std::string(242, 'a') + ".korvoproject"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = FileNames::FromTyped(c.name, c.extension, "Stand-in");
    EXPECT_EQ(file, c.file);
    EXPECT_LE(file.size(), 255u);
  }
}

}  // namespace
