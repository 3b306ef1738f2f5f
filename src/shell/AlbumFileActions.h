#pragma once
// The album's file actions of the Manage Images menu: copying the original image files
// placed in the current album to a folder, and writing the list of their file names.
// Both report what really happened: the copy counts only files that were copied and
// names each file it could not copy with the reason, and a list that cannot be written
// says so.

#include <filesystem>
#include <string>
#include <vector>

class AlbumFileActions {
 public:
  // Export Images In Album.
  static void ExportImagesInAlbum();
  // Export List Of Images In Album.
  static void ExportListOfImagesInAlbum();

  // A file that exists but was not copied, and why.
  struct Skipped {
    std::string path;    // the original's full path
    std::string reason;  // for the user
  };
  // What a copy of the album's files achieved.
  struct CopyResult {
    size_t total = 0;              // distinct paths
    size_t missing = 0;            // paths without a file
    size_t copied = 0;             // files now in the target folder
    std::vector<Skipped> skipped;  // files that exist and were not copied
  };
  // Copies each existing file into the folder under its own file name (never a path, so
  // nothing lands outside the folder). A name met twice in one run is copied once: the
  // later file would replace the earlier one, so it is skipped and named instead.
  static CopyResult CopyFiles(const std::vector<std::string>& paths,
                              const std::filesystem::path& folder);
  // The message the copy ends with: the count, the files not copied with their reasons,
  // and the advice to re-sync when files were missing (which re-syncing mends).
  static std::string CopyMessage(const CopyResult& result, const std::string& albumName,
                                 const std::filesystem::path& folder);
  // One line of the list: the name and ","; a name holding a comma, a quote or a line break
  // is quoted, its quotes doubled, so a reader of the list gets it back whole.
  static std::string ListLine(const std::string& fileName);
  // The list's text: one line per name, each ended with a line feed.
  static std::string ListText(const std::vector<std::string>& fileNames);
};
