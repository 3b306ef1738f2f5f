#pragma once
// The file types the application opens, saves and accepts as drops, declared once for
// the life of the process: JPEG, PNG, plain text, comma-separated lists, the project
// database file and folders.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/FileType.h"

class KorvoFileTypes {
 public:
  // Declares the six types; later calls change nothing. Called first thing at start-up,
  // but every accessor declares them too when needed.
  static void Initialize();

  static const plat::FileType& Jpeg();
  static const plat::FileType& Png();
  static const plat::FileType& Csv();
  static const plat::FileType& Ksd();
  // What an open dialog for a picture offers: JPEG and PNG files, under a name a user
  // reads rather than the types' names.
  static plat::Dialogs::Filter JpegAndPngFilter();
  static constexpr const char* kJpegAndPngFilterName = "JPEG and PNG images";
  // The same for JPEG files alone, which the image library takes.
  static plat::Dialogs::Filter JpegFilter();
  static constexpr const char* kJpegFilterName = "JPEG images";
  // The six names in declaration order, each followed by ";".
  static std::string All();
  // The six types in declaration order.
  static const std::vector<plat::FileType>& Declared();

  // The name of the declared type a file belongs to: "special/folder" for a folder, else
  // the first type whose extensions hold the file's (without regard to case); empty when none.
  static std::string TypeNameOf(const std::filesystem::path& file);

  static constexpr const char* kFolderTypeName = "special/folder";
  // The extension of project database files.
  static constexpr const char* kProjectExtension = ".ksd";
};
