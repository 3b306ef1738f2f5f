/*
 * Checks the table of known file types and the lookup of a type name from a file's extension or
 * from its being a folder.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/KorvoFileTypes.h"

namespace {

TEST(KorvoFileTypes, AllListsTheSixNamesInOrder) {
  KorvoFileTypes::Initialize();
  EXPECT_EQ(
      KorvoFileTypes::All(),
      "image/jpeg;image/png;text/plain;Comma Separated;Korvo Software Database;special/folder;");
  EXPECT_EQ(KorvoFileTypes::Jpeg().ToString(), "image/jpeg");
  EXPECT_EQ(KorvoFileTypes::Ksd().Extensions(), ".ksd");
  EXPECT_EQ(KorvoFileTypes::Png().MacType(), "PNGf");
  EXPECT_EQ(KorvoFileTypes::Csv().MacCreator(), "????");
}

TEST(KorvoFileTypes, TypeOfAFileFollowsItsExtension) {
  // Case is ignored and only the last extension counts, so "wedding.ksd.bak" has no type; "jpg"
  // has none either, as it lacks a dot. Unknown types give an empty name.
  struct Case {
    const char* file;
    const char* type;
  } cases[] = {
      {"a.jpg", "image/jpeg"},
      {"a.JPEG", "image/jpeg"},
      {"a.jpe", "image/jpeg"},
      {"a.jfif", "image/jpeg"},
      {"b.png", "image/png"},
      {"notes.txt", "text/plain"},
      {"list.csv", "Comma Separated"},
      {"wedding.ksd", "Korvo Software Database"},
      {"wedding.ksd.bak", ""},
      {"jpg", ""},
      {"archive.ksa", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KorvoFileTypes::TypeNameOf(c.file), c.type) << c.file;
  // The folder has to exist on disk, because being a folder takes precedence over its ".jpg"
  // ending.
  const auto folder = testsupport::FreshFolder("album.jpg");
  EXPECT_EQ(KorvoFileTypes::TypeNameOf(folder), "special/folder");
}

}  // namespace
