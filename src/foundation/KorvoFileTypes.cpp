/*
 * Builds one table of file types on first use and answers from it: accessors pick entries by
 * position, filters take their extensions from it, and TypeNameOf searches it in order.
 */
#include "foundation/KorvoFileTypes.h"

#include <system_error>

namespace {
// Positions in Declared()'s list; a type inserted or moved there must be inserted or moved here
// too.
enum Index { kJpeg, kPng, kText, kCsv, kKsd, kFolder };
}  // namespace

const std::vector<plat::FileType>& KorvoFileTypes::Declared() {
  // A function-local static is initialised once, even with several threads, and the references
  // handed out stay valid because the vector is const.
  static const std::vector<plat::FileType> kTypes = {
      {"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
      {"image/png", ".png", "PNGf", "ogle"},
      {"text/plain",
       ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT",
       "????"},
      {"Comma Separated", ".csv", "????", "????"},
      {"Korvo Software Database", kProjectExtension, "????", "????"},
      {kFolderTypeName, "", "fold", "MACS"},
  };
  return kTypes;
}

void KorvoFileTypes::Initialize() { Declared(); }

const plat::FileType& KorvoFileTypes::Jpeg() { return Declared()[kJpeg]; }
const plat::FileType& KorvoFileTypes::Png() { return Declared()[kPng]; }

plat::Dialogs::Filter KorvoFileTypes::JpegFilter() {
  return {kJpegFilterName, Jpeg().ExtensionList()};
}
plat::Dialogs::Filter KorvoFileTypes::JpegAndPngFilter() {
  plat::Dialogs::Filter filter = JpegFilter();
  filter.name = kJpegAndPngFilterName;
  for (const auto& extension : Png().ExtensionList()) filter.extensions.push_back(extension);
  return filter;
}
const plat::FileType& KorvoFileTypes::Csv() { return Declared()[kCsv]; }
const plat::FileType& KorvoFileTypes::Ksd() { return Declared()[kKsd]; }

std::string KorvoFileTypes::All() {
  std::string all;
  for (const auto& type : Declared()) all += type.Name() + ";";
  return all;
}

std::string KorvoFileTypes::TypeNameOf(const std::filesystem::path& file) {
  std::error_code ec;
  // Tested before the extensions, so a folder named "a.png" is still a folder. With the error code
  // a failed lookup gives false instead of throwing, and a missing file is judged by its
  // extension.
  if (std::filesystem::is_directory(file, ec)) return kFolderTypeName;
  for (const auto& type : Declared())
    if (type.MatchesExtension(file)) return type.Name();
  return {};
}
